// The feature savers, the battlefield snapshots and the restore rules, on entities alone.
#include <nlohmann/json.hpp>

#include "core/core_test_support.h"
#include "engine/ecs/members.h"

namespace core_test {
namespace {

// Holds one booted core. The tests set flags and components on entities, run frames, and read the
// outcome from the lists on the profile entity or, a frame later, from the preference store as
// JSON.
class SaveSystemsTest : public GameCoreTest {
protected:
    // Both frames belong to the start-up. Each test body then begins with the first write of the
    // profile behind it, so what changes later comes from the test itself.
    void SetUp() override {
        core = Boot();
        core->Frame();
        core->Frame();  // the new profile is written
    }
    // Gold and silver exclude each other, and the caller adds the flag that decides which saver
    // takes the coin. The returned entity is a handle, so a flag set on the temporary result still
    // reaches the coin in the game.
    GameEntity Coin(bool gold, engine::Vec3 at) {
        GameEntity coin = game().CreateEntity();
        coin.isMoney(true);
        coin.isUnStackedMoney(true);
        coin.isGold(gold);
        coin.isSilver(!gold);
        coin.AddPosition(at);
        return coin;
    }
    void SetCombat(bool on) { game().currentGameEntity().isCombatMode(on); }
    GameContext& game() { return core->game(); }
    GameEntity profile() { return core->profile(); }
    // The fallback text "null" parses to a JSON null, so a key that was never written shows up as
    // a failed expectation and not as a parse exception.
    nlohmann::json Stored(const char* key) { return nlohmann::json::parse(store->GetString(key, "null")); }

