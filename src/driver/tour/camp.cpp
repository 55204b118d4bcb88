// The camp's buildings and what they make
#include "driver/tour/tour_scenes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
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
#include "game/base/armoury/armoury_view.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::tour {

using campaign::Sight;
using engine::ecs::Matcher;

namespace {

// How much of the hero's distance from the winner flag lies across the view when its marker is pictured: the flag
// then stands at the top of the view between the counters, whose corners it would be under from farther aside.
constexpr float kFlagSideShare = 0.08f;

// How near the anvil's top a glowing ingot is taken as lying on it: at rest there, where the furnace leaves it.
constexpr float kOnAnvil = 0.01f;

// An ingot of the armoury's store lying on the anvil at its hottest, out of the furnace, or none. It rests there for
// only a few frames, and for fewer on a faster forge.
const engine::SceneObject* HotIngot(Driver& driver) {
    const auto* armoury = driver.game()->runtime().world().FindBehaviour<ArmouryView>(true);
    if (armoury == nullptr || !armoury->endIngotMovePoint)
        return nullptr;
    const engine::Vec3 anvil = armoury->endIngotMovePoint->position();
    for (const engine::Ref<engine::SceneObject>& ingot : armoury->silverViews)
        if (ingot && ingot->activeInHierarchy() && armoury->IngotHeat(*ingot) > 0.99f &&
            glm::distance(ingot->transform().position(), anvil) < kOnAnvil)
            return ingot.get();
    return nullptr;
}

// The zone where a camp building's upgrades are paid, or none.
GameEntity UpgradeZoneOf(GameContext& game, GameEntity building) {
    for (GameEntity z : Members(game, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
        if (!building.null() && z.hashCodeBuildingToUpgrade().value == building.hashCode().value)
            return z;
    return {};
}

// Whether the picture's camera has moved less than `still` since it was last seen from `lastSeenFrom`, which this
// moves on to where it is now.
bool CameraAtRest(Driver& driver, std::optional<engine::Vec3>& lastSeenFrom, float still) {
    const engine::Camera* camera = PictureCamera(driver.runtime()->world());
    const std::optional<engine::Vec3> from =
        camera != nullptr ? std::optional{camera->transform().position()} : std::nullopt;
    const bool resting = from && lastSeenFrom && glm::distance(*from, *lastSeenFrom) < still;
    lastSeenFrom = from;
    return resting;
}

// The sparks a building's upgrade sends up round it, still in the air, or none: its effect named in the template.
const engine::ParticleEffect* UpgradeSparks(GameEntity building, const char* effect) {
    const engine::SceneTransform* at = building.null() ? nullptr : building.transform().value->Find(effect);
    const auto* sparks = at != nullptr ? at->object().GetBehaviour<engine::ParticleEffect>() : nullptr;
    return sparks != nullptr && sparks->particleCount() > 0 ? sparks : nullptr;
}

// How many of an upgrade's sparks must still be in the air for its picture: its first burst is 26, and a step
// pictured in time has about sixty up, where the last few of a burst that is dying out would not do.
constexpr int kSparksStillRising = 30;

// Pays a building's upgrade zone and, as the sparks of the step go up, steps to `standpoint`, from where the camera
// that follows the hero takes in the whole building rather than the zone at its side, and waits for the camera to
// come to rest there; whether the sparks are still in the air then.
bool PayAndStepAside(Driver& driver, GameEntity building, GameEntity zone, const char* effect,
                     engine::Vec3 standpoint) {
    const int before = building.buildUpgradeLevel().value;
    if (!PayInto(driver, zone, [&] { return building.buildUpgradeLevel().value > before; }))
        return false;
    if (!Walk(driver, standpoint, 0.3f, 2))
        return false;
    std::optional<engine::Vec3> lastSeenFrom;
    if (!WaitUntil(
            driver, [&] { return CameraAtRest(driver, lastSeenFrom, 0.05f); }, 1))
        return false;
    const engine::ParticleEffect* sparks = UpgradeSparks(building, effect);
    return sparks != nullptr && sparks->particleCount() >= kSparksStillRising;
}

// The save the golem's battle is played from: the beach's second stage, with silver enough for the golem works and a
// hero of the level they open at.
const ReturningPlayer kGolemBattleCamp{.row = 3, .heroLevel = 4, .silver = 100};

// A picture of a camp building stands it whole near the middle, clear of the counters, the side panels and the
// ability button: the hero, whom the camera follows, tries the spots round the standpoint asked for, nearest first.
// Where none frames it so, he goes back to the spot that left the least of the subjects under the HUD. Whether one
// framed them whole.
bool FrameInCamp(Driver& driver, const std::vector<PictureSubject>& subjects, engine::Vec3 standpoint, int rings = 2) {
    constexpr float kStep = 1.5f;
    // Time enough for the camera to catch up with the hero after a step.
    constexpr int kCameraRestFrames = 30;
    engine::Runtime& runtime = *driver.runtime();
    std::optional<std::pair<float, engine::Vec3>> best;
    for (const engine::Vec3 spot : SpotsAround(standpoint, kStep, rings)) {
        WalkPath(driver, spot, 4);
        driver.RunFrames(kCameraRestFrames);
        if (ClearOfHud(driver, subjects))
            return true;
        const engine::Camera* camera = PictureCamera(runtime.world());
        float share = 1.0f;
        if (camera != nullptr) {
            share = 0.0f;
            for (const PictureSubject& subject : subjects) {
                const auto rect = subject.object != nullptr ? ScreenRectOf(*subject.object, *camera) : std::nullopt;
                share = std::max(share, rect ? ShareUnderHud(runtime.world(), *rect) : 1.0f);
            }
        }
        if (!best || share < best->first)
            best = std::pair{share, spot};
    }
    if (best) {
        WalkPath(driver, best->second, 10);
        driver.RunFrames(kCameraRestFrames);
    }
    return false;
}

}  // namespace

// On the jungle's terraces the second villager leaves a skin chest: its gift lies beside it once it has opened.
void Tour::SkinChest() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 14, .heroLevel = 7})) {
        Miss("villager_skin_chest", "the save did not start");
        return Finish(*driver, "skin chest");
    }
    GameContext& game = driver->game()->contexts().game;
    campaign::CampaignBot bot(*driver, kTourBot);
    GameEntity chest;
    const bool landed = PlayUntil(
        *driver, bot,
        [&] {
            for (GameEntity gift :
                 Members(game, GameMatcher::AllOf({GameMatcher::ObjectForChest, GameMatcher::Bounds})))
                if (gift.hasLinkedChestEntity())
                    chest = gift.linkedChestEntity().Value;
            return !chest.null();
        },
        400);
    if (landed) {
        // The hero steps to the chest's left and past it up the terrace, so that the camera comes over the chest:
        // the chest and the wrapped outfit beside it show whole by him, clear of the stage's banner at the top, its
        // hint at the bottom and the terrace's rock, which from nearer the camp hides the gift. Where the gift has
        // fallen there, he keeps to the chest's left a step towards the camera instead, off the gift, which he
        // would open by standing on it.
        GameEntity gift;
        for (GameEntity g : Members(game, GameMatcher::AllOf({GameMatcher::ObjectForChest, GameMatcher::Bounds})))
            if (g.hasLinkedChestEntity())
                gift = g;
        constexpr float kOffTheGift = 1.5f;
        if (chest.alive()) {
            const engine::Vec3 overTheChest = PlacedPosition(chest) + engine::Vec3{-1.0f, 0, 1.8f};
            const engine::Vec3 besideTheChest = PlacedPosition(chest) + engine::Vec3{-1.7f, 0, -0.3f};
            const bool giftThere = !gift.null() && Flat(gift.bounds().value.center, overTheChest) < kOffTheGift;
            Walk(*driver, giftThere ? besideTheChest : overTheChest, 0.5f, 8);
        }
        driver->RunFrames(30);
        // The picture is of the chest with what it gave: the wrapped outfit in sight beside it, not behind the rock.
        Settle(*driver);
        if (gift.null() || !InSight(*driver, EntitySubject(gift, "the wrapped outfit")))
            Miss("villager_skin_chest", "the wrapped outfit was not in sight beside its chest");
        else
            ShotWithFingerDown(*driver, "villager_skin_chest", EntitySubject(chest, "the outfit chest"));
        // The hero stands on the gift, which opens the quick offer of the outfit it holds.
        UiContext& ui = driver->game()->contexts().ui;
        auto offerOpen = [&] {
            for (UiEntity panel : Members(ui, UiMatcher::SkinFastOfferVendor))
                if (VendorPanelOpen(panel))
                    return true;
            return false;
        };
        // The script's steering slows the hero down as it comes, so it stops on the small gift.
        const engine::Vec3 at = gift.null() ? engine::Vec3{0.0f} : gift.bounds().value.center;
        const bool reached = !gift.null() && driver->Do(fmt::format("steer {} 0 {} 0.3", at.x, at.z));
        driver->LiftFinger();
        if (reached && WaitUntil(*driver, offerOpen, 5)) {
            // The sheet slides in over a second and swings past the middle on the way. It is pictured once its
            // count-down is over and its close button has come, so that it shows both of the player's choices: the
            // outfit for its adverts, or on with the game.
            if (WaitUntil(
                    *driver, [&] { return Tappable(*driver, "SkinFastOffer/Sheet/OfferClose"); }, 20)) {
                driver->RunFrames(20);
                Shot(*driver, "window_skin_gift_offer",
                     WindowSubject(*driver, "SkinFastOffer/Sheet", "the outfit offer"));
                Tap(*driver, "SkinFastOffer/Sheet/OfferClose", "window_skin_gift_offer");
            } else {
                Miss("window_skin_gift_offer", "the quick skin offer never showed its close button");
            }
        } else {
            Miss("window_skin_gift_offer",
                 !reached ? "the hero did not reach the gift" : "standing on the gift opened no quick skin offer");
        }
    } else {
        Miss("villager_skin_chest", "no skin chest let out its gift: " + bot.why());
    }
    Finish(*driver, "skin chest");
}

