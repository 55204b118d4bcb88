// Weapons from the armoury, the charge into battle, target choice by squad, the hero's aura and the walk to the
// finish points.
#include "allies_test_support.h"
#include "engine/ecs/members.h"
#include "game/units/bots/bot_systems.h"
#include "game/units/bots/bot_views.h"

namespace allies_test {
namespace {

using engine::Vec3;

// Sets up bots, enemies, squad areas and an armoury as bare entities and checks how the bot rules
// move them between errands, battle and the finish. Squad areas and their members are separate
// entities tied only by the squad index: a bot is first given a squad and then draws a chase
// target from its members. Most steps are started by setting a mark and running one frame. Marks
// that the cleanup removes are checked through FrameThen, lasting state after a full frame.
class BotBattleTest : public AlliesTest {
protected:
    void SetUp() override {
        Use<BotSystems>(contexts, services);
        Start();
        StartPlay();
    }

    // A new bot is alive but not in combat, so a test has to switch combat mode on where the rule
    // depends on it. The range is the attack reach, not the chase distance.
    GameEntity Bot(Vec3 p, float range = 2.0f) {
        GameEntity bot = UnitAt(p, "bot");
        bot.isBot(true);
        bot.isAlive(true);
        bot.AddAttackRange(range);
        return bot;
    }
    // The squad index ties an enemy to an area of the same index; the default of 0 matches none of
    // the areas made in these tests.
    GameEntity Enemy(Vec3 p, int squad = 0) {
        GameEntity enemy = UnitAt(p, "enemy");
        enemy.isEnemy(true);
        enemy.isAlive(true);
        enemy.AddSquadIndex(squad);
        return enemy;
    }
    GameEntity Squad(Vec3 p, int index, bool alive) {
        // The area is the squad's place on the field, with its own alive flag. Killing the members
        // does not change that flag here, so the tests set it themselves.
        GameEntity area = UnitAt(p, "area");
        area.isUnit(false);
        area.isEnemyUnitArea(true);
        area.AddSquadIndex(index);
        area.isSquadAlive(alive);
        return area;
    }
    // A warrior whose view gives damage 10, 20, 30, 40, 50 by weapon level.
    GameEntity Warrior(Vec3 p) {
        GameEntity bot = Bot(p);
        BotWarrior& view = world.CreateObject("bot_warrior").AddBehaviour<BotWarrior>();
        view.damage = {10, 20, 30, 40, 50};
        // The damage list belongs to the view while the bot entity holds the current level and
        // damage. These start at level 0 and 10, the first entry of the list.
        bot.AddUnitView(engine::Ref<Unit>(&view));
        bot.isWarrior(true);
        bot.AddWeaponLevel(0);
        bot.AddDamage(10);
        return bot;
    }
    GameEntity Armoury(int level) {
        GameEntity armoury = contexts.game.CreateEntity();
        armoury.isBuild(true);
        armoury.isArmoury(true);
        armoury.AddPickupWeaponPoint({5, 0, -5});
        armoury.AddBuildUpgradeLevel(level);
        return armoury;
    }
    // Runs the rules and reads the frame's one-frame marks before cleanup removes them.
    template <class Check>
    void FrameThen(Check check) {
        // Unlike Frame, this does not move the tweens on after the cleanup.
        clock.BeginFrame(1.0 / 60.0);
        systems.Execute();
        check();
        systems.Cleanup();
    }
};

// Damage is the improvement's 3 plus the view's entry for the weapon level. Armoury level 2 gives
// weapon level 2, so 3 + 30 = 33; armoury level 3 gives weapon level 4, so 3 + 50 = 53.
TEST_F(BotBattleTest, AWeaponTakenAtTheArmouryFollowsItsUpgrades) {
    contexts.game.CreateEntity().isUserData(true);
    contexts.game.userDataEntity().AddMetaImprovements(3, 0, 1.0f, 1.0f);
    GameEntity armoury = Armoury(2);
    Frame();
    GameEntity armed = Warrior({0, 0, 0});
    // This warrior takes no weapon, so the later upgrade must leave it at level 0 and damage 10.
    GameEntity unarmed = Warrior({1, 0, 0});
    armed.isMoveStateGoingForWeapon(true);
    armed.isAiPathDestinationReached(true);
    FrameThen([&] {
        EXPECT_EQ(armed.weaponLevel().value, 2);
        EXPECT_EQ(armed.damage().value, 3 + 30);
        EXPECT_TRUE(armed.isBotWithTwoSwords());
        EXPECT_FALSE(armed.isMoveStateGoingForWeapon());
        EXPECT_EQ(MemberCount(contexts.game, GameMatcher::PickupWeapon), 1);
    });
    armoury.ReplaceBuildUpgradeLevel(3);
    Frame();
    EXPECT_EQ(armed.weaponLevel().value, 4);
    EXPECT_EQ(armed.damage().value, 3 + 50);
    EXPECT_EQ(unarmed.weaponLevel().value, 0);
    EXPECT_EQ(unarmed.damage().value, 10);
}

TEST_F(BotBattleTest, AGolemGoesHomeAndOtherBotsClaimAWeapon) {
    GameEntity point = UnitAt({4, 0, -8}, "wait");
    point.isUnit(false);
    point.isBotWaitPoint(true);
    // The index matches the golem's own, which is how it finds this place at {4, 0, -8} as its
    // destination.
    point.AddBotWaitPointIndexPoint(2);
    GameEntity golem = Bot({0, 0, 0});
    golem.isIronGolem(true);
    golem.AddBotWaitPointIndex(2);
    GameEntity warrior = Warrior({1, 0, 0});
    golem.isCheckAvailableWeapon(true);
    warrior.isCheckAvailableWeapon(true);
    FrameThen([&] {
        ASSERT_TRUE(golem.hasAiPathSetDestination());
        EXPECT_EQ(golem.aiPathSetDestination().value, Vec3(4, 0, -8));
    });
    EXPECT_TRUE(golem.isMoveStateGoingToWaitPoint());
    // The claims are read after the cleanup has run, so a claim has to outlast its frame. There is
    // one, and it bears the warrior's hash code, so the golem made none.
    const auto claims = Members(contexts.game, GameMatcher::ClaimWeapon);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].claimWeapon().value, warrior.hashCode().value);
}

