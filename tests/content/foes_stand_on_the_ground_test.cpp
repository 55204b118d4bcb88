// Every kind of foe, made from its shipped template, stands on the ground it walks on: at rest no drawn piece of it,
// its plates and weapon pieces among them, reaches below its feet, and all through its walk the weapon it carries
// stays above them too. A fang under the ground is cut off by the ground as it is drawn. (A striding leg swings from
// the hip and its foot may brush lower for a moment; the weapon has no such reason.)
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

TEST(FoesOnTheGround, NoPieceOfAFoeAtRestNorItsWeaponInTheWalkReachesBelowItsFeet) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("foes-on-the-ground"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    for (const char* name :
         {"enemy_archer", "enemy_enderman", "enemy_ghast", "enemy_spider", "enemy_warrior", "enemy_witch"}) {
        for (const float move : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(name) + (move > 0 ? " walking" : " at rest"));
            engine::SceneObject& copy =
                loader.Instantiate(app->runtime().resources().Template(std::string("units/") + name));
            auto* animation = copy.GetBehaviour<UnitAnimation>();
            auto* animator = copy.GetBehaviour<engine::Animator>();
            auto* rig = copy.GetBehaviour<engine::render::ModelRig>();
            auto* unit = copy.GetBehaviour<Unit>();
            ASSERT_TRUE(animation != nullptr && animator != nullptr && rig != nullptr && unit != nullptr);
            // At rest everything it draws, plates that show only at higher levels too; in the walk its weapon.
            std::vector<engine::render::MeshRenderer*> watched;
            if (move > 0) {
                for (const auto& piece : unit->weapons)
                    if (piece && piece->meshRenderer)
                        watched.push_back(piece->meshRenderer.get());
                ASSERT_FALSE(watched.empty()) << "every foe carries a weapon piece";
            } else {
                copy.GetBehavioursInChildren(watched, true);
            }
            animation->PlayMoveBlend(move);
            const float feet = copy.transform().position().y;
            Lowest lowest;
            // Stepped by hand over two seconds, longer than either clip: on the menu the game's clock stands still.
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
}

}  // namespace
