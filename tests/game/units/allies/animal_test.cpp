// The animal companion: creation and the shop's choice, death into the resurrection offer, the healer's pace, the
// warrior's blow and the collector's coins.
#include "allies_test_support.h"
#include "engine/ecs/members.h"
#include "game/units/animals/animal_config.h"
#include "game/units/animals/animal_systems.h"
#include "game/units/animals/animal_views.h"

namespace allies_test {
namespace {

using engine::Vec3;

// Drives the animal rules through the same steps as the game: an offer entity is turned into an
// animal on the next frame, the shop's chosen number switches it on, and a path mark stands in for
// its arrival at the hero. The fixture holds the hero, the shop, the ability circle and the two
// scene points that the tests share. Checks on marks that last one frame run the systems by hand
// and look before the cleanup; the others step whole frames. The rules must be added before Start,
// and a choice shows its effect only after a further frame.
class AnimalTest : public AlliesTest {
protected:
    void SetUp() override {
        config.DeathAnimationDuration = 2.0f;
        // The rules go in before Start, which appends the event and cleanup tables and then
        // initializes the list. The hero, shop and circle are created afterwards, so the rules
        // have to find them while running.
        Use<AnimalSystems>(contexts, services, config);
        Start();
        StartPlay();
        hero = UnitAt({0, 0, 0}, "hero");
        hero.isPlayer(true);
        hero.isAlive(true);
        hero.AddPlayerView(engine::Ref<PlayerView>());
        shop = contexts.ui.CreateEntity();
        shop.isSkinUiVendor(true);
        shop.isAnimalUiVendor(true);
        // The circle begins ready and Expecting. Healing and collecting move it to Acting, while
        // the reloading check sets its state by hand.
        circle = contexts.ui.CreateEntity();
        circle.AddAnimalAbilityTimer(engine::Ref<AnimalAbilityTimer>());
        circle.AddAnimalAbilityReadyForUse(true);
        circle.AddAnimalAbilityStateType(AbilityStateType::Expecting);
        home = &world.CreateObject("AnimalStartPoint").transform();
        home->SetPosition({-5, 0, -5});
        pool = &world.CreateObject("AnimalPool").transform();
    }

    // What the pool hands the creation rule for one offer.
    template <class View>
    View& Offer(AnimalEffectType kind, const std::string& name, int index) {
        // The request entity carries the view only as a prefab reference. A frame has to run
        // before view.gameEntity() can be used, which is why the tests call Frame straight after
        // making their offers.
        View& view = world.CreateObject(name).AddBehaviour<View>();
        view.transform().SetParent(pool);
        GameEntity request = contexts.game.CreateEntity();
        request.requestCreateAnimal(true);
        request.isAnimal(true);
        request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(&view));
        request.AddAnimalEffectType(kind);
        // The index becomes part of the name, so "wolf" with index 0 gives "wolf0", which is the
        // data key the first test looks for.
        request.AddAnimalName(name + std::to_string(index));
        request.AddAnimalSpecies(AnimalSpecies::wolf);
        request.AddMaxHealth(10);
        request.AddHealth(10);
        request.AddBuffHealth(0);
        request.AddParentAnimal(engine::Ref<engine::SceneTransform>(pool));
        request.AddAnimalStartPoint(engine::Ref<engine::SceneTransform>(home));
        request.AddPosition(home->position());
        request.AddRotation({1, 0, 0, 0});
        request.AddAnimalDeathDuration(config.DeathAnimationDuration);
        return view;
    }
    // Numbers count from one: 1 picks the offer made with index 0, 2 the one with index 1, and 0
    // picks none.
    void Choose(int number) { shop.ReplaceAnimalIndexChosen(number); }
    // The only offer, chosen and arrived beside the hero.
    template <class View>
    View& ChosenBesideHero(AnimalEffectType kind, const std::string& name) {
        // Three frames in a fixed order: the first builds the animal, the second switches it on,
        // the third reacts to the arrival. The arrival is only a mark set by hand, so no path is
        // walked and the view's transform is not placed beside the hero here.
        View& view = Offer<View>(kind, name, 0);
        Frame();
        Choose(1);
        Frame();
        view.gameEntity().isAiPathDestinationReached(true);
        Frame();
        return view;
    }

