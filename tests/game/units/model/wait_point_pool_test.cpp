// The spawn buildings' restart check, the golem building's release, and the warrior pool's round trip.
#include "game/units/model/unit_pool.h"
#include "game/units/wait_points/wait_point_systems.h"
#include "game/units/wait_points/warrior_pool.h"
#include "units_test_support.h"

namespace units_test {
namespace {

class WaitPointTest : public UnitsTest {
protected:
    // The three wait point systems under test, without the rest of the units feature, so that a
    // recorder sees only what they cause.
    struct List : engine::ecs::Feature {
        explicit List(GameContext& game) {
            Add(MakeStartCheckBotWaitPointAfterLevelUp(game));
            Add(MakeGolemWaitPointClearReactiveSystem(game));
            Add(MakeStartTimerForSpawnBotReactiveSystem(game));
        }
    };

    // The timer is added only on request because its presence is what marks a building as busy:
    // even with the value 0 it keeps the building out of the check.
    GameEntity Building(bool purchased, bool active, bool hidden, bool timer) {
        GameEntity b = contexts.game.CreateEntity();
        b.isBotSpawnPoint(true);
        b.AddBuildPurchased(purchased);
        b.AddActive(active);
        b.AddBuildHide(hidden);
        if (timer)
            b.AddBotSpawnPointSpawnTimer(0);
        return b;
    }
    // The recorder joins the end of the list, after the systems that raise the flag, so it can
    // gather their work in the same frame. It keeps a reference to out, so no frame may run once
    // out is gone.
    void Checked(std::vector<std::vector<GameEntity>>& out) {
        systems.Add<Recorder>(contexts.game, GameMatcher::CheckEmptyBotWaitPoint.Added(), out);
    }

    List systems{contexts.game};
};

TEST_F(WaitPointTest, OnlyBoughtShownIdleBuildingsLookAgainAndNeverInABattle) {
    std::vector<std::vector<GameEntity>> checked;
    Checked(checked);
    // Only this building meets all four conditions. Each of the next four breaks exactly one: not
    // bought, not active, hidden, or with a timer running.
    GameEntity ready = Building(true, true, false, false);
    Building(false, true, false, false);
    Building(true, false, false, false);
    Building(true, true, true, false);
    Building(true, true, false, true);
    // Combat mode is on when the next stage is announced, so even the ready building is passed
    // over. The battle's end with combat mode off then gives one batch holding that building
    // alone.
    contexts.game.currentGameEntity().isCombatMode(true);
    contexts.game.CreateEntity().isNextStage(true);
    Frame(systems);
    EXPECT_TRUE(checked.empty());
    contexts.game.currentGameEntity().isCombatMode(false);
    contexts.game.CreateEntity().isBattleEnd(true);
    Frame(systems);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0], std::vector<GameEntity>{ready});
}

TEST_F(WaitPointTest, TwoLevelChangesInAFrameMakeOneRequest) {
    std::vector<std::vector<GameEntity>> requests;
    systems.Add<Recorder>(contexts.game, GameMatcher::StartCheckBotWaitPointLevelUp.Added(), requests);
    GameEntity profile = contexts.game.CreateEntity();
    profile.AddUserDataPlayerLevel(1);
    Frame(systems);
    EXPECT_TRUE(requests.empty());  // units not loaded yet
    contexts.game.isUnitsLoaded(true);
    // Both changes land on the same entity before the frame runs, so they are gathered once: one
    // pass with one request, not one for level 2 and another for level 3.
    profile.ReplaceUserDataPlayerLevel(2);
    profile.ReplaceUserDataPlayerLevel(3);
    Frame(systems);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 1u);
}

TEST_F(WaitPointTest, AFreedGolemPositionReleasesTheGolemBuilding) {
    GameEntity golems = contexts.game.CreateEntity();
    golems.AddGolemSpawned(true);
    // An empty position for a warrior must leave the golem mark alone; only the golem's own
    // position, added further down, clears it.
    GameEntity warriorPoint = contexts.game.CreateEntity();
    warriorPoint.AddBotWaitPointUnitType(UnitType::warrior);
    warriorPoint.AddBotWaitPointPositionEmpty(true);
    Frame(systems);
    EXPECT_TRUE(golems.golemSpawned().value);
    GameEntity golemPoint = contexts.game.CreateEntity();
    golemPoint.AddBotWaitPointUnitType(UnitType::Golem);
    golemPoint.AddBotWaitPointPositionEmpty(true);
    Frame(systems);
    EXPECT_FALSE(golems.golemSpawned().value);
}