    std::unique_ptr<GameCore> core;
};

TEST_F(SaveSystemsTest, DuringABattleOnlyTheHerosRespawnWritesTheGroundMoneyEvenThoughItsEventIsGone) {
    // The battle has to be on before the coin exists. Otherwise the first frame would write the
    // coin, and the empty list below would prove nothing.
    SetCombat(true);
    Coin(true, {1, 0, 2}).isDroppedGoldMoney(true);
    core->Frame();
    EXPECT_TRUE(profile().listOfMoney().value.empty());  // held back by the battle

    // The event entity lives for less than a frame: it is made, flagged and cleaned up before the
    // systems run. The saver must therefore react to the event having been raised, not to finding
    // its entity.
    GameEntity respawn = game().CreateEntity();
    respawn.isPlayerRespawnEvent(true);
    core->systems.Cleanup();  // the event's entity goes before the saver sees it
    ASSERT_FALSE(respawn.alive());
    core->Frame();
    ASSERT_EQ(profile().listOfMoney().value.size(), 1u);
    EXPECT_EQ(profile().listOfMoney().value[0], (SavableMoneyOnBattlefield{true, false, 1, 0, 2}));
    // The list on the profile is current after the frame that changes it. The store is read only
    // after one more frame.
    core->Frame();
    EXPECT_EQ(Stored("playerData")["Core.UserData.ListOfMoneyComponent"].size(), 1u);

    // Coins of the starter pile never count.
    SetCombat(false);
    // With the battle over, the hold on writing no longer explains an unchanged count, so the
    // starter flag alone must keep this silver coin out.
    Coin(false, {5, 0, 5}).isStarterMoney(true);
    core->Frame();
    EXPECT_EQ(profile().listOfMoney().value.size(), 1u);
}

TEST_F(SaveSystemsTest, ABuildingPaidDuringABattleIsWrittenWhenTheBattleIsOver) {
    GameEntity zone = game().CreateEntity();
    zone.AddDataKey("botSpawn_0");
    SetCombat(true);
    // The amount is added with the battle already on, so the change itself falls inside the
    // battle. Two frames follow, as many as a write outside a battle is given below, so the
    // missing key means held back and not merely late.
    zone.AddCurrentCurrency(5);
    core->Frame();
    core->Frame();
    EXPECT_FALSE(store->HasKey("botSpawn_0"));
    // Nothing about the zone changes here. The end of the battle alone has to bring out the amount
    // that was held back, so the saver must remember which entity still waits.
    SetCombat(false);
    core->Frame();
    core->Frame();
    // The exact text is compared: a zone's record holds its one stored component and no spaces.
    EXPECT_EQ(store->GetString("botSpawn_0"), R"({"CurrentCurrencyComponent":5})");

    zone.ReplaceCurrentCurrency(6);  // outside a battle it is written at once
    core->Frame();
    core->Frame();
    EXPECT_EQ(store->GetString("botSpawn_0"), R"({"CurrentCurrencyComponent":6})");
}

TEST_F(SaveSystemsTest, NewAlliedBotsAreSnapshotButNotRestoredOnesCreationRequestsOrTheDragon) {
    // The arguments end up in the snapshot: bot(false, 3) becomes the record with warrior false,
    // armour 1, weapon 2, wait point 3 and the name BotArcher.
    auto bot = [&](bool warrior, int point) {
        GameEntity e = game().CreateEntity();
        e.isUnit(true);
        e.isAlive(true);
        e.isWarrior(warrior);
        e.AddArmorLevel(1);
        e.AddWeaponLevel(2);
        e.AddBotWaitPointIndex(point);
        e.isBot(true);
        return e;
    };
    GameEntity restored = bot(true, 0);
    // The flag goes on before any frame runs, so the saver never meets this unit as a new bot.
    restored.isSavedUnit(true);
    core->Frame();
    EXPECT_TRUE(profile().listOfAliveBot().value.empty());

    GameEntity dragon = bot(false, 9);
    dragon.isDragon(true);
    core->Frame();
    EXPECT_TRUE(profile().listOfAliveBot().value.empty());

    // One new bot causes a snapshot of the whole troop, not of itself alone. That is why the
    // restored warrior, which caused none, still appears in the list, ahead of the archer.
    bot(false, 3);
    core->Frame();
    const auto& list = profile().listOfAliveBot().value;
    ASSERT_EQ(list.size(), 2u);  // the restored warrior and the new archer, not the dragon
    EXPECT_EQ(list[1], (SavableAliveBot{false, false, 1, 2, 3, false, "BotArcher"}));
}

TEST_F(SaveSystemsTest, OnABonusLevelEnemiesAndChestsGoToTheBonusProfileAndBotsToTheMainOne) {
    // The bonus profile is a second entity with its own data key and its own lists, so its record
    // is stored apart from the main one.
    GameEntity bonus = game().CreateEntity();
    bonus.isBonusLevelUserData(true);
    bonus.AddDataKey("bonus_level_user_data");
    bonus.AddListOfDeathEnemy({});
    bonus.AddListOfEmptyChests({});
    // The level type is kept on the main profile, and this value is what sends the enemy and chest
    // records to the bonus entity.
    profile().ReplaceUserDataLevelType(LevelType::Bonus);

    GameEntity enemy = game().CreateEntity();
    enemy.isEnemy(true);
    enemy.isUnit(true);
    enemy.AddSquadIndex(1);
    enemy.AddIndex(4);
    enemy.isDeath(true);
    GameEntity chest = game().CreateEntity();
    chest.isChestMoney(true);
    chest.AddIndex(2);
    chest.AddChestGoldCount(3);
    chest.AddChestSilverCount(4);
    chest.isOpen(true);
    core->Frame();
    EXPECT_EQ(bonus.listOfDeathEnemy().value, (std::vector<SavableDeathEnemy>{{1, 4}}));
    EXPECT_TRUE(profile().listOfDeathEnemy().value.empty());
    EXPECT_EQ(bonus.listOfEmptyChests().value, (std::vector<SavableChestOnBattlefield>{{true, 2, 3, 4}}));
    // One further frame carries the bonus lists into the store under the bonus key.
    core->Frame();
    EXPECT_EQ(Stored("bonus_level_user_data")["Core.UserData.ListOfDeathEnemyComponent"][0]["indexEnemy"], 4);

    // A chest whose counts change while open keeps one entry, which moves to the end.
    GameEntity other = game().CreateEntity();
    // This chest has no gold or silver count, so only its index is checked below.
    other.isChestMoney(true);
    other.AddIndex(5);
    other.isOpen(true);
    core->Frame();
    // The list holds chests 2 and 5 at this point. The change takes the old entry of chest 2 out
    // and appends a new one with no gold, which leaves 5 first and 2 last.
    chest.ReplaceChestGoldCount(0);
    core->Frame();
    const auto& chests = bonus.listOfEmptyChests().value;
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].ChestIndex, 5);
    EXPECT_EQ(chests[1], (SavableChestOnBattlefield{true, 2, 0, 4}));
}

