// Hits, the flash, life and the alive counts, the search pulses, the attack cycle and death.
#include <glm/gtc/quaternion.hpp>

#include "units_test_support.h"

namespace units_test {
namespace {

// Runs the common list of unit systems over a few fighters and checks what hits, attacks and
// deaths leave behind. Fighters are tied to each other by hash code, set by hand as a hit's or an
// attack's target, so a test need not wait for a search to find one. Frame plays a whole frame,
// while Execute and Finish split it where a test looks in before the frame ends. A deadly hit
// empties health in one frame and takes life in the next, which is why tests that kill play two
// frames. Recorders added to the list gather the events raised.
class CombatTest : public UnitsTest {
protected:
    CombatTest() { contexts.game.ReplaceEnemySpawnCounter(100); }

    GameEntity Enemy(const char* name, engine::Vec3 at = engine::Vec3(0.0f), int squad = 0) {
        // Spawn has already run the systems when it returns: tests read the alive counts straight
        // after it, with no Frame between.
        return Spawn(systems, MakeView<EnemyWarrior>(name, at), 0, 0, squad);
    }
    template <class V = BotWarrior>
    GameEntity Ally(const char* name, engine::Vec3 at = engine::Vec3(0.0f)) {
        return Spawn(systems, MakeView<V>(name, at));
    }
    // The hero: no side flag of its own, armour and the warden form are its alone.
    GameEntity Hero(engine::Vec3 at = engine::Vec3(0.0f)) {
        engine::SceneObject& object = world.CreateObject("hero");
        object.transform().SetPosition(at);
        GameEntity hero = contexts.game.CreateEntity();
        object.AddBehaviour<EnemyWarrior>().Init(hero);  // any view gives it its scene identity
        hero.isUnit(true);
        hero.isPlayer(true);
        // The hero does not go through Spawn, so its health and an empty aura are given here by
        // hand; armour and warden health are left to the tests that need them.
        hero.AddHealth(20);
        hero.AddBuffHealth(0);
        return hero;
    }
    int Hash(GameEntity e) { return e.hashCode().value; }

    // Declared before the list on purpose: members are initialised in the order of declaration,
    // and the list is built from these services.
    UnitServices units = services();
    CommonList systems{contexts.game, contexts.ui, units};
};

TEST_F(CombatTest, HitsTakeAuraThenArmourThenHealth) {
    struct Case {
        int damage, buff, armour, health, armourAfter, healthAfter;
    };
    // Traced: 10 less 3 of aura is 7, armour takes 5 and health the last 2, so 18. With 9 armour
    // the 7 stops there and leaves 2. A hit of 50 on 30 health stops at 0. A hit of 2 under 3 of
    // aura is used up, and the spare point neither heals nor mends armour.
    for (Case c :
         {Case{10, 3, 5, 20, 0, 18}, Case{10, 3, 9, 20, 2, 20}, Case{50, 0, 0, 30, 0, 0}, Case{2, 3, 4, 20, 4, 20}}) {
        GameEntity hero = Hero();
        hero.ReplaceBuffHealth(c.buff);
        hero.ReplaceHealth(c.health);
        hero.AddArmor(c.armour);
        Frame(systems);
        RaiseHit(contexts.game, c.damage, Hash(hero));
        Frame(systems);
        EXPECT_EQ(hero.armor().Value, c.armourAfter) << c.damage << " on " << c.armour;
        EXPECT_EQ(hero.health().value, c.healthAfter) << c.damage << " on " << c.health;
        EXPECT_TRUE(hero.hitHighlight().value > 0.9f);
        // Each case makes its own hero, so the last one must go first or two players would stand
        // in the context at once.
        hero.Destroy();
    }
}

// Of 10 health, neither 4 nor 7 would be deadly alone; together they make 11, and health stops at
// 0 rather than -1. The look between Execute and Finish shows the foe still alive in the frame
// that emptied it.
TEST_F(CombatTest, TwoHitsInAFrameAddUpAndTheDeadCountUntilTheNextFrame) {
    GameEntity foe = Enemy("foe");
    RaiseHit(contexts.game, 4, Hash(foe));
    RaiseHit(contexts.game, 7, Hash(foe));
    Execute(systems);
    EXPECT_EQ(foe.health().value, 0);
    EXPECT_TRUE(foe.isAlive());
    Finish(systems);
    Frame(systems);
    EXPECT_FALSE(foe.isAlive());
}

TEST_F(CombatTest, WardenFormLosesOnlyWardenHealth) {
    GameEntity hero = Hero();
    hero.AddArmor(5);
    hero.AddWardenActive(true);
    hero.AddWardenHealh(8);
    Frame(systems);
    // The hit is 2 more than the warden health, and those 2 are lost: they do not spill over to
    // the armour or health beneath.
    RaiseHit(contexts.game, 10, Hash(hero));
    Frame(systems);
    EXPECT_EQ(hero.wardenHealh().value, 0);
    EXPECT_EQ(hero.armor().Value, 5);
    EXPECT_EQ(hero.health().value, 20);
}

TEST_F(CombatTest, HitsThatFindNobodyAreDroppedWithoutEffect) {
    GameEntity dragon = Spawn(systems, MakeView<BotDragon>("dragon"));
    GameEntity guarded = Enemy("guarded");
    guarded.isInvulnerable(true);
    // Four targets that must take nothing: a dragon, an invulnerable enemy, the hash 0 and a
    // number meant to belong to nobody.
    for (int target : {Hash(dragon), Hash(guarded), 0, 12345})
        RaiseHit(contexts.game, 5, target);
    // Built by hand because RaiseHit puts damage on its hits; this one has a target but no damage,
    // and must be dropped like the rest.
    GameEntity noDamage = contexts.game.CreateEntity();
    noDamage.AddHitTargetId(Hash(guarded));
    noDamage.isHit(true);
    Frame(systems);
    EXPECT_EQ(dragon.health().value, 10);
    EXPECT_EQ(guarded.health().value, 10);
    // Ignored hits must still be used up, or they would pile up and be tried again in later
    // frames.
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::Hit), 0);
}