// Only the bot on its way to a weapon has one promised to it, so exactly one is returned though
// both bots are called to battle.
TEST_F(BotBattleTest, ABattlePullsBotsOffTheirErrandsAndReturnsAPromisedWeapon) {
    GameEntity walking = Warrior({0, 0, 0});
    walking.isMoveStateGoingForWeapon(true);
    GameEntity waiting = Bot({1, 0, 0});
    waiting.isMoveStateOnWaitPoint(true);
    walking.isCombatMode(true);
    waiting.isCombatMode(true);
    FrameThen([&] {
        EXPECT_EQ(MemberCount(contexts.game, GameMatcher::ReclaimWeapon), 1);
        EXPECT_TRUE(walking.isSearchTargetInAgroRange());
    });
    for (GameEntity bot : {walking, waiting}) {
        EXPECT_FALSE(bot.isMoveStateGoingForWeapon());
        EXPECT_FALSE(bot.isMoveStateOnWaitPoint());
        EXPECT_TRUE(bot.isIncreaseAiPathRange());
    }
}

// Height is left out of the distance: {0, 5, 2} counts as 2, equal to {2, 0, 0}. A reach of 2
// includes its edge, so both qualify and 2.01 does not.
TEST_F(BotBattleTest, TheNearestEnemyInReachIsTheAttackTargetAndTiesGoToTheLater) {
    GameEntity bot = Bot({0, 0, 0}, 2.0f);
    bot.isCombatMode(true);
    GameEntity first = Enemy({2, 0, 0});
    GameEntity later = Enemy({0, 5, 2});  // the same flat distance, exactly at the edge
    GameEntity beyond = Enemy({2.01f, 0, 0});
    bot.isSearchTargetInAttackRange(true);
    FrameThen([&] { EXPECT_TRUE(bot.isStartAttack()); });
    EXPECT_EQ(bot.attackRangeTarget().value, later.hashCode().value);

    for (GameEntity e : {first, later, beyond})
        e.isAlive(false);
    // With the three enemies dead a search finds nobody. While recharging the bot still keeps the
    // old target; the same search without the recharge mark clears it.
    bot.isRecharge(true);
    bot.isSearchTargetInAttackRange(true);
    Frame();
    EXPECT_TRUE(bot.hasAttackRangeTarget());  // a recharging bot keeps its target
    bot.isRecharge(false);
    bot.isSearchTargetInAttackRange(true);
    Frame();
    EXPECT_FALSE(bot.hasAttackRangeTarget());
}