TEST_F(SaveSystemsTest, AnEnemyKilledDuringABattleIsWrittenWhenTheBattleEnds) {
    GameEntity enemy = game().CreateEntity();
    enemy.isEnemy(true);
    enemy.isUnit(true);
    enemy.AddSquadIndex(0);
    enemy.AddIndex(3);
    SetCombat(true);
    // The death happens while the battle is on, and nothing touches the enemy afterwards. The
    // record {0, 3} must come from looking at the dead again when the battle ends.
    enemy.isDeath(true);
    core->Frame();
    EXPECT_TRUE(profile().listOfDeathEnemy().value.empty());
    SetCombat(false);
    // The combat flag is already down when the battle-end event is raised, and one frame handles
    // both.
    game().CreateEntity().isBattleEnd(true);
    core->Frame();
    EXPECT_EQ(profile().listOfDeathEnemy().value, (std::vector<SavableDeathEnemy>{{0, 3}}));
}

TEST_F(SaveSystemsTest, TheTransferredPileIsWrittenAtTheFixedHeight) {
    // The coin lies at height 1.7, but its record gets 0.05. Only x and z are taken from the
    // position.
    GameEntity coin = Coin(true, {3, 1.7f, 4});
    coin.isTransferredMoney(true);
    core->Frame();
    EXPECT_EQ(profile().listOfTransferredMoney().value,
              (std::vector<SavableMoneyInTransferredStack>{{false, true, false, 3, 0.05f, 4}}));
}

TEST_F(SaveSystemsTest, ListedEnemiesDieAgainWithoutCoinsAndListedVillagersComeBackFree) {
    // Both lists are in place before the entities exist, as they are after loading a profile.
    profile().ReplaceListOfDeathEnemy({{0, 1}});
    profile().ReplaceListOfFreeVillagers({{false, 7}});
    auto enemy = [&](int squad, int index) {
        GameEntity e = game().CreateEntity();
        e.AddSquadIndex(squad);
        e.AddIndex(index);
        e.AddHealth(10);
        e.isAlive(true);
        e.isEnemy(true);
        return e;
    };
    // The second enemy has the listed pair the other way round. A match on one number alone, or on
    // swapped numbers, would kill it too.
    GameEntity listed = enemy(0, 1), other = enemy(1, 0);
    GameEntity villager = game().CreateEntity();
    villager.isVillager(true);
    villager.AddIndex(7);
    villager.isVillagerInitEnded(true);
    core->Frame();
    // The listed enemy stays an entity and loses its health, so it passes through the ordinary
    // death. The flag checked next keeps that death from paying out coins again.
    EXPECT_EQ(listed.health().value, 0);
    EXPECT_TRUE(listed.isDontDropMoney());
    EXPECT_EQ(other.health().value, 10);
    EXPECT_TRUE(villager.isFreeVillager());
    // The saved record says {false, 7}. It is rewritten from the villager, now free, and becomes
    // {true, 7}.
    core->Frame();  // freeing it writes the list again
    EXPECT_EQ(profile().listOfFreeVillagers().value, (std::vector<SaveVillagerOnBattlefield>{{true, 7}}));
}

