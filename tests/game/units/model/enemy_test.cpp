// Enemies guard the circle round their post, strike whoever comes within reach and walk home when it is empty.
#include "game/units/enemies/enemy_systems.h"

#include "units_test_support.h"

namespace units_test {
namespace {

// Checks whom an enemy chases, whom it strikes and when it goes back to its post, with the common
// and enemy systems running together. Units enter through creation requests, after which a test
// moves bodies by hand and runs to the next search pulse. Two distances matter: the guarded circle
// of radius 10 is centred on the spawn point, while the attack reach goes with the enemy's body.
// The last test swaps in the older searches through a list of its own.
struct EnemyList : engine::ecs::Feature {
    EnemyList(GameContext& game, UiContext& ui, const UnitServices& services) {
        Add<CommonSystems>(game, ui, services);
        Add<EnemySystems>(game);
    }
};

class EnemyTest : public UnitsTest {
protected:
    // Enemy requests count this down and the last one removes it, so a high start keeps it present
    // however many enemies a test spawns.
    EnemyTest() { contexts.game.ReplaceEnemySpawnCounter(100); }

    GameEntity Ally(const char* name, engine::Vec3 at) { return Spawn(systems, MakeView<BotWarrior>(name, at)); }
    // Runs to the next agro pulse (every 0.5 s) and past it.
    void NextAgroPulse() { Run(systems, 0.5f); }

    UnitServices units = services();
    EnemyList systems{contexts.game, contexts.ui, units};
};

TEST_F(EnemyTest, ANewEnemyHeadsForItsPostAndFacesTheBaseThere) {
    GameEntity foe = Spawn(systems, MakeView<EnemyWarrior>("foe", {2, 0, 20}));
    EXPECT_TRUE(foe.isMoveStateGoingToWaitPoint());
    // Arrival is flagged by hand, so the test need not wait for the walk.
    foe.isAiPathDestinationReached(true);
    Frame(systems);
    EXPECT_TRUE(foe.isMoveStateOnWaitPoint() && !foe.isMoveStateGoingToWaitPoint());
    // Turning the forward axis by the rotation gives the looking direction; a z of -1 means the
    // enemy faces back down the field.
    const engine::Vec3 facing = foe.rotation().value * engine::Vec3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
}

// The circle is measured from the post, not from where the enemy stands.
TEST_F(EnemyTest, AnAllyInsideTheGuardedCircleIsChasedAndTheEnemyWalksHomeWhenItLeaves) {
    auto& view = MakeView<EnemyWarrior>("foe", {0, 0, 20});
    GameEntity foe = Spawn(systems, view);
    GameEntity bot = Ally("bot", {0, 0, 11});  // 9 from the post
    // Body and destination both go 15 from the post. The bot is then 24 from the enemy but 9 from
    // the post, so only a circle round the post can find it.
    foe.transform().value->SetPosition({0, 0, 35});
    foe.ReplaceAiPathSetDestination({0, 0, 35});
    NextAgroPulse();
    ASSERT_TRUE(foe.hasAgroRangeTarget());
    EXPECT_EQ(foe.agroRangeTarget().value, bot.hashCode().value);
    EXPECT_FALSE(foe.isMoveStateGoingToWaitPoint() || foe.isMoveStateOnWaitPoint());

    // At 11 the bot is outside the radius of 10, so the next pulse drops the target and sends the
    // enemy home.
    bot.transform().value->SetPosition({0, 0, 9});  // 11 from the post
    NextAgroPulse();
    EXPECT_FALSE(foe.hasAgroRangeTarget());
    EXPECT_TRUE(foe.isMoveStateGoingToWaitPoint());
}

TEST_F(EnemyTest, TiesGoToTheLaterAllyAndTheEdgeCounts) {
    GameEntity foe = Spawn(systems, MakeView<EnemyWarrior>("foe", {0, 0, 20}));
    // Both allies stand 3 from the post and the third exactly 10, so the tie and the edge are
    // tested with one setup.
    Ally("first", {3, 0, 20});
    GameEntity second = Ally("second", {-3, 0, 20});
    GameEntity atEdge = Ally("edge", {0, 0, 30});
    NextAgroPulse();
    EXPECT_EQ(foe.agroRangeTarget().value, second.hashCode().value);
    second.Destroy();
    // The first ally goes too, leaving the one at distance 10 as the sole candidate; it is found,
    // so the limit itself is inside.
    for (GameEntity bot : Members(contexts.game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive})))
        if (bot != atEdge)
            bot.Destroy();
    NextAgroPulse();
    EXPECT_EQ(foe.agroRangeTarget().value, atEdge.hashCode().value);
}

