// Coins from request to spend: spawning, drops, the hero's scatter, pick-up, the carried stack, spending, the
// transferred pile and the level clean-ups.
#include <algorithm>
#include <cmath>

#include "game/base/money/money_systems.h"
#include "game/base/money/money_view.h"
#include "money_test_support.h"

namespace money_test {
namespace {

// Follows coins from a request entity to a coin lying loose, flying to the hero, carried on his
// back, spent or moved to the pile. Tests write requests or flags, let the money systems run for
// some frames, and compare the coin entities with the counters in the profile. Coins and counters
// are separate, so many tests set one against the other. Boot comes first in each test, and the
// hero is made before Carry is called.
class CoinsTest : public MoneyTest {
protected:
    void Boot(MoneySettings settings = {}) {
        systems.Add<MoneySystems>(contexts, world, std::move(settings));
        systems.Initialize();
    }
    void Step() { Frame(systems); }

    // Returns the request and not the coin. The request dies once the coin exists, so a test that
    // needs the coin later has to find it through Coins. The flags are pointers to the entity's
    // own setters, which lets a caller name the state it wants, such as
    // &GameEntity::isStackedMoney.
    GameEntity Request(bool gold, engine::Vec3 at, std::initializer_list<void (GameEntity::*)(bool) const> flags = {}) {
        GameEntity r = contexts.game.CreateEntity();
        r.isRequestMoney(true);
        // Exactly one currency is set, since the same bool drives both flags.
        r.isGold(gold);
        r.isSilver(!gold);
        r.AddPosition(at);
        for (auto flag : flags)
            (r.*flag)(true);
        return r;
    }

    // Carried coins as the level load would rebuild them from the counters.
    void Carry(int gold, int silver) {
        // The counters come before the flag, as the coins are rebuilt from them; two frames then
        // pass before a test looks at the back.
        profile.ReplaceUserDataGold(gold);
        profile.ReplaceUserDataSilver(silver);
        profile.isUpdateMoneyStackOnBackOfPlayer(true);
        Step();
        Step();
    }