TEST_F(SaveSystemsTest, SavedWarriorsFillTheFreeWaitPointsFromTheLowestIndex) {
    // The fifth value is the wait point a bot had when it was saved, and it does not decide where
    // the bot returns. The warrior saved at 9 gets point 0, and the one saved at 0 gets point 1,
    // because records are taken in list order.
    profile().ReplaceListOfAliveBot({{false, true, 2, 3, 9, true, "BotWarrior"},
                                     {false, false, 0, 0, 1, false, "BotArcher"},
                                     {true, false, 0, 0, 2, false, "BotIronGolem"},
                                     {false, true, 1, 1, 0, false, "BotWarrior"}});
    GameEntity area = game().CreateEntity();
    area.isBotWaitPointArea(true);
    area.isBotWaitPointAreaFinishInit(true);
    std::vector<GameEntity> points;
    // The points are made in the order 2, 0, 1, so filling them in order of creation would give a
    // different result from filling by index.
    for (int index : {2, 0, 1}) {
        GameEntity point = game().CreateEntity();
        point.isBotWaitPoint(true);
        point.AddBotWaitPointIndexPoint(index);
        point.AddBotWaitPointPositionEmpty(true);
        point.AddPosition({float(index), 0, 0});
        points.push_back(point);
    }
    game().CreateEntity().isLevel(true);
    core->Frame();
    EXPECT_TRUE(game().isUnitsLoaded());
    // Restoring uses up the area's finished flag, so the same signal does not stay set for later
    // frames.
    EXPECT_FALSE(area.isBotWaitPointAreaFinishInit());
    const auto restored = Members(game(), GameMatcher::SavedUnit);
    ASSERT_EQ(restored.size(), 2u);  // the archer and the golem do not come back
    EXPECT_EQ(restored[0].botWaitPointIndex().value, 0);
    // The first warrior keeps the armour level 2 and the two swords of its record; only the wait
    // point is new.
    EXPECT_EQ(restored[0].armorLevel().value, 2);
    EXPECT_TRUE(restored[0].isBotWithTwoSwords());
    EXPECT_EQ(restored[1].botWaitPointIndex().value, 1);
    EXPECT_TRUE(restored[1].isRequestCreateGameElement() && restored[1].isPoolObject());
    // The position comes from the wait point with index 1, which stands at x = 1, and not from the
    // record, which holds none.
    EXPECT_EQ(restored[1].position().value, (engine::Vec3{1, 0, 0}));
    EXPECT_TRUE(points[0].botWaitPointPositionEmpty().value);  // index 2 stays free
    EXPECT_EQ(profile().listOfAliveBot().value.size(), 4u);    // restored units cause no new snapshot
}

TEST_F(SaveSystemsTest, CapturingTheWinnerFlagEmptiesTheStagesListsTwiceAndMarksRestoredUnits) {
    profile().ReplaceListOfDeathEnemy({{0, 1}});
    profile().ReplaceListOfMoney({{true, false, 0, 0, 0}});
    profile().ReplaceListOfTransferredMoney({{false, true, false, 0, 0.05f, 0}});
    profile().ReplaceSkinReserveForObjectList({4});
    // Both units are marked as restored, and only the pool flag tells them apart. The pooled one
    // must not get the cleanup mark.
    GameEntity pooled = game().CreateEntity(), made = game().CreateEntity();
    pooled.isSavedUnit(true);
    pooled.isPoolObject(true);
    made.isSavedUnit(true);
    game().CreateEntity().requestCapturedWinnerFlag(true);
    core->Frame();
    EXPECT_TRUE(profile().listOfDeathEnemy().value.empty());
    EXPECT_TRUE(profile().listOfMoney().value.empty());
    EXPECT_TRUE(profile().skinReserveForObjectList().value.empty());
    EXPECT_EQ(profile().listOfTransferredMoney().value.size(), 1u);  // not a stage list
    EXPECT_FALSE(pooled.isGameLevelCleanup());
    EXPECT_TRUE(made.isGameLevelCleanup());
    // The list is filled again so that the second run has something to empty. Anything written to
    // a stage list right after the capture is lost in the same way.
    profile().ReplaceListOfMoney({{true, false, 0, 0, 0}});
    core->Frame();  // the request's removal runs it once more
    EXPECT_TRUE(profile().listOfMoney().value.empty());
}

