// The village and its villagers
#include "driver/tour/tour_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/common/vendor_panel.h"
#include "core/common/warden_form.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "ecs/contexts.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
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
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_image.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "game/units/villagers/locked_villager_view.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

using campaign::Sight;
using engine::ecs::Matcher;

namespace {

// A stage to start from and the cage on it that a villager picture is of; with silver in hand the bot builds the
// camp's bot houses and fights beside its bots.
struct CagePlace {
    int row;
    int heroLevel;
    int silver;
    engine::Vec3 cage;
};

// The villager of the stage whose cage stands at that place, or null.
GameEntity VillagerCagedAt(GameContext& game, engine::Vec3 cage) {
    for (GameEntity villager : Members(game, GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::Transform})))
        if (Flat(ScenePosition(villager), cage) < 2)
            return villager;
    return {};
}

// Each picture is of another cage, on another level: the Spore Pools' at the left bridgehead, where its guards
// stand round it; Witch Hollow's, in the ring of thickets behind the witches and their brute, whose fall the
// hero's bots see with him; and the Glowing Hollow's, at the end of its right lane among the crystals, freed while
// the grove's other squads still stand, so that its chest opens in the thick of the level rather than at its
// end. With bots at his side the hero would find the Spore Pools' guards already fallen.
constexpr CagePlace kLockedCage{.row = 17, .heroLevel = 9, .silver = 0, .cage = {-13, 0, 24}};
constexpr CagePlace kMarkedCage{.row = 11, .heroLevel = 7, .silver = 400, .cage = {-5, 0, 47}};
constexpr CagePlace kChestCage{.row = 16, .heroLevel = 9, .silver = 0, .cage = {12, 0, 42}};
// How far the hero steps at a time to leave the marked cage just out of the view, in metres, and how many steps at
// most: sideways away from the cage, and a little back from where his bots still fight the next squad, so that he
// stands clear of them below the fight. The side is mirrored to the cage's.
constexpr engine::Vec3 kStepOffTheCage{0.75f, 0, -0.5f};
constexpr int kStepsOffTheCage = 5;
// How far from its chest the coins of a freed villager's chest float, in metres.
constexpr float kCoinsRoundTheChest = 4.0f;

// A player far on, whose village the reward track's far end and the failed income advert are pictured in.
const ReturningPlayer kThrivingVillage{.row = 22, .heroLevel = 10, .village = VillageAtStart::Thriving};

// A claim button of the open reward track that a finger may press, and whether it stands whole inside the track's
// scrolled view.
struct Claim {
    engine::Vec2 at;
    bool inView;
};

// The track's claim buttons, from its first row down; the rows share their names, so each cell's button is found
// where it shows.
std::vector<Claim> OpenClaims(Driver& driver) {
    std::vector<Claim> claims;
    const engine::SceneObject* scroll = Find(driver, "RewardTrackWindow/Panel/Scroll");
    const engine::SceneObject* rows = Find(driver, "RewardTrackWindow/Panel/Scroll/Content");
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const auto view = scroll != nullptr && camera != nullptr ? ScreenRectOf(*scroll, *camera) : std::nullopt;
    if (rows == nullptr || !view)
        return claims;
    for (int i = 0; i < rows->transform().childCount(); ++i)
        for (const char* cell : {"Free/Claim", "Premium/Claim"}) {
            engine::SceneTransform* claim = rows->transform().child(i).Find(cell);
            const auto* button = claim != nullptr ? claim->object().GetBehaviour<engine::UiButton>() : nullptr;
            if (button == nullptr || !claim->object().activeInHierarchy() || !button->IsInteractable())
                continue;
            const auto at = driver.ScreenCentre(claim->object());
            const auto rect = ScreenRectOf(claim->object(), *camera);
            if (at && rect)
                claims.push_back({*at, view->Contains({rect->x, rect->y}) &&
                                           view->Contains({rect->x + rect->width, rect->y + rect->height})});
        }
    return claims;
}

// How wide the lesson's hand's ring has grown, to its full width of a few times the hand's; 0 without a ring.
float RingScale(Driver& driver) {
    std::vector<MetaTutorialHandView*> hands;
    driver.runtime()->world().FindBehaviours(hands);
    for (const MetaTutorialHandView* hand : hands)
        if (hand->CircleImage)
            return hand->CircleImage->transform().localScale().x;
    return 0;
}
// The ring's width near the end of its widening.
constexpr float kRingNearlyWide = 2.8f;
// The upgrade's level badge near the top of its swell, which doubles it.
constexpr float kBadgeNearlySwollen = 1.9f;

}  // namespace

