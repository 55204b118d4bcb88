// The save record's form and the storage systems' requests, results and damaged records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "core/core_test_support.h"

namespace core_test {
namespace {

// Checks the JSON text written for an entity and how save, load and erase requests are answered. A
// request is a flag on an entity with a data key; Execute carries it out against the store, sets
// an answer flag for loads and erases, and Cleanup removes request and answer. Frame runs the two
// together, so tests that look at an answer call them apart and read in between. The store and the
// contexts are declared before the systems that work on them, so they outlive them.
class DataStorageTest : public ::testing::Test {
protected:
    DataStorageTest() {
        systems.Add<DataStorageGroupSystems>(contexts.game, contexts.ui, *store);
        systems.Add<GameCleanupSystems>(contexts.game);
        systems.Add<UiCleanupSystems>(contexts.ui);
        systems.Initialize();
    }
    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }
    GameEntity Keyed(const char* key) {
        GameEntity e = contexts.game.CreateEntity();
        e.AddDataKey(key);
        return e;
    }
    // Saves the entity and returns its record.
    std::string Saved(GameEntity e) {
        // Runs a whole frame, so the request is spent when the text is returned. The entity needs
        // its data key, since the record is read back under it.
        e.systemTriggerSaveData(true);
        Frame();
        return store->GetString(e.dataKey().value);
    }