// The camp's later buildings: on the beach the boards over the golem works and the skin trader's stall say
// the hero level they wait for; in the desert the hero buys the golem works and pays their upgrade, buys the
// armoury and pays its first upgrade, a bot takes the better swords and the golem takes its point; on the beach
// again a golem goes into battle.
void Tour::CampBuildings() {
    {
        auto driver = NewDriver();
        if (StartFrom(*driver, {.row = 2, .heroLevel = 3, .gold = 35})) {
            const engine::SceneObject* board = Find(*driver, "Base/Registry/LockedPlacesWrapObject/GolemHouse0Board");
            if (board != nullptr && board->activeInHierarchy()) {
                const PictureSubject subject{.what = "the golem works' board", .object = board};
                // Aside and before it, so that the board stands whole at the lower left and the bot house beside it
                // between the side buttons, clear of them, rather than under the right-hand ones.
                const engine::Vec3 at = board->transform().position();
                StandClear(*driver, {subject},
                           {at + engine::Vec3{2.5f, 0, 4.0f}, at + engine::Vec3{1.5f, 0, 4.0f},
                            at + engine::Vec3{1.5f, 0, 2.5f}});
                Shot(*driver, "camp_lock_boards", subject);
            } else {
                Miss("camp_lock_boards", "the golem works' board did not show");
            }
            // The hero's next level lifts the board, and the camera flies to the works that stand there now.
            GameContext& game = driver->game()->contexts().game;
            const auto heroZones = Members(game, GameMatcher::PlayerUpgradeZone);
            const bool revealed = !heroZones.empty() && PayInto(*driver, heroZones.front(), [&] {
                GameEntity profile = game.userDataEntity();
                return !profile.null() && profile.isShowingBaseElementNow();
            });
            if (revealed) {
                // The camera flies over to the works as the board lifts: the picture waits for it to come to rest
                // over them, as the player sees the reveal, with the works whole in the view and clear of the HUD,
                // while the reveal still shows.
                const PictureSubject works = NearestSubject(
                    *driver, GameMatcher::AllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::Transform}), 1e9f,
                    "the golem works");
                std::optional<engine::Vec3> lastSeenFrom;
                WaitUntil(
                    *driver,
                    [&] {
                        GameEntity profile = game.userDataEntity();
                        if (profile.null() || !profile.isShowingBaseElementNow())
                            return true;
                        return CameraAtRest(*driver, lastSeenFrom, 0.02f) && ClearOfHud(*driver, {works});
                    },
                    5);
                Shot(*driver, "camp_golem_works_reveal", works);
            } else {
                Miss("camp_golem_works_reveal", "the hero's level 4 brought no reveal of the golem works");
            }
        } else {
            Miss("camp_lock_boards", "the save did not start");
        }
        Finish(*driver, "camp lock boards");
    }
    ArmouryUpgradeZone();
    ArmouryUpgraded();
    UpgradesSparking();
    auto driver = NewDriver();
    if (!StartFrom(*driver, kArmouryCamp)) {
        Miss("camp_golem", "the save did not start");
        return Finish(*driver, "camp buildings");
    }
    GameContext& game = driver->game()->contexts().game;
    auto first = [&](const Matcher& matcher) {
        const auto found = Members(game, matcher);
        return found.empty() ? GameEntity{} : found.front();
    };
    GameEntity works = first(GameMatcher::AllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::Bounds}));
    GameEntity armoury = first(GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::Bounds}));
    if (!PayInto(*driver, works, [&] { return base_buildings::Bought(works); }))
        Miss("camp_golem", "the golem works were not bought");
    // The works' own upgrade. Their golem came out the moment they were bought, in the plain armour, so the upgrade
    // arms the next one they send out; their bar stays empty meanwhile, as no golem is due while that one lives.
    GameEntity worksZone = UpgradeZoneOf(game, works);
    WaitUntil(
        *driver, [&] { return !worksZone.null() && worksZone.availableUpgrade().value; }, 5);
    if (PayInto(*driver, worksZone, [&] { return works.buildUpgradeLevel().value == 1; })) {
        // The upgrade is pictured in a camp of its own, as its sparks go up; here the hero still takes the steps
        // and the moment the later pictures hang on: before the works and a little to their left, and a settle.
        const PictureSubject subject = EntitySubject(works, "the golem works");
        const engine::Vec3 at = ScenePosition(works);
        StandClear(*driver, {subject},
                   {at + engine::Vec3{-1.5f, 0, -2.0f}, at + engine::Vec3{-0.5f, 0, -2.0f},
                    at + engine::Vec3{-1.0f, 0, -0.5f}, at + engine::Vec3{1, 0, -3.5f}},
                   ObjectsNear(*driver, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive}), at, 12.0f), true);
        Settle(*driver);
    } else {
        Miss("camp_golem", "the golem works' upgrade was not paid");
    }
    if (BuyCampArmoury(*driver).null())
        Miss("camp_armoury_hot_ingot", "the armoury was not bought");
    GameEntity zone = UpgradeZoneOf(game, armoury);
    WaitUntil(
        *driver, [&] { return !zone.null() && zone.availableUpgrade().value; }, 5);
    // He steps on at the zone's front corner nearer the smithy and stands there a moment while the side buttons
    // settle, before going on to its middle: the path and the time that the camp's later pictures are taken after,
    // whose frames hang on every step before them.
    if (!zone.null() && zone.availableUpgrade().value) {
        const engine::Bounds within = zone.bounds().value;
        Walk(*driver, within.center - engine::Vec3{0.8f * within.extents.x, 0, 0.8f * within.extents.z}, 0.3f, 20);
        driver->RunFrames(40);
        Settle(*driver);
    }
    if (PayInto(*driver, zone, [&] { return armoury.buildUpgradeLevel().value == 1; })) {
        // The smithy puffs and its boxes turn to the next metal; the picture waits for a box or two.
        WaitUntil(
            *driver, [&] { return armoury.armouryCurentQuantityWeapon().value >= 2; }, 20);
        // The smithy's works face the camera: the hero stands well before them, so that the smithy stands whole in
        // the middle with its row of iron boxes, its store of ingots and its label above, the hero below them
        // rather than over the boxes, clear of the side buttons and the ability button. The building alone is
        // framed: the armoury's own box reaches over its upgrade zone too, which no standpoint keeps whole beside it.
        const PictureSubject smithy{.what = "the armoury", .object = Find(*driver, "Base/Armoury/Smithy")};
        const engine::Vec3 forge = ScenePosition(armoury);
        FrameInCamp(*driver, {smithy}, forge + engine::Vec3{0.3f, 0, -5.5f}, 1);
        // He stands in the smithy's feed zone: the picture waits for the store to fill, when the guide arrow
        // leaves the smithy for the next thing to do instead of lying over its crates.
        WaitUntil(
            *driver, [&] { return armoury.hasArmouryFullResource() && armoury.armouryFullResource().value; }, 8);
        Settle(*driver);
        // An ingot caught at its hottest, lying on the anvil: the hero steps nearer, on the furnace's side, so that
        // the furnace, the troughs and the anvil fill the middle of the view.
        FrameInCamp(*driver, {smithy}, forge + engine::Vec3{-0.5f, 0, -4.8f}, 1);
        // The hero watches every frame, so that even the shortest rest is not missed, and goes on once the wait
        // fills whole steps of five frames, the steps every later picture of this camp is timed by.
        const engine::SceneObject* hot = HotIngot(*driver);
        int waited = 0;
        for (; waited < 20 * kFramesPerSecond && hot == nullptr; ++waited) {
            driver->RunFrames(1);
            hot = HotIngot(*driver);
        }
        if (hot != nullptr)
            TakeInSight(*driver, "camp_armoury_hot_ingot", {.what = "the glowing ingot", .object = hot});
        else
            Miss("camp_armoury_hot_ingot", "no glowing ingot lay on the anvil");
        driver->RunFrames((5 - waited % 5) % 5);
        // The hero waits there for a bot to take the better swords, as the camp's later pictures are taken after.
        UpgradedSwordBearer(*driver, {0, 0, -2.6f}, 60);
    } else {
        Miss("camp_armoury_hot_ingot", "the armoury's upgrade was not paid");
    }
    // The launcher at the camp's front with its red firing button.
    if (Walk(*driver, {9, 0, -9.5f}, 0.6f, 15)) {
        const PictureSubject launcher = NearestSubject(
            *driver, GameMatcher::AllOf({GameMatcher::Launcher, GameMatcher::Transform}), 1e9f, "the launcher");
        FrameInCamp(*driver, {launcher}, {9, 0, -9.5f});
        Shot(*driver, "camp_launcher", launcher);
    } else {
        Miss("camp_launcher", "the hero did not reach the launcher");
    }
    // The hero calls at the airport, down by the shore, and stands a moment well before its front left corner
    // where its field shows whole above him, as a player looks over what the camp holds. The golem's pictures
    // below are taken after that walk. The airport's own picture is of a glider coming down onto it, which a camp
    // with no strike flown does not show.
    GameEntity airport = first(GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::Transform}));
    const engine::Vec3 besideAirport =
        airport.null() ? engine::Vec3{6, 0, -32.5f} : ScenePosition(airport) + engine::Vec3{-2.5f, 0, -7.0f};
    if (Walk(*driver, besideAirport, 0.6f, 20)) {
        const PictureSubject field = EntitySubject(airport, "the airport");
        const PictureSubject smithy{.what = "the armoury", .object = Find(*driver, "Base/Armoury/Smithy")};
        FrameInCamp(*driver, {field, smithy}, besideAirport);
        Settle(*driver);
    }
    GameEntity golem;
    const bool waiting = WaitUntil(
        *driver,
        [&] {
            golem = first(GameMatcher::AllOf({GameMatcher::IronGolem, GameMatcher::Bot, GameMatcher::Alive}));
            return !golem.null() && golem.isMoveStateOnWaitPoint();
        },
        40);
    if (waiting) {
        // A couple of steps past the golem and to its left, so that the camera following the hero stands the golem
        // works whole in the middle with their golem below among the bots' rows, clear of the ability button; from
        // straight past it the golem stands over the button and the crypt under the side buttons. Where that
        // leaves the golem under the display the hero stands straight past it.
        const PictureSubject subject = EntitySubject(golem, "the golem");
        for (const engine::Vec3 past : {engine::Vec3{-1.5f, 0, 2.5f}, engine::Vec3{0, 0, 3.0f}}) {
            Walk(*driver, ScenePosition(golem) + past, 0.8f, 15);
            driver->RunFrames(20);
            if (InSight(*driver, subject))
                break;
        }
        Shot(*driver, "camp_golem", subject);
    } else {
        Miss("camp_golem", "no golem reached its point");
    }
    Finish(*driver, "camp buildings");
    GolemBattle();
}

