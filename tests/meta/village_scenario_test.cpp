// The first visit to the village in the shipped game, played by touch: the tutorial leads to the free House, the
// Sight is bought, the store fills while the game is closed and is collected, a reward is claimed, and the village
// is left and entered again. Set FLAGSTEAD_VILLAGE_SHOTS to a folder to keep a picture of every step.
#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "root/driver_test_support.h"

namespace {

playtest::RunSettings Settings(bool debug = false) {
    playtest::RunSettings settings;
    settings.debug = debug;
    if (const char* shots = std::getenv("FLAGSTEAD_VILLAGE_SHOTS"))
        settings.shotsFolder = shots;
    return settings;
}

class VillageScenario : public ::testing::Test {
protected:
    void Play(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            driver.Do(line);
        ASSERT_TRUE(driver.ok()) << driver.failureText();
    }
    void Shot(const std::string& name) {
        if (!driver.settings().shotsFolder.empty())
            driver.Do("shot " + name);
    }
    Contexts& contexts() { return driver.game()->contexts(); }
    GameEntity profile() { return contexts().game.userDataEntity(); }
    engine::World& world() { return driver.runtime()->world(); }
    std::string Text(const char* name) {
        engine::SceneObject* object = world().FindObject(name);
        engine::UiText* text = object != nullptr ? object->GetBehaviour<engine::UiText>() : nullptr;
        return text != nullptr ? text->text : std::string("<no label ") + name + ">";
    }
    // Into the game from the menu; the village button of the game screen sets this flag.
    void StartAndEnterTheVillage() {
        Play({"wait 4s", "tap PlayButton", "wait 1s"});
        contexts().state.appStateEntity().isMeta(true);
        Play({"wait 90"});
    }
    // Whether the village window marked by that component is open.
    bool Open(const engine::ecs::Matcher& window) {
        const auto found = Members(contexts().meta, window);
        return !found.empty() && found.front().setActive().value;
    }
    bool JoystickActive() {
        const auto sticks = Members(contexts().game, GameMatcher::JoystickActive);
        return !sticks.empty() && sticks.front().joystickActive().value && !sticks.front().isTimeStopper();
    }
    void Leave() {
        Play({"tap ExitButton", "wait 10"});
        EXPECT_EQ(world().FindScene("Meta"), nullptr);
        EXPECT_EQ(contexts().meta.entityCount(), 0u) << "no village entity outlives the visit";
        Play({"wait 3s"});
        EXPECT_TRUE(JoystickActive()) << "the joystick returns";
    }

