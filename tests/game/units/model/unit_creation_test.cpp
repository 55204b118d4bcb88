// Turning creation requests into units: balance from the view's tables, side and kind from the view's class,
// the bookkeeping that bots, enemies, the dragon and pooled warriors each get.
#include "game/units/model/unit_creation.h"

#include "units_test_support.h"

namespace units_test {
namespace {

// Feeds creation requests to the common systems and checks the units that come out: their stats,
// flags, names, parents and cleanup marks. Balance is read from the view's tables by level, and
// the view's class settles side and kind. Spawning returns the finished unit, while tests that
// must mark or watch the request build it and step the frame themselves. Enemy requests also use
// up a spawn counter, so tests set it before spawning enemies. The crate is a behaviour that is no
// unit, for the request that must be dropped.
class Crate final : public MonoBehAdvGame {};

class UnitCreationTest : public UnitsTest {
protected:
    UnitServices units = services();
    CommonList systems{contexts.game, contexts.ui, units};
};

TEST_F(UnitCreationTest, LevelsPickTableEntriesClampedToTheirEnds) {
    struct Case {
        int armour, weapon, health, damage;
    };
    // The tables hold 10 and 20 health, 3 and 6 damage. Levels 5 and 9 lie past the end and give
    // 20 and 6; -3 and -1 lie before the start and give 10 and 3.
    for (Case c : {Case{0, 0, 10, 3}, Case{1, 1, 20, 6}, Case{5, 9, 20, 6}, Case{-3, -1, 10, 3}}) {
        auto& view = MakeView<EnemyWarrior>("grunt");
        // Each enemy made here uses the counter up, so it is set again on every round.
        contexts.game.ReplaceEnemySpawnCounter(1);
        GameEntity unit = Spawn(systems, view, c.armour, c.weapon);
        EXPECT_EQ(unit.health().value, c.health) << c.armour;
        EXPECT_EQ(unit.maxHealth().value, c.health);
        EXPECT_EQ(unit.damage().value, c.damage) << c.weapon;
    }
}

TEST_F(UnitCreationTest, OnlyBotsGetTheVillagesBonuses) {
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    // The first number goes to damage and the second to health: the bot gets 3 + 2 = 5 and 10 + 5
    // = 15. Maximum health rises as well, so the bot starts full.
    profile.AddMetaImprovements(2, 5, 1.0f, 1.0f);
    GameEntity bot = Spawn(systems, MakeView<BotWarrior>("ally"));
    contexts.game.ReplaceEnemySpawnCounter(1);
    GameEntity enemy = Spawn(systems, MakeView<EnemyWarrior>("foe"));
    EXPECT_EQ(bot.health().value, 15);
    EXPECT_EQ(bot.maxHealth().value, 15);
    EXPECT_EQ(bot.damage().value, 5);
    EXPECT_EQ(enemy.health().value, 10);
    EXPECT_EQ(enemy.damage().value, 3);
}

TEST_F(UnitCreationTest, KindFlagsComeFromTheViewClass) {
    contexts.game.ReplaceEnemySpawnCounter(10);
    GameEntity archer = Spawn(systems, MakeView<EnemyArcher>("a"));
    GameEntity witch = Spawn(systems, MakeView<EnemyWitch>("w"));
    GameEntity golem = Spawn(systems, MakeView<BotIronGolem>("g"));
    GameEntity bowman = Spawn(systems, MakeView<BotArcher>("b"));
    EXPECT_TRUE(archer.isEnemy() && archer.isArcher() && archer.hasAccuracyCurve() && archer.hasDefenceArea());
    EXPECT_TRUE(witch.isWitch() && witch.hasAccuracyCurve());
    EXPECT_TRUE(golem.isBot() && golem.isIronGolem() && !golem.hasAccuracyCurve() && golem.hasBotWaitPointIndex());
    EXPECT_TRUE(bowman.isBot() && bowman.isArcher() && !bowman.isEnemy());
    // The same 10 is the radius of the circle an enemy guards round its post.
    EXPECT_FLOAT_EQ(archer.defenceArea().value, 10.0f);
}

TEST_F(UnitCreationTest, NameCarriesHashAndSquad) {
    contexts.game.ReplaceEnemySpawnCounter(1);
    auto& view = MakeView<EnemySpidy>("spider");
    GameEntity unit = Spawn(systems, view, 0, 0, 2);
    // The hash is known only after creation, so the expected name is built from the unit. With
    // hash 7 it would read "spider [7] [2]".
    const std::string expected = "spider [" + std::to_string(unit.hashCode().value) + "] [2]";
    EXPECT_EQ(view.object().name(), expected);
    EXPECT_EQ(unit.gameObjectName().value, expected);
    EXPECT_EQ(unit.squadIndex().value, 2);
}

TEST_F(UnitCreationTest, TheLastEnemyRequestRemovesTheSpawnCounter) {
    // The counter goes from 2 to 1 and is then removed rather than left at 0, so after the last
    // enemy code must ask whether its entity is null before reading a value.
    contexts.game.ReplaceEnemySpawnCounter(2);
    Request(MakeView<EnemyWarrior>("one"));
    Frame(systems);
    EXPECT_EQ(contexts.game.enemySpawnCounter().value, 1);
    Request(MakeView<EnemyWarrior>("two"));
    Frame(systems);
    EXPECT_TRUE(contexts.game.enemySpawnCounterEntity().null());
}

TEST_F(UnitCreationTest, DragonIsAnAlwaysFightingBotWithoutAvoidance) {
    auto& view = MakeView<BotDragon>("dragon");
    view.UpgradeMaterials = {engine::Color{1, 1, 1, 1}};
    GameEntity dragon = Spawn(systems, view);
    EXPECT_TRUE(dragon.isBot() && dragon.isDragon() && dragon.isCombatMode() && dragon.isAlive());
    EXPECT_FALSE(dragon.hasAiRVOController());
    EXPECT_FALSE(dragon.hasBotWaitPointIndex());
    EXPECT_EQ(view.transform().parent()->object().name(), "-dragon");
    // The dragon counts among the living bots although it gets no wait point.
    EXPECT_EQ(contexts.game.currentGameEntity().aliveBotsCount().value, 1);
}

TEST_F(UnitCreationTest, PoolMarkDecidesLevelCleanupAndAllyAvoidanceIsSet) {
    auto& pooled = MakeView<BotWarrior>("pooled");
    GameEntity request = Request(pooled);
    // The mark has to be on the request before the frame that handles it, since creation decides
    // by it whether the unit is cleaned up with the level.
    request.isPoolObject(true);
    Frame(systems);
    GameEntity fromPool = pooled.gameEntity();
    GameEntity made = Spawn(systems, MakeView<BotWarrior>("made"));
    EXPECT_TRUE(fromPool.isPoolObject() && pooled.isPoolObject);
    EXPECT_FALSE(fromPool.isGameLevelCleanup());
    EXPECT_TRUE(made.isGameLevelCleanup() && !made.isPoolObject());
    EXPECT_EQ(pooled.aiBaseView->rvoController->layer(), 4u);
    EXPECT_EQ(pooled.aiBaseView->rvoController->collidesWith(), 1u);
    EXPECT_EQ(pooled.transform().parent()->object().name(), "-bots");
}

TEST_F(UnitCreationTest, ARequestWhoseObjectIsNoUnitIsDropped) {
    engine::SceneObject& rock = world.CreateObject("rock");
    auto& notAUnit = rock.AddBehaviour<Crate>();
    GameEntity request = contexts.game.CreateEntity();
    // The crate fits the request's reference type but is no unit, so the mismatch shows only when
    // the request is handled.
    request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(&notAUnit));
    request.isUnit(true);
    request.AddArmorLevel(0);
    request.AddWeaponLevel(0);
    request.AddSquadIndex(0);
    request.isRequestCreateGameElement(true);
    Frame(systems);
    // The request is destroyed as well, so it cannot come round again on the next frame, and no
    // entity is left holding a unit view.
    EXPECT_FALSE(request.alive());
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::UnitView), 0);
}

