// Every kind of foe, made from its shipped template, stands on the ground it walks on: at rest no drawn piece of it,
// its plates and weapon pieces among them, reaches below its feet. Everything that walks, foes, bots, golems,
// animals, the hero and the villagers, keeps every piece above its feet all through its walk at full pace too: a toe
// or a spider's foot under the ground is cut off by the ground as it is drawn, and the figure reads as sinking. Half
// blended into its rest, as a slow unit is, a booted walker still dips a centimetre or two; that is not checked here.
// Nor does a walker hover: once a stride a foot comes down to the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_run.h"
#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_rig.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/model/unit.h"
#include "game/units/model/weapon.h"
#include "root/app_test_support.h"

namespace {

// A hair below the feet is the ground's own thickness of a line, not a piece sunk in it.
constexpr float kHair = 0.005f;

// How far over the ground the lowest foot of a stride may stay: the village's walkers, stepping high for boots they
// do not wear, went by some five centimetres over it and never trod on it.
constexpr float kTread = 0.03f;

struct Lowest {
    float y = std::numeric_limits<float>::max();
    std::string model;
};

// The lowest corner of what the renderers draw as the copy stands now.
Lowest LowestDrawn(const std::vector<engine::render::MeshRenderer*>& renderers) {
    Lowest lowest;
    std::vector<glm::mat4> parts;
    for (const engine::render::MeshRenderer* drawn : renderers) {
        const std::shared_ptr<const engine::render::ModelAsset>& model = drawn->model();
        if (model == nullptr)
            continue;
        model->PartMatrices(drawn->pose(), parts);
        const glm::mat4& toWorld = drawn->object().transform().localToWorld();
        for (const engine::render::Vertex& v : model->meshData().vertices) {
            const float y = (toWorld * parts[v.part] * glm::vec4(v.position, 1.0f)).y;
            if (y < lowest.y)
                lowest = {y, drawn->object().name()};
        }
    }
    return lowest;
}

TEST(FoesOnTheGround, NoPieceOfAFoeAtRestReachesBelowItsFeet) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("foes-on-the-ground"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    for (const char* name :
         {"enemy_archer", "enemy_enderman", "enemy_ghast", "enemy_spider", "enemy_warrior", "enemy_witch"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& copy =
            loader.Instantiate(app->runtime().resources().Template(std::string("units/") + name));
        auto* animation = copy.GetBehaviour<UnitAnimation>();
        auto* animator = copy.GetBehaviour<engine::Animator>();
        auto* rig = copy.GetBehaviour<engine::render::ModelRig>();
        ASSERT_TRUE(animation != nullptr && animator != nullptr && rig != nullptr);
        // Everything it draws, plates that show only at higher levels too.
        std::vector<engine::render::MeshRenderer*> watched;
        copy.GetBehavioursInChildren(watched, true);
        animation->PlayMoveBlend(0.0f);
        const float feet = copy.transform().position().y;
        Lowest lowest;
        // Stepped by hand over two seconds, longer than the clip: on the menu the game's clock stands still.
        for (int frame = 0; frame < 120; ++frame) {
            animator->Step(1.0f / 60.0f);
            rig->ApplyPose();
            const Lowest now = LowestDrawn(watched);
            if (now.y < lowest.y)
                lowest = now;
        }
        EXPECT_GE(lowest.y, feet - kHair) << lowest.model << " reaches " << feet - lowest.y << " m below the feet";
        world.Destroy(copy);
    }
}

// Everything that walks on the ground, with the animator that walks it and the parameter that sets it walking
// (none where the walk is all it plays), and whether its feet tread the ground (the lantern beast floats).
struct Walker {
    const char* templateName;
    const char* controller;
    const char* parameter;
    bool treads = true;
};

constexpr Walker kWalkers[] = {
    {"units/enemy_archer", "enemy_fighter", "Move"},
    {"units/enemy_enderman", "enemy_fighter", "Move"},
    {"units/enemy_ghast", "enemy_ghast", "Move", false},
    {"units/enemy_spider", "enemy_spider", "Move"},
    {"units/enemy_warrior", "enemy_fighter", "Move"},
    {"units/enemy_witch", "enemy_fighter", "Move"},
    {"units/bot_archer", "bot", "Move"},
    {"units/bot_warrior", "bot", "Move"},
    {"units/bot_golem", "bot", "Move"},
    {"units/golem_iron", "golem_fighter", "Move"},
    {"units/animal_chicken", "animal", "Walk"},
    {"units/animal_lion", "animal", "Walk"},
    {"units/animal_rabbit", "animal", "Walk"},
    {"units/animal_sheep", "animal", "Walk"},
    {"units/animal_tiger", "animal", "Walk"},
    {"units/animal_wolf", "animal", "Walk"},
    {"player/hero", "hero_knight", "Move"},
    {"player/hero", "hero_warden", "Run"},
    {"meta/meta_villager", "meta_villager", ""},
};

// All through the walk no drawn piece, feet and boots included, goes below the ground the figure stands on: a foot
// cut off by the ground reads as sinking into it. Nor does the whole stride pass over the ground.
TEST(WalkersOnTheGround, NoPieceGoesBelowTheFeetThroughTheWalkAndAFootTreadsTheGround) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("walkers-on-the-ground"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    for (const Walker& walker : kWalkers) {
        SCOPED_TRACE(std::string(walker.templateName) + " in " + walker.controller);
        engine::SceneObject& copy = loader.Instantiate(app->runtime().resources().Template(walker.templateName));
        std::vector<engine::Animator*> animators;
        copy.GetBehavioursInChildren(animators, true);
        const auto found = std::find_if(animators.begin(), animators.end(), [&](const engine::Animator* a) {
            return a->controller() != nullptr && a->controller()->name() == walker.controller;
        });
        ASSERT_NE(found, animators.end());
        engine::Animator* animator = *found;
        auto* rig = animator->object().GetBehaviour<engine::render::ModelRig>();
        ASSERT_NE(rig, nullptr);
        if (*walker.parameter != '\0') {
            ASSERT_TRUE(animator->SetFloat(walker.parameter, 1.0f));
        }
        // What this animator moves: the pieces under it that no other animator drives.
        std::vector<engine::render::MeshRenderer*> drawn;
        animator->object().GetBehavioursInChildren(drawn, true);
        std::vector<engine::render::MeshRenderer*> watched;
        for (engine::render::MeshRenderer* piece : drawn)
            if (piece->object().GetBehaviourInParent<engine::Animator>() == animator)
                watched.push_back(piece);
        // The ground is the figure's origin, or where its feet stand in the model's own pose, before any clip moves
        // a part, if they hang lower: the hero's body hangs from its object below the origin.
        rig->ApplyPose();
        const float feet = std::min(animator->object().transform().localToWorld()[3].y, LowestDrawn(watched).y);
        Lowest lowest;
        float when = 0;
        for (int frame = 0; frame < 120; ++frame) {
            animator->Step(1.0f / 60.0f);
            rig->ApplyPose();
            const Lowest now = LowestDrawn(watched);
            if (now.y < lowest.y) {
                lowest = now;
                when = static_cast<float>(frame + 1) / 60.0f;
            }
        }
        EXPECT_GE(lowest.y, feet - kHair)
            << lowest.model << " reaches " << feet - lowest.y << " m below the feet at " << when << " s";
        if (walker.treads) {
            EXPECT_LE(lowest.y, feet + kTread)
                << "the lowest foot of the stride stays " << lowest.y - feet << " m over the ground";
        }
        world.Destroy(copy);
    }
}

}  // namespace