    engine::testing::ScratchPreferences store = engine::testing::ScratchPreferenceStore();
    Contexts contexts;
    engine::ecs::Systems systems;
};

TEST_F(DataStorageTest, EveryKindOfValueReadsBackAsItWasSaved) {
    // A quarter second is exact in binary, so the fraction is written as .25 and compares equal
    // after the round trip.
    engine::SimulatedDateTimeSource clock(engine::DateTime::FromUnixSeconds(1'767'225'600.25));
    GameEntity e = Keyed("k");
    e.AddDragonBuffLevel(-250);
    e.AddUserDataPercentOfLoosedGold(0.5f);
    e.AddSpeedEffectTimer(3.0f);
    e.AddPlayerHaveSpeedEffect(0.1f);
    e.AddTutorialEnded(true);
    e.AddUserDataGameLevelStartType("say \"hi\" \\ ok\n");
    e.AddMetaEntryTime(clock.LocalNow());
    e.AddMetaExitTime(clock.UtcNow());
    e.AddUserDataLevelType(LevelType::Bonus);
    e.AddListOfDeathEnemy({{1, 2}, {3, 4}});
    e.AddListOfMoney({});
    e.AddListOfTransferredMoney({{true, false, true, 1.5f, 0.05f, -2.25f}});
    e.AddSettledVillagersData({{VillagerType::Usual, 0}, {VillagerType::Banker, 2}});
    e.AddVendorEnumList({"Speed", "Aura"});
    const std::string text = Saved(e);

    // The comma after 0.1 is part of the check: 0.1 has no exact float, and a longer form such as
    // 0.10000000149 would match without it. The villager map is a string that holds JSON, hence
    // its escaped quotes.
    for (const char* form : {R"("Core.UserData.UserDataPercentOfLoosedGoldComponent":0.5)",
                             R"("SpeedEffectTimerComponent":3.0)", R"("PlayerHaveSpeedEffectComponent":0.1,)",
                             R"("Core.UserData.ListOfDeathEnemyComponent":[{"squadNumber":1,"indexEnemy":2},)",
                             R"("Core.UserData.ListOfMoneyComponent":[])",
                             R"("Core.UserData.SettledVillagersDataComponent":"{\"Usual\":0,\"Banker\":2}")",
                             R"("Core.UserData.UserDataGameLevelStartTypeComponent":"say \"hi\" \\ ok\n")",
                             R"("Core.UserData.MetaExitTimeComponent":"2026-01-01T00:00:00.25Z")"})
        EXPECT_NE(text.find(form), std::string::npos) << form << " in " << text;
    EXPECT_EQ(text.find(' '), text.find("say") + 3);  // no whitespace besides the text's own
    // The local time and its offset can differ from machine to machine, so only their shape is
    // matched; the UTC time above ends in Z and can be compared whole.
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(R"("Core.UserData.MetaEntryTimeComponent":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.25[+-]\d\d:\d\d")")))
        << text;

    GameEntity fresh = Keyed("k");
    // One component is there beforehand with 0 and must be overwritten with -250; the others are
    // missing and have to be added by the load.
    fresh.AddDragonBuffLevel(0);
    fresh.systemTriggerLoadData(true);
    systems.Execute();
    EXPECT_TRUE(fresh.systemTriggerLoadingDataSuccessful());
    systems.Cleanup();
    EXPECT_EQ(fresh.dragonBuffLevel().value, -250);
    EXPECT_EQ(fresh.userDataPercentOfLoosedGold().value, 0.5f);
    EXPECT_EQ(fresh.speedEffectTimer().value, 3.0f);
    EXPECT_EQ(fresh.playerHaveSpeedEffect().value, 0.1f);
    EXPECT_TRUE(fresh.tutorialEnded().value);
    EXPECT_EQ(fresh.userDataGameLevelStartType().value, "say \"hi\" \\ ok\n");
    EXPECT_EQ(fresh.metaEntryTime().Value, clock.LocalNow());
    EXPECT_FALSE(fresh.metaEntryTime().Value.utc);
    EXPECT_EQ(fresh.metaExitTime().Value, clock.UtcNow());
    EXPECT_TRUE(fresh.metaExitTime().Value.utc);
    EXPECT_EQ(fresh.userDataLevelType().Value, LevelType::Bonus);
    EXPECT_EQ(fresh.listOfDeathEnemy().value, e.listOfDeathEnemy().value);
    EXPECT_TRUE(fresh.listOfMoney().value.empty());
    EXPECT_EQ(fresh.listOfTransferredMoney().value, e.listOfTransferredMoney().value);
    EXPECT_EQ(fresh.settledVillagersData().Value, e.settledVillagersData().Value);
    EXPECT_EQ(fresh.vendorEnumList().value, e.vendorEnumList().value);
    // Saving the loaded entity gives the same text to the character, so no value or order was
    // changed on the way.
    EXPECT_EQ(Saved(fresh), text);
}

// A freed villager is written flag first; records written index first, by earlier builds, still read back.
TEST_F(DataStorageTest, FreedVillagersAreWrittenFlagFirstAndReadInEitherOrder) {
    GameEntity e = Keyed("k");
    e.AddListOfFreeVillagers({{true, 7}});
    const std::string list = R"("Core.UserData.ListOfFreeVillagersComponent":)";
    EXPECT_NE(Saved(e).find(list + R"([{"isFreeVillager":true,"villagerIndexForSave":7}])"), std::string::npos)
        << Saved(e);

    // One list holds both orders: the first item has its index first, the second its flag first.
    store->SetString("k", "{" + list + R"([{"villagerIndexForSave":3,"isFreeVillager":true},)" +
                              R"({"isFreeVillager":false,"villagerIndexForSave":5}]})");
    GameEntity fresh = Keyed("k");
    fresh.systemTriggerLoadData(true);
    Frame();
    ASSERT_TRUE(fresh.hasListOfFreeVillagers());
    EXPECT_EQ(fresh.listOfFreeVillagers().value, (std::vector<SaveVillagerOnBattlefield>{{true, 3}, {false, 5}}));
}

TEST_F(DataStorageTest, MembersFollowTheRegistryWhateverTheOrderOfAdding) {
    GameEntity e = Keyed("k");
    e.AddTutorialEnded(false);
    e.AddUserDataSilver(1);
    e.AddUserDataGold(2);
    e.AddHealth(3);  // saved, not a profile component
    e.isUnit(true);  // not saved
    std::vector<std::string> names;
    const auto record = nlohmann::ordered_json::parse(Saved(e));
    for (const auto& [name, value] : record.items())
        names.push_back(name);
    std::vector<int> slots;
    // Names are turned back into registry slots, which have to rise. Gold was added after silver
    // but its slot comes first, so a record in the order of adding would fail here.
    for (const std::string& name : names)
        slots.push_back(contexts.game.FindSlotByFullClassName(name));
    EXPECT_EQ(names.size(), 4u);
    EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end()));
    EXPECT_EQ(Saved(Keyed("empty")), "{}");
}

