// Every answer the advert service can give, played on the shipped game's offers: a watched advert pays, and any other
// answer (closed early, failed to show, never loaded) pays nothing and leaves the player a way on without an advert,
// with the game's clock running again.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/common/elytra_strike.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "finger.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/offers/offer_views.h"
#include "old_mine_chests.h"
#include "returning_player.h"
#include "root/driver_test_support.h"
#include "services/advertising/rewarded_advert.h"
#include "skin_chest_gift.h"
#include "ui/hud/player_hud.h"

namespace {

using driver_test::StartOnRow;
using finger::FlagBeingTaken;
using finger::PlayUntil;
using finger::Tappable;
using finger::TappableWithin;
using finger::TapWhenShown;
using returning_player::IntoTheVillage;

const char* const kAnswers[] = {"watch", "close", "fail", "none"};

GameContext& Game(playtest::Driver& driver) {
    return driver.game()->contexts().game;
}
UiContext& Ui(playtest::Driver& driver) {
    return driver.game()->contexts().ui;
}
GameEntity Hero(playtest::Driver& driver) {
    return Members(Game(driver), GameMatcher::Player).front();
}

// Plays `play` on a fresh run of the shipped game once for each answer the advert service can give, with that
// answer as `said`; a fatal failure stops the rest.
void ForEachAnswer(const std::function<void(playtest::Driver&, const std::string& said)>& play) {
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        playtest::RunSettings settings;
        settings.adverts = answer;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        play(driver, answer);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A new install, booted and played on past the menu.
void PastTheMenu(playtest::Driver& driver) {
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 4s");
    driver.Do("tap PlayButton");
    driver.Do("wait 1s");
}

// No window or advert left the game's clock stopped.
void ExpectNoTimeStopper(playtest::Driver& driver) {
    EXPECT_EQ(MemberCount(Game(driver), GameMatcher::TimeStopper), 0);
    EXPECT_EQ(MemberCount(Ui(driver), UiMatcher::TimeStopper), 0);
}

void KillEveryEnemy(playtest::Driver& driver) {
    for (GameEntity enemy : Members(Game(driver), units::LivingEnemies()))
        enemy.ReplaceHealth(0);
    driver.Do("wait 3s");
}

// A fallen hero on the first cave is offered a resurrection for an advert. Watched, it brings the hero back; any
// other answer reopens the window, whose restart button then starts the cave again.
TEST(AdvertAnswersScenario, TheResurrectionWindowAlwaysLeavesAWayOn) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        const bool watched = said == "watch";
        driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(playtest::EnterBonusLevel(driver, 0)) << driver.failureText();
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
    });
}

// The magnet in the bonus column, offered once its wait is over: only a watched advert turns the buff on, and no
// answer leaves the game's clock stopped.
TEST(AdvertAnswersScenario, TheMagnetIsPaidOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        const bool watched = said == "watch";
        driver_test::StartOnRow(driver, {.row = 3});
        if (HasFatalFailure())
            return;
        driver.Do("wait 62s");  // the no-move group waits a minute from the tap to start
        UiEntity magnet = FirstMember(Ui(driver), UiMatcher::UiPlayerBonusMagnet);
        const bool offered = OfferRewardReady(magnet) && OfferRewardShown(magnet);
        if (said == "none") {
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
    });
}