// A caged villager as the player meets it: its lock sign while its guards fight the hero beside it, the pointer to
// it once they have fallen, and, once the bot has freed it, its chest opened with the coins floating around it;
// then the jungle's skin chest.
void Tour::VillagerRescue() {
    struct Play {
        const char* shot;
        CagePlace place;
        void (Tour::*play)(Driver&, campaign::CampaignBot&);
    };
    for (const Play& play : {Play{"villager_locked", kLockedCage, &Tour::VillagerLocked},
                             Play{"villager_marker", kMarkedCage, &Tour::VillagerMarker},
                             Play{"villager_chest", kChestCage, &Tour::VillagerChest}}) {
        auto driver = NewDriver();
        if (StartFrom(*driver,
                      {.row = play.place.row, .heroLevel = play.place.heroLevel, .silver = play.place.silver})) {
            campaign::CampaignBot bot(*driver, kTourBot);
            (this->*play.play)(*driver, bot);
        } else {
            Miss(play.shot, "the save did not start");
        }
        Finish(*driver, "villager rescue");
    }
    SkinChest();
}

// The hero fights the guards beside the cage, its lock sign over it: he stands close below it and to its left,
// so that the cage stands whole just above his right shoulder, in the middle of the view and clear of the cloud
// at his feet, while the spiders and witches come at him. Their first blows raise a cloud round him; the picture
// waits for it to thin.
void Tour::VillagerLocked(Driver& driver, campaign::CampaignBot& bot) {
    GameContext& game = driver.game()->contexts().game;
    const auto guarded = [&] {
        const GameEntity villager = VillagerCagedAt(game, kLockedCage.cage);
        return !villager.null() && !villager.isFreeVillager() && !villager.isAllEnemyAroundIsDown();
    };
    const bool near = PlayUntil(
        driver, bot,
        [&] {
            const auto hero = driver.game()->heroPosition();
            return hero && Flat(*hero, kLockedCage.cage) < 9 && guarded();
        },
        300);
    if (near) {
        WalkPath(driver, kLockedCage.cage + engine::Vec3{-2.0f, 0, -2.5f}, 4);
        driver.RunFrames(50);
    }
    if (!near)
        Miss("villager_locked", "the hero never came up to the guarded cage: " + bot.why());
    else if (guarded())
        Shot(driver, "villager_locked", EntitySubject(VillagerCagedAt(game, kLockedCage.cage), "the caged villager"));
    else
        Miss("villager_locked", "the guards fell before the hero reached the cage: " + bot.why());
}

// Once the guards have fallen a pointer on the screen leads the way to the villager, until the hero is near. Over
// a cage in the view it stands on the cage; the picture is of it at the view's edge instead, as the last guard
// falls among the hero's bots, showing the way to the cage just out of the view. Where the fight ended leaves the
// cage in the view, the hero steps away from it, a little at a time, until the cage has gone past the edge (on a
// wide screen it may stay in the view, the pointer then on it).
void Tour::VillagerMarker(Driver& driver, campaign::CampaignBot& bot) {
    GameContext& game = driver.game()->contexts().game;
    // The pointer's face, once the pointer has grown in whole: its own rectangle is wider than what it draws, and
    // at the view's edge runs past it.
    const auto fullPointer = [&]() -> const engine::SceneObject* {
        const GameEntity villager = VillagerCagedAt(game, kMarkedCage.cage);
        if (villager.null() || villager.isFreeVillager() || !villager.isAllEnemyAroundIsDown() ||
            !villager.hasVillagerMarkerVisibility() || !villager.villagerMarkerVisibility().Value ||
            !villager.hasLockedVillagerView())
            return nullptr;
        const LockedVillagerView* view = villager.lockedVillagerView().value.get();
        if (view == nullptr || !view->villagerUIPoint || !view->villagerUIPointFace ||
            view->villagerUIPoint->localScale().x < 0.99f)
            return nullptr;
        return &view->villagerUIPointFace->object();
    };
    const bool pointed = PlayUntil(
        driver, bot, [&] { return !Shown(driver, "GameScreen/LowHealth") && fullPointer() != nullptr; }, 300);
    const auto cageShows = [&] {
        const GameEntity villager = VillagerCagedAt(game, kMarkedCage.cage);
        const engine::Camera* camera = PictureCamera(driver.runtime()->world());
        const PictureSubject cage = EntitySubject(villager, "the villager's cage");
        if (villager.null() || camera == nullptr || cage.object == nullptr)
            return false;
        const auto rect = ScreenRectOf(*cage.object, *camera);
        const engine::Vec2 size = driver.runtime()->screenSize();
        return rect && engine::Overlaps(*rect, {0, 0, size.x, size.y});
    };
    driver.RunFrames(10);
    const auto hero = driver.game()->heroPosition();
    const float away = hero && hero->x < kMarkedCage.cage.x ? -1.0f : 1.0f;
    for (int step = 1; pointed && hero && step <= kStepsOffTheCage && cageShows(); ++step) {
        const engine::Vec3 aside{away * kStepOffTheCage.x, 0, kStepOffTheCage.z};
        WalkPath(driver, *hero + aside * static_cast<float>(step), 2);
        // Time for the camera to catch up with the hero.
        driver.RunFrames(20);
    }
    if (const engine::SceneObject* pointer = pointed ? fullPointer() : nullptr)
        Shot(driver, "villager_marker", {.what = "the pointer to the villager", .object = pointer});
    else
        Miss("villager_marker", "no pointer led to the villager whose guards were down: " + bot.why());
}