TEST_F(DataStorageTest, RequestsWithoutAKeyChangeNothingAndAreGoneAfterTheFrame) {
    // This stored gold of 5 differs from the entity's 1, so a load that went ahead without a data
    // key would show in the gold.
    store->SetString("", R"({"Core.UserData.UserDataGoldComponent":5})");
    GameEntity e = contexts.game.CreateEntity();
    e.AddUserDataGold(1);
    e.systemTriggerSaveData(true);
    e.systemTriggerLoadData(true);
    e.systemTriggerEraseData(true);
    systems.Execute();
    // No key means no answer at all, neither successful nor failed; the requests themselves are
    // still cleared.
    EXPECT_FALSE(e.systemTriggerLoadingDataSuccessful() || e.systemTriggerLoadingDataFailed() ||
                 e.systemTriggerEraseDataSuccessful());
    systems.Cleanup();
    EXPECT_EQ(e.userDataGold().value, 1);
    EXPECT_FALSE(e.systemTriggerSaveData() || e.systemTriggerLoadData() || e.systemTriggerEraseData());
}

TEST_F(DataStorageTest, LoadRunsBeforeSaveAndSaveBeforeEraseInOnePass) {
    store->SetString("k", R"({"Core.UserData.UserDataGoldComponent":40})");
    GameEntity e = Keyed("k");
    e.AddUserDataGold(0);
    e.AddUserDataSilver(3);
    // The flags are set in the reverse of the order they run in. The load brings gold to 40 and
    // the save then writes 40; saving first would have written the gold of 0.
    e.systemTriggerSaveData(true);
    e.systemTriggerLoadData(true);
    Frame();
    EXPECT_EQ(store->GetString("k"),
              R"({"Core.UserData.UserDataGoldComponent":40,"Core.UserData.UserDataSilverComponent":3})");

    // The save writes the record and the erase then removes it; the other way round the key would
    // still be there.
    e.systemTriggerSaveData(true);
    e.systemTriggerEraseData(true);
    systems.Execute();
    EXPECT_TRUE(e.systemTriggerEraseDataSuccessful());
    systems.Cleanup();
    EXPECT_FALSE(store->HasKey("k"));

    e.systemTriggerEraseData(true);  // nothing stored: still answered
    systems.Execute();
    EXPECT_TRUE(e.systemTriggerEraseDataSuccessful());
    systems.Cleanup();

    store->SetString("k", "{}");
    // Clearing removes the record like erasing but gives no success flag, so code that needs an
    // answer has to ask for an erase.
    e.systemTriggerClearData(true);
    systems.Execute();
    EXPECT_FALSE(e.systemTriggerEraseDataSuccessful());
    systems.Cleanup();
    EXPECT_FALSE(store->HasKey("k"));
}

TEST_F(DataStorageTest, GameAndUiEntitiesWithOneKeyShareTheRecord) {
    UiEntity button = contexts.ui.CreateEntity();
    button.AddUIDataKey("shared");
    button.AddShowVendorRewardButton(true);
    button.systemTriggerUISaveData(true);
    Frame();
    EXPECT_EQ(store->GetString("shared"), R"({"ShowVendorRewardButtonComponent":true})");

    UiEntity other = contexts.ui.CreateEntity();
    other.AddUIDataKey("shared");
    other.systemTriggerUILoadData(true);
    systems.Execute();
    EXPECT_TRUE(other.systemTriggerUILoadingDataSuccessful());
    EXPECT_TRUE(other.showVendorRewardButton().value);
    systems.Cleanup();

    // The later save in the pass wins.
    GameEntity first = Keyed("shared"), second = Keyed("shared");
    first.AddUserDataGold(1);
    second.AddUserDataGold(2);
    first.systemTriggerSaveData(true);
    second.systemTriggerSaveData(true);
    Frame();
    // A save replaces the record whole: the button's member from the UI entity is gone, and of the
    // two game saves the 2 stands.
    EXPECT_EQ(store->GetString("shared"), R"({"Core.UserData.UserDataGoldComponent":2})");

    // The UI side erases a record last written by game entities; the key alone decides.
    other.systemTriggerUIEraseData(true);
    systems.Execute();
    EXPECT_TRUE(other.systemTriggerUIEraseDataSuccessful());
    EXPECT_FALSE(store->HasKey("shared"));
}