    // Distance on the ground, without height, as the scattered coins also differ in y.
    static float Flat(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    engine::ecs::Systems systems;
};

TEST_F(CoinsTest, ARequestBecomesACoinInTheStateItAsksFor) {
    Boot();
    MakeHero();
    // Placed away from the hero, so that the coin is still loose when the test looks at it.
    GameEntity loose = Request(true, {3, 0.2f, 3});
    Request(false, {0, 0, 0}, {&GameEntity::isStackedMoney});
    Request(false, {0, 0, 5}, {&GameEntity::isTransferredMoney});
    Step();
    EXPECT_FALSE(loose.alive()) << "the request goes once its coin exists";
    auto gold = Coins({GameMatcher::Gold});
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_TRUE(gold[0].isUnStackedMoney());
    EXPECT_EQ(gold[0].transform().value->position(), engine::Vec3(3, 0.2f, 3));
    auto carried = Coins({GameMatcher::StackedMoney});
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_FALSE(carried[0].isUnStackedMoney());
    auto pile = Coins({GameMatcher::TransferredMoney});
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_FALSE(pile[0].moneyView().value->object().activeSelf()) << "a pile coin waits hidden";
}

TEST_F(CoinsTest, DyingUnitsDropTheirCoins) {
    Boot();
    // The hero stands far from the units, so that he takes none of the drops before they are
    // counted.
    MakeHero({20, 0, 20});
    // The death flag is set last, when the unit already has its place and its kind, as both decide
    // what it drops and where.
    auto unit = [this](engine::Vec3 at, std::initializer_list<void (GameEntity::*)(bool) const> flags) {
        engine::SceneObject& body = world.CreateObject("Unit");
        body.transform().SetPosition(at);
        GameEntity u = contexts.game.CreateEntity();
        u.isUnit(true);
        u.AddTransform(engine::Ref<engine::SceneTransform>(&body.transform()));
        for (auto flag : flags)
            (u.*flag)(true);
        u.isDeath(true);
    };
    // The units lie at least 4 apart, so a drop can be traced to its owner by position: gold
    // within 1 of the origin is the enderman's, and silver at x = 10 is the bot's.
    unit({0, 0, 0}, {&GameEntity::isEnemy, &GameEntity::isEnderman});
    unit({10, 0, 0}, {&GameEntity::isBot});
    unit({-10, 0, 0}, {&GameEntity::isEnemy, &GameEntity::isDontDropMoney});
    unit({-10, 0, 5}, {&GameEntity::isBot, &GameEntity::isDragon});
    unit({-10, 0, 9}, {&GameEntity::isEnemy, &GameEntity::isAnimal});
    Step();
    Step();
    auto gold = Coins({GameMatcher::Gold});
    ASSERT_EQ(gold.size(), 5u) << "an enderman drops five gold; the restored dead and the animal drop none";
    for (GameEntity c : gold) {
        EXPECT_LE(Flat(c.position().value, {0, 0, 0}), 1.0f + 1e-4f);
        EXPECT_GE(c.position().value.y, 0.15f);
        EXPECT_LE(c.position().value.y, 0.3f);
        EXPECT_TRUE(c.isDroppedGoldMoney());
    }
    auto silver = Coins({GameMatcher::Silver});
    ASSERT_EQ(silver.size(), 1u) << "a bot drops one silver, the dragon none";
    EXPECT_FLOAT_EQ(silver[0].position().value.x, 10.0f);
}

TEST_F(CoinsTest, ADroppedCoinIsTakenOnlyAfterItsJumpAndThenHovers) {
    Boot();
    MakeHero({0, 0, 0});
    // At 0.5 from the hero the coin is in reach from the start, so just its jump can delay the
    // pick-up. It is still refused after 0.9 s and taken by 1.1 s.
    Request(true, {0.5f, 0.2f, 0}, {&GameEntity::isDroppedGoldMoney});
    Step();
    Run(systems, 0.9f);
    EXPECT_EQ(profile.userDataGold().value, 0) << "still jumping";
    Run(systems, 0.2f);
    EXPECT_EQ(profile.userDataGold().value, 1);
}

TEST_F(CoinsTest, DeathScattersTheCarriedCoinsAndEmptiesTheWallet) {
    Boot();
    MakeHero({4, 0, 4});
    Carry(3, 2);
    ASSERT_EQ(Coins({GameMatcher::StackedMoney}).size(), 5u);
    hero.isAlive(false);
    Step();
    EXPECT_EQ(profile.userDataGold().value, 0);
    EXPECT_EQ(profile.userDataSilver().value, 0);
    // A scattered coin is loose and carries the drop mark as well. It lands within 2.0 of the
    // hero, a wider circle than the 1.0 of a unit's drop.
    auto loose = Coins({GameMatcher::UnStackedMoney, GameMatcher::PlayerMoneyDrop});
    ASSERT_EQ(loose.size(), 5u);
    for (GameEntity c : loose) {
        EXPECT_LE(Flat(c.position().value, {4, 0, 4}), 2.0f + 1e-4f);
        EXPECT_GE(c.position().value.y, 0.15f);
        EXPECT_LE(c.position().value.y, 0.4f);
    }
    Run(systems, 1.2f);
    // The mark goes when the jump is over, though the coins themselves remain in the game.
    EXPECT_EQ(Coins({GameMatcher::PlayerMoneyDrop}).size(), 0u) << "the scatter jump ends";
    EXPECT_EQ(Coins({GameMatcher::LevitateMoney}).size(), 0u) << "scattered coins do not hover";
}

TEST_F(CoinsTest, CarriedCoinsBeyondTheCounterVanishAtDeathInsteadOfDrivingItNegative) {
    Boot();
    MakeHero();
    Carry(0, 3);
    // Three coins are on the back but one is counted. Taking off all three would leave 1 - 3 = -2,
    // so one coin scatters and lowers the counter to 0 while the other two are removed.
    profile.ReplaceUserDataSilver(1);  // two of the three were already paid away
    Step();
    hero.isAlive(false);
    Step();
    EXPECT_EQ(profile.userDataSilver().value, 0);
    EXPECT_EQ(Coins({GameMatcher::Silver}).size(), 1u);
}

TEST_F(CoinsTest, RadiusPickUpTakesAtMostTheLimitBetweenResetsGoldFirst) {
    Boot();
    MakeHero({0, 0, 0}, 3.0f);
    // The farthest gold coin lies about 1.49 away, well inside the radius of 3, so the limit per
    // frame and not the distance holds the hero back.
    for (int i = 0; i < 12; ++i)
        Request(true, {0.1f * static_cast<float>(i), 0, 1});
    Request(false, {0, 0, 1});
    Step();
    // The coins are made and the first five taken in the same frame. Twelve gold then go as 5, 5
    // and 2, and the silver coin, though in reach all along, is still untouched after the first
    // frame.
    EXPECT_EQ(profile.userDataGold().value, 5);
    EXPECT_EQ(profile.userDataSilver().value, 0) << "the limit reached on gold ends the frame";
    Step();
    EXPECT_EQ(profile.userDataGold().value, 10);
    Step();
    EXPECT_EQ(profile.userDataGold().value, 12);
    Step();
    EXPECT_EQ(profile.userDataSilver().value, 1);
    EXPECT_EQ(goldStack.count().value, 12);
}

TEST_F(CoinsTest, ARadiusIncludesHeightAndTakesACoinExactlyAtIt) {
    Boot();
    MakeHero({0, 0, 0}, 2.0f);
    // Both coins hang straight above the hero, so height is their whole distance. Measured on the
    // ground both would be at 0 and the wallet would reach 2. The radius itself is included: 2.0
    // is taken and 2.01 is not.
    Request(true, {0, 2.0f, 0});
    Request(true, {0, 2.01f, 0});
    Step();
    Step();
    EXPECT_EQ(profile.userDataGold().value, 1);
}

TEST_F(CoinsTest, ATakenCoinFliesAndJoinsTheCarriedStackIndexed) {
    Boot();
    MakeHero({0, 0, 0});
    Request(true, {0.5f, 0, 0});
    Request(true, {0, 0, 0.5f});
    // Execute runs without Finish here to catch the state in between: the coins are marked for the
    // flight but have not set off.
    Execute(systems);
    EXPECT_EQ(Coins({GameMatcher::TweenAnimationPlaying}).size(), 2u) << "sent, not yet flying";
    Finish(systems);
    // Slightly longer than the one-second flight, so both coins have landed on the back.
    Run(systems, 1.1f);
    auto carried = Coins({GameMatcher::StackedMoney});
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0].index().value, 0);
    EXPECT_EQ(carried[1].index().value, 1);
    EXPECT_EQ(goldStack.count().value, 2);
    // On landing the coin is hung under the gold stack's transform, so it moves with the hero.
    EXPECT_EQ(carried[0].transform().value->parent(), goldStack.transform().value.get());
}

TEST_F(CoinsTest, ASpentCoinFliesFromTheHeroIntoTheZoneAndVanishes) {
    Boot();
    MakeHero();
    Carry(0, 3);
    engine::SceneObject& zoneObject = world.CreateObject("Zone");
    zoneObject.transform().SetPosition({5, 0, 0});
    GameEntity zone = contexts.game.CreateEntity();
    // The zone is given all that a payment looks at before the spending starts: it is a building,
    // active, has the hero inside and has a transform to fly to.
    zone.isBuild(true);
    zone.AddActive(true);
    zone.isPlayerInsideDetectionArea(true);
    zone.AddTransform(engine::Ref<engine::SceneTransform>(&zoneObject.transform()));
    // The wallet goes down to 2 before the zone is marked. With three coins on the back against
    // two counted, one coin has to leave, and the other two stay.
    profile.ReplaceUserDataSilver(2);  // the tick has lowered the wallet
    zone.isSpendSilver(true);
    Step();
    auto carried = Coins({GameMatcher::StackedMoney});
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0].index().value, 0) << "the rest are numbered from 0 again";
    auto flying = Coins({GameMatcher::TargetPosition});
    ASSERT_EQ(flying.size(), 1u);
    Run(systems, 0.5f);
    // The handle outlives its coin, so it can still be asked whether the coin exists.
    EXPECT_FALSE(flying[0].alive());
}