TEST_F(CombatTest, FlashFadesInAFifthOfASecondAndWritesNothingWhilePaused) {
    GameEntity foe = Enemy("foe");
    RaiseHit(contexts.game, 1, Hash(foe));
    Frame(systems);
    std::vector<std::vector<GameEntity>> writes;
    engine::ecs::Systems watch;
    // Comparing values alone would miss a system that writes the same number back each frame, so
    // the writes themselves are recorded, by a list run apart from the units' own.
    watch.Add<Recorder>(contexts.game, GameMatcher::HitHighlight.Added(), writes);
    const float flash = foe.hitHighlight().value;  // it began to fade in the frame of the hit
    clock.SetTimeScale(0);
    for (int i = 0; i < 10; ++i) {
        Frame(systems);
        watch.Execute();
    }
    EXPECT_TRUE(writes.empty());
    EXPECT_FLOAT_EQ(foe.hitHighlight().value, flash);
    clock.SetTimeScale(1);
    Run(systems, 0.1f);
    // The flash loses 5 a second: 0.1 s takes 0.5 off it, and the further 0.11 s brings the loss
    // to more than a full flash, so it must stop at exactly 0 and not go below.
    EXPECT_NEAR(foe.hitHighlight().value, flash - 0.5f, 0.01f);
    Run(systems, 0.11f);
    EXPECT_FLOAT_EQ(foe.hitHighlight().value, 0.0f);
}

TEST_F(CombatTest, AliveCountsRaiseFirstEventsAndBattleEnd) {
    std::vector<std::vector<GameEntity>> firstBots, clears;
    systems.Add<Recorder>(contexts.game, GameMatcher::FirstBotCreated.Added(), firstBots);
    systems.Add<Recorder>(contexts.game, GameMatcher::StartClearAllWaitPoint.Added(), clears);
    GameEntity game = contexts.game.currentGameEntity();
    GameEntity one = Ally("one");
    GameEntity two = Ally("two");
    EXPECT_EQ(game.aliveBotsCount().value, 2);
    // The event marks the step from no bots to one, so the second bot adds none.
    EXPECT_EQ(firstBots.size(), 1u);
    for (GameEntity bot : {one, two})
        RaiseHit(contexts.game, 100, Hash(bot));
    Frame(systems);
    Frame(systems);
    EXPECT_EQ(game.aliveBotsCount().value, 0);
    // Both bots fall in the same frame, and the count reaching 0 is answered once, not once for
    // each of the dead.
    EXPECT_EQ(clears.size(), 1u);
    Ally("three");
    // The count had gone back to 0, so the next bot is a first one again.
    EXPECT_EQ(firstBots.size(), 2u);
}

