// The units of the shipped game move their parts as their clips play: in the first battle the bots and the enemies
// walk and strike on screen, and a companion made from its template the way the pools make one walks too. Clips move
// a part by an offset from its rest, so the hips bob about where the model puts them instead of sinking to the unit's
// feet. Off screen a unit keeps its clip's time and events while its parts wait, and coming into view it shows the
// pose of that time at once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/app/app_run.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_rig.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/hud_clearance.h"
#include "game/units/animals/animal_views.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/model/unit.h"
#include "root/app_test_support.h"
#include "root/driver_test_support.h"

namespace {

// Every part's local pose, flattened, so two frames compare in one go.
std::vector<float> PartPoses(const engine::render::ModelRig& rig) {
    std::vector<float> poses;
    for (int i = 0; i < rig.partCount(); ++i) {
        const engine::SceneTransform* t = rig.part(i);
        if (t == nullptr)
            continue;
        const engine::Vec3 p = t->localPosition();
        const engine::Quat q = t->localRotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

bool Moved(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size())
        return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-4f)
            return true;
    return false;
}

// How far the lowest jointed part of the trunk (the hips, or an animal's body) is from where the model rests it.
float TrunkDrift(const engine::render::ModelRig& rig, const engine::render::MeshRenderer& body) {
    const auto& parts = body.model()->parts();
    for (std::size_t i = 0; i < parts.size() && static_cast<int>(i) < rig.partCount(); ++i) {
        if (parts[i].name != "hips" && parts[i].name != "body")
            continue;
        const engine::Vec3 parentPivot =
            parts[i].parent >= 0 ? parts[static_cast<std::size_t>(parts[i].parent)].pivot : engine::Vec3(0.0f);
        return std::abs(rig.part(static_cast<int>(i))->localPosition().y - (parts[i].pivot.y - parentPivot.y));
    }
    return 0;
}

struct Watched {
    std::string name;
    std::vector<float> last;
    int seenFrames = 0;  // frames on screen that followed a frame on screen
    int movedFrames = 0;
    float drift = 0;
};

// Whether the point shows on the game's screen.
bool OnScreen(const engine::Camera& camera, engine::Vec3 point) {
    const engine::Vec3 v = camera.WorldToViewportPoint(point);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

TEST(UnitClipsScenario, BotsAndEnemiesMoveTheirPartsAboutTheirRestThroughTheFirstBattle) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "first_building.playtest"));
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    GameContext& game = driver.game()->contexts().game;
    std::map<const engine::render::ModelRig*, Watched> bots, enemies;
    for (const char* step : {"steer 0 0 -4 0.5", "wait 1s", "tap AttackPad", "steer 0 0 16 1", "steer 0 0 20 1"}) {
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
        for (int frame = 0; frame < 180; ++frame) {
            driver.game()->RunFrame();
            const auto units = Members(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::UnitView})
                                                 .AnyOf({GameMatcher::Bot, GameMatcher::Enemy}));
            const engine::Camera* camera = engine::ScreenCamera(driver.runtime()->cameras());
            ASSERT_NE(camera, nullptr);
            for (GameEntity unit : units) {
                const Unit* view = unit.unitView().value.get();
                const UnitAnimation* animation = view != nullptr ? view->animations.get() : nullptr;
                if (animation == nullptr || !animation->object().activeInHierarchy())
                    continue;
                const auto* rig = animation->object().GetBehaviour<engine::render::ModelRig>();
                const auto* body = animation->object().GetBehaviour<engine::render::MeshRenderer>();
                if (rig == nullptr || body == nullptr || !body->model() || !unit.isAlive())
                    continue;
                Watched& w = (unit.isBot() ? bots : enemies)[rig];
                w.name = view->object().name();
                // Only what the player sees is watched: off screen the parts need not move.
                if (!OnScreen(*camera, view->transform().position())) {
                    w.last.clear();
                    continue;
                }
                std::vector<float> now = PartPoses(*rig);
                if (!w.last.empty()) {
                    ++w.seenFrames;
                    if (Moved(w.last, now))
                        ++w.movedFrames;
                }
                w.last = std::move(now);
                w.drift = std::max(w.drift, TrunkDrift(*rig, *body));
            }
        }
    }
    for (const auto* side : {&bots, &enemies}) {
        int watched = 0;
        for (const auto& [rig, w] : *side) {
            (void)rig;
            // A unit that only crossed the screen's edge is too short a sight to judge.
            if (w.seenFrames < 90)
                continue;
            ++watched;
            SCOPED_TRACE(w.name);
            EXPECT_GT(w.movedFrames, w.seenFrames * 2 / 3) << "the unit's parts moved as it stood, walked and struck";
            EXPECT_LT(w.drift, 0.12f) << "the hips stay about their rest";
        }
        EXPECT_GE(watched, 2) << "units of both sides were seen for a while";
    }
}