TEST_F(CoinsTest, PickingFromAChestTakesTheTopCoinOfThatSameChest) {
    Boot();
    MakeHero({0, 0, 0}, 1.0f);
    // The chest's count and its silver count must match the number of coins made for it below,
    // here 2.
    auto chest = [this](int index) {
        GameEntity c = contexts.game.CreateEntity();
        c.isStack(true);
        c.isChestMoney(true);
        c.AddIndex(index);
        c.AddCount(2);
        c.AddChestSilverCount(2);
        return c;
    };
    GameEntity near = chest(0);
    GameEntity far = chest(1);
    // The link and the index are put on the request, because the coin does not exist yet; it takes
    // them over when it is made.
    auto coin = [this](GameEntity owner, engine::Vec3 at, int index) {
        GameEntity r = Request(false, at, {&GameEntity::isChestMoney});
        r.AddLinkedChestEntity(owner);
        r.AddIndex(index);
    };
    coin(near, {0.5f, 0, 0}, 0);
    coin(near, {0.6f, 0, 0}, 1);
    // The two chests use the same indices 0 and 1, so an index names a coin only together with its
    // chest. A search by index alone could take the coin that lies 9 away.
    coin(far, {9, 0, 0}, 0);
    coin(far, {9, 0, 1}, 1);
    Step();
    // Two coins of the near chest lie within the radius of 1, yet a single one is taken in this
    // frame.
    EXPECT_EQ(profile.userDataSilver().value, 1);
    EXPECT_EQ(near.count().value, 1);
    EXPECT_EQ(far.count().value, 2) << "the far chest keeps its coins";
    EXPECT_EQ(Coins({GameMatcher::ChestMoney}).size(), 3u) << "the taken coin no longer counts for a chest";
}