// The golem in battle, in a camp of its own: the hero buys the golem works at the start, and the golem they send
// out follows him into the first battle. In the desert camp the other golem pictures are taken in, the bots cut the
// stage's enemies down within seconds, before the slow golem reaches one; on the beach's second stage it comes up
// to them while they still stand, and fights among the bots in the middle of the view.
void Tour::GolemBattle() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, kGolemBattleCamp)) {
        Miss("battle_golem", "the save did not start");
        return Finish(*driver, "golem battle");
    }
    GameContext& game = driver->game()->contexts().game;
    GameEntity works = FirstMember(game, GameMatcher::AllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::Bounds}));
    GameEntity golem;
    const bool waiting =
        PayInto(*driver, works, [&] { return base_buildings::Bought(works); }) &&
        WaitUntil(
            *driver,
            [&] {
                golem = FirstMember(game,
                                    GameMatcher::AllOf({GameMatcher::IronGolem, GameMatcher::Bot, GameMatcher::Alive}));
                return !golem.null() && golem.isMoveStateOnWaitPoint();
            },
            40);
    campaign::CampaignBot bot(*driver, kTourBot);
    if (waiting && IntoBattle(*driver, bot, 300) && golem.isAlive()) {
        // The golem is slow and follows the hero: the hero leads it towards the nearest enemy a step at a time,
        // waiting whenever it falls behind, until an enemy is a few steps from it. The hero halts well short of the
        // enemy, or it cuts the squads down before the slow golem comes up (so it did on a narrow phone).
        auto atEnemy = [&] {
            for (GameEntity enemy : Members(game, units::LivingEnemies()))
                if (golem.isAlive() && Flat(ScenePosition(enemy), ScenePosition(golem)) < 6.0f)
                    return true;
            return false;
        };
        for (int i = 0; i < 40 * kFramesPerSecond && golem.isAlive() && !atEnemy(); ++i) {
            std::optional<engine::Vec3> nearest;
            for (GameEntity enemy : Members(game, units::LivingEnemies()))
                if (const engine::Vec3 at = ScenePosition(enemy);
                    !nearest || Flat(at, ScenePosition(golem)) < Flat(*nearest, ScenePosition(golem)))
                    nearest = at;
            const auto hero = driver->game()->heroPosition();
            if (!nearest || !hero)
                break;
            if (Flat(*hero, ScenePosition(golem)) < 5.0f && Flat(*hero, *nearest) > 4.5f) {
                driver->HoldStickTowards(*nearest);
            } else {
                driver->LiftFinger();
                driver->RunFrames(1);
            }
        }
        driver->LiftFinger();
        const engine::SceneTransform* look = golem.isAlive() ? TransformOf(golem) : nullptr;
        const PictureSubject subject{.what = "the golem", .object = look != nullptr ? &look->object() : nullptr};
        // A cactus of the desert or the bots round it may stand between it and the camera: the golem fights on
        // until it stands clear of them.
        for (int i = 0;
             i < 6 * kFramesPerSecond && look != nullptr && golem.isAlive() && !InClearSight(*driver, subject); ++i)
            driver->RunFrames(1);
        look = golem.isAlive() ? TransformOf(golem) : nullptr;
        if (look != nullptr && atEnemy())
            Shot(*driver, "battle_golem", {.what = "the golem", .object = &look->object()});
        else
            Miss("battle_golem", "the golem never came near an enemy");
    } else {
        Miss("battle_golem", "the golem did not go into battle: " + bot.why());
    }
    Finish(*driver, "golem battle");
}

