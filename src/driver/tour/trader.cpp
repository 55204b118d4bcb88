// The trader's offers and the bonus column's
#include "driver/tour/tour_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/common/vendor_panel.h"
#include "core/common/warden_form.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/tour/coin_flight.h"
#include "driver/tour/picture_subject.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_burst.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/player/view/player_view.h"
#include "game/trade/trader/trader_views.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

namespace {

// How near the hero an enemy stands for a buff's picture to be of the battle, in metres.
constexpr float kAmongEnemies = 4.0f;

// How far short of the nearest squad the hero waits for the paid Blade Fury's offer, which comes only away from a
// battle, in metres: a few strides, so that the whirl reaches the squad while it lasts.
constexpr float kFuryStandOff = 5.0f;

// How far short of that squad the hero takes the free Blade Fury's offer, in metres: near enough for the squad to
// show above him in the view, far enough that the whirl cuts none of it and leaves it whole for the paid one.
constexpr float kFreeFuryStandOff = 8.0f;

// How long the buffed blade shows across the screen when the hero holds it out, as a share of the screen's width.
constexpr float kBladeHeldOut = 0.2f;

// How far round the hero the ground is free of dropped silver in the sword's picture, in metres, but for a few coins.
constexpr float kClearOfSilver = 3.0f;
constexpr std::size_t kFewCoins = 3;

// How long after a pad is paid its picture is taken, in frames: the potion's 1.7 s leap is then coming down just over
// the hero's head, the burst of sparks where the pad stood has died away and the trader's thanks still show. At most
// how long the picture then waits for the potion to show, short of its landing.
constexpr int kPotionOverHead = 93;
constexpr int kPotionShowsWithin = 6;
// How far in front of the paid pad's place the hero stands for that picture, in metres: far enough back for the
// empty rug the pad leaves to show whole above him, between the two pads still priced.
constexpr float kBackFromThePaidPad = 3.6f;
// The way the hero turns for the pads' picture: down the view, towards the camera, so that he shows his face rather
// than his back however his last steps left him.
constexpr engine::Vec3 kTowardsTheView{0, 0, -1};

// How far from the hero no burst's cloud hangs in the sword's picture, in metres.
constexpr float kClearOfBursts = 2.5f;

// How many enemies stand within how many metres of the hero when a buff is pictured in the thick of a battle: a
// field of foes round him, not one or two on an empty floor.
constexpr std::size_t kFieldOfFoes = 3;
constexpr float kFieldReach = 6.0f;

// Where the hero stands to be pictured at the skin trader's stall in his new outfit, from the stall, in metres: off
// its front corner on the river's side, towards the camera, so that the view centres on him with the stall's sign and
// wares whole just behind him. Farther out on the river's side the view stops at the river's edge and leaves him
// small at the side of the picture.
constexpr engine::Vec3 kBesideTheStall{-1.2f, 0, -2.2f};
// He comes to that spot from up the view, so that he stops facing the camera rather than turned aside.
constexpr engine::Vec3 kUpTheViewOfTheStall{-2.5f, 0, 1.5f};

// Whether the hero wears the outfit the shop's preview shows, and it is not the one every hero starts in: the outfit
// just unlocked there, rather than any other he might have on.
bool HeroInPreviewedLook(GameContext& game) {
    int shown = 0;
    for (GameEntity preview :
         Members(game, GameMatcher::AllOf({GameMatcher::SkinZerirUI, GameMatcher::PlayerSkinNumber})))
        if (!preview.isZerirUISkinSpecialOffer())
            shown = preview.playerSkinNumber().value;
    if (shown == 0)
        return false;
    for (GameEntity hero : Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerSkinNumber})))
        if (hero.playerSkinNumber().value == shown)
            return true;
    return false;
}

// The least time a glider's flight takes, in seconds.
constexpr float kShortestFlight = 3.0f;
// After the flight the hero walks back to the battlefield's coins for at most this long; the picture waits for a
// few of them on their way to the wallet, taken some frames apart rather than as one clump, and lately enough that
// their trails still run from near him rather than only at the counter.
constexpr int kCoinWalkSeconds = 40;
constexpr float kCoinHeapReach = 2.5f;
constexpr int kCoinsDrawn = 3;
constexpr std::int64_t kCoinStreamSpan = 6;
constexpr std::int64_t kCoinsStillFlying = 20;

// How many coins are on their way in to the hero in the picture of the sword and the magnet.
constexpr int kCoinsPulledIn = 1;

// The share of its full size at which the magnet's ring has grown round the hero.
constexpr float kRingGrown = 0.95f;

// The first stage of the mushroom grove, where the sword bonus is pictured on its own.
constexpr int kSwordBonusRow = 16;
// The second stage of the tundra, whose camp and nearest squad the Blade Fury offers are pictured by.
constexpr int kFuryOfferRow = 21;
// The last stage of the swamp, whose battle the sword and the magnet are pictured in together.
constexpr int kSwordAndMagnetRow = 12;
// The jungle's last stage, whose trader's panel is pictured folded over his first three cards once a card's advert
// has raised that card a level, with the stage's bots gathered by his rug: the reroll's two cards are pictured at the
// canyon's trader alone.
const ReturningPlayer kFoldedTrader{.row = 15, .heroLevel = 9, .gold = 60};
// The beach's last stage, whose trader's card adverts are pictured over the palms, the sea and the shell-strewn sand
// with the stage's bots about him, rather than over the swamp's bare cliff, where the sword and the magnet are
// pictured: a ground of its own, apart from the meadow under the first panel, the canyon under the reroll and the
// jungle under the folded panel. The hero is at the beach's highest level.
const ReturningPlayer kAdvertTrader{.row = 3, .heroLevel = 4, .gold = 60};
// The canyon's last stage, whose trader's reroll is pictured: every buff of his panel is open there too, so once
// the first card is bought the reroll lays out a row of the two cards that were not on offer, beside the bought
// buff's raised level in the list above them.
const ReturningPlayer kRerollTrader{.row = 9, .heroLevel = 9, .gold = 60};
// How long the bought card's rising label takes to fade before the reroll is tapped, in frames.
constexpr int kLevelUpFaded = 60;