// A touched silver coin with no numbered coin to take ends the pick-up for the frame: the gold waits for the next.
TEST_F(CoinsTest, ATouchedCoinWithNoneNumberedHoldsThePickUpForTheFrame) {
    Boot();
    MakeHero({0, 0, 0}, 1.0f);
    GameEntity chest = contexts.game.CreateEntity();
    chest.isStack(true);
    chest.isChestMoney(true);
    chest.AddIndex(0);
    chest.AddCount(2);
    chest.AddChestSilverCount(1);
    chest.AddChestGoldCount(1);
    // The silver coin is left without an index on purpose, while the gold one gets 0, so the gold
    // could be taken if the silver did not come first.
    GameEntity silver = Request(false, {0.5f, 0, 0}, {&GameEntity::isChestMoney});
    silver.AddLinkedChestEntity(chest);
    GameEntity gold = Request(true, {0.4f, 0, 0}, {&GameEntity::isChestMoney});
    gold.AddLinkedChestEntity(chest);
    gold.AddIndex(0);
    Step();
    EXPECT_EQ(profile.userDataSilver().value, 0);
    EXPECT_EQ(profile.userDataGold().value, 0) << "the gold is not taken in the frame the silver held it up";
    // The request has turned into a coin by now, so the coin is looked up afresh. With an index it
    // can be taken, and one frame then brings in both currencies.
    for (GameEntity coin : Coins({GameMatcher::Silver, GameMatcher::ChestMoney}))
        coin.ReplaceIndex(0);
    Step();
    EXPECT_EQ(profile.userDataSilver().value, 1);
    EXPECT_EQ(profile.userDataGold().value, 1);
}

