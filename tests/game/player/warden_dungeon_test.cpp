// The warden dungeon through a level: buried at start, its timer with play, the rise, the button and the advert,
// the payout's walk in, and the sink when no enemy is left.
#include "core/common/detection_area.h"
#include "engine/ecs/members.h"
#include "game/player/hero_test_support.h"
#include "game/player/warden/warden_dungeon_systems.h"
#include "game/player/warden/warden_dungeon_view.h"

namespace hero_test {
namespace {

// Sets up a dungeon with short times, five seconds to the rise and two for the button, so each
// stage can be passed by stepping a little longer than its length.
class WardenDungeonTest : public HeroTest {
protected:
    WardenDungeonTest() {
        // Written before the systems that receive the config are built, so the dungeon is open
        // from the first level.
        config.levelforActiveWarden = 1;
        engine::SceneObject& object = world.CreateObject("WardenDungeon");
        object.transform().SetPosition({6, 0, -20});
        dungeonView = &object.AddBehaviour<WardenDungeonView>();
        dungeonView->dungeonTime = 5;
        dungeonView->dungeonButtonTime = 2;
        engine::SceneObject& area = world.CreateObject("Area", &object.transform());
        area.AddBehaviour<DetectionArea>().size = {3, 1, 3};
        engine::SceneObject& a = world.CreateObject("PointA");
        a.transform().SetPosition({6, 0, -19});
        engine::SceneObject& b = world.CreateObject("PointB");
        b.transform().SetPosition({6, 0, -22});
        dungeonView->playerPointA = &a.transform();
        dungeonView->playerPointB = &b.transform();
        // Each leg of the walk, to point A and then to point B, takes half a second.
        dungeonView->animationPlayerMoveToAduration = 0.5f;
        dungeonView->animationPlayerMoveToBduration = 0.5f;
        GameEntity level = contexts.game.CreateEntity();
        level.isLevel(true);
        level.AddVillagerCounter(0);
        // Enemies must be counted as alive, since a count of zero is what sinks the dungeon.
        contexts.game.currentGameEntity().AddAliveEnemiesCount(3);
        // Added before Boot, so these systems start with the rest of the hero's.
        systems.Add<WardenDungeonReactiveSystems>(contexts, world, config);
        Boot();
        // As the base's view does when the base has a dungeon.
        dungeonView->Init(contexts.game.CreateEntity());
        Step();
    }
    GameEntity dungeon() { return dungeonView->gameEntity(); }
    float height() { return dungeonView->transform().position().y; }
    // Two things make play count as started: the game's flag and the purchase of the first
    // building. The last test leaves out the flag to show that the purchase alone is not enough.
    void StartPlay() {
        contexts.game.currentGameEntity().isGameStarted(true);
        GameEntity first = contexts.game.CreateEntity();
        first.isFirstBuild(true);
        first.AddBuildPurchased(true);
        Step();
    }