std::optional<Tour::ArmouryCamp> Tour::StartArmouryCamp(Driver& driver, const std::vector<std::string>& shots) {
    if (!StartFrom(driver, kArmouryCamp)) {
        for (const std::string& shot : shots)
            Miss(shot, "the save did not start");
        return std::nullopt;
    }
    GameContext& game = driver.game()->contexts().game;
    ArmouryCamp camp;
    camp.armoury = BuyCampArmoury(driver);
    camp.zone = UpgradeZoneOf(game, camp.armoury);
    const auto zoneOpen = [&] { return !camp.zone.null() && camp.zone.availableUpgrade().value; };
    camp.zoneOpen = !camp.armoury.null() && WaitUntil(driver, zoneOpen, 5);
    return camp;
}

// The armoury's upgrade zone in use, in a camp of its own: the hero comes up to the pad from the camera's side, stands
// on its half towards the smithy until about half the price has gone in, then steps off it towards the smithy, as a
// player looks round between coins, and the picture is taken with the price left part paid, its bar half full. The
// pad stands well to the smithy's right, so that from anywhere on it the camera that follows the hero cuts the
// smithy at the view's left edge. He stands instead by the smithy's right wall, level with its back half: the
// camera then takes in the whole smithy low on the left, below the side buttons, with the launcher above it and
// the pad on the right. A step nearer the camera puts the chimney under the side buttons; a step further back
// hides him behind the roof.
void Tour::ArmouryUpgradeZone() {
    auto driver = NewDriver();
    const std::optional<ArmouryCamp> camp = StartArmouryCamp(*driver, {"camp_armoury_upgrade_zone"});
    if (!camp)
        return Finish(*driver, "camp armoury upgrade zone");
    const GameEntity zone = camp->zone;
    if (camp->zoneOpen) {
        const PictureSubject pad = EntitySubject(zone, "the armoury's upgrade zone");
        const engine::Bounds within = zone.bounds().value;
        // A step in front of the pad, then onto it, where he stops and the coins start to go in.
        const engine::Vec3 onNearCorner =
            within.center + engine::Vec3{-0.6f * within.extents.x, 0, -0.6f * within.extents.z};
        Walk(*driver, onNearCorner - engine::Vec3{0, 0, within.extents.z + 2.5f}, 0.3f, 8);
        Walk(*driver, onNearCorner, 0.2f, 8);
        driver->LiftFinger();
        const auto halfPaid = [&] {
            return zone.hasCurrentCurrency() && zone.hasUpgradePrice() &&
                   2 * zone.currentCurrency().value >= zone.upgradePrice().value;
        };
        const engine::Vec3 besideSmithy = within.center + engine::Vec3{-2.5f, 0, -0.85f};
        if (!WaitUntil(*driver, halfPaid, 8)) {
            Miss("camp_armoury_upgrade_zone", "the hero standing on the armoury's upgrade zone paid too little in");
        } else if (!Walk(*driver, besideSmithy, 0.15f, 4)) {
            Miss("camp_armoury_upgrade_zone", "the hero did not reach his place beside the smithy off the zone");
        } else {
            driver->LiftFinger();
            Shot(*driver, "camp_armoury_upgrade_zone", pad);
        }
    } else {
        Miss("camp_armoury_upgrade_zone", "the armoury's upgrade zone did not open");
    }
    Finish(*driver, "camp armoury upgrade zone");
}

