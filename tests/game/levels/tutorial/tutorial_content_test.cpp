// The shipped game scene and configs: the guidance arrows stand in the scene with their box models, and the first
// target of the tutorial brings up the bouncing pointer from the config's template; none of them casts a shadow.

#include "core/app/app_run.h"
#include "core/configs/core_read_configs.h"
#include "core/views/mono_beh_adv.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/tutorial/arrow_pointer_views.h"
#include "root/app_test_support.h"

namespace {

class Spot final : public MonoBehAdvGame {};

TEST(TutorialContentTest, TheSceneHoldsBothArrowsAndTheFirstTargetBringsTheBouncingPointer) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("tutorial-content"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    app->RunFrame();
    engine::World& world = app->runtime().world();

    std::vector<ArrowPointerView*> arrows;
    world.FindBehaviours(arrows, true);
    std::set<ArrowType> kinds;
    for (ArrowPointerView* arrow : arrows) {
        kinds.insert(arrow->ArrowType);
        // The tutorial shows its arrow as soon as the scene's hero stands, so only the look is checked here.
        arrow->object().SetActive(true);
        auto* body = arrow->object().GetBehaviourInChildren<engine::render::MeshRenderer>(true);
        ASSERT_NE(body, nullptr) << arrow->object().name();
        EXPECT_TRUE(body->hasMesh()) << arrow->object().name();
        EXPECT_FALSE(body->castShadows()) << arrow->object().name();
        EXPECT_GT(arrow->Distance, 0.0f);
    }
    EXPECT_EQ(kinds, (std::set<ArrowType>{ArrowType::TutorialHorizontal, ArrowType::Base}));

    const TutorialConfig& config = app->run().configs.GetConfig<TutorialConfig>();
    ASSERT_NE(config.VerticalPointer(), nullptr);
    EXPECT_FALSE(config.SkipTutorial());

    GameContext& game = app->contexts().game;
    GameEntity spot = game.CreateEntity();
    world.CreateObject("spot").AddBehaviour<Spot>().Init(spot);
    spot.transform().value->SetPosition({3, 0, 6});
    spot.isTargetPoint(true);
    app->RunFrame();
    app->RunFrame();
    auto* pointer = world.FindBehaviour<VerticalPointerView>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->object().activeSelf());
    EXPECT_EQ(pointer->transform().position(), engine::Vec3(3, 0, 6));
    EXPECT_TRUE(pointer->bouncing());
    auto* body = pointer->object().GetBehaviourInChildren<engine::render::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->hasMesh());
    // A guide is no thing of the world: floating over a target off the screen, its shadow would be a dark patch on
    // the ground in view with nothing to cast it.
    EXPECT_FALSE(body->castShadows());
}

// The analytics name a reported step after the tutorial's own tables.
TEST(TutorialContentTest, AReportedStepIsLoggedUnderItsName) {
    const auto data = app_test::FreshFolder("tutorial-analytics");
    auto app = app_test::HeadlessApp(data, {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int i = 0; i < 5; ++i)
        app->RunFrame();
    GameEntity profile = app->contexts().game.userDataEntity();
    ASSERT_FALSE(profile.null());
    profile.ReplaceTutorialCurrentStep(5);
    profile.isUserDataSendAnalyticTutorialStepChanged(true);
    for (int i = 0; i < 3; ++i)
        app->RunFrame();
    std::string log;
    for (const auto& file : std::filesystem::recursive_directory_iterator(data))
        if (file.path().filename() == "analytics.jsonl")
            log += app_test::ReadFile(file.path());
    EXPECT_NE(log.find("05_firstflagavaliable"), std::string::npos) << log;
}

}  // namespace