    AnimalConfig config;
    GameEntity hero;
    UiEntity shop, circle;
    // Both stay null until SetUp has made the scene points, and Offer dereferences home, so no
    // offer can be made earlier.
    engine::SceneTransform* home = nullptr;
    engine::SceneTransform* pool = nullptr;
};

// Two offers are built before a choice is made, so the test can show both that building leaves an
// animal inactive and that choosing one switches the other off.
TEST_F(AnimalTest, AnimalsAreBuiltHiddenAtHomeAndTheShopsChoiceSwitchesOne) {
    AnimalWarrior& wolf = Offer<AnimalWarrior>(AnimalEffectType::Warrior, "wolf", 0);
    AnimalHealing& sheep = Offer<AnimalHealing>(AnimalEffectType::Healer, "sheep", 1);
    Frame();
    GameEntity w = wolf.gameEntity(), s = sheep.gameEntity();
    ASSERT_TRUE(w.alive() && s.alive());
    EXPECT_EQ(w.dataKey().value, "wolf0");
    EXPECT_TRUE(w.isAiPathDestinationReachedHold());
    EXPECT_FALSE(w.activateAnimal().value);
    EXPECT_FALSE(wolf.object().activeSelf());
    EXPECT_EQ(w.attackRange().value, 1.0f);
    EXPECT_EQ(s.animalHealingPercent().value, 3);

    Choose(2);
    Frame();
    EXPECT_TRUE(s.activateAnimal().value);
    EXPECT_EQ(s.agroRangeTarget().value, hero.hashCode().value);
    // The sound timer is drawn when the animal is switched on, somewhere from 35 to 50. The exact
    // value is kept to compare with the next frame.
    const float timer = s.animalSoundTimer().value;
    EXPECT_GE(timer, 35.0f);
    EXPECT_LE(timer, 50.0f);
    Choose(2);
    Frame();
    EXPECT_LT(s.animalSoundTimer().value, timer);  // the same choice does not restart the timer

    // Going from 2 to 1 must also clear the sheep's target, or it would go on following the hero
    // while switched off.
    Choose(1);
    Frame();
    EXPECT_FALSE(s.activateAnimal().value);
    EXPECT_FALSE(s.hasAgroRangeTarget());
    EXPECT_TRUE(w.activateAnimal().value);
}

// Death is reached through the health value alone: at 0 the animal stops being alive and gains a
// delay, and the end of that delay switches it off.
TEST_F(AnimalTest, TheChosenAnimalsDeathLiesForItsDurationThenSendsItHome) {
    AnimalWarrior& wolf = Offer<AnimalWarrior>(AnimalEffectType::Warrior, "wolf", 0);
    Frame();
    GameEntity w = wolf.gameEntity();
    Choose(1);
    Frame();
    w.ReplaceHealth(0);
    Frame();
    EXPECT_FALSE(w.isAlive());
    ASSERT_TRUE(w.hasDelay());
    // The duration of 2.0 seconds is 120 frames at 60 Hz; the two extra frames leave room for
    // rounding and for the rule that follows the end of the delay.
    Frames(60 * 2 + 2);
    EXPECT_FALSE(w.hasDelay());
    EXPECT_FALSE(w.activateAnimal().value);

    // With nothing chosen a death changes nothing.
    Choose(0);
    // Health goes up to 5 first so that the next 0 is a fall from a positive value, as in a new
    // death.
    w.ReplaceHealth(5);
    Frame();
    w.ReplaceHealth(0);
    Frame();
    EXPECT_FALSE(w.hasDelay());
}

// The healer's share is 3 percent. Of 100 that is 3, so 50 becomes 53; of 20 it is 0.6, which is
// raised to 1, so 10 becomes 11 and 19 becomes 20.
TEST_F(AnimalTest, TheHealerHealsAPercentOfMaximumAtLeastOneAndNotWhileReloading) {
    AnimalHealing& sheep = Offer<AnimalHealing>(AnimalEffectType::Healer, "sheep", 0);
    Frame();
    Choose(1);
    Frame();
    hero.isPlayerBeyondFrontBorderLine(true);
    hero.AddPlayerDelayTimerForHeal(1.0f);
    struct Case {
        int max, health, healed;
    };
    for (Case c : {Case{100, 50, 53}, Case{20, 10, 11}, Case{20, 19, 20}}) {
        hero.ReplaceMaxHealth(c.max);
        hero.ReplaceHealth(c.health);
        // A counter at zero makes the next heal due at once, so one frame per case is enough in
        // place of the one-second delay.
        hero.ReplacePlayerDelayTimerForHealCounter(0.0f);
        Frame();
        EXPECT_EQ(hero.health().value, c.healed) << c.max;
        // The healing mark stays on while health is below the maximum, as at 53 of 100, and goes
        // off when the heal fills it, as at 20 of 20.
        EXPECT_EQ(hero.isPlayerHealing(), c.healed < c.max);
    }
    EXPECT_EQ(circle.animalAbilityStateType().value, AbilityStateType::Acting);

    // The counter is due again and the maximum is still 20 from the last case, so a heal would
    // give 11. Health staying at 10 shows that reloading alone holds it back.
    circle.ReplaceAnimalAbilityReadyForUse(false);
    circle.ReplaceAnimalAbilityStateType(AbilityStateType::Reloading);
    hero.ReplaceHealth(10);
    hero.ReplacePlayerDelayTimerForHealCounter(0.0f);
    Frame();
    EXPECT_EQ(hero.health().value, 10);
    (void)sheep;
}

// The warrior stands at the origin facing +z with a reach of 1. The enemies are, in order, behind
// it, exactly at its side, straight ahead at the edge of its reach, and ahead to the side at about
// 0.71.
TEST_F(AnimalTest, TheWarriorsBlowStrikesTheFirstEnemiesInFrontAndInReach) {
    AnimalWarrior& wolf = Offer<AnimalWarrior>(AnimalEffectType::Warrior, "wolf", 0);
    Frame();
    Choose(1);
    Frame();
    GameEntity w = wolf.gameEntity();
    wolf.transform().SetPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
    std::vector<GameEntity> enemies;
    for (Vec3 p : {Vec3{0, 0, -0.5f}, Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0.5f, 0, 0.5f}}) {
        GameEntity e = UnitAt(p, "enemy");
        e.isEnemy(true);
        e.isAlive(true);
        enemies.push_back(e);
    }
    // The second enemy is the aimed one, but the blow is not limited to it: the third is struck
    // too. The fourth is nearer than both and still left out, since two have been taken before it.
    w.ReplaceAttackRangeTarget(enemies[1].hashCode().value);
    w.isAttack(true);
    std::vector<int> struck;
    clock.BeginFrame(1.0 / 60.0);
    systems.Execute();
    // The hits are gathered between Execute and Cleanup, while this frame's entities are still
    // there to be read.
    const auto hits = Members(contexts.game, GameMatcher::Hit);
    for (GameEntity hit : hits) {
        struck.push_back(hit.hitTargetId().value);
        EXPECT_EQ(hit.damage().value, 1);
    }
    systems.Cleanup();
    // Behind is never struck; the side counts; two at most, in group order.
    EXPECT_EQ(struck, (std::vector<int>{enemies[1].hashCode().value, enemies[2].hashCode().value}));
    EXPECT_FALSE(w.hasAttackRangeTarget());
}