// The armoury's first upgrade and the bot that takes the better swords it makes, in a camp of their own: the
// golem works stay unbought, so the smithy, its crates in the new metal and the bots' walk from it are pictured
// from standpoints of their own, while the camp the later pictures are taken in keeps every step they hang on.
void Tour::ArmouryUpgraded() {
    auto driver = NewDriver();
    const std::optional<ArmouryCamp> camp = StartArmouryCamp(*driver, {"camp_bot_upgraded_sword"});
    if (!camp)
        return Finish(*driver, "camp armoury upgraded");
    const GameEntity armoury = camp->armoury;
    const GameEntity zone = camp->zone;
    if (!camp->zoneOpen || !PayInto(*driver, zone, [&] { return armoury.buildUpgradeLevel().value == 1; })) {
        Miss("camp_bot_upgraded_sword", "the armoury's upgrade was not paid");
        return Finish(*driver, "camp armoury upgraded");
    }
    // The upgrade itself is pictured in a camp of its own, as its sparks go up; the bot here is taken after the
    // steps and the wait it always was.
    WaitUntil(
        *driver, [&] { return armoury.armouryCurentQuantityWeapon().value >= 2; }, 20);
    const PictureSubject smithy{.what = "the armoury", .object = Find(*driver, "Base/Armoury/Smithy")};
    const engine::Vec3 forge = ScenePosition(armoury);
    FrameInCamp(*driver, {smithy}, forge + engine::Vec3{-2.0f, 0, -1.0f}, 1);
    Settle(*driver);
    // The hero waits a few steps from the pickup on the side the bots come in from their houses for the next bot
    // to take the better swords. Caught there, its new blades are lost in their own sparkle, so it is pictured at
    // its post instead, once the sparkle is long gone, among the bots armed before it, with both its blades raised.
    GameEntity bearer = UpgradedSwordBearer(*driver, {-2.6f, 0, 0.6f}, 15);
    // On a screen where none is caught in sight there, the hero waits nearer the row, then before the smithy.
    if (bearer.null())
        bearer = UpgradedSwordBearer(*driver, {-1.5f, 0, 1.5f}, 15);
    if (bearer.null())
        bearer = UpgradedSwordBearer(*driver, {0, 0, -2.6f}, 60);
    if (bearer.null()) {
        Miss("camp_bot_upgraded_sword", "no bot took a sword in sight after the armoury's upgrade");
        return Finish(*driver, "camp armoury upgraded");
    }
    // The hero stands a few steps before it, so that the row stands in the middle of the view with the bot in
    // its middle and him below, clear of the guide arrow at his feet.
    constexpr float kBeforeTheRow = 4.5f;
    if (WaitUntil(
            *driver, [&] { return !bearer.isAlive() || bearer.isMoveStateOnWaitPoint(); }, 30) &&
        bearer.isAlive()) {
        WalkPath(*driver, ScenePosition(bearer) - engine::Vec3{0, 0, kBeforeTheRow}, 6);
        driver->RunFrames(30);
        Shot(*driver, "camp_bot_upgraded_sword", EntitySubject(bearer, "the bot with the upgraded sword"));
    } else {
        Miss("camp_bot_upgraded_sword", "the bot with the upgraded sword never reached its post");
    }
    Finish(*driver, "camp armoury upgraded");
}

