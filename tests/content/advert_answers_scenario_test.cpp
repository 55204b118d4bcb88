// Every answer the advert service can give, played on the shipped game's offers: a watched advert pays, and any other
// answer (closed early, failed to show, never loaded) pays nothing and leaves the player a way on without an advert,
// with the game's clock running again.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "root/driver/campaign/campaign_bot.h"
#include "root/driver/campaign/sight.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

const char* const kAnswers[] = {"watch", "close", "fail", "none"};
const char* const kBonusList = "UIRoot/Interface/GameScreen/BonusLevelListScreen/Panel/Column/";

GameContext& Game(playtest::Driver& driver) {
    return driver.game()->contexts().game;
}
UiContext& Ui(playtest::Driver& driver) {
    return driver.game()->contexts().ui;
}
GameEntity Hero(playtest::Driver& driver) {
    return Members(Game(driver), GameMatcher::Player).front();
}

// The path of a button a finger could tap now whose path ends with `tail`, if any.
std::optional<std::string> Tappable(playtest::Driver& driver, const std::string& tail) {
    for (const std::string& path : driver.TappableButtons())
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            return path;
    return std::nullopt;
}

// No window or advert left the game's clock stopped.
void ExpectNoTimeStopper(playtest::Driver& driver) {
    EXPECT_TRUE(Members(Game(driver), GameMatcher::TimeStopper).empty());
    EXPECT_TRUE(Members(Ui(driver), UiMatcher::TimeStopper).empty());
}

// The bot plays on until `holds` or `seconds` of game time have passed; with `shortBattles` every battle it starts
// is won at once.
bool PlayUntil(playtest::Driver& driver, const std::function<bool()>& holds, double seconds,
               bool shortBattles = false) {
    playtest::campaign::CampaignBot bot(driver, {});
    const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * 60);
    while (driver.frames() < last && driver.game() != nullptr && driver.ok()) {
        if (holds())
            return true;
        if (shortBattles && playtest::campaign::Look(driver.game()->contexts(), 0).inBattle)
            for (GameEntity enemy :
                 Members(Game(driver),
                         engine::ecs::Matcher::MakeAllOf({GameMatcher::Enemy, GameMatcher::Unit, GameMatcher::Alive})))
                enemy.ReplaceHealth(0);
        // One frame at a time, so `holds` sees each new button before the bot can tap it.
        bot.PlayFrames(1);
    }
    return holds();
}

void KillEveryEnemy(playtest::Driver& driver) {
    for (GameEntity enemy : Members(Game(driver), engine::ecs::Matcher::MakeAllOf(
                                                      {GameMatcher::Enemy, GameMatcher::Unit, GameMatcher::Alive})))
        enemy.ReplaceHealth(0);
    driver.Do("wait 3s");
}