// The warrior beside the hero aims at the nearest enemy within reach; of two at the same distance the later wins.
TEST_F(AnimalTest, TheWarriorBesideTheHeroAimsAtTheNearestEnemyInReachAndTiesGoToTheLater) {
    AnimalWarrior& wolf = ChosenBesideHero<AnimalWarrior>(AnimalEffectType::Warrior, "wolf");
    GameEntity w = wolf.gameEntity();
    ASSERT_TRUE(w.isAnimalActivateEffect());
    // The wolf is put at the origin so that the enemy distances are plainly 3, 1 and 1.
    wolf.transform().SetPosition({0, 0, 0});
    // A reach of 2 leaves the first enemy outside and puts the two at distance 1 well inside, so
    // only the tie decides between them.
    w.ReplaceAttackRange(2.0f);
    std::vector<GameEntity> enemies;
    for (Vec3 p : {Vec3{0, 0, 3}, Vec3{1, 0, 0}, Vec3{0, 0, 1}}) {
        GameEntity e = UnitAt(p, "enemy");
        e.isEnemy(true);
        e.isAlive(true);
        enemies.push_back(e);
    }
    Frame();
    ASSERT_TRUE(w.hasAttackRangeTarget());
    EXPECT_EQ(w.attackRangeTarget().value, enemies[2].hashCode().value);
}