TEST_F(BotBattleTest, BotsTakeTheNearerSquadThenTheOtherWhenItFalls) {
    GameEntity near = Squad({0, 0, 10}, 1, true);
    GameEntity far = Squad({0, 0, 30}, 2, true);
    // A fallen squad at 20 lies nearer than the living one at 30, so the later move to squad 2
    // shows that fallen squads are passed over.
    Squad({0, 0, 20}, 3, false);
    GameEntity a = Bot({-2, 0, 0});
    GameEntity b = Bot({2, 0, 0});
    GameEntity member = Enemy({0, 0, 30}, 2);
    a.isCombatMode(true);
    b.isCombatMode(true);
    Frame();
    EXPECT_EQ(a.agroRangeSquadIndexTarget().value, 1);
    EXPECT_EQ(b.agroRangeSquadIndexTarget().value, 1);

    near.isSquadAlive(false);
    // The squad's flag is cleared first and its death announced second, so the rule that answers
    // the announcement already sees which squads are left.
    contexts.game.CreateEntity().isSquadDeath(true);
    Frame();
    EXPECT_EQ(a.agroRangeSquadIndexTarget().value, 2);
    // The search for an attack target also fills in the chase target. The member at z = 30 is far
    // beyond the reach of 2, so it can only be chased.
    a.isSearchTargetInAttackRange(true);
    Frame();
    EXPECT_EQ(a.agroRangeTarget().value, member.hashCode().value);  // a squad of one gives that one

    // With no living squad left the assignments stay.
    far.isSquadAlive(false);
    contexts.game.CreateEntity().isSquadDeath(true);
    Frame();
    EXPECT_EQ(a.agroRangeSquadIndexTarget().value, 2);
}

// A chase target drawn afresh at every pulse sent the bots back and forth across the field, never reaching anyone.
TEST_F(BotBattleTest, ABotKeepsItsChaseTargetWhileItLivesAndDrawsAnotherWhenItFalls) {
    Squad({0, 0, 10}, 1, true);
    GameEntity bot = Bot({0, 0, 0});
    std::vector<GameEntity> members;
    for (int i = 0; i < 8; ++i)
        members.push_back(Enemy({static_cast<float>(i) * 3.0f - 10.0f, 0, 10}, 1));
    Enemy({0, 0, 12}, 2);  // another squad's member is never drawn
    bot.isCombatMode(true);
    Frame();
    bot.isSearchTargetInAttackRange(true);
    Frame();
    ASSERT_TRUE(bot.hasAgroRangeTarget());
    const int first = bot.agroRangeTarget().value;
    // Eight members are open to the draw, so a target drawn anew at each of twenty pulses would
    // almost surely differ at least once. The nearest member is about 10 away, out of the reach of
    // 2, so the chase goes on throughout.
    for (int pulse = 0; pulse < 20; ++pulse) {
        bot.isSearchTargetInAttackRange(true);
        Frame();
        EXPECT_EQ(bot.agroRangeTarget().value, first) << "pulse " << pulse;
    }

    for (GameEntity member : members)
        if (member.hashCode().value == first)
            member.isAlive(false);
    // The kept target is dead now, so this pulse has to draw again, and only among the living
    // members of the same squad.
    bot.isSearchTargetInAttackRange(true);
    Frame();
    EXPECT_NE(bot.agroRangeTarget().value, first);
    bool inSquad = false;
    for (GameEntity member : members)
        inSquad = inSquad || (member.isAlive() && member.hashCode().value == bot.agroRangeTarget().value);
    EXPECT_TRUE(inSquad);
}