TEST_F(EnemyTest, TheDragonIsNeverATargetAndAnAnimalOnlyWhenClose) {
    GameEntity foe = Spawn(systems, MakeView<EnemyWarrior>("foe", {0, 0, 20}));
    // The dragon is 0.5 away and the animal 1, so a plain nearest search would pick the dragon.
    auto& dragonView = MakeView<BotDragon>("dragon", {0, 0, 20.5f});
    dragonView.UpgradeMaterials = {engine::Color{1, 1, 1, 1}};
    Spawn(systems, dragonView);
    GameEntity animal = contexts.game.CreateEntity();
    engine::SceneObject& pet = world.CreateObject("pet");
    pet.transform().SetPosition({0, 0, 21});
    // The animal skips the creation request: Init ties the view to the entity and the flags are
    // set by hand.
    pet.AddBehaviour<EnemySpidy>().Init(animal);
    animal.isUnit(true);
    animal.isAnimal(true);
    animal.isAlive(true);
    NextAgroPulse();
    EXPECT_FALSE(foe.hasAgroRangeTarget());
    EXPECT_EQ(foe.attackRangeTarget().value, animal.hashCode().value);
}

TEST_F(EnemyTest, ARechargingEnemyKeepsItsTargetThroughAttackPulses) {
    GameEntity foe = Spawn(systems, MakeView<EnemyWarrior>("foe", {0, 0, 20}));
    GameEntity bot = Ally("bot", {0, 0, 21});
    Run(systems, 0.25f);
    ASSERT_TRUE(foe.hasAttackRangeTarget());
    foe.isRecharge(true);
    // The counter is far longer than the test, so the recharge cannot end while it runs.
    foe.ReplaceAttackRechargeCounter(1000.0f);
    // The bot is now 20 away, having been found at 1. The 0.45 s that follow are longer than the
    // time the first search needed.
    bot.transform().value->SetPosition({0, 0, 40});
    Run(systems, 0.45f);
    EXPECT_EQ(foe.attackRangeTarget().value, bot.hashCode().value);
}

// Left out of play, but kept as written: the older searches take the nearest ally round the post and within reach,
// touch no move state and never aim at an animal.
TEST_F(EnemyTest, TheUnlistedOlderSearchesTakeTheNearestAllyOnly) {
    struct OlderList : engine::ecs::Feature {
        OlderList(GameContext& game, UiContext& ui, const UnitServices& services) {
            Add<CommonSystems>(game, ui, services);
            Add(MakeEnemySearchBotInAgroRangeSystem(game));
            Add(MakeEnemySearchBotInAttackRangeSystem(game));
        }
    } older{contexts.game, contexts.ui, units};
    GameEntity foe = Spawn(older, MakeView<EnemyWarrior>("foe", {0, 0, 20}));
    // Set by hand so that the test can see the flag survive a chase.
    foe.isMoveStateOnWaitPoint(true);
    foe.transform().value->SetPosition({0, 0, 35});
    GameEntity chased = Spawn(older, MakeView<BotWarrior>("chased", {0, 0, 11}));  // 9 from the post
    Spawn(older, MakeView<BotWarrior>("beyond", {0, 0, 9}));                       // 11 from the post
    GameEntity animal = contexts.game.CreateEntity();
    engine::SceneObject& pet = world.CreateObject("pet");
    // Half a unit from the enemy, the animal would be struck first if this search took animals.
    pet.transform().SetPosition({0, 0, 35.5f});
    pet.AddBehaviour<EnemySpidy>().Init(animal);
    animal.isUnit(true);
    animal.isAnimal(true);
    animal.isAlive(true);
    Run(older, 0.5f);
    ASSERT_TRUE(foe.hasAgroRangeTarget());
    EXPECT_EQ(foe.agroRangeTarget().value, chased.hashCode().value);
    EXPECT_TRUE(foe.isMoveStateOnWaitPoint()) << "the older search leaves the move state alone";
    EXPECT_FALSE(foe.hasAttackRangeTarget()) << "an animal is no target of the older search";

    // One unit from the enemy but 16 from the post: the strike target appears in the same pulse
    // time that loses the chase target.
    chased.transform().value->SetPosition({0, 0, 36});
    Run(older, 0.5f);
    EXPECT_EQ(foe.attackRangeTarget().value, chased.hashCode().value);
    EXPECT_FALSE(foe.hasAgroRangeTarget()) << "16 from the post is outside the circle";
}

}  // namespace
}  // namespace units_test