// Whether the cloud of a flask or another burst a foe threw hangs within `reach` metres of the hero, hiding him.
bool BurstNearHero(Driver& driver, float reach) {
    const auto hero = driver.game()->heroPosition();
    std::vector<BurstProjectile*> bursts;
    driver.game()->runtime().world().FindBehaviours(bursts);
    return hero && std::ranges::any_of(bursts, [&](const BurstProjectile* burst) {
               return burst->vfxBlowup && burst->vfxBlowup->isPlaying() &&
                      Flat(burst->vfxBlowup->transform().position(), *hero) < reach;
           });
}

// The potion that pops out of a trader's pad once it is paid, by the pad's entity; found while the pad shows. The
// trader's thanks come with it and are part of the picture.
PictureSubject PaidPotionSubject(Driver& driver, GameEntity pad) {
    const engine::SceneTransform* at = TransformOf(pad);
    std::vector<TraderBuffButtonView*> views;
    driver.game()->runtime().world().FindBehaviours(views);
    for (const TraderBuffButtonView* view : views)
        if (at != nullptr && &view->object() == &at->object() && view->Potion)
            return {.what = "the paid pad's potion", .object = view->Potion.get(), .windows = {"TraderMessage"}};
    return {.what = "the paid pad's potion"};
}

// The hero turns on the spot to face along a flat direction in the world: the finger leans the stick only a little,
// so that he turns without walking off, as a player does with a light touch. At most a second.
void TurnTo(Driver& driver, engine::Vec3 direction) {
    constexpr float kLightLean = 0.15f;
    constexpr float kFacing = 0.9f;
    const PictureSubject hero = HeroSubject(driver);
    const auto at = driver.game() != nullptr ? driver.game()->heroPosition() : std::nullopt;
    if (hero.object == nullptr || !at)
        return;
    const engine::Vec3 towards = glm::normalize(engine::Vec3(direction.x, 0, direction.z));
    const auto facing = [&] {
        const engine::Vec3 ahead = hero.object->transform().forward();
        return glm::dot(glm::normalize(engine::Vec3(ahead.x, 0, ahead.z)), towards);
    };
    for (int frame = 0; frame < kFramesPerSecond && facing() < kFacing; ++frame)
        driver.HoldStickAlong(*at, *at + towards, kLightLean);
    driver.LiftFinger();
}

}  // namespace

using campaign::Sight;
using engine::ecs::Matcher;

// The silver offered before a level's last flag, taken for its advert when the window shows.
void Tour::AcceptMoneyOffer(Driver& driver) {
    if (Tappable(driver, "OfferedMoneyWindow/Scaled/Panel/Watch"))
        Tap(driver, "OfferedMoneyWindow/Scaled/Panel/Watch", "animal_companion");
}

// A save's first visit to the shop: the animals' tab, the tutorial's animal taken, and out again; false when a
// finger cannot reach the way in.
bool Tour::VisitShopFirstTime(Driver& driver, const std::string& shot) {
    if (!Tap(driver, "ShopButton", shot) || !Tap(driver, "SkinAnimalVendor/Tabs/TabAnimals", shot))
        return false;
    driver.RunFrames(40);
    TakeTutorialAnimal(driver, shot);
    Tap(driver, "SkinAnimalVendor/Exit", shot);
    WaitUntil(
        driver, [&] { return Tappable(driver, "ShopButton"); }, 5);
    return true;
}

// The last stage of the save's level (the forest's one stage unless told): once the stage is cleared the
// trader comes and the bot walks onto his rug. True once his panel has slid in; a miss of `shot` otherwise.
bool Tour::OpenTraderPanel(Driver& driver, campaign::CampaignBot& bot, const std::string& shot,
                           const ReturningPlayer& save) {
    if (!StartFrom(driver, save))
        return Miss(shot, "the save did not start");
    if (!PlayUntil(
            driver, bot, [&] { return Shown(driver, "VendorUI/Sheet/Panel"); }, 400))
        return Miss(shot, "the bot never opened the trader's panel: " + bot.why());
    driver.RunFrames(70);
    return true;
}