class WarriorPoolTest : public UnitsTest {
protected:
    // TakePooledWarrior is given only the context, so it needs an entity that carries the pool and
    // the warrior flag. The restoration system gets a list of its own, so warriors are called back
    // only when a test runs that list.
    WarriorPoolTest() {
        pool = std::make_shared<units::WarriorPool>(
            world, [this]() -> Unit& { return MakeView<BotWarrior>("copy"); }, "BotWarrior");
        GameEntity holder = contexts.game.CreateEntity();
        holder.AddUnitPool(pool);
        holder.isWarrior(true);
        restore.Add(MakeBotWarriorPoolRestorationSystem(contexts.game));
    }

    // Does the work of Request and Spawn for a pooled view. The prefab is not added here, since
    // TakePooledWarrior receives the request along with the position. The unit is read back
    // through its view after the frame that makes it.
    GameEntity TakeAndSpawn(engine::Vec3 at) {
        GameEntity request = contexts.game.CreateEntity();
        Unit* view = units::TakePooledWarrior(contexts.game, request, at);
        request.isUnit(true);
        request.AddArmorLevel(0);
        request.AddWeaponLevel(0);
        request.AddSquadIndex(0);
        request.AddBotWaitPointIndex(0);
        request.isRequestCreateGameElement(true);
        Frame(systems);
        return view->gameEntity();
    }

    std::shared_ptr<::ObjectPool<Unit>> pool;
    // Declared before systems, which is built from it: members are initialised in the order of
    // their declaration.
    UnitServices units = services();
    CommonList systems{contexts.game, contexts.ui, units};
    engine::ecs::Systems restore;
};

TEST_F(WarriorPoolTest, AllWarriorsStillOutGoBackWhenTheNextLevelLoads) {
    std::vector<GameEntity> out;
    for (int i = 0; i < 25; ++i)
        out.push_back(TakeAndSpawn({static_cast<float>(i), 0, -10}));
    // Every warrior is still out. Each must be marked as a pool object and not for level cleanup,
    // so that its way back is the pool; the first one is checked for that.
    EXPECT_EQ(pool->freeCount(), 0);
    EXPECT_TRUE(out[0].isPoolObject() && !out[0].isGameLevelCleanup());
    contexts.game.CreateEntity().eventLoadNextGameLevel(true);
    Frame(restore);
    EXPECT_EQ(pool->freeCount(), 25);
    for (GameEntity warrior : out)
        EXPECT_FALSE(warrior.alive());
}

// A warrior that fell and sank comes back from the pool standing, with its agent on.
TEST_F(WarriorPoolTest, ASunkWarriorReturnsAndComesBackStanding) {
    GameEntity first = TakeAndSpawn({0, 0, -10});
    Unit& view = *first.unitView().value;
    // A hit of 100 is above both health entries of the view, 10 and 20, so one is enough to bring
    // the warrior down.
    RaiseHit(contexts.game, 100, first.hashCode().value);
    Frame(systems);
    Frame(systems);
    EXPECT_FALSE(view.aiBaseView->agent()->enabled());
    // Game time runs frame by frame, while the tweens are moved on by 5.1 in a single step. The
    // warrior's entity must be gone and its view free again after both.
    Run(systems, 2.1f);
    tweens.Update(5.1f, 5.1f);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(pool->freeCount(), units::kWarriorPoolCapacity);
    GameEntity again = TakeAndSpawn({4, 0, -6});
    // The view that was just returned is the next one handed out, so the checks below look at the
    // very object that fell.
    EXPECT_EQ(again.unitView().value.get(), &view);
    EXPECT_TRUE(again.isAlive());
    EXPECT_TRUE(view.aiBaseView->agent()->enabled());
    EXPECT_EQ(view.transform().position(), engine::Vec3(4, 0, -6));
    // A search from the end limited to position 0 can match only at the start, so this tests the
    // prefix and leaves the rest of the name open.
    EXPECT_EQ(view.object().name().rfind("BotWarrior [", 0), 0u);
}

}  // namespace
}  // namespace units_test