    playtest::Driver driver{Settings(), driver_test::BootShippedGame};
};

TEST_F(VillageScenario, TheFirstVisitByTouchAndTheNextOnes) {
    ASSERT_TRUE(driver.Boot());
    StartAndEnterTheVillage();
    profile().ReplaceUserDataGameLevelNumber(3);
    ASSERT_NE(world().FindScene("Meta"), nullptr);
    EXPECT_TRUE(contexts().game.currentGameEntity().isGameStopped()) << "play stands still during the visit";
    Shot("village_tutorial");

    // The spotlight lets only the House's label through; a tap elsewhere opens nothing.
    Play({"wait 60", "tap 80 500", "wait 20"});
    EXPECT_FALSE(Open(MetaMatcher::MetaBuildingInfoView));
    Play({"tap HouseLabel", "wait 40"});
    ASSERT_TRUE(Open(MetaMatcher::MetaBuildingInfoView));
    EXPECT_EQ(Text("Cost"), "Free");
    EXPECT_EQ(Text("Action"), "Build");
    Shot("village_info_house");

    Play({"tap UpgradeButton", "wait 30"});
    Shot("village_celebration");
    EXPECT_EQ(profile().metaBuildingDataSet().Value.at(BuildingType::House).Level, 1);
    EXPECT_FALSE(world().FindObject("InfoClose")->GetBehaviour<engine::UiButton>()->interactable)
        << "the close button waits for the celebration";
    Play({"wait 150", "tap InfoClose", "wait 30"});
    EXPECT_TRUE(profile().metaTutorialStatus().IsCompleted);
    Shot("village_after_tutorial");

    // The Sight opens the income store.
    profile().ReplaceUserDataMetaCurrency(600);
    Play({"wait 130", "tap SightLabel", "wait 40", "tap UpgradeButton", "wait 150", "tap InfoClose", "wait 30"});
    EXPECT_EQ(profile().metaBuildingDataSet().Value.at(BuildingType::Sight).Level, 1);
    EXPECT_TRUE(world().FindObject("IncomeButton")->activeInHierarchy());
    Leave();

    // Ten hours closed fill a store of House and Sight (two a minute, 240 at most); the stage's rescued
    // villagers settle in the House.
    profile().EditRescuedVillagersData([](auto& rescued) { rescued[VillagerType::Usual] = 6; });
    profile().systemTriggerSaveData(true);
    Play({"wait 10", "restart 36000"});
    StartAndEnterTheVillage();
    ASSERT_NE(world().FindScene("Meta"), nullptr) << "a second visit works";
    EXPECT_FLOAT_EQ(contexts().game.metaUncollectedIncome().Value, 240.0f);
    EXPECT_EQ(profile().settledVillagerNumber().Value, 6);
    const int before = profile().userDataMetaCurrency().value;
    Play({"tap IncomeButton", "wait 90"});
    EXPECT_EQ(Text("Uncollected"), "240");
    EXPECT_EQ(Text("Buildings"), "x 2") << "the House and the Sight earn";
    Shot("village_income");
    Play({"tap CollectButton", "wait 120"});
    EXPECT_EQ(profile().userDataMetaCurrency().value, before + 240);
    EXPECT_EQ(Text("Uncollected"), "0");
    Play({"tap IncomeClose", "wait 30", "tap RewardsButton", "wait 30"});
    Shot("village_rewards");
    Play({"tap Claim", "wait 10"});
    const std::vector<int> claimed = contexts().game.receivedBattlePassRewards().Value;
    ASSERT_EQ(claimed.size(), 1u);
    Shot("village_reward_claimed");
    Play({"tap RewardsClose", "wait 30"});
    Shot("village_second_visit");
    Leave();

    // The claim outlives the run, and the villagers settled last time walk the village, appearing one by one.
    Play({"restart 60"});
    StartAndEnterTheVillage();
    EXPECT_EQ(contexts().game.receivedBattlePassRewards().Value, claimed);
    EXPECT_EQ(MemberCount(contexts().meta, MetaMatcher::VillagerView), 6);
    Play({"wait 300"});
    Shot("village_villagers");
    Play({"tap RewardsButton", "wait 30"});
    const auto rewards = Members(contexts().meta, MetaMatcher::Received);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards.front().index().value, claimed.front());
}

// A phone turned or a window resized during the tutorial: the veil lets through only what lies in its spotlight,
// so the hand and the spotlight must follow the House's label and then the window's buttons, or nothing is left
// to tap and the village cannot be left.
TEST_F(VillageScenario, TheTutorialsSpotlightFollowsANewScreenSize) {
    ASSERT_TRUE(driver.Boot());
    StartAndEnterTheVillage();
    const auto resize = [&](int width, int height) {
        driver.runtime()->platform().PushAppEvent({engine::AppEventType::Resized, width, height});
        Play({"wait 90"});
    };
    Play({"wait 240"});
    resize(960, 540);
    Shot("village_tutorial_resized");
    Play({"tap HouseLabel", "wait 40"});
    ASSERT_TRUE(Open(MetaMatcher::MetaBuildingInfoView));
    resize(540, 960);
    Play({"tap UpgradeButton", "wait 30"});
    resize(960, 540);
    Play({"wait 150", "tap InfoClose", "wait 30"});
    EXPECT_TRUE(profile().metaTutorialStatus().IsCompleted);
}

// A developer's run places the village's panel that fills it at once; a player's run has none.
TEST(VillageDebugScenario, OnlyADebugRunHasThePanelThatFillsTheVillage) {
    for (const bool debug : {false, true}) {
        playtest::Driver driver(Settings(debug), driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 4s");
        driver.Do("tap PlayButton");
        driver.Do("wait 1s");
        Contexts& contexts = driver.game()->contexts();
        GameEntity profile = contexts.game.userDataEntity();
        profile.EditMetaBuildingDataSet([](auto& buildings) { buildings[BuildingType::House].Level = 1; });
        contexts.state.appStateEntity().isMeta(true);
        driver.Do("wait 90");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        engine::World& world = driver.runtime()->world();
        if (!debug) {
            EXPECT_EQ(world.FindObject("AddResources"), nullptr);
            continue;
        }
        if (!driver.settings().shotsFolder.empty())
            driver.Do("shot village_debug");
        const int before = profile.userDataMetaCurrency().value;
        driver.Do("tap AddResources");
        driver.Do("wait 10");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        EXPECT_EQ(profile.userDataMetaCurrency().value, before + 50000);
        EXPECT_EQ(profile.settledVillagersData().Value.at(VillagerType::Usual), 100);
    }
}

}  // namespace