    WardenDungeonView* dungeonView = nullptr;
};

TEST_F(WardenDungeonTest, ItWaitsBuriedAndRisesWhenItsTimerHasRunAfterPlayStarted) {
    EXPECT_FLOAT_EQ(height(), WardenDungeonView::kBuriedHeight);
    EXPECT_FALSE(dungeon().wardenDungeonActive().value);
    StartPlay();
    ASSERT_TRUE(dungeon().hasWardenDungeonTimer());
    // Just past the five-second timer. The rise then takes its own time, and the dungeon becomes
    // active only after it has come up.
    StepSeconds(5.1f);
    EXPECT_TRUE(dungeon().isWardenDungeonUPAnimation());
    StepSeconds(1.6f);
    EXPECT_NEAR(height(), WardenDungeonView::kRisenHeight, 1e-3f);
    EXPECT_TRUE(dungeon().wardenDungeonActive().value);
    // Risen, its detection area counts.
    EXPECT_EQ(dungeon().bounds().value.extents, engine::Vec3(1.5f, 0.5f, 1.5f));
}

TEST_F(WardenDungeonTest, WithAnAdvertReadyStandingOnItAsksForTheAdvertAndThePayoutMakesTheWarden) {
    StartPlay();
    // Covers the five-second timer and the rise of up to 1.6 seconds, with a small margin.
    StepSeconds(6.8f);
    ASSERT_TRUE(dungeon().wardenDungeonActive().value);
    AdvEntity advert = contexts.adv.CreateEntity();
    // A rewarded advert in the ready state is what unlocks the dungeon: the reward is marked ready
    // and the lock button goes.
    advert.isAdvRewarded(true);
    advert.AddAdvState(AdvState::Ready);
    Step();
    EXPECT_TRUE(dungeon().isRewardReady());
    EXPECT_FALSE(dungeon().wardenDungeonShowLockButton().value);
    // The player-in-zone rule marks the hero standing inside.
    dungeon().isPlayerInsideDetectionArea(true);
    Step();
    EXPECT_TRUE(dungeon().wardenDungeonPlayerInside().value);
    ASSERT_TRUE(dungeon().hasWardenDungeonButtonTimer());
    // Standing inside starts the two-second button timer, and the advert is asked for only when it
    // has run out.
    StepSeconds(2.1f);
    EXPECT_TRUE(dungeon().isWaitAdvResult());

    // The advert paid out, as the rewards' result handler tells it.
    dungeon().isWardenDungeonStartMovePlayerAnimation(true);
    dungeon().isWardenDungeonPlayAnimation(true);
    // Set by hand together with the two animation flags, so the dungeon is already inactive while
    // the hero walks in.
    dungeon().ReplaceWardenDungeonActive(false);
    Step();
    // The first 0.6 seconds cover the walk to A, where the hero is hidden. The second 0.6 cover
    // the walk to B, after which he is visible again as the warden and the dungeon starts to sink.
    StepSeconds(0.6f);
    EXPECT_TRUE(hero().visibilityDisabled().value);
    StepSeconds(0.6f);
    EXPECT_FALSE(hero().visibilityDisabled().value);
    EXPECT_TRUE(hero().wardenActive().value);
    EXPECT_TRUE(dungeon().isWardenDungeonDownAnimation());
}

TEST_F(WardenDungeonTest, TheLastEnemysDeathSinksARisenDungeon) {
    StartPlay();
    StepSeconds(6.8f);
    ASSERT_TRUE(dungeon().wardenDungeonActive().value);
    // Only the count changes, with the dungeon risen and idle. It turns inactive within the frame,
    // while the sinking itself takes up to 1.6 seconds.
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Step();
    EXPECT_FALSE(dungeon().wardenDungeonActive().value);
    // The area shrinks to nothing at once, so nobody can trigger the dungeon while it is still on
    // its way down.
    EXPECT_EQ(dungeon().bounds().value.extents, engine::Vec3(0, 0, 0));
    StepSeconds(1.6f);
    EXPECT_NEAR(height(), WardenDungeonView::kBuriedHeight, 1e-3f);
}

// Two separate refusals: a purchase before the game has started sets no timer, and on a bonus
// level even a ready reward timer does not start the rise.
TEST_F(WardenDungeonTest, NoTimerBeforePlayOrOnABonusLevelNoRise) {
    GameEntity first = contexts.game.CreateEntity();
    first.isFirstBuild(true);
    first.AddBuildPurchased(true);
    Step();
    EXPECT_FALSE(dungeon().hasWardenDungeonTimer());
    const auto levels = Members(contexts.game, GameMatcher::Level);
    levels.front().isBonusLevel(true);
    dungeon().isGlobalRewardTimerReady(true);
    Step();
    EXPECT_FALSE(dungeon().isWardenDungeonUPAnimation());
}

}  // namespace
}  // namespace hero_test