// Units that a level load destroys alive are not counted out: a count of 0 there would end a battle in the middle
// of the load. The counts follow again at the next change of life on that side.
TEST_F(CombatTest, UnitsDestroyedAliveKeepTheCountsUntilTheNextLife) {
    std::vector<std::vector<GameEntity>> battleEnds, levelEnds;
    systems.Add<Recorder>(contexts.game, GameMatcher::BattleEnd.Added(), battleEnds);
    systems.Add<Recorder>(contexts.game, GameMatcher::LevelEnd.Added(), levelEnds);
    GameEntity game = contexts.game.currentGameEntity();
    GameEntity bots[] = {Ally("one"), Ally("two")};
    GameEntity foe = Enemy("foe");
    for (GameEntity unit : bots)
        unit.Destroy();
    foe.Destroy();
    Frame(systems);
    Frame(systems);
    EXPECT_EQ(game.aliveBotsCount().value, 2);
    EXPECT_EQ(game.aliveEnemiesCount().value, 1);
    EXPECT_TRUE(battleEnds.empty());
    EXPECT_TRUE(levelEnds.empty());
    Ally("three");
    Enemy("next");
    // A fresh count of the living, not one added to the old number: with 2 kept from before,
    // adding would give 3 here, and 2 for the enemies.
    EXPECT_EQ(game.aliveBotsCount().value, 1);
    EXPECT_EQ(game.aliveEnemiesCount().value, 1);
}

TEST_F(CombatTest, TheLastEnemyEndsTheLevelWithoutClearingWaitPoints) {
    std::vector<std::vector<GameEntity>> clears, levelEnds;
    systems.Add<Recorder>(contexts.game, GameMatcher::StartClearAllWaitPoint.Added(), clears);
    systems.Add<Recorder>(contexts.game, GameMatcher::LevelEnd.Added(), levelEnds);
    GameEntity foe = Enemy("foe");
    GameEntity game = contexts.game.currentGameEntity();
    // Set by hand, so that the false at the end is the work of the level's end and not of a battle
    // that never began.
    game.isCombatMode(true);
    RaiseHit(contexts.game, 100, Hash(foe));
    Frame(systems);
    Frame(systems);
    EXPECT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(clears.size(), 1u);  // for the BattleEnd entity only
    EXPECT_FALSE(game.isCombatMode());
}

// Frame by frame: which pulse an enemy and a bot carry, as 'g' (agro), 'a' (attack) or '.'.
TEST_F(CombatTest, PulsesStartWithAgroAndSkipBotsOutsideABattle) {
    GameEntity bot = Ally("bot");
    // The shared list has already run to spawn the bot. A list of its own starts its pulses from
    // the first recorded frame, which the exact offsets below depend on.
    CommonList fresh{contexts.game, contexts.ui, units};
    GameEntity foe = contexts.game.CreateEntity();  // stands for an enemy unit; only the pulse matters here
    foe.isUnit(true);
    foe.isEnemy(true);
    foe.isAlive(true);
    auto record = [&](GameEntity e, int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            Execute(fresh);
            // Looked at within the frame, before Finish. Agro is asked first, so a frame that
            // carried both marks would read as 'g'.
            seen += e.isSearchTargetInAgroRange() ? 'g' : e.isSearchTargetInAttackRange() ? 'a' : '.';
            Finish(fresh);
        }
        return seen;
    };
    const std::string enemy = record(foe, 31);
    // Counting frames from 0, agro comes at 0, attack at 12 and agro again at 30, so 31 frames are
    // the fewest that show the round repeat.
    EXPECT_EQ(enemy.substr(0, 13), "g...........a");
    EXPECT_EQ(enemy.find('g', 1), 30u);
    // The bot's recording starts part way through the list's run, but 31 frames cover a whole
    // round of 30, so the silence cannot be a matter of where it began.
    EXPECT_EQ(record(bot, 31), std::string(31, '.'));
    bot.isCombatMode(true);
    EXPECT_NE(record(bot, 31).find('a'), std::string::npos);
}