// A fallen hero on the first cave is offered a resurrection for an advert. Watched, it brings the hero back; any
// other answer reopens the window, whose restart button then starts the cave again.
TEST(AdvertAnswersScenario, TheResurrectionWindowAlwaysLeavesAWayOn) {
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        const bool watched = std::string(answer) == "watch";
        playtest::RunSettings settings;
        settings.adverts = answer;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 2s");
        driver_test::RestartFromSave(driver, [](GameEntity profile) {
            profile.ReplaceUserDataGameLevel(1);
            profile.ReplaceUserDataPlayerLevel(3);
        });
        driver.Do("tap PlayButton");
        driver.Do("wait 1s");
        driver.Do("tap BonusLevelEnterButton");
        driver.Do("wait 30");
        driver.Do(fmt::format("tap {}BonusLevel_0/Play", kBonusList));
        driver.Do("wait 3s");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        KillEveryEnemy(driver);

        GameEntity profile = Game(driver).userDataEntity();
        const int bought =
            profile.hasUserDataBonusLevelContinueForAd() ? profile.userDataBonusLevelContinueForAd().value : 0;
        Hero(driver).ReplaceHealth(0);
        driver.Do("wait 1s");
        driver.Do("expect Ui ResurrectionWindow SetActive.value == true");
        driver.Do("tap Revive");
        driver.Do("wait 4s");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        profile = Game(driver).userDataEntity();
        const int boughtNow =
            profile.hasUserDataBonusLevelContinueForAd() ? profile.userDataBonusLevelContinueForAd().value : 0;
        EXPECT_EQ(boughtNow, bought + (watched ? 1 : 0));
        EXPECT_EQ(Hero(driver).isAlive(), watched);
        if (!watched) {
            const auto restart = Tappable(driver, "/Restart");
            ASSERT_TRUE(restart.has_value()) << "a dead hero with nothing to tap";
            driver.Do("tap " + *restart);
            driver.Do("wait 5s");
            EXPECT_TRUE(Hero(driver).isAlive());
        }
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// The magnet in the bonus column, offered once its wait is over: only a watched advert turns the buff on, and no
// answer leaves the game's clock stopped.
TEST(AdvertAnswersScenario, TheMagnetIsPaidOnlyForAWatchedAdvert) {
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        const bool watched = std::string(answer) == "watch";
        playtest::RunSettings settings;
        settings.adverts = answer;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, 3);
        if (HasFatalFailure())
            return;
        driver.Do("wait 62s");  // the no-move group waits a minute from the tap to start
        UiEntity magnet(Ui(driver), Ui(driver).GetGroup(UiMatcher::UiPlayerBonusMagnet).First());
        const bool offered = magnet.hasUIRewardReady() && magnet.uIRewardReady().value &&
                             magnet.hasUIShowRewardElement() && magnet.uIShowRewardElement().value;
        if (std::string(answer) == "none") {
            EXPECT_FALSE(offered) << "with no advert loaded the magnet is not offered";
        } else {
            ASSERT_TRUE(offered);
            ASSERT_TRUE(driver.Do("tap Magnet")) << driver.failureText();
            driver.Do("wait 3s");
        }
        GameEntity hero = Hero(driver);
        EXPECT_EQ(hero.hasMagnetBuffActive() && hero.magnetBuffActive().value, watched);
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

// Advert buttons of the bonus column, each with what a watched advert gives.
struct BonusOffer {
    const char* button;
    // What the advert's payment is measured by, read before and after the tap.
    std::function<int(playtest::Driver&)> measure;
    int paid;  // the change a watched advert makes to the measure; any other answer leaves it alone
};

const std::vector<BonusOffer>& BonusOffers() {
    static const std::vector<BonusOffer> offers = {
        {"BonusColumn/Aura",
         [](playtest::Driver& d) {
             GameEntity hero = Hero(d);
             return hero.hasAuraBuffActive() && hero.auraBuffActive().value ? 1 : 0;
         },
         1},
        {"BonusColumn/Sword",
         [](playtest::Driver& d) {
             GameEntity hero = Hero(d);
             return hero.hasMeleWeaponBuffActive() && hero.meleWeaponBuffActive().value ? 1 : 0;
         },
         1},
        {"BonusColumn/Dragon",
         [](playtest::Driver& d) { return static_cast<int>(Members(Game(d), GameMatcher::Dragon).size()); }, 1},
    };
    return offers;
}

// The button's face, when a finger could tap it now.
std::optional<std::string> Offered(playtest::Driver& driver, const BonusOffer& offer) {
    return Tappable(driver, std::string(offer.button) + "/Body/Face");
}

// A battle on level 4, where the aura, the sword and the dragon are all offered in turn: each button is tapped as
// soon as it is offered, and only a watched advert gives what it offers. With no advert loaded none is offered.
TEST(AdvertAnswersScenario, TheBattleBonusButtonsPayOnlyForAWatchedAdvert) {
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        const std::string said = answer;
        playtest::RunSettings settings;
        settings.adverts = answer;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, 7);  // the canyon's first stage
        if (HasFatalFailure())
            return;
        std::vector<bool> tried(BonusOffers().size(), false);
        auto allTried = [&] { return std::find(tried.begin(), tried.end(), false) == tried.end(); };
        PlayUntil(
            driver,
            [&] {
                for (std::size_t i = 0; i < BonusOffers().size(); ++i) {
                    const BonusOffer& offer = BonusOffers()[i];
                    const auto face = tried[i] ? std::nullopt : Offered(driver, offer);
                    if (!face)
                        continue;
                    SCOPED_TRACE(offer.button);
                    tried[i] = true;
                    const int before = offer.measure(driver);
                    EXPECT_TRUE(driver.Do("tap " + *face)) << driver.failureText();
                    driver.Do("wait 1s");
                    EXPECT_EQ(offer.measure(driver) - before, said == "watch" ? offer.paid : 0);
                    ExpectNoTimeStopper(driver);
                }
                return allTried();
            },
            said == "none" ? 90 : 180);
        if (said == "none") {
            EXPECT_EQ(std::count(tried.begin(), tried.end(), true), 0) << "offered with no advert loaded";
        } else {
            for (std::size_t i = 0; i < tried.size(); ++i)
                EXPECT_TRUE(tried[i]) << BonusOffers()[i].button << " was never offered";
        }
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

}  // namespace