// The armoury's and the golem works' upgrades, in a camp of their own, each pictured as the gold sparks of its
// step go up round the building: the hero pays at the zone beside it, then steps before it, so that it stands whole
// in the middle with him clear of its walls.
void Tour::UpgradesSparking() {
    auto driver = NewDriver();
    const std::optional<ArmouryCamp> camp =
        StartArmouryCamp(*driver, {"camp_armoury_upgrade", "camp_golem_works_upgrade"});
    if (!camp)
        return Finish(*driver, "camp upgrades");
    GameContext& game = driver->game()->contexts().game;
    const PictureSubject smithy{.what = "the armoury's upgrade", .object = Find(*driver, "Base/Armoury/Smithy")};
    if (camp->zoneOpen && PayAndStepAside(*driver, camp->armoury, camp->zone, "UpgradePuff",
                                          ScenePosition(camp->armoury) + engine::Vec3{0.7f, 0, -4.4f}))
        Shot(*driver, "camp_armoury_upgrade", smithy);
    else
        Miss("camp_armoury_upgrade",
             "the armoury's upgrade was not paid, the step aside or the camera did not settle, or its sparks were "
             "dying out");
    GameEntity works = FirstMember(game, GameMatcher::AllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::Bounds}));
    GameEntity worksZone = UpgradeZoneOf(game, works);
    const bool bought = PayInto(*driver, works, [&] { return base_buildings::Bought(works); }) &&
                        WaitUntil(
                            *driver, [&] { return !worksZone.null() && worksZone.availableUpgrade().value; }, 5);
    // The works' new keep drops in at the hall's front corner beside the pad: the hero steps off the pad and well
    // back, straight before the keep, from where the hall and the keep stand whole in the middle of the view in the
    // sparks of the step, a margin of sand between them and the side buttons, with him below them and the bots'
    // pads and the golem's pen filling the view's lower part. Nearer, or further right, the hall's end and its
    // sparks go under the left-hand buttons; further back the sparks thin out before the camera comes to rest. The
    // picture is taken as soon as the camera rests there, while the sparks are still round the roof and the keep.
    const PictureSubject tower{.what = "the golem works' new tower",
                               .object = Find(*driver, "GolemHouse0/Level1/Tower")};
    if (bought && tower.object != nullptr &&
        PayAndStepAside(*driver, works, worksZone, "BuildPuff", ScenePosition(works) + engine::Vec3{0.0f, 0, -4.8f}))
        Shot(*driver, "camp_golem_works_upgrade", tower);
    else
        Miss("camp_golem_works_upgrade",
             "the golem works' upgrade was not paid, the step aside or the camera did not settle, or its sparks were "
             "dying out");
    Finish(*driver, "camp upgrades");
}