TEST_F(CombatTest, SeveralBattleStartsInAFrameStartOneBattle) {
    GameEntity bot = Ally("bot");
    // The pad lives in the UI context, so the battle's start has to reach across from the game
    // context to hide it.
    UiEntity pad = contexts.ui.CreateEntity();
    pad.isUIAttackPad(true);
    contexts.game.CreateEntity().isBattleStart(true);
    contexts.game.CreateEntity().isBattleStart(true);
    Execute(systems);
    EXPECT_TRUE(bot.isCombatMode());
    EXPECT_TRUE(contexts.game.currentGameEntity().isCombatMode());
    EXPECT_TRUE(pad.isUIAttackPadHide() && pad.isCombatMode());
    Finish(systems);
}

TEST_F(CombatTest, ChargeStrikesAfterItsDurationAndPauseHoldsIt) {
    GameEntity bot = Ally("bot");
    GameEntity foe = Enemy("foe", {1, 0, 0});
    bot.ReplaceAttackRangeTarget(Hash(foe));
    bot.isStartAttack(true);
    Frame(systems);
    const float deadline = bot.attackDurationCounter().value;
    bot.isStartAttack(true);  // a second order during the charge
    Frame(systems);
    // The second order must not push the deadline back, or a fighter ordered again every frame
    // would never strike.
    EXPECT_FLOAT_EQ(bot.attackDurationCounter().value, deadline);
    clock.SetTimeScale(0);
    // A full second of paused frames is far longer than the charge; a deadline kept in real time
    // would have let the blow fall here.
    Run(systems, 1.0f);
    EXPECT_EQ(foe.health().value, 10);
    clock.SetTimeScale(1);
    Run(systems, 0.125f);
    // The blow takes 3 of the foe's 10, and the recharge begins with it.
    EXPECT_EQ(foe.health().value, 7);
    EXPECT_TRUE(bot.isRecharge());
    EXPECT_TRUE(bot.hasAttackRangeTarget());  // a melee fighter keeps its target
}

// A bot inside the hero's aura strikes with the aura's damage on top of its own, sword and sweep alike.
TEST_F(CombatTest, TheAurasDamageRidesOnABotsBlow) {
    GameEntity bot = Ally("bot");
    GameEntity golem = Ally<BotIronGolem>("golem", {0, 0, -3});
    GameEntity foe = Enemy("foe", {1, 0, 0});
    GameEntity swept = Enemy("swept", {0, 0, -2});
    Frame(systems);
    bot.ReplaceBuffDamage(4);
    golem.ReplaceBuffDamage(2);
    golem.ReplaceRotation(glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0)));
    bot.ReplaceAttackRangeTarget(Hash(foe));
    golem.ReplaceAttackRangeTarget(Hash(swept));
    Frame(systems);
    // Marking the attack itself, rather than its start, skips the charge, so the blow falls in the
    // next frame.
    bot.isAttack(true);
    golem.isAttack(true);
    Frame(systems);
    EXPECT_EQ(foe.health().value, 10 - 3 - 4);
    EXPECT_EQ(swept.health().value, 10 - 3 - 2);
}

