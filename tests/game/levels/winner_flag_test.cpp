// The winner flag: when it may be taken, the capture in its zone, the end of a stage and of a level, the road to
// the next stage through the base view, and the live camera.
#include "levels_test_support.h"

#include "engine/camera/camera.h"
#include "game/levels/camera/game_camera_view.h"

namespace levels_test {
namespace {

using engine::ecs::Matcher;

class WinnerFlag : public LevelsTest {
protected:
    // Everything here is set before a test calls Start or StartAtStage, so the systems find
    // templates, stages, reward formula and cameras in place.
    void SetUp() override {
        AddTemplate("s0", StageText("s0", 1));
        AddTemplate("s1", StageText("s1", 1));
        // Level zero has this one stage, which is row 0. The three stages of level one follow as
        // rows 1 to 3, and StartAtStage takes such a row, not a level number.
        AddStage("s0", 0, 0, 1, 1, 2);
        // The three stages pass 5, 7 and 9 here. With the enemy multiplier of 1 and the villager
        // multiplier of 0 set below, the running totals become 5, 12 and 21, the sums the reward
        // test expects.
        for (int stage = 0; stage < 3; ++stage)
            AddStage("s1", 1, stage, 3, 5 + 2 * stage, 4);
        meta.MetaCurrencyRewardFormula._enemyNumberMultiplier = 1;
        meta.MetaCurrencyRewardFormula._villagerNumberMultiplier = 0;
        meta.RequiredLevelNumberForActivation = 0;
        config.timeDeactivateAllBuldings = 1;
        MakeCameras();
    }

    // The renderer camera and two virtual cameras: 0 the player's, 1 the base's at z = -30.
    void MakeCameras() {
        engine::SceneObject& root = world.CreateObject("GameCamera");
        auto& view = root.AddBehaviour<GameCameraView>();
        engine::SceneObject& renderer = world.CreateObject("Renderer", &root.transform());
        view._camera = engine::Ref<engine::Camera>(&renderer.AddBehaviour<engine::Camera>());
        // The position in virtualCameras matters: the tests ask for cameras by index 0 and 1, and
        // no other index exists.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& vc = world.CreateObject("Virtual" + std::to_string(i), &root.transform());
            vc.transform().SetPosition({0, 20, i == 1 ? -30.0f : 0.0f});
            view.virtualCameras.emplace_back(&vc.AddBehaviour<VirtualCameraView>());
        }
        // Kept so that a test can move or turn the rendered camera by hand and decide itself when
        // a blend has arrived.
        rendererCamera = &renderer.transform();
    }

    GameEntity Flag() { return FirstMember(contexts.game, GameMatcher::WinnerFlag); }
    // Brings the level to its cleared state without any fight: no spawn counter, no enemy alive
    // and the level end flag set. The counter may already be gone after StartAtStage, hence the
    // check.
    void EnemiesDead() {
        if (contexts.game.hasEnemySpawnCounter())
            contexts.game.enemySpawnCounterEntity().Destroy();
        contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
        contexts.game.currentGameEntity().isLevelEnd(true);
    }
    // Starts the game, then loads the wanted row over what Start set up. The spawn counter is
    // dropped on both sides of Load, because Start and Load may each leave one, and the row is
    // written before Load so that the load works from it.
    void StartAtStage(int row) {
        Start();
        contexts.game.currentGameEntity().isGameStarted(true);
        if (contexts.game.hasEnemySpawnCounter())
            contexts.game.enemySpawnCounterEntity().Destroy();
        profile().ReplaceUserDataGameLevel(row);
        Load();
        // The units feature spends the level's counter when it makes the enemies.
        if (contexts.game.hasEnemySpawnCounter())
            contexts.game.enemySpawnCounterEntity().Destroy();
    }
    // Gives the index of the first live camera, or -1 when none is live. It stops at the first
    // member, so it does not show that only one camera is live.
    int LiveCamera() {
        for (GameEntity camera : Members(contexts.game, GameMatcher::VirtualCameraLive))
            return camera.virtualCameraIndex().value;
        return -1;
    }