// The freed villager's chest, opened by the hero, its coins floating around it.
void Tour::VillagerChest(Driver& driver, campaign::CampaignBot& bot) {
    GameContext& game = driver.game()->contexts().game;
    // The hero would open the freed villager's chest from below it, which leaves it low in the view beside the
    // bonus buttons. Once it has landed he takes over from the bot and opens it from its right instead, level
    // with it, so that the chest and its coins stand in the middle of the view beside him (from its left, a coin
    // lies hidden behind him).
    // The chest is the villager's by the place in the stage's list that both carry; the level's other chest and
    // its coins are not this picture's.
    const GameEntity villager = VillagerCagedAt(game, kChestCage.cage);
    const int villagerIndex = !villager.null() && villager.hasIndex() ? villager.index().value : -1;
    if (villagerIndex < 0)
        return (void)Miss("villager_chest", "no villager was caged where the chest's picture is taken");
    GameEntity chest;
    const auto fromTheChest = [&](GameEntity coin) {
        return chest.alive() && Flat(ScenePosition(coin), PlacedPosition(chest)) < kCoinsRoundTheChest;
    };
    const auto spilledCoin = [&] {
        for (GameEntity coin :
             Members(game, GameMatcher::AllOf({GameMatcher::LinkedChestEntity, GameMatcher::LevitateMoney})))
            if (coin.isMoney() && fromTheChest(coin))
                return true;
        return false;
    };
    // As soon as its guards are down the hero goes to the cage and frees the villager himself, before the bot
    // would clear the rest of the level first.
    if (PlayUntil(
            driver, bot, [&] { return villager.isAllEnemyAroundIsDown(); }, 600))
        SteerUntil(
            driver, kChestCage.cage + engine::Vec3{0, 0, -1.5f}, [&] { return villager.isFreeVillager(); }, 15);
    const bool landed = PlayUntil(
        driver, bot,
        [&] {
            for (GameEntity found : Members(game, GameMatcher::AllOf({GameMatcher::ChestMoney, GameMatcher::Position})))
                if (!found.isJumping() && found.hasIndex() && found.index().value == villagerIndex)
                    chest = found;
            return !chest.null();
        },
        600);
    if (landed && chest.alive())
        SteerUntil(driver, PlacedPosition(chest) + engine::Vec3{1.4f, 0, -0.6f}, spilledCoin, 10);
    const bool spilled = spilledCoin() || PlayUntil(driver, bot, spilledCoin, 300);
    // The coins float round the chest, and the one nearest the hero may be passing behind him: the picture is of
    // the nearest one the player sees.
    const auto seenCoin = [&] {
        const auto hero = driver.game()->heroPosition();
        PictureSubject nearest{.what = "a coin from the chest"};
        PictureSubject seen = nearest;
        float nearestAway = 12;
        float seenAway = 12;
        for (GameEntity coin :
             Members(game, GameMatcher::AllOf({GameMatcher::LevitateMoney, GameMatcher::Transform}))) {
            if (!fromTheChest(coin))
                continue;
            const float away = hero ? Flat(ScenePosition(coin), *hero) : nearestAway;
            const PictureSubject subject = EntitySubject(coin, nearest.what);
            if (away < seenAway && InSight(driver, subject)) {
                seenAway = away;
                seen = subject;
            }
            if (away < nearestAway) {
                nearestAway = away;
                nearest = subject;
            }
        }
        return seen.object != nullptr ? seen : nearest;
    };
    if (spilled)
        ShotOnceInSight(driver, "villager_chest", seenCoin);
    else
        Miss("villager_chest", "no freed villager's chest spilled its coins: " + bot.why());
}

