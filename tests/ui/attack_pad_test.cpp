// The attack pad: when it is offered, what hides it, and the tap that starts a battle.
#include "core/common/core_test_support.h"
#include "ui/hud/attack_pad_systems.h"
#include "ui/hud/ui_attack_pad.h"

namespace core_test {
namespace {

// Runs the pad's systems against one pad and one start point. Init ties the view to padEntity, so
// tests change entities, step a frame and read the result from the pad object's active state.
class AttackPadTest : public CoreTest {
protected:
    AttackPadTest() {
        contexts.game.isStaticCurrentGame(true);
        systems.Add<UIAttackPadSystems>(contexts.game, contexts.ui);
        // The systems are initialized before the pad entity and the point are made, so they have
        // to pick up both as later arrivals.
        systems.Initialize();
        engine::SceneObject& object = world.CreateObject("AttackPad", &MakeCanvas().transform());
        object.AddBehaviour<engine::UiRect>();
        pad = &object.AddBehaviour<UIAttackPad>();
        padEntity = contexts.ui.CreateEntity();
        pad->Init(padEntity);
        point = contexts.game.CreateEntity();
        point.isStartAttackPoint(true);
    }

    // The constructor sets no counts, so the first Replace here also has to add them.
    void Counts(int bots, int enemies) {
        GameEntity current = contexts.game.currentGameEntity();
        current.ReplaceAliveBotsCount(bots);
        current.ReplaceAliveEnemiesCount(enemies);
    }
    // Raises both the outer detection flag and the inner point flag, then runs a whole frame, so
    // the pad's state can be read on return.
    void StepOn() {
        point.isPlayerInsideDetectionArea(true);
        point.isPlayerInsideStartAttackPoint(true);
        Frame(systems);
    }

    engine::ecs::Systems systems;
    UIAttackPad* pad = nullptr;
    UiEntity padEntity;
    GameEntity point;
};

TEST_F(AttackPadTest, ShowsOnlyWhileBothSidesHaveSomeoneAlive) {
    struct Case {
        int bots, enemies;
        bool shown;
    };
    for (Case c : {Case{2, 3, true}, Case{0, 3, false}, Case{2, 0, false}}) {
        // The first case leaves the pad showing. Hiding it by hand keeps that result from leaking
        // into the cases with 0 bots or 0 enemies.
        pad->object().SetActive(false);
        Counts(c.bots, c.enemies);
        Frame(systems);
        StepOn();
        EXPECT_EQ(pad->object().activeSelf(), c.shown) << c.bots << " bots, " << c.enemies << " enemies";
    }
}

TEST_F(AttackPadTest, LeavingThePointOrTheLastEnemyDyingHidesIt) {
    Counts(1, 2);
    StepOn();
    ASSERT_TRUE(pad->object().activeSelf());
    EXPECT_TRUE(pad->rippling());
    point.isPlayerLeftStartAttackPoint(true);
    Frame(systems);
    EXPECT_FALSE(pad->object().activeSelf());
    EXPECT_FALSE(pad->rippling());

    // The pad must come back on a second visit, which also sets up the next check: there no
    // leaving flag is raised and the enemy count alone, 2 to 0, hides it.
    StepOn();
    ASSERT_TRUE(pad->object().activeSelf());
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    Frame(systems);
    EXPECT_FALSE(pad->object().activeSelf()) << "the hero still stands on the point";
}

TEST_F(AttackPadTest, TwoTapsInAFrameStartOneBattle) {
    Counts(1, 2);
    StepOn();
    pad->OnPointerClick({});
    pad->OnPointerClick({});
    // Just the execute pass is run, so the count is taken before the frame's clean-up: two clicks,
    // one BattleStart entity.
    Execute(systems);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::BattleStart), 1);
}

TEST_F(AttackPadTest, AStrikeHidesThePadAndItsEndOffersItAgain) {
    Counts(1, 2);
    StepOn();
    padEntity.isCombatMode(true);  // the battle is on; only the strike rule may show the pad now
    GameEntity rewards = contexts.game.CreateEntity();
    rewards.isLaunchAnimationPlaying(true);
    Frame(systems);
    EXPECT_FALSE(pad->object().activeSelf());
    // The hero does not step on the point again; the end of the animation alone brings the pad
    // back.
    rewards.isLaunchAnimationPlaying(false);
    Frame(systems);
    EXPECT_TRUE(pad->object().activeSelf());
}

TEST_F(AttackPadTest, AStrikeInALevelWithoutAStartPointChangesNothing) {
    point.Destroy();
    Counts(1, 2);
    // With the point destroyed there is nothing to step on, so the pad is shown by a flag on its
    // own entity. The strike below must then leave it showing.
    padEntity.isUIAttackPadShow(true);
    Frame(systems);
    ASSERT_TRUE(pad->object().activeSelf());
    contexts.game.CreateEntity().isElitraAnimationPlaying(true);
    Frame(systems);
    EXPECT_TRUE(pad->object().activeSelf());
}

}  // namespace
}  // namespace core_test