// In the forest trader's panel the reroll's advert draws a new card. Then the bot takes the flag, with the silver
// offered for an advert, and that silver comes along into the next level. On later levels the finger reaches for a
// card's advert once another card is bought, the reroll lays out the cards not yet offered, and after a card's
// advert the buff list folds away. Without adverts the first card's advert button only starts the
// count-down before it asks again.
void Tour::TraderOffers() {
    // A card bought for gold: its price gives way to the sold-out mark once its rising label has faded. A tap that
    // could not land is missed by the tap itself.
    const auto buyCard = [&](Driver& driver, int slot, const std::string& shot, const std::string& why) {
        const std::string price = fmt::format("VendorUI/Sheet/Panel/Slot{}/Card/PricePanel", slot);
        if (!Tap(driver, price, shot))
            return;
        driver.RunFrames(kLevelUpFaded);
        if (!Shown(driver, price + "/SoldOut"))
            Miss(shot, why);
    };
    {
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, kTourBot);
        if (!OpenTraderPanel(*driver, bot, "level2_offered_silver"))
            return Finish(*driver, "trader offers");
        // The forest's trader has four buffs on sale and his panel shows three, so the reroll's advert draws the
        // fourth alone; the reroll is pictured at a later trader, where it draws two.
        if (Tap(*driver, "VendorUI/Sheet/Reroll", "trader offers") && !WatchAdvert(*driver))
            Miss("trader offers", "the forest's reroll played no advert");
        Tap(*driver, "VendorUI/Sheet/Close", "trader offers");
        // The silver offered at the flag is pictured in its window, with the amount it promises for the next level
        // and the advert's button. The bot would answer the window as soon as it opens, so the hero walks onto the
        // flag himself once it is free; then the bot takes the offer's advert, as it does whenever adverts play,
        // and the silver comes along into the next level.
        GameContext& game = driver->game()->contexts().game;
        auto nextLevelStarted = [&] { return GameLevelNumber(game) == 2 && GameStarted(game); };
        auto flagFree = [&] {
            for (GameEntity flag : Members(game, GameMatcher::WinnerFlag))
                if (flag.hasAvailableWinnerFlag() && flag.availableWinnerFlag().value)
                    return true;
            return false;
        };
        const std::string offer = "OfferedMoneyWindow/Scaled/Panel";
        const auto* flagView = driver->game()->runtime().world().FindBehaviour<WinnerFlagView>(true);
        if (flagView != nullptr && PlayUntil(*driver, bot, flagFree, 400)) {
            WalkPath(*driver, flagView->transform().position(), 20);
            WaitUntil(
                *driver, [&] { return Tappable(*driver, offer + "/Watch"); }, 10);
        }
        // Pictured once the decline button has come too, so the window shows both of the player's choices.
        WaitUntil(
            *driver, [&] { return Tappable(*driver, offer + "/NoThanks"); }, 5);
        if (Tappable(*driver, offer + "/Watch"))
            Shot(*driver, "level2_offered_silver", WindowSubject(*driver, offer, "the silver offered for level 2"));
        else
            Miss("level2_offered_silver", "no silver was offered at the flag: " + bot.why());
        if (!PlayUntil(*driver, bot, nextLevelStarted, 400))
            Miss("level2_offered_silver", "the next level did not start: " + bot.why());
        Finish(*driver, "trader offers");
    }
    // On a later level each card offers its buff for an advert as well as for gold; a card's advert raises its
    // buff, and that hides every card's advert button until the next cards are drawn. The reroll draws only buffs
    // the panel has not shown yet: where every buff is open, it draws the two that were not on offer. The offer,
    // the reroll and the folded panel are pictured at the traders of three levels, each over a ground of its own.
    {
        // The player pays gold for the last card and reaches for the middle card's advert rather than pay again:
        // the picture is taken with the finger on that advert button, pressed in, beside the card already sold.
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, kTourBot);
        const std::string shot = "window_trader_buff_for_advert";
        const std::string advert = "VendorUI/Sheet/Panel/Slot1/Card/Reward";
        if (OpenTraderPanel(*driver, bot, shot, kAdvertTrader)) {
            buyCard(*driver, 2, shot, "the last card was not sold for gold");
            const engine::SceneObject* button = Tappable(*driver, advert) ? Find(*driver, advert) : nullptr;
            if (!ShotWithButtonHeld(*driver, button, shot, "the card's advert button did not take the finger",
                                    WindowSubject(*driver, advert, "the card's advert button"))) {
                Miss(shot, "the middle card offers no advert");
            } else {
                // Lifting the finger over the button takes the advert.
                if (!driver->Do("release"))
                    Miss(shot, "the finger could not be lifted off the card's advert button");
                else if (!WatchAdvert(*driver))
                    Miss(shot, "the card's advert button played no advert");
            }
        }
        Finish(*driver, "trader offers on a later level");
    }
    {
        // The first card is bought, then the reroll's advert lays out new cards in place of the ones shown.
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, kTourBot);
        const std::string shot = "window_trader_rerolled";
        if (OpenTraderPanel(*driver, bot, shot, kRerollTrader)) {
            buyCard(*driver, 0, shot, "the first card was not sold for gold");
            if (Tap(*driver, "VendorUI/Sheet/Reroll", shot)) {
                if (WatchAdvert(*driver))
                    Shot(*driver, shot, WindowSubject(*driver, "VendorUI/Sheet/Panel", "the trader's new cards"));
                else
                    Miss(shot, "the reroll's button played no advert");
            }
        }
        Finish(*driver, "trader offers on a later level");
    }
    {
        // The first card's advert raises the card a level and hides every card's advert button; then the buff list
        // is folded over the three cards the trader first laid out, not the reroll's two.
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, kTourBot);
        const std::string shot = "window_trader_buffs_folded";
        if (OpenTraderPanel(*driver, bot, shot, kFoldedTrader)) {
            const std::string advert = "VendorUI/Sheet/Panel/Slot0/Card/Reward";
            if (!Tappable(*driver, advert))
                Miss(shot, "the first card offers no advert");
            else if (Tap(*driver, advert, shot) && !WatchAdvert(*driver))
                Miss(shot, "the card's advert button played no advert");
            else if (Tap(*driver, "VendorUI/Sheet/Fold", shot)) {
                driver->RunFrames(30);
                Shot(*driver, shot, WindowSubject(*driver, "VendorUI/Sheet/Fold", "the trader's folded panel"));
            }
        }
        Finish(*driver, "trader offers on a later level");
    }
    auto driver = NewDriver("accept", "none");
    campaign::CampaignBot bot(*driver, kTourBot);
    if (OpenTraderPanel(*driver, bot, "trader offers without adverts"))
        Tap(*driver, "VendorUI/Sheet/Panel/Slot0/Card/Reward", "trader offers without adverts");
    driver->RunFrames(30);
    Finish(*driver, "trader offers without adverts");
}