// Adds coins, a chosen collector and a wallet to the animal fixture. What a collector carries is
// recorded twice, as marked coin entities and as two counts on the animal, so tests that start
// with a full back must set both to matching numbers.
class CollectorTest : public AnimalTest {
protected:
    GameEntity Coin(bool gold) {
        GameEntity coin = UnitAt({1, 0, 1}, "coin");
        // UnitAt is used for its transform and hash code; the unit mark is taken off again so that
        // a coin does not pass for a unit.
        coin.isUnit(false);
        coin.isMoney(true);
        (gold ? coin.isGold(true) : coin.isSilver(true));
        return coin;
    }
    // The only collector on offer, chosen in the shop.
    GameEntity ChosenCollector() {
        AnimalCollector& dog = Offer<AnimalCollector>(AnimalEffectType::Collector, "dog", 0);
        Frame();
        Choose(1);
        Frame();
        return dog.gameEntity();
    }
    // The main level's wallet.
    GameEntity Wallet(int gold) {
        // The wallet is a user data entity for the main level. Silver starts at 0, so the silver
        // found there later is exactly what was handed over.
        GameEntity profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddUserDataGold(gold);
        profile.AddUserDataSilver(0);
        return profile;
    }
};

// Three gold and two silver coins are on the back. The wallet goes from 10 to 13 gold and from 0
// to 2 silver, and both counts on the animal drop to 0.
TEST_F(CollectorTest, SwitchedOffTheCollectorHandsEveryCoinToTheWalletInPlay) {
    GameEntity d = ChosenCollector();
    GameEntity profile = Wallet(10);
    std::vector<GameEntity> carried;
    for (bool gold : {true, true, true, false, false}) {
        carried.push_back(Coin(gold));
        carried.back().isStackedAnimalMoney(true);
    }
    d.ReplaceAnimalGoldCount(3);
    d.ReplaceAnimalSilverCount(2);
    Choose(0);
    // The mark that starts a coin's flight to the hero's stack lasts one frame, so it is looked for before the
    // frame's cleanup.
    std::vector<bool> setOff(carried.size(), false);
    // Three frames are stepped by hand in the order that Frame uses, with a look before each
    // cleanup. The result is kept once true, so it does not matter in which of them a coin sets
    // off.
    for (int frame = 0; frame < 3; ++frame) {
        clock.BeginFrame(1.0 / 60.0);
        systems.Execute();
        for (std::size_t i = 0; i < carried.size(); ++i)
            setOff[i] = setOff[i] || (carried[i].alive() && carried[i].isRelocatingMoney());
        systems.Cleanup();
        tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
    }
    EXPECT_EQ(profile.userDataGold().value, 13);
    EXPECT_EQ(profile.userDataSilver().value, 2);
    EXPECT_EQ(d.animalGoldCount().value, 0);
    EXPECT_EQ(d.animalSilverCount().value, 0);
    // Each coin leaves the back and is taken as the hero takes one: it sets off for his stack; none is lost.
    for (std::size_t i = 0; i < carried.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(carried[i].alive() && !carried[i].isStackedAnimalMoney());
        EXPECT_TRUE(setOff[i]);
    }
}