// One pulse serves bots of different squads in turn: each draws from its own squad, never from the one before.
TEST_F(BotBattleTest, BotsOfOnePulseChasingDifferentSquadsEachDrawFromTheirOwn) {
    const std::vector<GameEntity> first = {Enemy({0, 0, 10}, 1), Enemy({2, 0, 10}, 1)};
    const GameEntity second = Enemy({0, 0, 20}, 2);
    std::vector<GameEntity> bots;
    // Squads 1 and 2 alternate, so a member list kept from the bot before would be the wrong one
    // at each step. The squad is given directly, without the assignment rule.
    for (int squad : {1, 2, 1, 2}) {
        GameEntity bot = Bot({static_cast<float>(bots.size()), 0, 0});
        bot.AddAgroRangeSquadIndexTarget(squad);
        bots.push_back(bot);
    }
    // The marks are set on the whole row before a single frame, so that one run of the rule serves
    // them together.
    for (GameEntity bot : bots)
        bot.isSearchTargetInAttackRange(true);
    Frame();
    for (GameEntity bot : bots) {
        ASSERT_TRUE(bot.hasAgroRangeTarget());
        const int target = bot.agroRangeTarget().value;
        // Squad 2 has one member, so its bots have one right answer; for squad 1 either of its two
        // members will do.
        if (bot.agroRangeSquadIndexTarget().value == 2)
            EXPECT_EQ(target, second.hashCode().value);
        else
            EXPECT_TRUE(target == first[0].hashCode().value || target == first[1].hashCode().value);
    }
}

TEST_F(BotBattleTest, ABotOutOfCombatEarlyInTheGroupStopsTheAssignment) {
    Squad({0, 0, 10}, 1, true);
    // The idle bot is made first and so comes first in the group. The fighter after it gets no
    // squad that frame, though a living one is there.
    GameEntity idle = Bot({0, 0, 0});
    GameEntity fighter = Bot({1, 0, 0});
    fighter.isCombatMode(true);
    Frame();
    EXPECT_FALSE(idle.hasAgroRangeSquadIndexTarget());
    EXPECT_FALSE(fighter.hasAgroRangeSquadIndexTarget());
}

TEST_F(BotBattleTest, TheAuraIsTakenUpOnlyInBattleAndKeptUntilTheBotLeavesIt) {
    GameEntity hero = UnitAt({0, 0, 0}, "hero");
    hero.isPlayer(true);
    hero.isAlive(true);
    hero.AddPlayerBuffRadius(5.0f);
    hero.AddPlayerBuffDamage(4);
    hero.AddPlayerBuffHealth(3);
    hero.AddPlayerBuffAttackRate(2.0f);
    // The bot at {3, 0, 4} is exactly 5 from the hero, the same as the radius, and the edge counts
    // as inside.
    GameEntity edge = Bot({3, 0, 4});
    GameEntity calm = Bot({1, 0, 0});
    for (GameEntity bot : {edge, calm}) {
        // The neutral values are 0 for damage and health but 1 for the attack rate. The bot must
        // return to these when it loses the aura.
        bot.AddBuffDamage(0);
        bot.AddBuffHealth(0);
        bot.AddBuffAttackRate(1.0f);
    }
    edge.isCombatMode(true);
    Frame();
    EXPECT_TRUE(edge.isBuffActive());
    EXPECT_EQ(edge.buffDamage().value, 4);
    EXPECT_EQ(edge.buffHealth().value, 3);
    EXPECT_FLOAT_EQ(edge.buffAttackRate().value, 2.0f);
    EXPECT_FALSE(calm.isBuffActive());

    edge.isCombatMode(false);
    Frame();
    EXPECT_TRUE(edge.isBuffActive());  // kept after the battle while inside

    hero.isAlive(false);
    // The bot is now 20 away, well outside the radius of 5, but it keeps the aura until the hero
    // is alive again.
    edge.transform().value->SetPosition({20, 0, 0});
    Frame();
    EXPECT_TRUE(edge.isBuffActive());  // a dead hero changes nobody

    hero.isAlive(true);
    Frame();
    EXPECT_FALSE(edge.isBuffActive());
    EXPECT_EQ(edge.buffDamage().value, 0);
    EXPECT_FLOAT_EQ(edge.buffAttackRate().value, 1.0f);
}