// A bot that takes its swords from the armoury after its upgrade carries the better metal: the hero waits at
// `besidePickup` from the row of boxes where the bots take them, and the next bot armed there in clear sight is
// caught as the sparkle of its new blades bursts round it; none when no bot was so armed within `seconds`.
GameEntity Tour::UpgradedSwordBearer(Driver& driver, engine::Vec3 besidePickup, double seconds) {
    GameContext& game = driver.game()->contexts().game;
    const engine::SceneObject* pickup = Find(driver, "Base/Armoury/Pickup");
    if (pickup == nullptr)
        return {};
    WalkPath(driver, pickup->transform().position() + besidePickup, 6);
    driver.RunFrames(30);
    const auto upgraded = [](GameEntity bot) {
        return bot.isAlive() && bot.isBotWithTwoSwords() && bot.hasWeaponLevel() && bot.weaponLevel().value >= 1;
    };
    const engine::ecs::Matcher warriors = GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Warrior});
    std::vector<GameEntity> armedBefore;
    for (GameEntity bot : Members(game, warriors))
        if (upgraded(bot))
            armedBefore.push_back(bot);
    // The sparkle takes a few frames to spread out of the bot, and its second burst is up a few frames more.
    constexpr int kSparkleFrames = 12;
    constexpr int kSparkleUpFrames = 18;
    GameEntity bearer;
    WaitUntil(
        driver,
        [&] {
            for (GameEntity bot : Members(game, warriors)) {
                if (!upgraded(bot) || std::ranges::find(armedBefore, bot) != armedBefore.end())
                    continue;
                armedBefore.push_back(bot);
                driver.RunFrames(kSparkleFrames);
                // It may still stand among the boxes as the sparkle spreads: it is caught the first frame it
                // steps clear of them while the sparkle is still up.
                const PictureSubject one = EntitySubject(bot, "the bot with the upgraded sword");
                for (int frame = 0; frame < kSparkleUpFrames; ++frame) {
                    if (bot.isAlive() && InClearSight(driver, one) && ClearOfHud(driver, {one})) {
                        bearer = bot;
                        return true;
                    }
                    driver.RunFrames(1);
                }
            }
            return false;
        },
        seconds);
    return bearer;
}