    engine::SceneTransform* rendererCamera = nullptr;
};

TEST_F(WinnerFlag, OnLevelZeroTheFlagOpensOnlyOnceTheFirstBuffIsBought) {
    StartAtStage(0);
    EnemiesDead();
    Frames(1);
    // The villagers' condition is already met at this point, so the missing buff is what keeps the
    // flag closed.
    EXPECT_TRUE(Flag().isAllVillagerFree());
    EXPECT_FALSE(Flag().availableWinnerFlag().value);
    profile().ReplacePurchasedFirstBuffFromVendor(true);
    Frames(1);
    EXPECT_TRUE(Flag().availableWinnerFlag().value);
}

TEST_F(WinnerFlag, FromLevelOneTheLastEnemysDeathOpensTheFlag) {
    StartAtStage(1);
    // StartAtStage has removed the spawn counter, so one living enemy is put in by hand to hold
    // the flag closed.
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(1);
    Frames(1);
    EXPECT_FALSE(Flag().availableWinnerFlag().value);
    EnemiesDead();
    Frames(1);
    EXPECT_TRUE(Flag().availableWinnerFlag().value);
    EXPECT_FALSE(Flag().thisPortal().value);
}

TEST_F(WinnerFlag, LeavingTheZonePausesTheCaptureAndComingBackResumesIt) {
    StartAtStage(1);
    EnemiesDead();
    Frames(1);
    GameEntity flag = Flag();
    flag.isPlayerInsideDetectionArea(true);
    // Sixty frames are one second, which leaves about 9 of the capture's 10 seconds.
    Frames(60);
    ASSERT_TRUE(flag.capturingWinnerFlag().value);
    const float left = flag.currentTimeWinnerFlag().value;
    EXPECT_NEAR(left, 9.0f, 0.05f);
    flag.isPlayerInsideDetectionArea(false);
    Frames(120);
    // A frame may still count after the hero leaves. The tolerance of 0.02 is little more than one
    // frame of 0.0167 s, while a capture that kept running would lose two whole seconds here.
    EXPECT_NEAR(flag.currentTimeWinnerFlag().value, left - 1.0f / 60, 0.02f);
    flag.isPlayerInsideDetectionArea(true);
    // Nine more seconds use up what was left. A finished capture removes its time component
    // instead of leaving it at zero.
    Frames(60 * 9);
    EXPECT_FALSE(flag.hasCurrentTimeWinnerFlag());
    EXPECT_FALSE(flag.capturingWinnerFlag().value);
}

TEST_F(WinnerFlag, EveryStagePaysTheRunningTotalOfItsLevel) {
    StartAtStage(1);
    std::vector<int> paid;
    std::vector<int> expected;
    for (int stage = 0; stage < 3; ++stage) {
        // The row is set by hand, so the three captures run one after another without a camera
        // journey or a load between them.
        profile().ReplaceUserDataGameLevel(1 + stage);
        contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
        Execute(systems);
        // The payments are read between Execute and Finish and destroyed at once, so a later stage
        // cannot count an earlier payment again.
        for (GameEntity request : Members(contexts.game, GameMatcher::MetaCurrencyAmountChangeRequest)) {
            paid.push_back(request.metaCurrencyAmountChangeRequest().Value);
            request.Destroy();
        }
        expected.push_back(profile().expectedMetaReward().Value);
        Finish(systems);
    }
    EXPECT_EQ(paid, (std::vector<int>{5, 12, 21}));
    // The expected reward follows the running total until the last stage, where the 21 is paid and
    // the expectation is back at 0.
    EXPECT_EQ(expected, (std::vector<int>{5, 12, 0}));
    EXPECT_EQ(profile().userDataGameLevelNumberAnalytic().value, 3);
    EXPECT_EQ(profile().userDataGameLevelForUI().value, 2);
}

TEST_F(WinnerFlag, ANonFinalStageGoesThroughTheBaseViewToTheNextStage) {
    StartAtStage(1);
    GameEntity hero = contexts.game.CreateEntity();
    hero.isPlayer(true);
    contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
    Frames(1);
    // The row moves on in the frame of the capture, but the stage number stays at 0 until the next
    // stage is really loaded.
    EXPECT_EQ(profile().userDataGameLevel().value, 2);
    EXPECT_TRUE(contexts.game.currentGameEntity().isNextStageState());
    EXPECT_EQ(LiveCamera(), 1);
    EXPECT_FALSE(contexts.state.appStateEntity().transitionVictory());
    // The blend is still on its way: nothing loads.
    Frames(120);
    EXPECT_EQ(profile().userDataGameLevelStage().value, 0);
    // The base camera stands at z = -30, so 0.05 away is near enough to count as arrived.
    rendererCamera->SetPosition({0, 20, -30.05f});
    // Arrival alone does not load either. The stage is unchanged after 25 frames and changed after
    // 35, so the wait ends roughly half a second after the camera is there.
    Frames(25);
    EXPECT_EQ(profile().userDataGameLevelStage().value, 0);
    Frames(10);
    EXPECT_EQ(profile().userDataGameLevelStage().value, 1);
    EXPECT_EQ(profile().userDataGameLevelStartType().value, "new_game");
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::Level), 1);
    Frames(30);
    EXPECT_EQ(LiveCamera(), 0);
    EXPECT_FALSE(contexts.game.currentGameEntity().isNextStageState());
}