// Points are dealt out in group order and start over when they run out: of three fighters and two
// points, the third gets index 2 mod 2 = 0, the first point again.
TEST_F(BotBattleTest, WhenTheEnemiesAreDeadFightersWrapRoundTheFinishPoints) {
    std::vector<engine::Ref<engine::SceneTransform>> points, golemPoints;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& p = world.CreateObject("finish");
        p.transform().SetPosition({static_cast<float>(i), 0, 50});
        points.emplace_back(&p.transform());
    }
    GameEntity area = contexts.game.CreateEntity();
    area.isBotFinishPointArea(true);
    area.AddBotFinishListPoints(points);
    area.AddIronGolemFinishListPoints(golemPoints);
    GameEntity f0 = Bot({0, 0, 0}), f1 = Bot({1, 0, 0}), f2 = Bot({2, 0, 0});
    GameEntity home = Bot({3, 0, 0});
    // A bot already walking to its wait point is left out of the deal, so it uses up no finish
    // point.
    home.isMoveStateGoingToWaitPoint(true);
    GameEntity golem = Bot({4, 0, 0});
    golem.isIronGolem(true);
    CurrentGame().isLevelEnd(true);
    FrameThen([&] {
        ASSERT_TRUE(f0.hasAiPathSetDestination() && f1.hasAiPathSetDestination() && f2.hasAiPathSetDestination());
        EXPECT_EQ(f0.aiPathSetDestination().value, Vec3(0, 0, 50));
        EXPECT_EQ(f1.aiPathSetDestination().value, Vec3(1, 0, 50));
        EXPECT_EQ(f2.aiPathSetDestination().value, Vec3(0, 0, 50));
        EXPECT_FALSE(home.hasAiPathSetDestination());
        EXPECT_FALSE(golem.hasAiPathSetDestination());  // an empty golem list leaves it where it is
    });
    EXPECT_TRUE(f2.isMoveStateGoingToFinishPoint());
    f2.isAiPathDestinationReached(true);
    home.isAiPathDestinationReached(true);
    Frame();
    Frame();
    EXPECT_TRUE(f2.isMoveStateOnFinishPoint());
    // Written with w first, this is a half turn about the vertical axis, so a bot at the finish
    // faces back towards -z; the one at its wait point keeps the identity and faces +z.
    EXPECT_EQ(f2.rotation().value, engine::Quat(0, 0, 1, 0));
    EXPECT_TRUE(home.isMoveStateOnWaitPoint());
    EXPECT_EQ(home.rotation().value, engine::Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace allies_test

namespace allies_test {
namespace {

// The chase searches that no list registers: nearest enemy, or nearest one nobody else chases.
TEST_F(BotBattleTest, TheUnregisteredChaseSearchesTakeTheNearestOrTheNearestUnchased) {
    // The two searches run in lists of their own, apart from the fixture's systems, so neither the
    // other rules nor a cleanup come between the steps.
    engine::ecs::Systems plain, unique;
    plain.Add(MakeBotSearchEnemyInAgroRangeSystem(contexts, false));
    GameEntity near = Enemy({0, 0, 3});
    GameEntity far = Enemy({0, 0, 30});
    GameEntity a = Bot({0, 0, 0}), b = Bot({1, 0, 0});
    for (GameEntity bot : {a, b}) {
        bot.isCombatMode(true);
        bot.isSearchTargetInAgroRange(true);
    }
    plain.Execute();
    // The plain search lets both bots chase the same enemy, at distances of 3 and about 3.16.
    EXPECT_EQ(a.agroRangeTarget().value, near.hashCode().value);
    EXPECT_EQ(b.agroRangeTarget().value, near.hashCode().value);
    unique.Add(MakeBotSearchEnemyInAgroRangeSystem(contexts, true));
    // No cleanup has taken the first mark away, so it is switched off and on to make a fresh
    // request. The first bot still chases the near enemy, which leaves the one at 30 for this bot.
    b.isSearchTargetInAgroRange(false);
    b.isSearchTargetInAgroRange(true);
    unique.Execute();
    EXPECT_EQ(b.agroRangeTarget().value, far.hashCode().value);
}

}  // namespace
}  // namespace allies_test