// The bonus column's Blade Fury, sword and magnet each come for an advert: Blade Fury in the tundra's camp before
// the battle, then in the swamp's battle the sword glowing in the hero's hand, and the magnet, whose clock stands
// still through a glider flight and runs on after it.
void Tour::BonusOffers() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = kFuryOfferRow, .heroLevel = 10, .silver = 400})) {
        Miss("hero_sword_bonus", "the save did not start");
        return Finish(*driver, "bonus offers");
    }
    GameContext& game = driver->game()->contexts().game;
    auto heroHas = [&](bool (GameEntity::*has)() const, bool (*on)(GameEntity)) {
        for (GameEntity hero : Members(driver->game()->contexts().game, GameMatcher::Player))
            if ((hero.*has)() && on(hero))
                return true;
        return false;
    };
    const auto heroWhole = [&] {
        for (GameEntity hero : Members(driver->game()->contexts().game, GameMatcher::Player))
            if (hero.hasHealth() && hero.hasMaxHealth() && hero.health().value < hero.maxHealth().value)
                return false;
        return true;
    };
    // Blade Fury is offered only away from a battle: the hero waits in the camp for it. While the ability is
    // charged the offer is free and starts the fury at once. The next offer comes a while after; this time the
    // player fires the ability first, and while it reloads the offer's advert recharges it.
    const std::string fury = "PlayerBonusCanvas/BonusColumn/BladeFury/Body/Face";
    auto offered = [&] {
        return WaitUntil(
            *driver, [&] { return Tappable(*driver, fury); }, 60);
    };
    // The free offer, its button marked FREE beside the charged ability button, spends that charge instead of an
    // advert. Both go a frame after the tap, so the picture is taken just before it: the offer marked FREE and the
    // ability button ringed as charged, the charge that makes it free.
    const auto nearestEnemy = [&]() -> std::optional<engine::Vec3> {
        const Sight sight = See(*driver);
        std::optional<engine::Vec3> nearest;
        if (sight.hero)
            for (engine::Vec3 enemy : sight.enemies)
                if (!nearest || Flat(enemy, *sight.hero) < Flat(*nearest, *sight.hero))
                    nearest = enemy;
        return nearest;
    };
    const auto inCamp = driver->game()->heroPosition();
    if (offered()) {
        if (!Tappable(*driver, "AbilityButton/Face"))
            Miss("blade_fury_bonus_free", "the Blade Fury was offered with the ability not charged");
        // The offer stays up while the hero walks out of the camp towards the squad waiting beyond it, so he takes
        // it with the foes in the view above him rather than on the camp's bare sand.
        if (const auto squad = nearestEnemy())
            SteerUntil(
                *driver, *squad,
                [&] {
                    const auto hero = driver->game()->heroPosition();
                    return !Tappable(*driver, fury) || (hero && Flat(*hero, *squad) < kFreeFuryStandOff);
                },
                15);
        const std::string badge = "PlayerBonusCanvas/BonusColumn/BladeFury/Body/FreeBadge";
        const bool markedFree = Shown(*driver, badge);
        if (!markedFree)
            Miss("blade_fury_bonus_free", "the free offer's button was not marked FREE");
        Settle(*driver);
        if (markedFree)
            TakeInSight(*driver, "blade_fury_bonus_free",
                        {.what = "the Blade Fury offer's FREE badge", .object = Find(*driver, badge)});
        Tap(*driver, fury, "blade_fury_bonus_free");
        if (!WaitUntil(
                *driver, [&] { return InSight(*driver, FurySubject(*driver)); }, 2))
            Miss("blade_fury_bonus_free", "the free offer started no Blade Fury");
        // Then back to the camp's open sand, from where he later goes up to the squad for the paid offer.
        if (inCamp)
            WalkPath(*driver, *inCamp + engine::Vec3(2.0f, 0, -4.5f), 10);
    } else {
        Miss("blade_fury_bonus_free", "the Blade Fury bonus button never showed");
    }
    // Meanwhile the hero walks up towards the nearest squad waiting beyond the camp and stops a few strides short of
    // it, so that the paid fury has enemies to cut rather than whirling on empty sand.
    if (const auto squad = nearestEnemy())
        SteerUntil(
            *driver, *squad,
            [&] {
                const auto hero = driver->game()->heroPosition();
                return hero && Flat(*hero, *squad) < kFuryStandOff;
            },
            15);
    if (offered()) {
        // The fury lasts five seconds; the offer stays a while longer, and the ability is still reloading.
        if (Tappable(*driver, "AbilityButton/Face")) {
            Tap(*driver, "AbilityButton/Face", "blade_fury_bonus");
            driver->RunFrames(6 * kFramesPerSecond);
        }
        if (Tap(*driver, fury, "blade_fury_bonus") && WatchAdvert(*driver)) {
            // The advert charges the ability again, and the player fires it at once: the blades whirl round the
            // hero in the picture.
            const auto whirling = [&] { return InSight(*driver, FurySubject(*driver)); };
            if (!WaitUntil(*driver, whirling, 1) && Tappable(*driver, "AbilityButton/Face"))
                Tap(*driver, "AbilityButton/Face", "blade_fury_bonus");
            WaitUntil(*driver, whirling, 3);
            // The hero carries the whirl into the squad, and the picture is of its blades among the enemies.
            if (const auto squad = nearestEnemy())
                SteerUntil(
                    *driver, *squad,
                    [&] {
                        const auto hero = driver->game()->heroPosition();
                        return !InBladeFury(game) || (hero && Flat(*hero, *squad) < kAmongEnemies * 0.5f);
                    },
                    3);
            // Standing among them, the blades close into their ring round him again.
            driver->RunFrames(20);
            Shot(*driver, "blade_fury_bonus", FurySubject(*driver));
            // Then back to the camp, out of the squad's reach, where his wounds heal before the battle.
            if (inCamp)
                SteerUntil(
                    *driver, *inCamp,
                    [&] {
                        const auto hero = driver->game()->heroPosition();
                        return hero && Flat(*hero, *inCamp) < 1.0f;
                    },
                    15);
            WaitUntil(*driver, heroWhole, 30);
        } else
            Miss("blade_fury_bonus", "the Blade Fury bonus button played no advert");
    } else {
        Miss("blade_fury_bonus", "the Blade Fury bonus button came only once");
    }
    // The battle of the sword and the magnet is played on a level of its own, from the camp as a player comes to it.
    Finish(*driver, "blade fury offers");
    driver = NewDriver();
    if (!StartFrom(*driver, {.row = kSwordAndMagnetRow, .heroLevel = 7, .silver = 400})) {
        Miss("hero_sword_and_magnet", "the save did not start");
        return Finish(*driver, "bonus offers");
    }
    const auto swampCamp = driver->game()->heroPosition();
    // The plain sword bonus is the steel blade of a hero whose armoury is not yet bought: the bot buys nothing
    // on its way to the battle, so that the pictures show the first band's blade, not the magic sword's.
    campaign::CampaignOptions unarmed = kTourBot;
    unarmed.buying = false;
    campaign::CampaignBot bot(*driver, unarmed);
    if (!IntoBattle(*driver, bot, 600)) {
        Miss("hero_sword_and_magnet", "the bot started no battle: " + bot.why());
        return Finish(*driver, "bonus offers");
    }
    // Each buff is pictured on the hero in the thick of the battle, the sword bonus's steel blade in his hand: the
    // hero walks up to the nearest enemy while the buff runs, and the picture waits until one stands beside him in
    // the view and the blade is held out across it, not end-on to the camera in mid-swing. It comes a few frames
    // after, in which that enemy may fall: the check after it allows for the next one a step further off.
    const auto amongEnemies = [&](float reach) {
        return InSight(*driver, NearestEnemySubject(*driver, reach, "an enemy beside the hero"));
    };
    const auto amidFoes = [&] {
        const auto hero = driver->game()->heroPosition();
        return hero && ObjectsNear(*driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), *hero, kFieldReach)
                               .size() >= kFieldOfFoes;
    };
    const auto blade = [&] { return BuffBladeSubject(*driver, 0, "the sword bonus's steel blade"); };
    const auto bladeHeldOut = [&] {
        const engine::Camera* camera = PictureCamera(driver->runtime()->world());
        const auto rect =
            camera != nullptr && blade().object != nullptr ? ScreenRectOf(*blade().object, *camera) : std::nullopt;
        return rect && std::max(rect->width, rect->height) >= kBladeHeldOut * driver->runtime()->screenSize().x;
    };
    // `framed` is what the picture waits for besides the buff's look; it is asked every frame of the wait, so it
    // may keep a watch of its own. The wait only picks the best moment: where it runs out, the picture is taken
    // all the same, and only a missing foe or buff look is a miss.
    const auto buffInBattle = [&](const std::string& button, const std::string& shot,
                                  const std::function<bool()>& underWay, const PictureSubject& subject,
                                  const std::function<bool()>& shows, const std::function<bool()>& framed) {
        BonusStrike(
            *driver, button, shot, underWay, 2,
            [&] {
                const bool framedNow = framed();
                return amongEnemies(kAmongEnemies) && amidFoes() && bladeHeldOut() && shows() && framedNow;
            },
            [&] { CloseIn(*driver, kAmongEnemies * 0.5f); }, 20, subject);
        if (!amongEnemies(2 * kAmongEnemies))
            Miss(shot, "no enemy stood beside the hero in the picture");
        if (!shows())
            Miss(shot, "the buff's look had not come up on the hero");
    };
    const auto swordOn = [&] {
        return HeroBuffOn(driver->game()->contexts().game, GameMatcher::MeleWeaponBuffActive,
                          [](GameEntity h) { return h.meleWeaponBuffActive().value; });
    };
    // The sword here is taken for the magnet's picture, which shows both buffs at once; the sword's own picture
    // is of another level's battle below.
    const std::string sword = "PlayerBonusCanvas/BonusColumn/Sword/Body/Face";
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, sword); }, 60) ||
        !Tap(*driver, sword, "hero_sword_and_magnet") || !WaitUntil(*driver, swordOn, 60))
        Miss("hero_sword_and_magnet", "the sword bonus was not taken for its advert");
    // The hero goes on into the fight a few seconds with the blade before the magnet is offered; a quarter second
    // past four, as with less the magnet's moment comes just as a foe steps across his blade.
    for (int i = 0; i < 4 * kFramesPerSecond + kFramesPerSecond / 4; ++i)
        CloseIn(*driver, kAmongEnemies * 0.5f);
    // The magnet's ring grows round the hero over a second after the buff starts: caught before that, it is a
    // wisp at his feet and the picture shows only the coins. The ring itself is what the picture is of.
    const auto* heroView = driver->runtime()->world().FindBehaviour<PlayerView>();
    const engine::ParticleEffect* ring = heroView != nullptr ? heroView->magnetParticle.get() : nullptr;
    const PictureSubject magnet{.what = "the magnet's ring round the hero",
                                .object = ring != nullptr ? &ring->object() : nullptr};
    // The best moment shows the magnet at work too, a coin dropped in the fight on its way in to the hero.
    CoinFlightWatch pulled(*driver);
    buffInBattle(
        "Magnet", "hero_sword_and_magnet",
        [&] {
            return heroHas(&GameEntity::hasMagnetBuffActive, [](GameEntity h) { return h.magnetBuffActive().value; });
        },
        magnet,
        [&] {
            return ring != nullptr && ring->object().activeInHierarchy() &&
                   ring->transform().localScale().x > kRingGrown;
        },
        [&] {
            // The hero and his blade stand clear of the foe he fights as well, so the blade lies across the field
            // beside it rather than behind the foe's body.
            pulled.Look();
            return pulled.Streaming(kCoinsPulledIn, 0, kCoinsStillFlying) && InClearSight(*driver, blade()) &&
                   InClearSight(*driver, HeroSubject(*driver));
        });
    // The glider from the same column: the magnet's clock waits while the hero flies, and runs on once he lands.
    // The flight itself is pictured in the large battle; here the camera rides the glider home onto its field,
    // which is the airport's picture. Landed, the hero goes back to the battlefield for the coins lying there,
    // the magnet's ring round him still and its clock hardly down for all the flight, and the glider's button
    // reloading in the column: the picture is taken as the ring draws the coins in.
    const auto magnetClock = [&]() -> std::optional<float> {
        for (UiEntity button : Members(driver->game()->contexts().ui, UiMatcher::UiPlayerBonusMagnet))
            if (button.hasUIBuffTimer())
                return button.uIBuffTimer().value;
        return std::nullopt;
    };
    // Hurt in the fight, the hero would come down with his health bar across the runway: he first walks back into
    // the camp, where he heals, and takes the glider from there.
    if (swampCamp)
        SteerUntil(*driver, *swampCamp, heroWhole, 30);
    driver->LiftFinger();
    const auto beforeFlight = magnetClock();
    const std::int64_t asked = driver->frames();
    const auto flying = [&] { return Flying(driver->game()->contexts().game); };
    GliderStrike(*driver, "strike_glider_magnet_held", false, "camp_airport");
    if (!WaitUntil(
            *driver, [&] { return !flying(); }, 60))
        Miss("strike_glider_magnet_held", "the glider never landed");
    driver->RunFrames(kFramesPerSecond);
    // Most of the time since the glider was asked for went in the flight, through which the clock stood still.
    const auto afterFlight = magnetClock();
    const float since = static_cast<float>(driver->frames() - asked) / static_cast<float>(kFramesPerSecond);
    if (!beforeFlight || !afterFlight || *beforeFlight - *afterFlight > since - kShortestFlight)
        Miss("strike_glider_magnet_held", "the magnet's clock ran on through the flight");
    CoinFlightWatch flights(*driver);
    bool drawing = false;
    for (int i = 0; i < kCoinWalkSeconds * kFramesPerSecond; ++i) {
        flights.Look();
        drawing = flights.Streaming(kCoinsDrawn, kCoinStreamSpan, kCoinsStillFlying) && InSight(*driver, magnet);
        if (drawing)
            break;
        if (const auto coin = ThickestCoinHeap(*driver, kCoinHeapReach))
            driver->HoldStickTowards(*coin);
        else
            bot.PlayFrames(1);
    }
    driver->LiftFinger();
    if (drawing)
        TakeInSight(*driver, "strike_glider_magnet_held", magnet);
    else
        Miss("strike_glider_magnet_held", "the magnet drew in no coins after the flight");
    Finish(*driver, "bonus offers");
    // The sword on its own in the mushroom grove, a battle and a ground of its own rather than the swamp's, the
    // hero again unarmed.
    driver = NewDriver();
    if (!StartFrom(*driver, {.row = kSwordBonusRow, .heroLevel = 10})) {
        Miss("hero_sword_bonus", "the save did not start");
        return Finish(*driver, "sword bonus");
    }
    campaign::CampaignBot groveBot(*driver, unarmed);
    if (!IntoBattle(*driver, groveBot, 600)) {
        Miss("hero_sword_bonus", "the bot started no battle: " + groveBot.why());
        return Finish(*driver, "sword bonus");
    }
    buffInBattle(
        "Sword", "hero_sword_bonus", swordOn, blade(),
        [&] {
            // The silver the fallen bots dropped lies in heaps that read as snow under the blade: the picture
            // waits for the hero to stand clear of them.
            const auto hero = driver->game()->heroPosition();
            return hero && ObjectsNear(*driver,
                                       GameMatcher::AllOf(
                                           {GameMatcher::Money, GameMatcher::Silver, GameMatcher::UnStackedMoney}),
                                       *hero, kClearOfSilver)
                                   .size() <= kFewCoins;
        },
        // The hero himself in the open, not behind a foe or in the cloud of a witch's flask.
        [&] { return InClearSight(*driver, HeroSubject(*driver)) && !BurstNearHero(*driver, kClearOfBursts); });
    Finish(*driver, "sword bonus");
}