TEST_F(CombatTest, AuraShortensRechargeButNotTheGolems) {
    GameEntity bot = Ally("bot");
    GameEntity golem = Ally<BotIronGolem>("golem");
    for (GameEntity unit : {bot, golem}) {
        unit.ReplaceBuffAttackRate(2.0f);
        // With no charge to wait for, the blow and the start of the recharge come in the one frame
        // played below, and the recharge can be measured from the clock as it stands.
        unit.ReplaceAttackDuration(0);
        unit.isStartAttack(true);
    }
    Frame(systems);
    const double now = clock.time();
    // A rate of 2 halves the bot's recharge of one second to 0.5, while the golem, given the same
    // rate, keeps its full second.
    EXPECT_NEAR(bot.attackRechargeCounter().value - now, 0.5, 0.02);
    EXPECT_NEAR(golem.attackRechargeCounter().value - now, 1.0, 0.02);
    // 0.55 s lies between the two deadlines, so one run shows the bot ready and the golem still
    // waiting.
    Run(systems, 0.55f);
    EXPECT_FALSE(bot.isRecharge());
    EXPECT_TRUE(golem.isRecharge());
}

// An enderman facing -z strikes everyone of the other side within reach and 45 degrees; a golem's blow spares
// the hero as it spares bots.
TEST_F(CombatTest, AreaBlowsReachTheConeOnly) {
    const float rad46 = glm::radians(46.0f);
    GameEntity enderman = Spawn(systems, MakeView<EnemyEnderman>("enderman"));
    GameEntity hero = Hero({0, 0, -1.5f});
    GameEntity atEdge = Ally("edge", {0, 0, -1.5f});
    // At 46 degrees it is one degree outside the cone, but only 1 m away, nearer than the two who
    // are struck at 1.5 m. Only the angle can spare it.
    GameEntity wide = Ally("wide", {std::sin(rad46), 0, -std::cos(rad46)});
    // Straight ahead and nearest of all, so only its side can spare it.
    GameEntity mate = Enemy("mate", {0, 0, -1});
    enderman.ReplaceRotation(glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0)));
    Frame(systems);
    // One target is named, yet the bot on the same spot loses 3 as well: the area blow finds its
    // victims by place and side, not by the target.
    enderman.ReplaceAttackRangeTarget(Hash(hero));
    enderman.isAttack(true);
    Frame(systems);
    EXPECT_EQ(hero.health().value, 17);
    EXPECT_EQ(atEdge.health().value, 7);
    EXPECT_EQ(wide.health().value, 10);
    EXPECT_EQ(mate.health().value, 10);
    // Unlike a sword fighter, which keeps its target after a blow, the enderman lets go of it.
    EXPECT_FALSE(enderman.hasAttackRangeTarget());

    GameEntity golem = Ally<BotIronGolem>("golem", {0, 0, -3});
    GameEntity foe = Enemy("foe", {0, 0, -2});
    // Makes good the 3 lost to the enderman, so that any loss seen below would be the golem's
    // doing.
    hero.ReplaceHealth(20);
    Frame(systems);
    golem.ReplaceRotation(glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0)));
    golem.ReplaceAttackRangeTarget(Hash(foe));
    // The hero stands in the golem's cone too, a step further.
    hero.transform().value->SetPosition({0, 0, -3.9f});
    Frame(systems);
    golem.isAttack(true);
    Frame(systems);
    EXPECT_EQ(foe.health().value, 7);
    EXPECT_EQ(hero.health().value, 20);
}

TEST_F(CombatTest, ShotsBecomeProjectileRequestsOnlyWhileTheTargetLives) {
    GameEntity archer = Spawn(systems, MakeView<EnemyArcher>("archer", {0, 0, 5}));
    GameEntity ghast = Spawn(systems, MakeView<EnemyGhast>("ghast", {0, 0, 6}));
    GameEntity bot = Ally("bot");
    // The curve gives the chance of a miss, so a constant 0 makes the arrow certain to be aimed
    // true.
    archer.ReplaceAccuracyCurve(engine::Curve::Constant(0));
    for (GameEntity shooter : {archer, ghast}) {
        shooter.ReplaceAttackRangeTarget(Hash(bot));
        shooter.isAttack(true);
    }
    Execute(systems);
    const auto shots = Members(contexts.game, GameMatcher::Projectile);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].isProjectileArrow() && !shots[0].isProjectileMiss());
    EXPECT_EQ(shots[0].projectileTargetId().value, Hash(bot));
    EXPECT_EQ(shots[0].damage().value, 3);
    // The arrow carries the target's transform, while the ghast's spit carries a position.
    EXPECT_TRUE(shots[0].hasProjectileTargetTransform());
    EXPECT_TRUE(shots[1].isProjectileGhastSpit() && shots[1].hasProjectileTargetPosition());
    EXPECT_FALSE(archer.hasAttackRangeTarget());
    Finish(systems);
    // Taken away by hand, so that the count of 0 at the end speaks of the second attack alone.
    for (GameEntity shot : shots)
        shot.Destroy();

    ghast.ReplaceAttackRangeTarget(987654);  // nobody alive has it
    // A recharge left from the first shot could hold the ghast back by itself; without it, the
    // lack of a living target is the only reason for no shot.
    ghast.RemoveAttackRechargeCounter();
    ghast.isAttack(true);
    Frame(systems);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::Projectile), 0);
}

