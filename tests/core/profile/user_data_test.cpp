// The player profile: first run, later runs, closed-time keys, the launcher's and armoury's load answers.
#include <nlohmann/json.hpp>

#include "core/core_test_support.h"

namespace core_test {
namespace {

using nlohmann::ordered_json;

// Runs the whole core over a preference store and checks what a player's profile holds and writes
// on a first run, a later run and after damage. A restart is one core dropped and another booted
// over the same store. A changed value is flagged in one frame and written by the storage in the
// next, which is why several tests run two frames before they look at the text. MemberNames relies
// on ordered_json keeping the order of the text, where the plain json type would sort the names.
std::vector<std::string> MemberNames(const std::string& text) {
    std::vector<std::string> names;
    const ordered_json record = ordered_json::parse(text);
    for (const auto& [name, value] : record.items())
        names.push_back(name);
    return names;
}

class UserDataTest : public GameCoreTest {};

TEST_F(UserDataTest, FirstRunEntersTheGameOnceAndWritesTheNewProfilesRecord) {
    // The 4 comes back as a top buff level of 3, one less, and the 30 as the dragon's battlefield
    // time; both are checked at the end.
    auto core = Boot({{ButtonType::Speed, ButtonType::Magnet}, 4, 30.0f});
    core->Frame();
    EXPECT_EQ(core->enterGame.size(), 1u);
    // Nothing is stored, so the load is answered as failed, and the game is entered all the same.
    EXPECT_EQ(core->loadFailed.size(), 1u);
    EXPECT_TRUE(store->GetString("playerData").empty());  // written in the next frame
    core->Frame();
    EXPECT_EQ(core->enterGame.size(), 1u);

    const std::string core_ = "Core.UserData.";
    std::vector<std::string> expected;
    // The record is in character order of the full names, capitals before small letters, which
    // puts DragoIsLive before DragonBuff. A component added to the profile needs its name at its
    // sorted place here and a higher count below.
    for (const char* name : {"ExpectedMetaRewardComponent",
                             "ListOfAliveBotComponent",
                             "ListOfDeathEnemyComponent",
                             "ListOfEmptyChestsComponent",
                             "ListOfFreeVillagersComponent",
                             "ListOfMoneyComponent",
                             "ListOfOpenedSkinChestsComponent",
                             "ListOfTransferredMoneyComponent",
                             "MetaBuildingDataSet",
                             "MetaTutorialStatusComponent",
                             "MetaTutorialStepComponent",
                             "PreviousVillagerNumberOnRoutinesComponent",
                             "RescuedVillagersDataComponent",
                             "RescuedVillagersDataRecoveringStatusComponent",
                             "SettledVillagersDataComponent",
                             "UserDataAlreadyBeenOnBonusLevelComponent",
                             "UserDataBonusLevelComponent",
                             "UserDataBonusLevelCountComponent",
                             "UserDataBonusLevelNumberAnalyticComponent",
                             "UserDataBonusLevelStartTypeComponent",
                             "UserDataBonusLoopComponent",
                             "UserDataCurrentEnemyOnLevelComponent",
                             "UserDataDeathEnemyOnLevelComponent",
                             "UserDataGameLevelComponent",
                             "UserDataGameLevelCountComponent",
                             "UserDataGameLevelForUIComponent",
                             "UserDataGameLevelNumberAnalyticComponent",
                             "UserDataGameLevelNumberComponent",
                             "UserDataGameLevelPlayTimeCloseGameComponent",
                             "UserDataGameLevelStageComponent",
                             "UserDataGameLevelStartTypeComponent",
                             "UserDataGameLoopComponent",
                             "UserDataGoldComponent",
                             "UserDataHardCurrencyComponent",
                             "UserDataKeyInInventoryComponent",
                             "UserDataLevelNumberOfCurrentStageComponent",
                             "UserDataLevelTypeComponent",
                             "UserDataMaxEnemyOnLevelComponent",
                             "UserDataMaxPlayerLevelComponent",
                             "UserDataMaxPlayerLevelOnGameLevelComponent",
                             "UserDataMaxPlayerLevelReachedComponent",
                             "UserDataMetaCurrencyComponent",
                             "UserDataPercentOfLoosedGoldComponent",
                             "UserDataPlayerLevelComponent",
                             "UserDataSilverComponent",
                             "VendorEnumListComponent"})
        expected.push_back(core_ + name);
    // These two sort before the Core names and so go to the front; the four without the prefix
    // added afterwards sort behind them.
    expected.insert(expected.begin(), {"BonusTutorialCurrentStepComponent", "BonusTutorialEndedComponent"});
    for (const char* name :
         {"DragoIsLiveComponent", "DragonBuffLevelComponent", "TutorialCurrentStepComponent", "TutorialEndedComponent"})
        expected.push_back(name);
    // 46 with the prefix, 2 in front and 4 behind; checked first, so a slip in the list itself
    // shows up before the comparison with the record.
    ASSERT_EQ(expected.size(), 52u);

    const std::string text = store->GetString("playerData");
    EXPECT_EQ(MemberNames(text), expected);
    const ordered_json record = ordered_json::parse(text);
    EXPECT_EQ(record.at(core_ + "UserDataBonusLevelNumberAnalyticComponent"), 1000);
    EXPECT_EQ(record.at(core_ + "UserDataGameLevelForUIComponent"), -1);
    EXPECT_EQ(record.at(core_ + "UserDataMaxPlayerLevelComponent"), 100);
    EXPECT_EQ(record.at(core_ + "UserDataMaxPlayerLevelOnGameLevelComponent"), 3);
    EXPECT_EQ(record.at(core_ + "UserDataPlayerLevelComponent"), 1);
    EXPECT_EQ(record.at("BonusTutorialCurrentStepComponent"), 1000);
    EXPECT_EQ(record.at("DragonBuffLevelComponent"), -1);
    EXPECT_EQ(record.at(core_ + "VendorEnumListComponent"), ordered_json::parse(R"(["Speed","Magnet"])"));
    // Searched in the text, because once parsed 0 and 0.0 compare equal and a float written
    // without its decimal part would pass.
    EXPECT_NE(text.find(R"("Core.UserData.UserDataPercentOfLoosedGoldComponent":0.0)"), std::string::npos);
    // The villager maps keep every kind, counts of 0 included.
    const ordered_json rescued =
        ordered_json::parse(record.at(core_ + "RescuedVillagersDataComponent").get<std::string>());
    // The map is stored as a string that itself holds JSON, hence the second parse above.
    EXPECT_EQ(rescued.size(), 8u);
    EXPECT_EQ(rescued.at("Servant"), 0);

    EXPECT_EQ(core->profile().dragonBuffMaxLevel().value, 3);
    EXPECT_FLOAT_EQ(core->profile().dragonMaxTimeOfBattleField().value, 30.0f);
}

TEST_F(UserDataTest, GoldChangedTwiceInAFrameIsWrittenOnceAsTheLastValueAndSurvivesARestart) {
    auto core = Boot();
    core->Frame();
    core->Frame();
    core->profile().ReplaceUserDataGold(100);
    core->profile().ReplaceUserDataGold(250);
    core->Frame();  // the savers flag the profile
    core->Frame();  // the storage writes it
    EXPECT_EQ(ordered_json::parse(store->GetString("playerData"))["Core.UserData.UserDataGoldComponent"], 250);
    // Nothing more is written: a marker put in its place stays.
    const std::string written = store->GetString("playerData");
    // A rewrite of the same value would look like no write at all if the texts were compared; the
    // marker makes any further write visible.
    store->SetString("playerData", "marker");
    core->Frame();
    EXPECT_EQ(store->GetString("playerData"), "marker");
    store->SetString("playerData", written);

    // The first core goes before the next is built, so the 250 can come only from the store.
    core.reset();
    auto again = Boot();
    again->Frame();
    EXPECT_EQ(again->profile().userDataGold().value, 250);
    EXPECT_EQ(again->enterGame.size(), 1u);
    EXPECT_TRUE(again->loadFailed.empty());
}

TEST_F(UserDataTest, AProfileRecordCutShortStillEntersTheGameAndItsTextIsKept) {
    // The gold of 250 stands complete in the text, but the text ends inside the next name, so it
    // can't be parsed and none of it is taken: the gold stays at 0.
    const std::string damaged = R"({"Core.UserData.UserDataGoldComponent":250,"Core.UserData.UserDataSil)";
    store->SetString("playerData", damaged);
    LogCapture log;
    auto core = Boot();
    core->Frame();
    core->Frame();
    EXPECT_EQ(core->enterGame.size(), 1u);
    EXPECT_EQ(core->profile().userDataGold().value, 0);  // the defaults stand
    EXPECT_EQ(store->GetString("playerData.unreadable"), damaged);
    // The second frame has written a full new record over the damaged one; the copy beside it is
    // what remains of the old text.
    EXPECT_EQ(ordered_json::parse(store->GetString("playerData")).size(), 52u);
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(UserDataTest, ClosedTimeOfTheLevelTypeIsTakenOverAndItsKeyCleared) {
    struct Case {
        LevelType type;
        int main, bonus;  // expected keys afterwards
        bool mainTaken, bonusTaken;
    };
    // Only the key of the stored level type is used. For Main the 37 goes to the profile and that
    // key reads 0 while the bonus key keeps 12; for Bonus the 12 is taken and the 37 stays.
    for (const Case& c : {Case{LevelType::Main, 0, 12, true, false}, Case{LevelType::Bonus, 37, 0, false, true}}) {
        store->DeleteAll();
        {
            auto first = Boot();
            first->Frame();
            first->profile().ReplaceUserDataLevelType(c.type);
            // Asking for the save outright gets the level type written in the coming frame instead
            // of the one after. The end of the block then drops this core before the keys are set,
            // so the second one is what meets them.
            first->profile().systemTriggerSaveData(true);
            first->Frame();
        }
        store->SetInt("last_time_game_closed", 37);
        store->SetInt("last_time_bonus_closed", 12);
        auto core = Boot();
        core->Frame();
        EXPECT_EQ(store->GetInt("last_time_game_closed"), c.main);
        EXPECT_EQ(store->GetInt("last_time_bonus_closed"), c.bonus);
        EXPECT_EQ(core->profile().hasUserDataGameWasClosedTime(), c.mainTaken);
        EXPECT_EQ(core->profile().hasUserDataBonusWasClosedTime(), c.bonusTaken);
        if (c.mainTaken) {
            EXPECT_EQ(core->profile().userDataGameWasClosedTime().value, 37);
        }
        if (c.bonusTaken) {
            EXPECT_EQ(core->profile().userDataBonusWasClosedTime().value, 12);
        }
    }
}

TEST_F(UserDataTest, LauncherAndArmouryWithNothingStoredCountAsLoaded) {
    auto core = Boot();
    core->Frame();
    GameEntity launcher = core->game().CreateEntity();
    launcher.isLauncher(true);
    launcher.AddDataKey("launcher");
    // The 9 shows that a load with nothing stored still sets the timer: it becomes 0, and the
    // frame after writes that 0.
    launcher.AddTimerReady(9);
    launcher.systemTriggerLoadData(true);
    GameEntity armoury = core->game().CreateEntity();
    armoury.isArmoury(true);
    armoury.AddDataKey("armory");
    armoury.AddArmouryCurentQuantityWeapon(2);
    armoury.systemTriggerLoadData(true);
    core->Frame();
    EXPECT_EQ(launcher.timerReady().value, 0);
    // With no record the armoury's own 2 becomes the available quantity; once a 4 is stored and
    // loaded, the 4 does.
    EXPECT_EQ(armoury.armouryCurrentQuantityAvailableWeapon().value, 2);
    core->Frame();
    EXPECT_EQ(store->GetString("launcher"), R"({"TimerReadyComponent":0})");

    store->SetString("armory", R"({"ArmouryCurentQuantityWeaponComponent":4})");
    armoury.systemTriggerLoadData(true);
    core->Frame();
    EXPECT_EQ(armoury.armouryCurrentQuantityAvailableWeapon().value, 4);
}

TEST_F(UserDataTest, AnAirFieldWithNothingStoredCountsAsLoadedAndSavesItsDefaults) {
    auto core = Boot();
    AirFieldDataLoadSystems airField(core->game());
    airField.Initialize();
    core->Frame();
    GameEntity field = core->game().CreateEntity();
    field.isAirField(true);
    field.AddDataKey("airField");
    field.systemTriggerLoadData(true);
    core->Frame();
    // Run by hand between two frames of the core: the one before has answered the load, and the
    // one after writes the save that this system asks for.
    airField.Execute();
    airField.Cleanup();
    core->Frame();
    EXPECT_TRUE(store->HasKey("airField"));
}

TEST_F(UserDataTest, LevelStartNotesTheTimeOnlyWhenPlayBeginsAndSavesEitherWay) {
    auto core = Boot();
    core->Frame();
    // The new profile's record has to be written before the marker goes in, or that write would
    // replace the marker and pass for the level's save.
    core->Frame();
    store->SetString("playerData", "marker");
    GameEntity level = core->game().CreateEntity();
    level.isLevel(true);
    core->Frame();
    // Without the started flag a new level leaves no start time, yet the marker is gone a frame
    // later.
    EXPECT_FALSE(core->profile().hasUserDataGameLevelStartPlayTime());
    core->Frame();
    EXPECT_NE(store->GetString("playerData"), "marker");
    core->game().currentGameEntity().isGameStarted(true);
    core->Frame();
    ASSERT_TRUE(core->profile().hasUserDataGameLevelStartPlayTime());
    EXPECT_EQ(core->profile().userDataGameLevelStartPlayTime().value, clock.LocalNow());
}

TEST_F(UserDataTest, VillagerCounterShowsTheLockedVillagersOnceThePlayHasStarted) {
    auto core = Boot();
    core->Frame();
    UiEntity counter = core->contexts->ui.CreateEntity();
    counter.isUIPlayerVillager(true);
    GameEntity flag = core->game().CreateEntity();
    flag.isWinnerFlag(true);
    // The locked count of 3 is shown both as the value and as the maximum.
    flag.AddLockedVillagerCounter(3);
    core->game().CreateEntity().isLevel(true);
    core->Frame();
    EXPECT_FALSE(counter.setActive().value);  // not started yet
    core->game().currentGameEntity().isGameStarted(true);
    core->Frame();
    EXPECT_TRUE(counter.setActive().value);
    EXPECT_EQ(counter.uIPlayerVillagerValue().value, 3);
    EXPECT_EQ(counter.uIPlayerVillagerMaxValue().value, 3);

    flag.ReplaceLockedVillagerCounter(0);
    core->contexts->state.appStateEntity().transitionVictory(true);
    core->Frame();
    EXPECT_FALSE(counter.setActive().value);
}

}  // namespace
}  // namespace core_test