// The village from level 3: its first visit and lesson, and then the lived-in village.
void Tour::Village() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 4})) {
        Miss("village", "the save did not start");
        return Finish(*driver, "village");
    }
    if (!Tap(*driver, "VillageButton", "village"))
        return Finish(*driver, "village");
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, "ExitButton"); }, 20)) {
        Miss("village", "the village did not open");
        return Finish(*driver, "village");
    }
    driver->RunFrames(60);
    // The first visit has its own tutorial: its hand points at what to tap, one step after another.
    bool tutorialShot = false;
    bool unbuiltShot = false;
    std::optional<engine::Vec2> handAt;
    int stillFrames = 0;
    int absent = 0;
    for (int frame = 0; frame < 90 * kFramesPerSecond; frame += 5) {
        std::vector<MetaTutorialHandView*> hands;
        driver->runtime()->world().FindBehaviours(hands);
        std::optional<engine::Vec2> at;
        const engine::SceneObject* pointing = nullptr;
        for (MetaTutorialHandView* hand : hands)
            if (!at) {
                at = driver->ScreenCentre(hand->object());
                pointing = at ? &hand->object() : nullptr;
            }
        // A hand may vanish for a moment while a window opens; the tutorial is over when it stays away.
        absent = at ? 0 : absent + 5;
        if (absent >= 2 * kFramesPerSecond)
            break;
        if (at && handAt && glm::length(*at - *handAt) < 1.0f) {
            stillFrames += 5;
        } else {
            stillFrames = 0;
        }
        handAt = at;
        if (at && stillFrames >= 30) {
            // The picture waits for the step inside the House's window: the House itself, its price and the hand
            // on its build button say at a glance what the lesson asks, where the first step's hand on a label
            // over the dimmed plots does not.
            const PictureSubject hand{
                .what = "the lesson's hand", .object = pointing, .windows = {"BuildingInfoWindow"}};
            // The lesson's first step is the village as a new player finds it, before anything is built: every
            // plot waits behind its fence, each label's icon in grey.
            if (!unbuiltShot && !Shown(*driver, "BuildingInfoWindow") && InSight(*driver, hand)) {
                Shot(*driver, "village_unbuilt",
                     {.what = "the unbuilt temple's label", .object = Find(*driver, "TempleLabel")});
                unbuiltShot = true;
            }
            if (!tutorialShot && Shown(*driver, "BuildingInfoWindow") && InSight(*driver, hand)) {
                // The hand's ring widens from its fingertip over the button's coin and fades; the picture waits
                // for a widening to end, so that it is taken, once the window stands still, while the next ring is
                // still small and the price reads.
                for (int wait = 0; wait < kFramesPerSecond && RingScale(*driver) < kRingNearlyWide; ++wait)
                    driver->RunFrames(1);
                Shot(*driver, "village_tutorial", hand);
                tutorialShot = true;
                // A phone turned or a window resized mid-lesson: the hand finds its target again.
                Resize(*driver, settings_.width + 60, settings_.height);
                Resize(*driver, settings_.width, settings_.height);
            }
            driver->TapAt(*at);
            stillFrames = 0;
            handAt.reset();
        }
        driver->RunFrames(5);
    }
    if (!tutorialShot)
        Miss("village_tutorial", "no step of the lesson showed its hand whole in the House's window");
    if (!unbuiltShot)
        Miss("village_unbuilt", "the lesson never showed the village before its House was built");
    driver->RunFrames(30);
    // Back to the camp.
    if (Tap(*driver, "ExitButton", "village"))
        driver->RunFrames(5 * kFramesPerSecond);
    Finish(*driver, "village");
    LivedInVillage();
}