// A saved warrior comes back standing on its wait point, alive at once, with its path agent switched on even when
// its pooled view lost it at an earlier death.
TEST_F(UnitCreationTest, SavedWarriorStandsOnItsPointWithItsAgentOn) {
    // This list holds the saved-unit reaction alone and is executed once by hand, so whatever the
    // unit has afterwards comes from that single pass.
    engine::ecs::Systems saved;
    saved.Add(MakeCreateSavedUnitReactSystem(contexts.game, units));
    auto& view = MakeView<BotWarrior>("saved", {3, 0, -8});
    // Both the path agent and the avoidance start switched off, so finding them on at the end
    // proves that creation did it.
    view.aiBaseView->agent()->SetEnabled(false);
    view.aiBaseView->rvoController->SetEnabled(false);
    GameEntity request = Request(view);
    request.isSavedUnit(true);
    request.isPoolObject(true);
    request.isBotWithTwoSwords(true);
    saved.Execute();
    GameEntity unit = view.gameEntity();
    EXPECT_TRUE(unit.isSavedUnit() && unit.isAlive() && unit.isMoveStateOnWaitPoint() && unit.isWarrior());
    EXPECT_TRUE(unit.isAiPathDestinationReachedHold() && unit.isBotWithTwoSwords());
    // The destination is the warrior's own position, so it has nowhere to walk.
    EXPECT_EQ(unit.aiPathSetDestination().value, engine::Vec3(3, 0, -8));
    EXPECT_TRUE(view.aiBaseView->agent()->enabled());
    EXPECT_TRUE(view.aiBaseView->rvoController->enabled());
}

}  // namespace
}  // namespace units_test