// Once the stage is cleared the marker on the screen leads to the winner flag.
void Tour::FlagMarker(Driver& driver, campaign::CampaignBot& bot) {
    auto available = [&] {
        for (GameEntity flag : Members(driver.game()->contexts().game, GameMatcher::WinnerFlag))
            if (flag.hasAvailableWinnerFlag() && flag.availableWinnerFlag().value)
                return true;
        return false;
    };
    if (!PlayUntil(driver, bot, available, 240))
        return (void)Miss("winner_flag_marker", "the stage's flag never became available: " + bot.why());
    // The marker grows in once the flag is free, and shrinks away again as the hero comes near the flag.
    auto whole = [&] {
        const auto* view = driver.game()->runtime().world().FindBehaviour<WinnerFlagView>(true);
        const engine::SceneObject* marker = view != nullptr ? view->uiMarkerGO.get() : nullptr;
        return marker != nullptr && marker->activeInHierarchy() && marker->transform().localScale().x > 0.99f;
    };
    if (!WaitUntil(driver, whole, 2))
        return (void)Miss("winner_flag_marker", "the flag's marker did not show");
    // The hero goes round to stand in front of the flag, just farther off than where the marker shrinks away: the
    // flag then shows at the top of the view with the marker on it.
    const auto* view = driver.game()->runtime().world().FindBehaviour<WinnerFlagView>(true);
    const engine::SceneObject* cloth = view->flagView ? view->flagView.get() : &view->object();
    const PictureSubject flag{.what = "the winner flag", .object = cloth};
    const engine::Vec3 at = view->transform().position();
    // Nearly straight behind it: the marker shows only that far off, where the flag stands at the top of the view,
    // and a step aside brings its cloth under the counters there.
    const float off = std::sqrt(view->flagDistance) + 0.8f;
    const float side = off * kFlagSideShare;
    // Two steps and a half left of that line as well: the bots waiting at the flag then stand whole in the view
    // between the hero and the pole, so the cleared stage shows its victors, and the flag still clears the counters.
    constexpr float kTowardsTheWaitingBots = 2.5f;
    WalkPath(driver, at - engine::Vec3{side + kTowardsTheWaitingBots, 0, std::sqrt(off * off - side * side)}, 20);
    if (!WaitUntil(driver, whole, 2))
        return (void)Miss("winner_flag_marker", "the flag's marker did not stay once the flag was in view");
    // On a wide, short screen the flag stands under the top bar from that far off: the marker that leads to it is
    // then what the picture shows.
    const PictureSubject marker{.what = "the flag's marker", .object = view->uiMarkerGO.get()};
    Shot(driver, "winner_flag_marker", InSight(driver, flag) ? flag : marker);
}

// The bot plays until a battle has run for a few seconds with the hero beyond the border, among the squads.
bool Tour::IntoBattle(Driver& driver, campaign::CampaignBot& bot, double seconds) {
    double since = -1;
    return PlayUntil(
        driver, bot,
        [&] {
            const Sight sight = See(driver);
            if (!sight.inBattle) {
                since = -1;
                return false;
            }
            if (since < 0)
                since = sight.time;
            return sight.time - since > 6 && sight.hero && sight.hero->z > 8;
        },
        seconds);
}

// The first visit keeps the shop's way out hidden until the tutorial's animal is taken: the player tries the
// animal tiles in turn. The tiles share one name, so they are tapped where they show.
void Tour::TakeTutorialAnimal(Driver& driver, const std::string& shot) {
    if (engine::SceneObject* tiles = Find(driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels")) {
        for (int i = 0; i < tiles->transform().childCount(); ++i) {
            if (Tappable(driver, "SkinAnimalVendor/Exit"))
                break;
            const auto at = driver.ScreenCentre(tiles->transform().child(i).object());
            if (!at)
                continue;
            driver.TapAt(*at);
            driver.RunFrames(30);
            if (Tappable(driver, "SkinAnimalVendor/OpenButton"))
                Tap(driver, "SkinAnimalVendor/OpenButton", shot);
            driver.RunFrames(30);
        }
    }
    if (!Tappable(driver, "SkinAnimalVendor/Exit")) {
        std::string buttons;
        for (const std::string& path : driver.TappableButtons())
            buttons += " " + path;
        Miss(shot, "the shop's way out never showed; tappable:" + buttons);
    }
}

}  // namespace playtest::tour