// The store's picture of the village: a later visit, with the buildings up and the villagers walking about; then its
// reward track, whole on a wide screen and upright once its first row is claimed.
void Tour::LivedInVillage() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 10, .heroLevel = 9, .hardCurrency = 40, .village = VillageAtStart::LivedIn})) {
        Miss("village", "the lived-in village's save did not start");
        return Finish(*driver, "village");
    }
    if (Tap(*driver, "VillageButton", "village")) {
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "ExitButton"); }, 20)) {
            // The villagers leave their doors and spread out along their rounds. The picture is taken before the
            // visitor with an offer comes, about four seconds in: he has a picture of his own.
            driver->RunFrames(3 * kFramesPerSecond);
            Shot(*driver, "village", {.what = "the bank's label", .object = Find(*driver, "BankLabel")});
            // A wide screen: the reward track's window fits it whole, with its close button in reach, and the rows
            // that the settled villagers have reached wait with their claim buttons.
            Resize(*driver, 960, 540);
            driver->RunFrames(10);
            if (Tap(*driver, "RewardsButton", "village_window_reward_track_wide")) {
                driver->RunFrames(45);
                // The close button in sight is the proof: it was off a screen this shape once, and the game stood
                // still.
                Shot(*driver, "village_window_reward_track_wide",
                     {.what = "the reward track's close button",
                      .object = Find(*driver, "RewardTrackWindow/Panel/RewardsClose"),
                      .windows = {"RewardTrackWindow"}});
                Tap(*driver, "RewardsClose", "village_window_reward_track_wide");
                driver->RunFrames(30);
            }
            Resize(*driver, settings_.width, settings_.height);
            driver->RunFrames(10);
            // Back upright, the track as the village has brought it on: the first row's two rewards claimed and
            // ticked, the next rows waiting with their claim buttons, and the rows past the twenty settled
            // villagers still locked.
            if (Tap(*driver, "RewardsButton", "village_window_reward_track")) {
                driver->RunFrames(45);
                for (int claim = 0; claim < 2; ++claim) {
                    const std::vector<Claim> claims = OpenClaims(*driver);
                    if (claims.empty() || !claims.front().inView)
                        break;
                    driver->TapAt(claims.front().at);
                    driver->RunFrames(30);
                }
                // The counters run up to what the claims paid.
                driver->RunFrames(2 * kFramesPerSecond);
                Shot(*driver, "village_window_reward_track", WindowSubject(*driver, "RewardTrackWindow", "the window"));
                Tap(*driver, "RewardsClose", "village_window_reward_track");
                driver->RunFrames(30);
            }
        } else {
            Miss("village", "the lived-in village did not open");
        }
    }
    Finish(*driver, "village");
    IncomeAfterAway();
}

// The same village after a long day away: its store is full, so the window's bar runs to its end, the count says how
// much waits to be collected and the open button carries the mark of a full store.
void Tour::IncomeAfterAway() {
    constexpr int kAwaySeconds = 5 * 60 * 60;
    auto driver = NewDriver();
    if (!StartFrom(*driver,
                   {.row = 10, .heroLevel = 9, .village = VillageAtStart::LivedIn, .awaySeconds = kAwaySeconds}) ||
        !EnterVillage(*driver, "village_window_income"))
        return Finish(*driver, "village income");
    if (Tap(*driver, "VillageInterface/IncomeButton/Button", "village_window_income")) {
        driver->RunFrames(45);
        // The store was counted before the first advert had loaded, so the advert button waits for the next
        // tick of income to open.
        if (!WaitUntil(
                *driver, [&] { return Tappable(*driver, "IncomeWindow/Panel/CollectAdButton"); }, 10))
            Miss("village_window_income", "the income's advert button never opened");
        Shot(*driver, "village_window_income",
             WindowSubject(*driver, "IncomeWindow/Panel/Store", "the income's store"));
        // Then the store is collected at once, and its count runs down with the collection's sound.
        if (Tap(*driver, "IncomeWindow/Panel/CollectButton", "village_window_income"))
            driver->RunFrames(2 * kFramesPerSecond);
    }
    Finish(*driver, "village income");
}

