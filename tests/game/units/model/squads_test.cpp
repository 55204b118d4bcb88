// A whole battle against two squads, through the unit model, the bots' and the enemies' rules: the bots take the
// squad nearer to them, turn to the other when it falls, and walk to the finish points once both have.
#include "game/units/bots/bot_systems.h"
#include "game/units/enemies/enemy_systems.h"
#include "game/units/pathfinding/ally_services.h"
#include "units_test_support.h"

namespace units_test {
namespace {

using engine::Vec3;

// Plays a small battle from its start to the walk to the finish, with the common, bot and enemy
// systems in one list. Areas mark where the squads stand, and enemies belong to them by squad
// index. The test starts the battle, lets search pulses pass, kills one squad after the other and
// reads the bots' targets after each step.
struct BattleList : engine::ecs::Feature {
    BattleList(Contexts& contexts, const UnitServices& services, const AllyServices& allies) {
        Add<CommonSystems>(contexts.game, contexts.ui, services);
        Add<BotSystems>(contexts, allies);
        Add<EnemySystems>(contexts.game);
    }
};

class SquadsTest : public UnitsTest {
protected:
    SquadsTest() { contexts.game.ReplaceEnemySpawnCounter(100); }

    GameEntity Area(Vec3 at, int squad) {
        GameEntity area = contexts.game.CreateEntity();
        // Init comes before the position is set, because the area's transform component is reached
        // through the view.
        world.CreateObject("area").AddBehaviour<EnemyWarrior>().Init(area);  // any view places it
        area.transform().value->SetPosition(at);
        area.isEnemyUnitArea(true);
        area.AddSquadIndex(squad);
        area.isSquadAlive(true);
        return area;
    }
    void Kill(GameEntity unit) {
        // The damage is far above the health of these units, and the victim is named by its hash
        // code. Two frames follow so that the hit and the results of the death are both worked
        // through.
        RaiseHit(contexts.game, 1000, unit.hashCode().value);
        Frame(systems);
        Frame(systems);
    }

    UnitServices units = services();
    AllyServices allies{clock, random, &world};
    BattleList systems{contexts, units, allies};
};

TEST_F(SquadsTest, BotsTakeTheNearerSquadThenTheOtherThenWalkToTheFinish) {
    // The nearer squad has the higher index and is created second, so choosing by index or by
    // creation order would fail the test.
    Area({0, 0, 40}, 1);
    Area({0, 0, 20}, 2);
    // The last argument is the squad index and has to match the area's: 1 at z 40, 2 at z 20.
    GameEntity far = Spawn(systems, MakeView<EnemyWarrior>("far", {0, 0, 40}), 0, 0, 1);
    GameEntity near = Spawn(systems, MakeView<EnemyWarrior>("near", {0, 0, 20}), 0, 0, 2);
    GameEntity left = Spawn(systems, MakeView<BotWarrior>("left", {-2, 0, 0}));
    GameEntity right = Spawn(systems, MakeView<BotWarrior>("right", {2, 0, 0}));
    std::vector<engine::Ref<engine::SceneTransform>> points;
    // The points lie beyond both squads, one for each bot.
    for (float x : {-1.0f, 1.0f}) {
        engine::SceneObject& point = world.CreateObject("finish");
        point.transform().SetPosition({x, 0, 60});
        points.emplace_back(&point.transform());
    }
    GameEntity finish = contexts.game.CreateEntity();
    finish.isBotFinishPointArea(true);
    finish.AddBotFinishListPoints(points);
    finish.AddIronGolemFinishListPoints({});
    contexts.game.currentGameEntity().isGameStarted(true);

    contexts.game.CreateEntity().isBattleStart(true);
    Run(systems, 0.5f);
    for (GameEntity bot : {left, right}) {
        EXPECT_EQ(bot.agroRangeSquadIndexTarget().value, 2);
        EXPECT_EQ(bot.agroRangeTarget().value, near.hashCode().value);
    }

    Kill(near);
    // The bots get half a second to give up the fallen squad 2 and find squad 1.
    Run(systems, 0.5f);
    for (GameEntity bot : {left, right}) {
        EXPECT_EQ(bot.agroRangeSquadIndexTarget().value, 1);
        EXPECT_EQ(bot.agroRangeTarget().value, far.hashCode().value);
    }

    Kill(far);
    // With the second squad down no enemy is left, and combat mode ends for the whole game.
    EXPECT_FALSE(contexts.game.currentGameEntity().isCombatMode());
    for (GameEntity bot : {left, right})
        EXPECT_TRUE(bot.isMoveStateGoingToFinishPoint());
    // The path view mirrors the last destination it was sent.
    EXPECT_EQ(left.unitView().value->aiBaseView->Destination, Vec3(-1, 0, 60));
    EXPECT_EQ(right.unitView().value->aiBaseView->Destination, Vec3(1, 0, 60));
}

}  // namespace
}  // namespace units_test