TEST(UnitClipsScenario, ACompanionFromItsTemplateWalksAboutItsRest) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("unit-clips"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    auto& loader = world.service<engine::SceneLoader>();
    for (const char* name : {"animal_tiger", "animal_chicken"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& copy =
            loader.Instantiate(app->runtime().resources().Template(std::string("units/") + name));
        auto* animation = copy.GetBehaviour<AnimalAnimation>();
        auto* animator = copy.GetBehaviour<engine::Animator>();
        auto* rig = copy.GetBehaviour<engine::render::ModelRig>();
        auto* body = copy.GetBehaviour<engine::render::MeshRenderer>();
        ASSERT_TRUE(animation != nullptr && animator != nullptr && rig != nullptr && body != nullptr);
        animation->PlayMoveBlend(1);
        Watched w;
        // Stepped by hand: on the menu the game's clock stands still.
        for (int frame = 0; frame < 60; ++frame) {
            animator->Step(1.0f / 60.0f);
            std::vector<float> now = PartPoses(*rig);
            if (!w.last.empty() && Moved(w.last, now))
                ++w.movedFrames;
            w.last = std::move(now);
            w.drift = std::max(w.drift, TrunkDrift(*rig, *body));
        }
        EXPECT_GT(w.movedFrames, 50) << "the walk moves the legs";
        EXPECT_LT(w.drift, 0.08f) << "the body bobs about its rest";
        world.Destroy(copy);
    }
}

// Two bots made from the shipped template walk in step, one in the middle of the screen and one behind the camera.
// The one out of sight keeps its clip's time and steps while its parts wait; brought beside the other, it shows the
// very same pose in the next frame, in its parts and in what its renderer draws.
TEST(UnitClipsScenario, AUnitOffScreenKeepsItsClipTimeAndEventsAndShowsItsPoseOnComingIntoView) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    ASSERT_TRUE(driver.Do("wait 4s") && driver.Do("tap PlayButton") && driver.Do("wait 1s")) << driver.failureText();
    engine::World& world = driver.runtime()->world();
    const engine::Camera* camera = engine::ScreenCamera(driver.runtime()->cameras());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 seenAt = camera->ViewportToWorldPoint({0.5f, 0.5f, 12.0f});
    const engine::Vec3 hiddenAt = camera->transform().position() - camera->transform().forward() * 20.0f;
    ASSERT_FALSE(OnScreen(*camera, hiddenAt));

    struct Walker {
        engine::SceneObject* object = nullptr;
        engine::Animator* animator = nullptr;
        const engine::render::ModelRig* rig = nullptr;
        const engine::render::MeshRenderer* body = nullptr;
        int steps = 0;
    };
    auto make = [&](engine::Vec3 at) {
        Walker w;
        w.object = &world.service<engine::SceneLoader>().Instantiate(
            driver.runtime()->resources().Template("units/bot_warrior"), at, engine::Quat(1, 0, 0, 0));
        w.animator = w.object->GetBehaviour<engine::Animator>();
        w.rig = w.object->GetBehaviour<engine::render::ModelRig>();
        w.body = w.object->GetBehaviour<engine::render::MeshRenderer>();
        w.object->GetBehaviour<UnitAnimation>()->PlayMoveBlend(1);
        return w;
    };
    Walker seen = make(seenAt), hidden = make(hiddenAt);
    ASSERT_TRUE(seen.animator && seen.rig && seen.body && hidden.animator && hidden.rig && hidden.body);
    seen.animator->SetEventHandler([&](const engine::ClipEvent& e) { seen.steps += e.name == "step"; });
    hidden.animator->SetEventHandler([&](const engine::ClipEvent& e) { hidden.steps += e.name == "step"; });

    const std::vector<float> waiting = PartPoses(*hidden.rig);
    std::vector<float> last = PartPoses(*seen.rig);
    int seenMoved = 0;
    for (int frame = 0; frame < 90; ++frame) {
        driver.game()->RunFrame();
        std::vector<float> now = PartPoses(*seen.rig);
        seenMoved += Moved(last, now);
        last = std::move(now);
        ASSERT_FALSE(Moved(waiting, PartPoses(*hidden.rig))) << "frame " << frame << ": parts out of sight wait";
    }
    EXPECT_GT(seenMoved, 60) << "the bot on screen walks";
    EXPECT_FALSE(hidden.animator->posed());
    EXPECT_GT(hidden.animator->currentStateInfo().normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(hidden.animator->currentStateInfo().normalizedTime,
                    seen.animator->currentStateInfo().normalizedTime)
        << "the clip's time goes on out of sight";
    EXPECT_GT(hidden.steps, 2);
    EXPECT_EQ(hidden.steps, seen.steps) << "and its events fire as they fall due";

    hidden.object->transform().SetPosition(seenAt + camera->transform().right() * 1.5f);
    driver.game()->RunFrame();
    EXPECT_TRUE(hidden.animator->posed());
    EXPECT_FALSE(Moved(PartPoses(*seen.rig), PartPoses(*hidden.rig))) << "in view it shows the walk where it is now";
    ASSERT_EQ(hidden.body->pose().size(), seen.body->pose().size());
    for (std::size_t i = 0; i < seen.body->pose().size(); ++i) {
        EXPECT_EQ(hidden.body->pose()[i].rotation, seen.body->pose()[i].rotation) << "drawn part " << i;
        EXPECT_EQ(hidden.body->pose()[i].position, seen.body->pose()[i].position) << "drawn part " << i;
    }
}

}  // namespace