// Drags a scrolled list up with a finger, as far as it goes, and lets it settle against its end. The finger stays
// inside the list's view, however tall that stands on the screen, and drags again while the rows still move.
void Tour::ScrollToEnd(Driver& driver, const std::string& scroll) {
    const engine::SceneObject* list = Find(driver, scroll);
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const auto at = list != nullptr ? driver.ScreenCentre(*list) : std::nullopt;
    const auto view = at && camera != nullptr ? ScreenRectOf(*list, *camera) : std::nullopt;
    const engine::SceneTransform* rows = list != nullptr ? list->transform().Find("Content") : nullptr;
    if (!view || rows == nullptr)
        return;
    const engine::Vec2 lift(0.0f, 0.8f * view->height);
    for (int drag = 0; drag < 4; ++drag) {
        const engine::Vec3 before = rows->position();
        driver.Run(Press{*at - lift * 0.5f});
        driver.Run(Drag{*at + lift * 0.5f, 20});
        driver.RunFrames(10);
        driver.Run(Release{});
        driver.RunFrames(60);
        if (std::abs(rows->position().y - before.y) < 1.0f)
            break;
    }
}

// Opens the village from the camp; false, recorded as missed, when its way out never shows.
bool Tour::EnterVillage(Driver& driver, const std::string& shot) {
    if (!Tap(driver, "VillageButton", shot))
        return false;
    if (!WaitUntil(
            driver, [&] { return Tappable(driver, "ExitButton"); }, 20))
        return Miss(shot, "the village did not open");
    driver.RunFrames(60);
    return true;
}

// A visit to a village far on, with eighty-five villagers settled: the reward track's rows that they open are
// claimed one after another, down to its skins near the far end; their coins buy the Forge's next upgrade from its
// window, then the visitor who offers coins for an advert comes, is tapped and the advert watched.
void Tour::VillageOffers() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, kThrivingVillage) || !EnterVillage(*driver, "village_reward_claimed"))
        return Finish(*driver, "village offers");
    if (Tap(*driver, "RewardsButton", "village_reward_claimed")) {
        driver->RunFrames(45);
        // The rows in view are claimed from the top; once none is left there the track is pushed up to its far
        // end, where the last claim is pictured as it is made: the rows before it ticked, its button held down
        // under the finger, and the last row still out of reach behind its lock.
        bool pushedUp = false;
        bool pictured = false;
        for (int tap = 0; tap < 20 && !pictured; ++tap) {
            const std::vector<Claim> claims = OpenClaims(*driver);
            const auto inView = std::find_if(claims.begin(), claims.end(), [](const Claim& c) { return c.inView; });
            if (inView == claims.end()) {
                if (claims.empty() || pushedUp)
                    break;
                ScrollToEnd(*driver, "RewardTrackWindow/Panel/Scroll");
                pushedUp = true;
            } else if (claims.size() > 1) {
                driver->TapAt(inView->at);
                driver->RunFrames(30);
            } else {
                driver->Run(Press{inView->at});
                driver->RunFrames(6);
                ShotWithFingerDown(*driver, "village_reward_claimed",
                                   WindowSubject(*driver, "RewardTrackWindow/Panel", "the reward track"));
                driver->Run(Release{});
                driver->RunFrames(30);
                pictured = true;
            }
        }
        if (!pictured)
            Miss("village_reward_claimed", "the reward track's last claim was never in reach");
        Tap(*driver, "RewardsClose", "village_reward_claimed");
        driver->RunFrames(30);
    }
    // A building's window: the Forge's, whose next upgrade the coins of the claimed rewards now pay for. The upgrade
    // is bought, and the picture is of its celebration over the Forge's window as the new level's badge swells to
    // its largest, while the coins count down to what is left.
    if (Tap(*driver, "ForgeLabel/Plate", "village_window_building")) {
        driver->RunFrames(45);
        if (Tap(*driver, "BuildingInfoWindow/Panel/Unlocked/UpgradeButton", "village_window_building")) {
            const auto swelling = [&] {
                const engine::SceneObject* badge = Find(*driver, "BuildingUpgradeWindow/Panel/Badge");
                return badge == nullptr || badge->transform().localScale().x < kBadgeNearlySwollen;
            };
            for (int frame = 0; frame < kFramesPerSecond && swelling(); ++frame)
                driver->RunFrames(1);
            if (swelling())
                Miss("village_window_building", "the upgrade's level badge never swelled");
            else
                TakeInSight(*driver, "village_window_building",
                            WindowSubject(*driver, "BuildingUpgradeWindow/Panel", "the upgrade's celebration",
                                          {"BuildingInfoWindow"}));
            // The celebration closes itself and leaves the Forge's window open behind it.
            WaitUntil(
                *driver, [&] { return !Shown(*driver, "BuildingUpgradeWindow"); }, 5);
        }
        if (Tappable(*driver, "InfoClose"))
            Tap(*driver, "InfoClose", "village_window_building");
        driver->RunFrames(30);
    }
    // The visitor shows a few seconds into the visit, once an advert is ready, and stays a while.
    if (!WaitUntil(
            *driver, [&] { return Shown(*driver, "OfferingVillager/Label/Bubble"); }, 30)) {
        Miss("village_offering_villager", "the visitor with an offer never came");
        return Finish(*driver, "village offers");
    }
    driver->RunFrames(30);
    // The phone turned on its side: the visitor stands in the village's wide view, its lanes and houses spread
    // out round him, which the upright view of the village's own picture does not show.
    Resize(*driver, 960, 540);
    driver->RunFrames(30);
    if (!Shown(*driver, "OfferingVillager/Label/Bubble"))
        Miss("village_offering_villager", "the visitor's offer was gone by the time the phone was turned");
    Shot(*driver, "village_offering_villager",
         {.what = "the visitor with an offer", .object = Find(*driver, "OfferingVillager")});
    Resize(*driver, settings_.width, settings_.height);
    driver->RunFrames(10);
    // The advert plays while the village's clock stands still.
    if (Tap(*driver, "OfferingVillager/Label/Bubble", "village_offering_villager"))
        driver->RunFrames(5 * kFramesPerSecond);
    if (Tap(*driver, "ExitButton", "village_offering_villager"))
        driver->RunFrames(5 * kFramesPerSecond);
    Finish(*driver, "village offers");
    IncomeAdvertFailed();
}