// A stored text that is damaged, of the wrong type or out of range: the game goes on, what can be taken is
// taken, and the text is kept beside the key.
TEST_F(DataStorageTest, DamagedRecordsNeverStopTheGameAndTheirTextIsKept) {
    struct Case {
        const char* name;
        const char* text;
        bool loaded;       // answered successful rather than failed
        int gold, silver;  // afterwards; they start at 7 and 0
        bool kept;         // the text was copied aside and a warning logged
    };
    // A text that can't be parsed, or isn't an object, fails and changes nothing. A bad member in
    // a good object is passed over and the rest is taken: 4294967296 is 2 to the 32nd, beyond a
    // 32-bit int, so gold stays 7 and silver becomes 5. A gold amount outside its bounds is pulled
    // to the nearest one, -5 to 0 and 2000000000 to 9999, while 2500 passes unchanged. Names that
    // are unknown or not saved are ignored without a warning.
    const Case cases[] = {
        {"cut short", R"({"Core.UserData.UserDataGoldComponent":25,"Core.UserData.UserDa)", false, 7, 0, true},
        {"not an object", R"([25])", false, 7, 0, true},
        {"wrong type", R"({"Core.UserData.UserDataGoldComponent":"many","Core.UserData.UserDataSilverComponent":5})",
         true, 7, 5, true},
        {"out of range",
         R"({"Core.UserData.UserDataGoldComponent":4294967296,"Core.UserData.UserDataSilverComponent":5})", true, 7, 5,
         true},
        {"a wallet below nothing",
         R"({"Core.UserData.UserDataGoldComponent":-5,"Core.UserData.UserDataSilverComponent":5})", true, 0, 5, true},
        {"more coins than a back can carry",
         R"({"Core.UserData.UserDataGoldComponent":2000000000,"Core.UserData.UserDataSilverComponent":5})", true, 9'999,
         5, true},
        {"a wallet gathered over long looped play",
         R"({"Core.UserData.UserDataGoldComponent":2500,"Core.UserData.UserDataSilverComponent":5})", true, 2500, 5,
         false},
        {"a kind that names no member",
         R"({"Core.UserData.UserDataLevelTypeComponent":2,"Core.UserData.UserDataSilverComponent":5})", true, 7, 5,
         true},
        {"a list that is null",
         R"({"Core.UserData.ListOfMoneyComponent":null,"Core.UserData.UserDataSilverComponent":5})", true, 7, 5, true},
        {"a bad date",
         R"({"Core.UserData.MetaEntryTimeComponent":"yesterday","Core.UserData.UserDataSilverComponent":5})", true, 7,
         5, true},
        {"unknown and unsaved names",
         R"({"Gone.Component":1,"Core.Common.TransformComponent":null,"Core.Common.CurrentGameComponent":null,)"
         R"("Core.UserData.UserDataSilverComponent":5})",
         true, 7, 5, false},
        {"empty object", "{}", true, 7, 0, false},
        {"nothing stored", "", false, 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the copy kept aside by the case before, which would otherwise show in the
        // check of k.unreadable.
        store->DeleteAll();
        store->SetString("k", c.text);
        LogCapture log;
        GameEntity e = Keyed("k");
        e.AddUserDataGold(7);
        e.AddUserDataSilver(0);
        // One item in the list and a kind of Bonus, so that a null list or an unknown kind that
        // got through would show as a change.
        e.AddListOfMoney({{true, false, 1, 2, 3}});
        e.AddUserDataLevelType(LevelType::Bonus);
        e.systemTriggerLoadData(true);
        systems.Execute();
        EXPECT_EQ(e.systemTriggerLoadingDataSuccessful(), c.loaded);
        EXPECT_EQ(e.systemTriggerLoadingDataFailed(), !c.loaded);
        systems.Cleanup();
        EXPECT_EQ(e.userDataGold().value, c.gold);
        EXPECT_EQ(e.userDataSilver().value, c.silver);
        EXPECT_EQ(e.listOfMoney().value.size(), 1u);
        EXPECT_EQ(e.userDataLevelType().Value, LevelType::Bonus);
        // Neither an ignored name nor an unreadable date may leave a component behind.
        EXPECT_FALSE(e.hasTransform() || e.isStaticCurrentGame() || e.hasMetaEntryTime());
        EXPECT_EQ(store->GetString("k.unreadable"), c.kept ? c.text : "");
        EXPECT_EQ(log.warnings.size(), c.kept ? 1u : 0u);
        EXPECT_TRUE(log.errors.empty());
        e.Destroy();
    }
}

}  // namespace
}  // namespace core_test