// Coins handed to a hero who is down would never fly to his stack: the collector that reaches him then keeps them
// on its back, and hands them over once it reaches him alive again.
TEST_F(CollectorTest, ACollectorKeepsItsCoinsUntilItReachesTheHeroAlive) {
    GameEntity d = ChosenCollector();
    GameEntity profile = Wallet(0);
    std::vector<GameEntity> carried;
    for (bool gold : {true, true, false}) {
        carried.push_back(Coin(gold));
        carried.back().isStackedAnimalMoney(true);
    }
    d.ReplaceAnimalGoldCount(2);
    d.ReplaceAnimalSilverCount(1);
    // Down first, then back up: it reaches him each time.
    for (bool alive : {false, true}) {
        SCOPED_TRACE(alive ? "the hero is up" : "the hero is down");
        hero.isAlive(alive);
        // Taking the mark off before setting it makes a fresh arrival whatever its state was, and
        // both passes need one.
        d.isAnimalActivateEffect(false);
        d.isAnimalActivateEffect(true);
        Frames(2);
        // With the hero down the wallet stays at 0 and the back keeps 2 gold; with him up the
        // wallet has 2 gold and 1 silver and the back is empty.
        EXPECT_EQ(profile.userDataGold().value, alive ? 2 : 0);
        EXPECT_EQ(profile.userDataSilver().value, alive ? 1 : 0);
        EXPECT_EQ(d.animalGoldCount().value, alive ? 0 : 2);
        for (GameEntity coin : carried)
            EXPECT_EQ(coin.isStackedAnimalMoney(), !alive);
    }
}

// Switched off while the hero is down (here another animal is chosen), the collector never reaches him again: it
// hands its coins over as he gets up, once.
TEST_F(CollectorTest, ACollectorSwitchedOffWhileTheHeroIsDownHandsItsCoinsOverAsHeGetsUp) {
    GameEntity d = ChosenCollector();
    GameEntity profile = Wallet(0);
    std::vector<GameEntity> carried;
    for (bool gold : {true, false}) {
        carried.push_back(Coin(gold));
        carried.back().isStackedAnimalMoney(true);
    }
    d.ReplaceAnimalGoldCount(1);
    d.ReplaceAnimalSilverCount(1);
    hero.isAlive(false);
    // The choice is cleared while the hero is already down, so the handover cannot happen at the
    // switch and has to wait for him.
    Choose(0);
    Frames(2);
    EXPECT_EQ(profile.userDataGold().value, 0);
    for (GameEntity coin : carried)
        EXPECT_TRUE(coin.isStackedAnimalMoney());
    hero.isAlive(true);
    Frames(2);
    // Down and up again: nothing is left to hand over a second time.
    hero.isAlive(false);
    hero.isAlive(true);
    Frames(2);
    // One gold was carried, so a second handover of the same count would show here as 2.
    EXPECT_EQ(profile.userDataGold().value, 1);
    EXPECT_EQ(profile.userDataSilver().value, 1);
    EXPECT_EQ(d.animalGoldCount().value, 0);
    EXPECT_EQ(d.animalSilverCount().value, 0);
    for (GameEntity coin : carried)
        EXPECT_FALSE(coin.isStackedAnimalMoney());
}

// The dog is offered but not chosen, so a coin already in flight lands on it without the shop's
// choice.
TEST_F(CollectorTest, ALandedCoinIsSavedWithTheRaisedCount) {
    AnimalCollector& dog = Offer<AnimalCollector>(AnimalEffectType::Collector, "dog", 0);
    Frame();
    GameEntity d = dog.gameEntity();
    GameEntity coin = Coin(true);
    coin.AddTweenJumpAnimationDuration(0.1f);
    coin.isRelocatingToAnimal(true);
    Frame();
    // The flight has only begun: the count must not rise before the coin lands.
    EXPECT_EQ(d.animalGoldCount().value, 0);
    bool savedWithCoin = false;
    // A jump of 0.1 seconds takes about six frames, and twenty are allowed. The tweens run before
    // the systems here so that the save mark and the count are read together right after the
    // landing, before a rule can use up the mark.
    for (int i = 0; i < 20 && !savedWithCoin; ++i) {
        clock.BeginFrame(1.0 / 60.0);
        tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
        savedWithCoin = d.systemTriggerSaveData() && d.animalGoldCount().value == 1;
        systems.Execute();
        systems.Cleanup();
    }
    EXPECT_TRUE(savedWithCoin);
    EXPECT_TRUE(coin.isStackedAnimalMoney());
}