TEST_F(CombatTest, MissesFollowTheCurve) {
    GameEntity archer = Spawn(systems, MakeView<EnemyArcher>("archer", {0, 0, 1}));
    GameEntity bot = Ally("bot");
    archer.ReplaceAccuracyCurve(engine::Curve::Constant(0.3f));
    int misses = 0;
    for (int i = 0; i < 400; ++i) {
        // The archer drops its target with each shot, so every pass has to give it back.
        archer.ReplaceAttackRangeTarget(Hash(bot));
        archer.isAttack(true);
        Execute(systems);
        for (GameEntity shot : Members(contexts.game, GameMatcher::Projectile)) {
            misses += shot.isProjectileMiss() ? 1 : 0;
            // Destroyed once read, or the next pass would count it again.
            shot.Destroy();
        }
        Finish(systems);
        // Clears the wait between shots, so that all 400 passes can shoot without playing out the
        // recharge.
        if (archer.hasAttackRechargeCounter())
            archer.RemoveAttackRechargeCounter();
    }
    // For 400 draws at 0.3 the standard deviation is about 0.023, so the margin of 0.07 is some
    // three of them: wide enough for chance, narrow enough to notice a wrong curve.
    EXPECT_NEAR(misses / 400.0, 0.3, 0.07);
}

TEST_F(CombatTest, DeathStripsTargetsAndRecountsSquads) {
    std::vector<std::vector<GameEntity>> squadDeaths;
    systems.Add<Recorder>(contexts.game, GameMatcher::SquadDeath.Added(), squadDeaths);
    GameEntity area = contexts.game.CreateEntity();
    area.isEnemyUnitArea(true);
    area.isSquadAlive(true);
    area.AddSquadCount(1);
    // The same index as the foe's squad below, which is what ties the unit to this area.
    area.AddSquadIndex(3);
    GameEntity foe = Enemy("foe", {}, 3);
    GameEntity bot = Ally("bot");
    bot.ReplaceAttackRangeTarget(Hash(foe));
    bot.ReplaceAgroRangeTarget(Hash(foe));
    // A deadline this far ahead keeps the bot in the middle of its charge, so the targets have to
    // be taken from a fighter already attacking.
    bot.ReplaceAttackDurationCounter(1000.0f);
    RaiseHit(contexts.game, 100, Hash(foe));
    Frame(systems);
    Frame(systems);
    EXPECT_FALSE(bot.hasAttackRangeTarget() || bot.hasAgroRangeTarget());
    EXPECT_FALSE(area.isSquadAlive());
    EXPECT_EQ(area.squadCount().value, 0);
    EXPECT_EQ(squadDeaths.size(), 1u);
    EXPECT_EQ(foe.weaponLevel().value, -1);
    // Searching backwards from position 0 can match only at the very start, so this asks for a
    // prefix and lets more text follow.
    EXPECT_EQ(foe.gameObjectName().value.rfind("[DEATH] foe", 0), 0u);
    EXPECT_FALSE(foe.unitView().value->aiBaseView->agent()->enabled());
    // Any later death raises it again for the wiped-out squad.
    RaiseHit(contexts.game, 100, Hash(bot));
    Frame(systems);
    Frame(systems);
    EXPECT_EQ(squadDeaths.size(), 2u);
}