TEST_F(WinnerFlag, TheLastStageEndsTheLevelInVictory) {
    // Row 0 is the only stage of level zero, so this capture ends the level and takes the victory
    // transition, not the base view.
    StartAtStage(0);
    contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
    Execute(systems);
    EXPECT_TRUE(contexts.state.appStateEntity().transitionVictory());
    EXPECT_EQ(profile().userDataGameLevel().value, 1);
    Finish(systems);
}

TEST_F(WinnerFlag, CameraRequestsSwitchTheLiveCameraAndAnUnknownIndexChangesNothing) {
    Start();
    EXPECT_EQ(LiveCamera(), -1);
    // Two requests in one frame: the later one, for camera 0, decides.
    contexts.game.CreateEntity().AddRequestSetVirtualCameraLive(1);
    contexts.game.CreateEntity().AddRequestSetVirtualCameraLive(0);
    Frames(1);
    EXPECT_EQ(LiveCamera(), 0);
    contexts.game.CreateEntity().AddRequestSetVirtualCameraLive(20);
    Frames(1);
    EXPECT_EQ(LiveCamera(), 0);
    GameEntity base =
        FirstMember(contexts.game, GameMatcher::AllOf({GameMatcher::VirtualCamera, GameMatcher::VirtualCameraIndex}));
    EXPECT_EQ(base.virtualCameraPriority().value, 1);
}

TEST_F(WinnerFlag, TheNewHeroBecomesCameraZerosTargetAndTheJoystickTurnsWithTheCamera) {
    // Pitch 40 and yaw 30 differ on purpose: the joystick must take the yaw alone.
    rendererCamera->SetEulerAngles({40, 30, 0});
    GameEntity joystick = contexts.game.CreateEntity();
    joystick.isJoystick(true);
    joystick.AddJoystickOffsetAngle(0);
    Start();
    EXPECT_NEAR(joystick.joystickOffsetAngle().value, 30, 0.01f);
    engine::SceneObject& body = world.CreateObject("hero");
    GameEntity hero = contexts.game.CreateEntity();
    hero.AddTransform(engine::Ref<engine::SceneTransform>(&body.transform()));
    hero.isVirtualCameraTarget(true);
    Frames(1);
    EXPECT_EQ(LiveCamera(), 0);
    GameEntity player = FirstMember(
        contexts.game, GameMatcher::AllOf({GameMatcher::VirtualCamera, GameMatcher::VirtualCameraFollowTarget}));
    ASSERT_FALSE(player.null());
    EXPECT_EQ(player.virtualCameraIndex().value, 0);
    // Compares addresses, so the camera must follow the hero's own transform and not a copied
    // position.
    EXPECT_EQ(player.virtualCameraFollowTarget().value.get(), &body.transform());
}

}  // namespace
}  // namespace levels_test