TEST(AnimalConfigTest, AnalyticsWordsOfAnOffer) {
    struct Case {
        AnimalEffectType effect;
        bool gift;
        int price;
        const char* rarity;
        const char* unlock;
    };
    // The gift row keeps the price of 3 that gives "error" without a gift, and the healer row the
    // price of 1 that gives "ordinary". Both come out "epic", so the price decides only for an
    // offer with neither effect nor gift.
    for (Case c : {Case{AnimalEffectType::NoEffect, false, 1, "ordinary", "specific_ads"},
                   Case{AnimalEffectType::NoEffect, false, 2, "rare", "specific_ads"},
                   Case{AnimalEffectType::NoEffect, false, 3, "error", "specific_ads"},
                   Case{AnimalEffectType::NoEffect, true, 3, "epic", "battle_pass_gift"},
                   Case{AnimalEffectType::Healer, false, 1, "epic", "hard_currency"}}) {
        AnimalPoint p;
        p.AnimalEffect = c.effect;
        p.IsGiftBuff = c.gift;
        p.RewardPrice = c.price;
        EXPECT_EQ(AnimalConfig::GetAnimalRarity(p), c.rarity);
        EXPECT_EQ(AnimalConfig::GetUnlockType(p), c.unlock);
    }
}

}  // namespace
}  // namespace allies_test

namespace allies_test {
namespace {

// The effect is written on the hero himself, so it has to be removed from him as well as from the
// animal when the reset mark ends the stay.
TEST_F(AnimalTest, BesideTheHeroTheAnimalLendsItsEffectAndTakesItBackWhenItLeaves) {
    GameEntity s = ChosenBesideHero<AnimalHealing>(AnimalEffectType::Healer, "sheep").gameEntity();
    ASSERT_TRUE(hero.hasActivatePlayerAnimalEffectType());
    EXPECT_EQ(hero.activatePlayerAnimalEffectType().value, AnimalEffectType::Healer);
    EXPECT_TRUE(s.isAnimalActivateEffect());
    s.isAiPathDestinationReachedReset(true);
    Frame();
    EXPECT_FALSE(hero.hasActivatePlayerAnimalEffectType());
    EXPECT_FALSE(s.isAnimalActivateEffect());
}

TEST_F(AnimalTest, ABonusLevelSendsTheChosenAnimalHomeAndItsEndBringsItBack) {
    AnimalHealing& sheep = Offer<AnimalHealing>(AnimalEffectType::Healer, "sheep", 0);
    Frame();
    Choose(1);
    Frame();
    GameEntity s = sheep.gameEntity();
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    profile.isBonusLevelLaunch(true);
    Frame();
    EXPECT_FALSE(s.activateAnimal().value);
    EXPECT_EQ(s.position().value, home->position());
    profile.isBonusLevelLaunch(false);
    Frame();
    // The shop's number was not touched in between: the earlier choice outlasts the bonus level
    // and is applied again.
    EXPECT_TRUE(s.activateAnimal().value);
}

TEST_F(CollectorTest, BackBesideTheHeroWithAnEmptyBackTheCollectorSetsOutForTheNearestFreeCoin) {
    GameEntity d = ChosenCollector();
    GameEntity far = Coin(true);
    // Only the transforms are moved. Coin gave both the position {1, 0, 1}, which could not tell
    // them apart. The further coin is made first, so taking the earliest one would fail the test.
    far.transform().value->SetPosition({0, 0, 6.6f});
    far.isUnStackedMoney(true);
    GameEntity near = Coin(true);
    near.transform().value->SetPosition({0, 0, 6.5f});
    near.isUnStackedMoney(true);
    d.isAnimalActivateEffect(false);
    d.isAnimalActivateEffect(true);
    Frames(2);
    ASSERT_TRUE(d.hasAnimalTimerCollecting());
    EXPECT_EQ(d.agroRangeTarget().value, near.hashCode().value);
    EXPECT_TRUE(d.isAnimalStartingCollect());
    EXPECT_EQ(circle.animalAbilityStateType().value, AbilityStateType::Acting);

    // At the coin it is taken; with none left in reach the trip ends and the collector follows the hero again.
    d.isAiPathDestinationReached(true);
    // One frame after the arrival the coin is no longer free. The thirty frames that follow, half
    // a second, give the trip time to end and the target to go back to the hero.
    Frame();
    EXPECT_FALSE(near.isUnStackedMoney());
    Frames(30);
    EXPECT_FALSE(d.hasAnimalTimerCollecting());
    EXPECT_EQ(d.agroRangeTarget().value, hero.hashCode().value);
}

}  // namespace
}  // namespace allies_test