// A squad whose last living enemy is a ghast is wiped out when the ghast falls, with no other death after it.
TEST_F(CombatTest, AGhastFallingLastWipesOutItsSquad) {
    GameEntity area = contexts.game.CreateEntity();
    area.isEnemyUnitArea(true);
    area.isSquadAlive(true);
    // The warrior and the ghast make the two; the recount after the warrior's death must still
    // find the ghast.
    area.AddSquadCount(2);
    area.AddSquadIndex(1);
    GameEntity foe = Enemy("foe", {}, 1);
    GameEntity ghast = Spawn(systems, MakeView<EnemyGhast>("ghast", {0, 0, 6}), 0, 0, 1);
    RaiseHit(contexts.game, 100, Hash(foe));
    Frame(systems);
    Frame(systems);
    EXPECT_TRUE(area.isSquadAlive()) << "the ghast still floats";
    RaiseHit(contexts.game, 1000, Hash(ghast));
    Frame(systems);
    Frame(systems);
    EXPECT_FALSE(ghast.isAlive());
    EXPECT_FALSE(area.isSquadAlive());
    EXPECT_EQ(area.squadCount().value, 0);
}

TEST_F(CombatTest, CorpseStartsSinkingTwoSecondsAfterDeath) {
    std::vector<std::vector<GameEntity>> sinks;
    systems.Add<Recorder>(contexts.game, GameMatcher::UnitCorpseStartSinkAnimation.Added(), sinks);
    GameEntity foe = Enemy("foe");
    RaiseHit(contexts.game, 100, Hash(foe));
    Frame(systems);
    // The wait is measured from the loss of life, a frame after the hit; 1.9 s then falls short of
    // the two seconds and 0.15 s more passes them.
    Frame(systems);
    Run(systems, 1.9f);
    EXPECT_TRUE(sinks.empty());
    Run(systems, 0.15f);
    EXPECT_EQ(sinks.size(), 1u);
}

TEST_F(CombatTest, AttackersTurnToTheirTargetAnimalsByFortyFiveDegrees) {
    GameEntity bot = Ally("bot");
    GameEntity foe = Enemy("foe", {5, 0, 0});
    bot.ReplaceAttackRangeTarget(Hash(foe));
    Frame(systems);
    const engine::Vec3 facing = bot.rotation().value * engine::Vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    bot.isBot(false);
    // The same fighter now counts as an animal, and its foe jumps to the opposite side, a half
    // turn away, so a limit on the turn has to show.
    bot.isAnimal(true);
    foe.transform().value->SetPosition({-5, 0, 0});
    Frame(systems);
    const engine::Vec3 turned = bot.rotation().value * engine::Vec3(0, 0, 1);
    // Rounding can carry the dot product a hair past 1, where acos gives no number, hence the
    // clamp. Of the 180 degrees asked for, one frame gives 45.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(turned, facing), -1.0f, 1.0f))), 45.0f, 0.5f);
}

TEST_F(CombatTest, SpeedRatioSaysWhoWalks) {
    GameEntity bot = Ally("bot");
    EXPECT_FLOAT_EQ(bot.velocityRatio().value, 0.0f);
    EXPECT_TRUE(bot.isStopped() && !bot.isMoving());
}

// Left out of play, but kept as written: a win zeroes the alive-bot count, an enemy's death the dead count.
TEST_F(CombatTest, TheUnlistedCountResetsZeroTheirCounts) {
    engine::ecs::Systems unlisted;
    unlisted.Add(MakeResetAliveBotCountSystem(contexts.game));
    unlisted.Add(MakeCountOfEnemyDeathReactiveSystem(contexts.game));
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    profile.AddUserDataDeathEnemyOnLevel(4);
    // Brings the alive count to 1, as the profile's 4 does for the dead, so that both zeros below
    // are changes and not starting values.
    Ally("bot");
    GameEntity foe = Enemy("foe");
    contexts.game.CreateEntity().requestCapturedWinnerFlag(true);
    foe.isDeath(true);
    unlisted.Execute();
    EXPECT_EQ(contexts.game.currentGameEntity().aliveBotsCount().value, 0);
    EXPECT_EQ(profile.userDataDeathEnemyOnLevel().value, 0);
}

}  // namespace
}  // namespace units_test