TEST_F(CoinsTest, ThePileIsLaidOutAsASilverColumnUnderAGoldOne) {
    Boot();
    engine::SceneObject& pileObject = world.CreateObject("Pile");
    GameEntity pile = contexts.game.CreateEntity();
    pile.isStack(true);
    pile.isStarterMoney(true);
    // The count starts at 0 and is raised as coins arrive, so 4 silver and 2 gold must give 6.
    pile.AddCount(0);
    pile.AddTransform(engine::Ref<engine::SceneTransform>(&pileObject.transform()));
    MakeHero({30, 0, 30});
    for (int i = 0; i < 4; ++i)
        Request(false, {1, 0, 1});
    Request(true, {1, 0, 1});
    Request(true, {1, 0, 1});
    // The coins have to exist before the flag is captured, as the capture is what moves loose
    // coins to the pile.
    Step();
    contexts.game.CreateEntity().isCapturedWinFlag(true);
    Step();
    EXPECT_EQ(pile.count().value, 6);
    auto heights = [this](const engine::ecs::SlotMatcher& currency) {
        std::vector<float> out;
        for (GameEntity c : Coins({GameMatcher::TransferredMoney, currency}))
            out.push_back(c.localPosition().value.y);
        // Coins come back in no promised order of height, so they are sorted before being compared
        // one by one.
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<float> silver = heights(GameMatcher::Silver);
    const std::vector<float> gold = heights(GameMatcher::Gold);
    ASSERT_EQ(silver.size(), 4u);
    ASSERT_EQ(gold.size(), 2u);
    // Coins are 0.1 apart. Four silver take 0 to 0.3, so the gold starts at 4 x 0.1 = 0.4 and ends
    // at 0.5; the gold's height therefore depends on how much silver lies below it.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(silver[i], 0.1f * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(gold[0], 0.4f, 1e-5f);
    EXPECT_NEAR(gold[1], 0.5f, 1e-5f);
}

TEST_F(CoinsTest, CoinsTakenFromAnAnimalJoinThePileAsOrdinaryPileCoins) {
    Boot();
    engine::SceneObject& pileObject = world.CreateObject("Pile");
    GameEntity pile = contexts.game.CreateEntity();
    pile.isStack(true);
    pile.isStarterMoney(true);
    pile.AddCount(0);
    pile.AddTransform(engine::Ref<engine::SceneTransform>(&pileObject.transform()));
    // The coin begins as an animal's, a state it must lose when the captured flag sends it to the
    // pile.
    Request(false, {1, 0, 1}, {&GameEntity::isStackedAnimalMoney});
    Step();
    contexts.game.CreateEntity().isCapturedWinFlag(true);
    Step();
    auto pileCoins = Coins({GameMatcher::TransferredMoney});
    ASSERT_EQ(pileCoins.size(), 1u);
    EXPECT_FALSE(pileCoins[0].isStackedAnimalMoney()) << "else it could be handed over and counted again";
    // A pile coin counts as loose as well as transferred, so the two flags do not exclude each
    // other.
    EXPECT_TRUE(pileCoins[0].isUnStackedMoney());
}

TEST_F(CoinsTest, CompletingAMainLevelClearsCoinsAndThePileButKeepsTheWallet) {
    Boot();
    MakeHero();
    GameEntity pile = contexts.game.CreateEntity();
    pile.isStack(true);
    pile.isStarterMoney(true);
    // The pile starts at 4, more than the one transferred coin made below, so 0 at the end means
    // that the count was reset and not merely lowered by the coins removed.
    pile.AddCount(4);
    // Together with the two requests below, the test has carried, loose and transferred coins at
    // the moment the level ends.
    Carry(2, 1);
    Request(true, {3, 0, 3});
    Request(false, {1, 0, 1}, {&GameEntity::isTransferredMoney});
    Step();
    contexts.state.CreateEntity().transitionCompleteLevel(true);
    Step();
    EXPECT_EQ(Coins({}).size(), 0u);
    // The carried coins merely show the wallet, so removing them must not change the counters: 2
    // gold and 1 silver stay. The loose gold coin was never picked up and is lost.
    EXPECT_EQ(profile.userDataGold().value, 2);
    EXPECT_EQ(profile.userDataSilver().value, 1);
    EXPECT_TRUE(profile.listOfTransferredMoney().value.empty());
    EXPECT_EQ(pile.count().value, 0) << "an emptied pile shows no number on the next level";
    EXPECT_EQ(goldStack.count().value, 0);
}

TEST_F(CoinsTest, ABonusLevelSpendsAndFillsOnlyTheBonusWallet) {
    Boot();
    GameEntity bonus = contexts.game.CreateEntity();
    bonus.isBonusLevelUserData(true);
    bonus.AddUserDataGold(0);
    bonus.AddUserDataSilver(0);
    // The level type is switched before the coin is picked up, as it decides which wallet the coin
    // goes into.
    profile.ReplaceUserDataLevelType(LevelType::Bonus);
    // A number other than 0 in the main wallet shows a mistake in either direction: a coin added
    // to it would make 8, and a wrong clean-up would make 0.
    profile.ReplaceUserDataGold(7);
    MakeHero();
    Request(true, {0.5f, 0, 0});
    Step();
    Step();
    EXPECT_EQ(bonus.userDataGold().value, 1);
    EXPECT_EQ(profile.userDataGold().value, 7);
    // Victory ends the bonus level, and its wallet is emptied, unlike the main wallet, which is
    // kept when a main level is completed.
    contexts.state.CreateEntity().transitionVictory(true);
    Step();
    EXPECT_EQ(bonus.userDataGold().value, 0) << "a finished bonus level empties its wallet";
    EXPECT_EQ(profile.userDataGold().value, 7);
}

}  // namespace
}  // namespace money_test