// Level 3 with a hero of level 5: the hero comes up to the camp's skin trader and stands in its zone, which opens
// the shop; the finger turns the hero's preview round, and once the tutorial's animal is taken the outfit of one
// advert is unlocked and put on the hero, and the shop's preview is pictured wearing it. Then the hero steps out
// beside the stall in that outfit, and the stall is pictured with what it sold him.
void Tour::SkinTrader() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 5})) {
        Miss("window_skin_trader", "the save did not start");
        return Finish(*driver, "skin trader");
    }
    GameContext& game = driver->game()->contexts().game;
    GameEntity stall;
    WaitUntil(
        *driver,
        [&] {
            for (GameEntity trader : Members(game, GameMatcher::SkinTrader))
                if (trader.hasBounds() && trader.bounds().value.extents.x > 0)
                    stall = trader;
            return !stall.null();
        },
        10);
    if (stall.null()) {
        Miss("window_skin_trader", "the skin trader's stall did not open");
        return Finish(*driver, "skin trader");
    }
    const engine::Vec3 zone = stall.bounds().value.center;
    const engine::SceneTransform* stallAt = TransformOf(stall);
    const engine::SceneObject* stallModel =
        stallAt != nullptr ? engine::FindChildByName(stallAt->object(), "Stall") : nullptr;
    const PictureSubject stallSubject{.what = "the skin trader's stall", .object = stallModel};
    const engine::Vec3 front = stallAt != nullptr ? stallAt->position() : zone;
    // The hero walks into the zone, and the trader opens his window as the hero stands there.
    Walk(*driver, zone, 0.4f, 20);
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, "SkinAnimalVendor/Tabs/TabSkins"); }, 10)) {
        Miss("window_skin_trader", "standing at the stall opened no shop");
        return Finish(*driver, "skin trader");
    }
    driver->RunFrames(40);
    // A short stroke of the finger across the preview turns the hero round a little, as a player tries it.
    if (const engine::SceneObject* preview = Find(*driver, "SkinAnimalVendor/Stage/Preview")) {
        if (const auto at = driver->ScreenCentre(*preview)) {
            driver->Do(fmt::format("press {} {}", at->x - 30, at->y));
            driver->Do(fmt::format("drag {} {} 8", at->x + 30, at->y));
            driver->Do("release");
        }
    }
    driver->RunFrames(10);
    // The first visit lets the player out once the tutorial's animal is taken; until then the close button is
    // hidden and a pointer shows the animals' tab. The outfit is unlocked after that, in the window as the player
    // sees it from then on. The pointer at the taken animal's button stays while that animal is the one chosen,
    // so the player looks at another animal before going back to the outfits.
    if (Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_skin_unlocked")) {
        driver->RunFrames(40);
        TakeTutorialAnimal(*driver, "window_shop_skin_unlocked");
        if (engine::SceneObject* tiles = Find(*driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels"))
            for (int i = 0; i < tiles->transform().childCount() && Shown(*driver, "SkinAnimalVendor/SelectHint"); ++i)
                if (const auto at = driver->ScreenCentre(tiles->transform().child(i).object())) {
                    driver->TapAt(*at);
                    driver->RunFrames(30);
                }
    }
    if (Tap(*driver, "SkinAnimalVendor/Tabs/TabSkins", "window_shop_skin_unlocked")) {
        driver->RunFrames(40);
        if (Tap(*driver, "SkinPanels/OfferScout", "window_shop_skin_unlocked")) {
            driver->RunFrames(30);
            if (Tap(*driver, "SkinAnimalVendor/LockedButtons", "window_shop_skin_unlocked")) {
                if (!WatchAdvert(*driver))
                    Miss("window_shop_skin_unlocked", "the outfit's advert button played no advert");
                else if (!Tappable(*driver, "SkinAnimalVendor/Exit"))
                    Miss("window_shop_skin_unlocked", "the window still holds the player in the tutorial");
                else if (!HeroInPreviewedLook(game))
                    Miss("window_shop_skin_unlocked", "the hero does not wear the outfit the preview shows");
                else
                    Shot(*driver, "window_shop_skin_unlocked",
                         WindowSubject(*driver, "SkinAnimalVendor/Stage/Preview", "the outfit's preview"));
            }
        }
    }
    Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_skin_unlocked");
    driver->RunFrames(60);
    // Out of the zone, so that the shop stays shut, and round to the stall's side in the new outfit.
    WalkPath(*driver, front + kUpTheViewOfTheStall, 6);
    StandClear(*driver, {stallSubject, HeroSubject(*driver)}, {front + kBesideTheStall});
    Shot(*driver, "window_skin_trader", stallSubject);
    Finish(*driver, "skin trader");
}

// On level 3's last stage the trader lays his buffs out on pads on the ground once the stage is cleared. The hero
// stands on a pad until his gold has paid it: the buff rises a level, its potion flies to him, the trader thanks him
// and the pad's rug lies empty. Then the bot takes the flag, which clears the pads, and the next level starts.
void Tour::TraderPads() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 6, .heroLevel = 8, .silver = 150, .gold = 60})) {
        Miss("trader_pads", "the save did not start");
        return Finish(*driver, "trader pads");
    }
    GameContext& game = driver->game()->contexts().game;
    campaign::CampaignBot bot(*driver, kTourBot);
    auto laidOut = [&] {
        std::vector<GameEntity> pads;
        for (GameEntity pad : Members(game, GameMatcher::TraderBuffButton))
            if (pad.traderBuffButtonActive().value && pad.buffChoosenForButton().value)
                pads.push_back(pad);
        std::ranges::sort(pads, {}, [](GameEntity pad) { return pad.traderBuffButtonIndex().value; });
        return pads;
    };
    if (!PlayUntil(
            *driver, bot, [&] { return !laidOut().empty(); }, 400)) {
        Miss("trader_pads", "the trader never laid out his pads: " + bot.why());
        return Finish(*driver, "trader pads");
    }
    // The hero stands a few steps in front of the middle pad, on the camera's side: the pads and their prices then
    // lie above him in the view with the trader behind them, the prices over the pads, not over his head as they
    // were when he stood beyond the pads, and his sword and the coins on his back short of the pads rather than
    // over the first of them, as they were a step nearer.
    auto pads = laidOut();
    std::ranges::sort(pads, {}, [](GameEntity p) { return p.bounds().value.center.x; });
    const engine::Vec3 middle = pads[pads.size() / 2].bounds().value.center;
    const engine::Vec3 inFront = middle + engine::Vec3(0, 0, -2.6f);
    WalkPath(*driver, inFront, 20);
    driver->RunFrames(2 * kFramesPerSecond);
    // Every pad whole, clear of the counters and the objective's banner, from a step or two about that spot, with
    // the allies gathered round whole in the view or out of it rather than cut at its edge where a spot allows.
    std::vector<PictureSubject> everyPad;
    for (GameEntity each : pads)
        everyPad.push_back(EntitySubject(each, "a pad of the trader"));
    const auto allies = ObjectsNear(*driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive}), middle, 12.0f);
    // Nor may the hero stand in front of a pad and hide the buff laid out on it: his box on the screen reaches
    // over no more than a sliver of any pad's. He shows himself too, not behind the sandstone before the pads.
    constexpr float kPadUnderHero = 0.1f;
    const auto padsUncovered = [&] {
        const engine::Camera* camera = PictureCamera(driver->runtime()->world());
        const PictureSubject hero = HeroSubject(*driver);
        const auto him =
            camera != nullptr && hero.object != nullptr ? ScreenRectOf(*hero.object, *camera) : std::nullopt;
        return him && InClearSight(*driver, hero) && std::ranges::none_of(everyPad, [&](const PictureSubject& each) {
                   const auto pad = ScreenRectOf(*each.object, *camera);
                   if (!pad || pad->width <= 0 || pad->height <= 0)
                       return true;
                   const float wide = std::min(pad->x + pad->width, him->x + him->width) - std::max(pad->x, him->x);
                   const float high = std::min(pad->y + pad->height, him->y + him->height) - std::max(pad->y, him->y);
                   return std::max(wide, 0.0f) * std::max(high, 0.0f) > kPadUnderHero * pad->width * pad->height;
               });
    };
    // Best from a spot off the pads, nearer them than a step out, where the sandstone hides him: on a pad he
    // would pay into it. Failing that, from any spot about that one.
    constexpr float kOffThePad = 0.5f;
    const auto spots = SpotsAround(inFront, 0.6f, 3);
    std::vector<engine::Vec3> offThePads;
    for (const engine::Vec3 spot : spots)
        if (spot.z > inFront.z - 0.7f && std::ranges::none_of(pads, [&](GameEntity each) {
                const engine::Bounds& zone = each.bounds().value;
                return std::abs(spot.x - zone.center.x) < zone.extents.x + kOffThePad &&
                       std::abs(spot.z - zone.center.z) < zone.extents.z + kOffThePad;
            }))
            offThePads.push_back(spot);
    // At each spot he turns to the camera before the pads are looked at, whichever way his steps there left him.
    const auto facingUncovered = [&] {
        TurnTo(*driver, kTowardsTheView);
        return padsUncovered();
    };
    if (StandClear(*driver, everyPad, offThePads, allies, true, facingUncovered) ||
        StandClear(*driver, everyPad, offThePads, {}, false, facingUncovered) ||
        StandClear(*driver, everyPad, spots, allies, true) || StandClear(*driver, everyPad, spots))
        Shot(*driver, "trader_pads", EntitySubject(pads[pads.size() / 2], "the trader's middle pad"));
    else
        Miss("trader_pads", "no standpoint showed every pad whole and clear of the display");
    // The hero pays into the middle pad: once it has gone, its empty rug between the other two shows where it stood,
    // and the bots crowding in front of the flag stay out of the view.
    GameEntity pad = pads[pads.size() / 2];
    GameEntity hero = Members(game, GameMatcher::Player).front();
    const int speedBefore = hero.playerSpeedLevelUpgrade().value;
    const int auraBefore = hero.playerAuraLevelUpgrade().value;
    const int powerBefore = hero.playerAoeAttackLevelUpgrade().value;
    const PictureSubject potion = PaidPotionSubject(*driver, pad);
    Walk(*driver, pad.bounds().value.center, 0.3f, 20);
    if (WaitUntil(
            *driver, [&] { return pad.buffPurchased().value; }, 20)) {
        // The paid pad goes in a puff of dust and a burst of gold sparks, and its potion leaps out of them on a
        // six-metre arc to the hero. The hero, paid up, steps back off the pad's place towards the camera, as a
        // player does once the pad has gone, and the picture is taken as the potion comes down on him: the trader
        // thanks him, and the empty rug between the other two pads shows which one he paid.
        const std::int64_t overHead = driver->frames() + kPotionOverHead;
        const engine::Vec3 steppedBack = middle + engine::Vec3(0, 0, -kBackFromThePaidPad);
        SteerUntil(
            *driver, steppedBack,
            [&] {
                const auto at = driver->game()->heroPosition();
                return driver->frames() >= overHead || (at && Flat(*at, steppedBack) < 0.3f);
            },
            2);
        driver->RunFrames(static_cast<int>(std::max<std::int64_t>(overHead - driver->frames(), 0)));
        for (int frame = 0; frame < kPotionShowsWithin && !InSight(*driver, potion); ++frame)
            driver->RunFrames(1);
        TakeInSight(*driver, "trader_pad_paid", potion);
        const bool rose = hero.playerSpeedLevelUpgrade().value > speedBefore ||
                          hero.playerAuraLevelUpgrade().value > auraBefore ||
                          hero.playerAoeAttackLevelUpgrade().value > powerBefore;
        if (!rose && pad.traderBuffButtonIndex().value != 2)
            Miss("trader_pad_paid", "the paid pad raised none of the hero's buffs");
    } else {
        Miss("trader_pad_paid", "standing on the pad never paid it");
    }
    auto nextLevelStarted = [&] { return GameLevelNumber(game) == 4 && GameStarted(game); };
    if (!PlayUntil(*driver, bot, nextLevelStarted, 200)) {
        Miss("trader_pads", "the next level did not start: " + bot.why());
        Shot(*driver, "trader_pads_stuck", HeroSubject(*driver));
    }
    Finish(*driver, "trader pads");
}

}  // namespace playtest::tour