TEST_F(SaveSystemsTest, LooseCoinsComeBackAfterTheLevelsCoinsAreCleared) {
    profile().ReplaceListOfMoney({{false, true, 1, 2, 3}});
    // This event is what asks for the coins: the list alone is set first, and no frame runs in
    // between.
    game().CreateEntity().isMoneyCleanupEvent(true);
    core->Frame();
    const auto requests = Members(game(), GameMatcher::RequestMoney);
    ASSERT_EQ(requests.size(), 1u);
    // The colour in the record also picks the dropped flag, so a silver coin comes back as dropped
    // silver.
    EXPECT_TRUE(requests[0].isSilver() && requests[0].isDroppedSilverMoney() && !requests[0].isGold());
    EXPECT_EQ(requests[0].position().value, (engine::Vec3{1, 2, 3}));
}

// Has no set-up of its own, because the test boots twice. The store belongs to the base fixture
// and outlives both cores.
class SaveSystemsRestartTest : public GameCoreTest {};

TEST_F(SaveSystemsRestartTest, AfterARestartThePileReturnsOnEveryStarterStackAndSavedBotsAreEmptiedOnce) {
    {
        // The block ends the first core before the second one boots, so the lists can pass between
        // them only through the store.
        auto first = Boot();
        first->Frame();
        first->profile().ReplaceListOfAliveBot({{false, true, 0, 0, 0, false, "BotWarrior"}});
        first->profile().ReplaceListOfTransferredMoney(
            {{true, true, false, 8, 0.05f, 8}, {false, false, true, 9, 0.05f, 9}});
        first->profile().systemTriggerSaveData(true);
        first->Frame();
        EXPECT_EQ(store->GetInt("SavedUnitsCleanup"), 1);
    }
    // The first run has already set this mark to 1. Putting it back to 0 makes the next boot empty
    // the saved bots once more, which the list saved above makes visible.
    store->SetInt("SavedUnitsCleanup", 0);  // as after installation
    auto core = Boot();
    std::vector<GameEntity> stacks;
    for (float x : {1.0f, 5.0f}) {
        GameEntity stack = core->game().CreateEntity();
        stack.isStarterMoney(true);
        stack.isStack(true);
        // The stacks start at zero, so the count of 2 at the end comes wholly from the returned
        // coins.
        stack.AddCount(0);
        stack.AddPosition({x, 3, 2});
        stacks.push_back(stack);
    }
    core->Frame();
    EXPECT_TRUE(core->profile().listOfAliveBot().value.empty());
    EXPECT_EQ(store->GetInt("SavedUnitsCleanup"), 1);
    const auto coins = Members(core->game(), GameMatcher::RequestMoney);
    // Two saved coins on each of two stacks make four requests, ordered stack by stack.
    ASSERT_EQ(coins.size(), 4u);
    // The saved x and z of 8 are dropped in favour of the stack's 1 and 2. The height is the fixed
    // 0.05, not the stack's 3.
    EXPECT_EQ(coins[0].position().value, (engine::Vec3{1, 0.05f, 2}));
    EXPECT_TRUE(coins[0].isStarterMoney() && coins[0].isGold() && coins[0].isTransferredMoney());
    EXPECT_EQ(coins[3].position().value, (engine::Vec3{5, 0.05f, 2}));
    // The starter flag comes from the record, not from the stack: the second record has it false,
    // so its coin is no starter coin even on a starter stack.
    EXPECT_TRUE(coins[3].isSilver() && !coins[3].isStarterMoney());
    EXPECT_EQ(stacks[0].count().value, 2);
    EXPECT_EQ(stacks[1].count().value, 2);
}

}  // namespace
}  // namespace core_test