// The income's advert fails to show and pays nothing. While the next one loads, the window locks its advert
// button behind a grey plug at its next tick of income: that lock is what the player sees of the failure. The
// next advert is ready half a second later and the plug lifts at the tick after, so the picture is taken in the
// moment between; a failure that falls wholly between two ticks shows nothing, and the player tries again. It is
// the village far on, every building earning, back from an evening away, so the store that the failed advert left
// untouched stands well along its bar, where the full store of the window's own picture is a village half built.
void Tour::IncomeAdvertFailed() {
    constexpr int kAwaySeconds = 100 * 60;
    auto driver = NewDriver("accept", "fail");
    ReturningPlayer player = kThrivingVillage;
    player.awaySeconds = kAwaySeconds;
    if (!StartFrom(*driver, player) || !EnterVillage(*driver, "village_income_advert_failed"))
        return Finish(*driver, "village income advert failed");
    // The store was counted before any advert had loaded, so the advert button comes with its next tick.
    const std::string button = "IncomeWindow/Panel/CollectAdButton";
    const std::string plug = "IncomeWindow/Panel/Plug";
    if (Tap(*driver, "VillageInterface/IncomeButton/Button", "village_income_advert_failed")) {
        driver->RunFrames(45);
        if (!WaitUntil(
                *driver, [&] { return Tappable(*driver, button); }, 10)) {
            Miss("village_income_advert_failed", "the income's advert button could not be pressed");
            return Finish(*driver, "village income advert failed");
        }
        bool locked = false;
        for (int attempt = 0; attempt < 6 && !locked; ++attempt) {
            if (!WaitUntil(
                    *driver, [&] { return Tappable(*driver, button); }, 3) ||
                !Tap(*driver, button, "village_income_advert_failed"))
                break;
            locked = WaitUntil(
                *driver, [&] { return Shown(*driver, plug); }, 1.5);
        }
        if (locked)
            Shot(*driver, "village_income_advert_failed", WindowSubject(*driver, plug, "the advert button's lock"));
        else
            Miss("village_income_advert_failed", "the failed advert never locked the income's advert button");
        // Once the plug lifts the player tries again, and taps a second time while the next advert loads: that
        // tap starts the window's minute-long lock.
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, button); }, 5) &&
            Tap(*driver, button, "village_income_advert_failed")) {
            driver->RunFrames(3);
            Tap(*driver, button, "village_income_advert_failed");
            driver->RunFrames(30);
        }
    }
    Finish(*driver, "village income advert failed");
}

}  // namespace playtest::tour