// The last stage of level 3, played to its flag. Before the flag is taken a window offers more silver for an
// advert; once it is taken the victory screen offers to multiply the reward for one. Each offer's advert button is
// tapped at once, within its decline's delay: only a watched advert pays, and any other answer shows the decline,
// which leads on. With no advert loaded the silver window does not open and the multiplier's Accept cannot be tapped.
TEST(AdvertAnswersScenario, TheFlagsOffersAlwaysLeaveAWayOn) {
    const std::string kWatch = "OfferedMoneyWindow/Scaled/Panel/Watch";
    const std::string kNoThanks = "OfferedMoneyWindow/Scaled/Panel/NoThanks";
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        const bool watched = said == "watch";
        StartOnRow(driver, {.row = 6, .heroLevel = 5});  // the desert's third and last stage
        if (HasFatalFailure())
            return;
        const bool atFlag = PlayUntil(
            driver, [&] { return Tappable(driver, kWatch).has_value() || FlagBeingTaken(driver); }, 600, true);
        ASSERT_TRUE(atFlag) << "the bot did not reach the flag";
        driver.LiftFinger();

        // The silver window.
        GameEntity profile = Game(driver).userDataEntity();
        if (said == "none") {
            EXPECT_TRUE(FlagBeingTaken(driver)) << "with no advert the flag is taken at once";
        } else {
            // The bot takes a watched advert itself, and may have been first to tap it.
            if (const auto watch = Tappable(driver, kWatch)) {
                EXPECT_FALSE(Tappable(driver, kNoThanks).has_value()) << "the decline waits a while";
                ASSERT_TRUE(driver.Do("tap " + *watch)) << driver.failureText();
                driver.Do("wait 1s");
            } else {
                EXPECT_TRUE(watched) << "the bot left the silver window";
            }
            if (!watched) {
                EXPECT_TRUE(TapWhenShown(driver, kNoThanks, 10)) << "only the advert's button can be tapped";
            }
        }
        driver.Do("wait 0.5s");
        profile = Game(driver).userDataEntity();
        EXPECT_EQ(profile.hasUserDataOfferedSilverMultiplayer(), watched);
        EXPECT_TRUE(FlagBeingTaken(driver)) << "the flag is not being taken after the silver window";
        ExpectNoTimeStopper(driver);

        // The victory multiplier.
        bool offered = false;
        for (int frame = 0; frame < 30 * 60 && !offered; frame += 10) {
            driver.RunFrames(10);
            offered = Tappable(driver, "MultiplierOffer/Accept").has_value() ||
                      Tappable(driver, "MultiplierOffer/Reject").has_value();
        }
        ASSERT_TRUE(offered) << "the victory screen offered nothing";
        profile = Game(driver).userDataEntity();
        const int held = profile.userDataMetaCurrency().value;
        if (said == "none") {
            EXPECT_FALSE(Tappable(driver, "MultiplierOffer/Accept").has_value());
        } else {
            EXPECT_FALSE(Tappable(driver, "MultiplierOffer/Reject").has_value()) << "the decline waits a while";
            ASSERT_TRUE(TapWhenShown(driver, "MultiplierOffer/Accept", 0.1)) << driver.failureText();
            driver.Do("wait 2s");
        }
        if (!watched) {
            EXPECT_TRUE(TapWhenShown(driver, "MultiplierOffer/Reject", 10)) << "only Accept can be tapped";
        }
        driver.Do("wait 1s");
        const int gained = Game(driver).userDataEntity().userDataMetaCurrency().value - held;
        if (watched) {
            EXPECT_GT(gained, 0) << "a watched advert multiplies the reward";
        } else {
            EXPECT_EQ(gained, 0) << "nothing more for an advert not watched";
        }
        EXPECT_TRUE(TapWhenShown(driver, "ContinueButton", 5)) << "no way on from the victory screen";
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// The bonus column's advert buttons, each with what a watched advert gives.
struct BonusOffer {
    const char* button;
    // What the advert's payment is measured by, read before and after the tap.
    std::function<int(playtest::Driver&)> measure;
    int paid;  // the change a watched advert makes to the measure; any other answer leaves it alone
    // What a player does first so that the tap asks for an advert rather than giving the offer free, if anything.
    std::function<void(playtest::Driver&)> prepare = nullptr;
    // The button's kind, for a strike the camp gives free once reloaded: a free button asks for no advert.
    std::optional<engine::ecs::SlotMatcher> freeKind = std::nullopt;
};

bool StrikeFree(playtest::Driver& driver, const BonusOffer& offer) {
    if (!offer.freeKind)
        return false;
    for (UiEntity button :
         Members(Ui(driver), UiMatcher::AllOf({*offer.freeKind, UiMatcher::UiPlayerBonusReadyForFree})))
        if (button.uiPlayerBonusReadyForFree().value)
            return true;
    return false;
}

int BladeFuryCharges(playtest::Driver& driver) {
    int charges = 0;
    for (GameEntity ability : Members(Game(driver), GameMatcher::AbilityCounter))
        charges += ability.abilityCounter().Value;
    return charges;
}

const std::vector<BonusOffer>& BonusOffers() {
    static const std::vector<BonusOffer> offers = {
        {"BonusColumn/Explosives",
         [](playtest::Driver& d) {
             int throwing = 0;
             for (GameEntity launcher : Members(Game(d), GameMatcher::Launcher))
                 throwing += launcher.isLauncherActive() ? 1 : 0;
             return throwing;
         },
         1, nullptr, UiMatcher::UiPlayerBonusExplosives},
        {"BonusColumn/Wings",
         [](playtest::Driver& d) {
             int flying = 0;
             for (GameEntity airport : Members(Game(d), GameMatcher::ElytraAirport))
                 flying += ElytraStrikeActive(airport) ? 1 : 0;
             return flying;
         },
         1, nullptr, UiMatcher::UiPlayerBonusWings},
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
        {"BonusColumn/Dragon", [](playtest::Driver& d) { return MemberCount(Game(d), GameMatcher::Dragon); }, 1},
        // A ready Blade Fury starts free from the column; spent and reloading, the column's advert adds charges.
        {"BonusColumn/BladeFury", BladeFuryCharges, 3,
         [](playtest::Driver& d) {
             const auto ability = Tappable(d, "/AbilityButton/Face");
             ASSERT_TRUE(ability.has_value()) << "the hero's own Blade Fury button is not shown";
             EXPECT_TRUE(d.Do("tap " + *ability)) << d.failureText();
             d.Do("wait 6s");  // the fury's five seconds, then its reload
         }},
    };
    return offers;
}

// The button's face, when a finger could tap it now.
std::optional<std::string> Offered(playtest::Driver& driver, const BonusOffer& offer) {
    if (StrikeFree(driver, offer))
        return std::nullopt;
    return Tappable(driver, std::string(offer.button) + "/Body/Face");
}

// A battle on level 4, where every button of the battle's bonus column is open: each button is tapped as soon as it
// is offered, and only a watched advert gives what it offers. With no advert loaded none is offered.
TEST(AdvertAnswersScenario, TheBattleBonusButtonsPayOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        // The canyon's first stage, for a player who has bought the camp's first buildings, so that its launcher
        // stands.
        StartOnRow(driver, {.row = 7}, true);
        if (HasFatalFailure())
            return;
        std::vector<bool> tried(BonusOffers().size(), false);
        auto allTried = [&] { return std::find(tried.begin(), tried.end(), false) == tried.end(); };
        PlayUntil(
            driver,
            [&] {
                for (std::size_t i = 0; i < BonusOffers().size(); ++i) {
                    const BonusOffer& offer = BonusOffers()[i];
                    // A reloaded strike is used free first, as a player would; its advert is offered while it
                    // reloads.
                    if (!tried[i] && StrikeFree(driver, offer)) {
                        if (const auto face = Tappable(driver, std::string(offer.button) + "/Body/Face")) {
                            driver.Do("tap " + *face);
                            driver.Do("wait 1s");
                        }
                        continue;
                    }
                    const auto face = tried[i] ? std::nullopt : Offered(driver, offer);
                    if (!face)
                        continue;
                    SCOPED_TRACE(offer.button);
                    tried[i] = true;
                    if (offer.prepare) {
                        offer.prepare(driver);
                        if (!Offered(driver, offer)) {
                            tried[i] = false;  // the offer ran out meanwhile: try again at its next showing
                            continue;
                        }
                    }
                    const int before = offer.measure(driver);
                    EXPECT_TRUE(driver.Do("tap " + *face)) << driver.failureText();
                    driver.Do("wait 1s");
                    EXPECT_EQ(offer.measure(driver) - before, said == "watch" ? offer.paid : 0);
                    ExpectNoTimeStopper(driver);
                }
                return allTried();
            },
            said == "none" ? 90 : 360);
        if (said == "none") {
            EXPECT_EQ(std::count(tried.begin(), tried.end(), true), 0) << "offered with no advert loaded";
        } else {
            for (std::size_t i = 0; i < tried.size(); ++i)
                EXPECT_TRUE(tried[i]) << BonusOffers()[i].button << " was never offered";
        }
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

int TraderBuffLevels(playtest::Driver& driver) {
    int levels = 0;
    for (UiEntity card : Members(Ui(driver), UiMatcher::AllOf({UiMatcher::EnumButton, UiMatcher::UiBuffLevel})))
        levels += card.uiBuffLevel().value;
    return levels;
}

// The levels the hero has of the trader's buffs, the glider's among them.
int HeroBuffLevels(playtest::Driver& driver) {
    GameContext& game = driver.game()->contexts().game;
    int levels = 0;
    for (GameEntity hero : Members(game, GameMatcher::Player))
        levels += hero.playerSpeedLevelUpgrade().value + hero.playerAuraLevelUpgrade().value +
                  hero.playerMagnetLevelUpgrade().value + hero.playerAoeAttackLevelUpgrade().value;
    for (GameEntity flyer : Members(game, GameMatcher::ElytraLevelUpgrade))
        levels += std::max(flyer.elytraLevelUpgrade().value, 0);
    return levels;
}

// The trader's panel past the first level offers new cards and a buff level on each card for an advert: only a
// watched advert deals or raises them, and the panel can be closed whatever the answer. A level granted for an
// advert is the hero's too, as a bought one is: the card's number and price go up with the hero's buff, never alone.
TEST(AdvertAnswersScenario, TheTradersRerollAndAdvertCardsPayOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        StartOnRow(driver,
                   {.row = 3, .heroLevel = 4, .gold = 40});  // gold for the trader, which the bot then goes to pay
        if (HasFatalFailure())
            return;
        // The bot plays the stage; once the trader stands in the camp the hero walks up to it.
        const auto panelOpen = [&] { return Tappable(driver, "VendorUI/Sheet/Close").has_value(); };
        const bool open = PlayUntil(
            driver,
            [&] {
                const auto look = playtest::campaign::Look(driver.game()->contexts(), 0);
                if (!look.trader || look.inBattle)
                    return panelOpen();
                // Up to the trader, then standing still while its panel opens.
                const auto near = [&] {
                    const auto hero = driver.game()->heroPosition();
                    return hero && glm::distance(*hero, *look.trader) < 2.0f;
                };
                for (int frame = 0; frame < 20 * 60 && !near(); ++frame)
                    driver.HoldStickTowards(*look.trader);
                driver.LiftFinger();
                driver.RunFrames(120);
                return panelOpen();
            },
            600, true);
        ASSERT_TRUE(open) << "the trader's panel never opened";
        driver.LiftFinger();
        driver.Do("wait 1s");  // the panel slides in
        // The reroll deals other cards for an advert; any other answer leaves the cards dealt.
        const auto dealt = [&] {
            std::vector<std::string> cards;
            for (UiEntity panel : Members(Ui(driver), UiMatcher::UiEnumAlreadyGenerated))
                for (const auto& card : panel.uiEnumAlreadyGenerated().value)
                    cards.push_back(card);
            return cards;
        };
        const auto reroll = Tappable(driver, "VendorUI/Sheet/Reroll");
        if (said != "none") {
            ASSERT_TRUE(reroll.has_value()) << "no reroll on the trader's panel";
        }
        if (reroll) {
            const auto before = dealt();
            ASSERT_FALSE(before.empty());
            ASSERT_TRUE(driver.Do("tap " + *reroll)) << driver.failureText();
            driver.Do("wait 2s");
            EXPECT_EQ(dealt() != before, said == "watch");
        }
        const auto reward = Tappable(driver, "Card/Reward");
        if (said != "none") {
            ASSERT_TRUE(reward.has_value()) << "no advert card on the trader's panel";
        }
        if (reward) {
            const int before = TraderBuffLevels(driver);
            const int heroBefore = HeroBuffLevels(driver);
            ASSERT_TRUE(driver.Do("tap " + *reward)) << driver.failureText();
            driver.Do("wait 2s");
            EXPECT_EQ(TraderBuffLevels(driver) - before, said == "watch" ? 1 : 0);
            EXPECT_EQ(HeroBuffLevels(driver) - heroBefore, said == "watch" ? 1 : 0) << "the hero's buff levels";
        }
        EXPECT_TRUE(TapWhenShown(driver, "VendorUI/Sheet/Close", 5)) << "the panel cannot be closed";
        driver.Do("wait 1s");
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// A player of hero level 5, gone from the stage of row 3 into the shipwreck, the third bonus level.
void IntoTheShipwreck(playtest::Driver& driver) {
    StartOnRow(driver, {.row = 3, .heroLevel = 5});
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(playtest::EnterBonusLevel(driver, 2)) << driver.failureText();
}

// The shipwreck's speed chest offers its ride for an advert in the message panel, which hides the exit button:
// only a watched advert opens the chest, and whatever the answer the panel closes and the exit button is back.
TEST(AdvertAnswersScenario, TheShipwrecksSpeedChestOpensOnlyForAWatchedAdvert) {
    const std::string kMessage = "UIRoot/Interface/GameScreen/BonusLevelWidgets/ChestMessage";
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        IntoTheShipwreck(driver);
        if (HasFatalFailure())
            return;
        driver.Do("steer 11 0 6 0.8");
        driver.Do("wait 0.5s");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        const auto open = Tappable(driver, kMessage + "/Open");
        if (said != "none") {
            ASSERT_TRUE(open.has_value()) << "standing at the speed chest offers its ride";
        }
        if (open) {
            ASSERT_TRUE(driver.Do("tap " + *open)) << driver.failureText();
            driver.Do("wait 5s");
        }
        for (GameEntity chest : Members(Game(driver), GameMatcher::ChestBonusPack)) {
            if (chest.chestBonusPackEffect().value == ChestBonusLevelPackType::SpeedBonus) {
                EXPECT_EQ(chest.chestBonusActivated().value, said == "watch");
            }
        }
        EXPECT_TRUE(TappableWithin(driver, "BonusLevelExitButton", 5).has_value()) << "no way out of the shipwreck";
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// The shipwreck's health chest, with its squads down and the hero hurt: standing at it fills its ring and asks for
// its advert, and only a watched one heals the hero. Whatever the answer the hero walks away and leaves.
TEST(AdvertAnswersScenario, TheShipwrecksHealthChestHealsOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        IntoTheShipwreck(driver);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        KillEveryEnemy(driver);
        GameEntity hero = Hero(driver);
        const int full = hero.maxHealth().value;
        hero.ReplaceHealth(full / 3);
        ASSERT_TRUE(driver.Do("steer -11 0 36 1")) << driver.failureText();
        driver.Do("wait 10s");  // the ring, the advert and the heal
        EXPECT_EQ(Hero(driver).health().value, said == "watch" ? full : full / 3);
        // Cleared, the shipwreck is left through its exit portal, which asks first.
        EXPECT_TRUE(driver.Do("steer -7 0 3 1")) << "the hero cannot leave the chest";
        EXPECT_TRUE(TapWhenShown(driver, "BonusLevelExitConfirmationWindow/Panel/Yes", 5)) << "the portal asks nothing";
        driver.Do("wait 4s");
        EXPECT_EQ(driver.runtime()->world().FindObject("lvl_shipwreck"), nullptr) << "no way out of the shipwreck";
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// The old mine's armour and mushroom chests ask for their advert once the hero has stood in the ring: only a watched
// advert clothes the hero or fells half of every squad, and whatever the answer the hero walks on, through the vault,
// and leaves the mine by its exit.
TEST(AdvertAnswersScenario, TheOldMinesEventChestsActOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        const bool watched = said == "watch";
        old_mine::IntoTheOldMine(driver);
        if (HasFatalFailure())
            return;
        old_mine::StandForAdvert(driver, old_mine::ChestOf(driver, ChestEventType::ArmorAdding));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Hero(driver).armor().Value > 0, watched) << "armour only for a watched advert";
        ExpectNoTimeStopper(driver);

        old_mine::IntoTheVault(driver);
        if (HasFatalFailure())
            return;
        const std::map<int, int> before = old_mine::Squads(driver);
        old_mine::StandForAdvert(driver, old_mine::ChestOf(driver, ChestEventType::SquadPartialDestruction));
        if (HasFatalFailure())
            return;
        EXPECT_EQ(old_mine::Squads(driver) != before, watched) << "squads felled only for a watched advert";
        ExpectNoTimeStopper(driver);

        EXPECT_TRUE(driver.Do("steer -9 0 20 1")) << "the hero cannot leave the vault";
        EXPECT_TRUE(TapWhenShown(driver, "BonusLevelExitButton", 5)) << "no exit button in the mine";
        EXPECT_TRUE(TapWhenShown(driver, "BonusLevelExitConfirmationWindow/Panel/Yes", 5)) << "the exit asks nothing";
        driver.Do("wait 4s");
        EXPECT_EQ(driver.runtime()->world().FindObject("lvl_cave_1"), nullptr) << "no way out of the mine";
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// A new player's shop opened from its HUD button.
void OpenTheShop(playtest::Driver& driver) {
    PastTheMenu(driver);
    if (::testing::Test::HasFatalFailure())
        return;
    Game(driver).userDataEntity().ReplaceUserDataPlayerLevel(4);  // the shop's button shows from level 4 on
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_open.playtest")) << driver.failureText();
}

// The shop's advert button for the entry on show, tapped and the advert waited out. It is offered unless no advert
// is loaded.
void AskTheShopsAdvert(playtest::Driver& driver, const std::string& said, const char* what) {
    const auto pay = Tappable(driver, "/LockedButtons");
    if (said != "none") {
        ASSERT_TRUE(pay.has_value()) << what << " cannot be asked for";
    }
    if (pay) {
        ASSERT_TRUE(driver.Do("tap " + *pay)) << driver.failureText();
        driver.Do("wait 300");
    }
}

// The shop's skins paid with adverts: a one-advert skin is worn only for a watched advert, and whatever the answer
// the shop closes again (a new player's exit shows once the free first animal is chosen) with the game running.
TEST(AdvertAnswersScenario, TheShopsAdvertSkinIsWornOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        OpenTheShop(driver);
        if (HasFatalFailure())
            return;
        driver.Do("tap OfferScout");
        driver.Do("wait 10");
        AskTheShopsAdvert(driver, said, "the advert skin");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Hero(driver).playerSkinNumber().value, said == "watch" ? 8 : 0);
        ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_tutor_animal.playtest"))
            << driver.failureText();
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

UiEntity AnimalButton(playtest::Driver& driver, const std::string& name) {
    for (UiEntity button : Members(Ui(driver), UiMatcher::AllOf({UiMatcher::AnimalBuffButton, UiMatcher::UIDataKey})))
        if (button.uIDataKey().value == name)
            return button;
    return {};
}

// The shop's animals paid with adverts. The chicken's one advert is never asked for, as the tutorial gives it free;
// the rabbit takes two: each watched advert counts towards it and the second brings it, while any other answer
// counts nothing. Whatever the answer the shop closes again with the game running.
TEST(AdvertAnswersScenario, TheShopsAdvertAnimalComesOnlyForWatchedAdverts) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        OpenTheShop(driver);
        if (HasFatalFailure())
            return;
        driver.Do("tap TabAnimals");
        driver.Do("wait 10");
        driver.Do("tap OfferRabbit");
        driver.Do("wait 10");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        UiEntity rabbit = AnimalButton(driver, "Rabbit");
        ASSERT_FALSE(rabbit.null());
        ASSERT_EQ(rabbit.buffButtonPrice().value, 2);
        for (int advert = 1; advert <= 2; ++advert) {
            SCOPED_TRACE(advert);
            AskTheShopsAdvert(driver, said, "the rabbit");
            if (HasFatalFailure())
                return;
            const bool watched = said == "watch";
            EXPECT_EQ(rabbit.hasBuffAvailable() && rabbit.buffAvailable().value, watched && advert == 2);
            if (advert == 1) {
                EXPECT_EQ(rabbit.hasBuffRewardCount() ? rabbit.buffRewardCount().value : 0, watched ? 1 : 0);
            }
            ExpectNoTimeStopper(driver);
        }
        ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_tutor_animal.playtest"))
            << driver.failureText();
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// The reward track asks for no advert: both its columns are claimed free, so no answer of the advert service can
// change what it pays, and it has no case here.

// The village's income store, filled while the game was closed, collected through its advert for a multiple: only
// a watched advert pays, anything else leaves the store as it was; the window closes and the village can be left
// whatever the answer.
TEST(AdvertAnswersScenario, TheVillagesIncomeIsMultipliedOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        // Back after ten hours away, with the Sight that stores the income.
        IntoTheVillage(driver, BuildingType::Sight, 36000);
        if (HasFatalFailure())
            return;
        driver.Do("tap IncomeButton");
        driver.Do("wait 90");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        const float stored = Game(driver).metaUncollectedIncome().Value;
        ASSERT_GT(stored, 0.0f) << "the store did not fill";
        const int held = Game(driver).userDataEntity().userDataMetaCurrency().value;
        if (const auto collect = Tappable(driver, "/CollectAdButton")) {
            ASSERT_TRUE(driver.Do("tap " + *collect)) << driver.failureText();
            driver.Do("wait 300");  // the village stands still: frames, not game time
        } else {
            EXPECT_EQ(said, "none") << "the store cannot be collected through an advert";
        }
        const int gained = Game(driver).userDataEntity().userDataMetaCurrency().value - held;
        if (said == "watch") {
            EXPECT_GT(gained, static_cast<int>(stored)) << "a watched advert pays a multiple of the store";
        } else {
            EXPECT_EQ(gained, 0) << "nothing for an advert not watched";
            EXPECT_GE(Game(driver).metaUncollectedIncome().Value, stored) << "the store keeps what it held";
        }
        EXPECT_TRUE(TapWhenShown(driver, "/IncomeClose", 5)) << "the income window cannot be closed";
        driver.Do("wait 30");
        EXPECT_TRUE(TapWhenShown(driver, "/ExitButton", 5)) << "the village cannot be left";
        driver.Do("wait 10");
        driver.Do("wait 3s");
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// The jungle's second stage (row 14, level 6), played until its caged villager is freed and leaves a skin chest,
// then the hero steps onto the gift the chest lets out, which opens the quick skin offer.
void TakeTheJunglesSkinGift(playtest::Driver& driver) {
    std::string why;
    const GameEntity gift = skin_chest_gift::PlayToTheGift(driver, why);
    ASSERT_FALSE(gift.null()) << "no skin chest let out its gift: " << why;
    skin_chest_gift::TakeTheGift(driver, gift);
}

// A new player's companion, chosen free in the shop, falls in play.
void TheCompanionFalls(playtest::Driver& driver) {
    OpenTheShop(driver);
    ASSERT_TRUE(driver_test::PlayFile(driver, __FILE__, "../game/trade/shop_tutor_animal.playtest"))
        << driver.failureText();
    for (GameEntity animal : Members(Game(driver), GameMatcher::ActivateAnimal))
        if (animal.activateAnimal().value)
            animal.isAlive(false);
    driver.Do("wait 240");
}

const char* const kRefuseTheRevival = "AnimalResurrection/Window/Reject";

// An offer that stops the game in a window of its own until it is answered: its advert button, its way on
// without an advert, and whether what it offers was given.
struct WindowOffer {
    const char* name;
    // Plays the shipped game up to the window's showing.
    std::function<void(playtest::Driver&)> bringOn;
    const char* watch;
    const char* decline;
    std::function<bool(playtest::Driver&)> given;
};

const std::vector<WindowOffer>& WindowOffers() {
    static const std::vector<WindowOffer> offers = {
        // The gift of a skin chest offers a locked skin for adverts; its close control shows after a while.
        {"the fast skin offer", TakeTheJunglesSkinGift, "SkinFastOffer/Sheet/LockedButtons",
         "SkinFastOffer/Sheet/OfferClose",
         [](playtest::Driver& d) {
             // A watched advert counts towards the skin's price; the player had counted none.
             int counted = 0;
             for (UiEntity skin : Members(Ui(d), UiMatcher::SkinRewardCount))
                 counted += skin.skinRewardCount().value;
             return counted > 0;
         }},
        // The companion chosen in the shop falls: a window offers to revive it for an advert. Refused, the
        // companion is spent.
        {"the companion's revival", TheCompanionFalls, "AnimalResurrection/Window/Accept", kRefuseTheRevival,
         [](playtest::Driver& d) {
             const UiEntity shop = FirstMember(Ui(d), UiMatcher::AnimalIndexChosen);
             return !shop.null() && shop.animalIndexChosen().value != 0;
         }},
    };
    return offers;
}

// Each window offer with each answer: only a watched advert gives what it offers, any other answer leaves its
// decline to go on with, and the game runs again once the window is gone.
TEST(AdvertAnswersScenario, TheWindowOffersGiveOnlyForAWatchedAdvertAndAlwaysLetThePlayerGoOn) {
    for (const WindowOffer& offer : WindowOffers()) {
        ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
            SCOPED_TRACE(offer.name);
            offer.bringOn(driver);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(driver.ok()) << driver.failureText();
            // With no advert loaded the window may offer only its decline, after its wait.
            const auto shows = [&] { return Tappable(driver, offer.watch) || Tappable(driver, offer.decline); };
            for (int frame = 0; frame < 6 * 60 && !shows(); frame += 5)
                driver.RunFrames(5);
            ASSERT_TRUE(shows()) << "the window did not show";
            if (const auto watch = Tappable(driver, offer.watch)) {
                ASSERT_TRUE(driver.Do("tap " + *watch)) << driver.failureText();
                driver.Do("wait 300");  // the advert plays on real time while the game waits
            }
            EXPECT_EQ(offer.given(driver), said == "watch");
            // A window still up after its advert leads on through its decline; one gone has let the game go on.
            if (Tappable(driver, offer.watch) || said == "none") {
                EXPECT_TRUE(TapWhenShown(driver, offer.decline, 10)) << "only the advert's button leads on";
            }
            driver.Do("wait 60");
            EXPECT_FALSE(Tappable(driver, offer.watch) || Tappable(driver, offer.decline)) << "the window stays";
            ExpectNoTimeStopper(driver);
            EXPECT_TRUE(driver.ok()) << driver.failureText();
        });
    }
}

// A companion whose revival window was refused is spent; the shop offers to restore it for an advert, and only a
// watched one does. Whatever the answer the shop closes again with the game running.
TEST(AdvertAnswersScenario, ASpentCompanionIsRestoredInTheShopOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        TheCompanionFalls(driver);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(TapWhenShown(driver, kRefuseTheRevival, 10)) << "the revival window cannot be refused";
        driver.Do("wait 60");
        UiEntity chicken = AnimalButton(driver, "Chicken");
        ASSERT_FALSE(chicken.null());
        ASSERT_TRUE(chicken.hasBuffIsSpent() && chicken.buffIsSpent().value) << "the refused companion is not spent";

        ASSERT_TRUE(TapWhenShown(driver, "ShopButton", 5)) << "the shop cannot be opened again";
        driver.Do("wait 90");
        driver.Do("tap TabAnimals");
        driver.Do("wait 10");
        driver.Do("tap OfferChicken");
        driver.Do("wait 10");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        AskTheShopsAdvert(driver, said, "the spent companion's revival");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(chicken.buffIsSpent().value, said != "watch") << "restored only for a watched advert";
        EXPECT_TRUE(TapWhenShown(driver, "/Exit", 5)) << "the shop cannot be closed";
        driver.Do("wait 120");
        EXPECT_FALSE(Tappable(driver, "/Exit").has_value()) << "the shop stays open";
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

bool StrikeOn(playtest::Driver& driver) {
    for (GameEntity e : Members(Game(driver), GameMatcher::ElytraActive))
        if (e.elytraActive().value)
            return true;
    return false;
}

// A glider strike paid with an advert is on when the player leaves the stage for a bonus level, whose button the
// strike leaves shown: the strike ends with the stage, so the hero plays the bonus level in sight and the bonus
// column is not held back by it.
TEST(AdvertAnswersScenario, AGliderStrikeEndsWithItsStage) {
    playtest::RunSettings settings;
    settings.adverts = "watch";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    StartOnRow(driver, {.row = 7, .heroLevel = 5}, true);
    if (HasFatalFailure())
        return;
    const bool flying = PlayUntil(
        driver,
        [&] {
            if (const auto wings = Tappable(driver, "BonusColumn/Wings/Body/Face")) {
                driver.Do("tap " + *wings);
                driver.Do("wait 1s");
            }
            return StrikeOn(driver);
        },
        240);
    driver.LiftFinger();
    ASSERT_TRUE(flying) << "the glider was never offered";
    // The second bonus level: the first, with its lesson, shows no exit.
    ASSERT_TRUE(playtest::EnterBonusLevel(driver, 1)) << driver.failureText();
    for (int frame = 0; frame < 10 * 60 && StrikeOn(driver); frame += 10)
        driver.RunFrames(10);
    EXPECT_FALSE(StrikeOn(driver)) << "the strike flies on over the bonus level";
    GameEntity rewards = Game(driver).tNTAndElitraRewardGroupEntity();
    EXPECT_FALSE(rewards.isElitraAnimationPlaying()) << "the ended strike holds the bonus column back";
    EXPECT_FALSE(Hero(driver).visibilityDisabled().value) << "the hero plays the bonus level hidden";
    EXPECT_TRUE(TappableWithin(driver, "BonusLevelExitButton", 5).has_value()) << "no way out of the bonus level";
    ExpectNoTimeStopper(driver);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

bool WardenOn(playtest::Driver& driver) {
    GameEntity hero = Hero(driver);
    return hero.hasWardenActive() && hero.wardenActive().value;
}

// The warden's crypt rises in the camp during the last level's largest battle; the hero stands on its pad, which
// counts down to an advert: only a watched one turns the hero into the warden, and whatever the answer the hero can
// walk off the pad and play on. With no advert loaded the pad does not count down.
TEST(AdvertAnswersScenario, TheWardensCryptGivesTheFormOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        StartOnRow(driver, {.row = 27, .heroLevel = 10}, true);
        if (HasFatalFailure())
            return;
        GameEntity crypt;
        const bool risen = PlayUntil(
            driver,
            [&] {
                for (GameEntity e : Members(Game(driver), GameMatcher::WardenDungeonButton))
                    if (e.hasWardenDungeonActive() && e.wardenDungeonActive().value)
                        crypt = e;
                return !crypt.null();
            },
            240);
        driver.LiftFinger();
        ASSERT_TRUE(risen) << "the crypt never rose";
        driver.Do("wait 0.5s");
        engine::SceneObject* crypts = driver.runtime()->world().FindObject("WardenDungeon");
        engine::SceneTransform* zone = crypts ? crypts->transform().Find("Zone") : nullptr;
        ASSERT_NE(zone, nullptr) << "the crypt has no pad";
        const engine::Vec3 pad = zone->position();
        // The pad counts down only when the hero steps on it with an advert ready; a player who sees nothing
        // happen steps off and on again.
        bool asked = false;
        for (int attempt = 0; attempt < 3 && !asked && !WardenOn(driver); ++attempt) {
            driver.Do(fmt::format("steer {} 0 {} 1", pad.x, pad.z + 4));
            ASSERT_TRUE(driver.Do(fmt::format("steer {} 0 {} 0.6", pad.x, pad.z))) << driver.failureText();
            for (int frame = 0; frame < 6 * 60 && !WardenOn(driver); frame += 5) {
                // Its countdown runs only with an advert ready, and ends in the request.
                asked = asked || crypt.hasWardenDungeonButtonTimer() || crypt.isWaitAdvResult();
                driver.RunFrames(5);
            }
        }
        // The advert, then the hero's walk into the crypt and out as the warden.
        for (int frame = 0; asked && frame < 15 * 60 && !WardenOn(driver); frame += 5)
            driver.RunFrames(5);
        EXPECT_EQ(asked, said != "none") << "standing on the pad counts down to an advert when one is loaded";
        EXPECT_EQ(WardenOn(driver), said == "watch");
        if (WardenOn(driver)) {
            // On this level the giant gets its set health, not a multiple of the hero's; its bar still starts full.
            const auto* hud = driver.runtime()->world().FindBehaviour<UIWardenHUD>(true);
            const engine::UiImage* bar = hud != nullptr ? hud->hpBar.get() : nullptr;
            ASSERT_NE(bar, nullptr) << "the giant's form shows no health bar";
            EXPECT_GT(bar->fillAmount(), 0.9f) << "a fresh giant's bar stands nearly empty";
        }
        if (said != "watch") {
            EXPECT_TRUE(driver.Do(fmt::format("steer {} 0 {} 1", pad.x, pad.z + 5))) << "the hero cannot leave the pad";
        }
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

// A villager comes to the village now and then with money for an advert: tapped, only a watched advert pays, and
// the village can be left whatever the answer. With no advert loaded a tap asks for nothing.
TEST(AdvertAnswersScenario, TheVillagesVisitorPaysOnlyForAWatchedAdvert) {
    ForEachAnswer([&](playtest::Driver& driver, const std::string& said) {
        IntoTheVillage(driver, BuildingType::House, 60);
        if (HasFatalFailure())
            return;
        // The visitor comes after a while, and is offered once an advert is ready for it.
        MetaEntity visitor;
        const auto offered = [&] {
            for (MetaEntity e : Members(driver.game()->contexts().meta, MetaMatcher::OfferingVillagerStatus))
                if (e.offeringVillagerStatus().Value == OfferingVillagerStatus::Waiting && e.setActive().value &&
                    (said == "none" || e.readinessStatus().Value))
                    visitor = e;
            return !visitor.null();
        };
        for (int frame = 0; frame < 20 * 60 && !offered(); frame += 10)
            driver.RunFrames(10);
        ASSERT_TRUE(offered()) << "no visitor came";
        EXPECT_EQ(visitor.readinessStatus().Value, said != "none");
        auto* view = driver.runtime()->world().FindBehaviour<OfferingVillagerView>(true);
        ASSERT_NE(view, nullptr);
        const int held = Game(driver).userDataEntity().userDataMetaCurrency().value;
        view->Click();          // what a tap on the visitor does
        driver.Do("wait 300");  // the village stands still: frames, not game time
        const int gained = Game(driver).userDataEntity().userDataMetaCurrency().value - held;
        if (said == "watch") {
            EXPECT_GT(gained, 0) << "a watched advert pays the visitor's money";
        } else {
            EXPECT_EQ(gained, 0) << "nothing for an advert not watched";
        }
        EXPECT_TRUE(TapWhenShown(driver, "/ExitButton", 5)) << "the village cannot be left";
        driver.Do("wait 10");
        driver.Do("wait 3s");
        ExpectNoTimeStopper(driver);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    });
}

}  // namespace
