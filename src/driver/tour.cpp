#include "driver/tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "core/common/set_active.h"
#include "core/common/vendor_panel.h"
#include "core/common/warden_form.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/campaign/sight.h"
#include "driver/screen_overlaps.h"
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
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

#include "driver/tour/tour_scenes.h"

namespace playtest {

namespace tour {

using campaign::Sight;
using engine::ecs::Matcher;

namespace {

// The tour's scenes by name, in the order they play.
struct Scene {
    const char* name;
    void (Tour::*play)();
};
constexpr Scene kScenes[] = {
    {"first_start", &Tour::FirstStart},
    {"main_levels", &Tour::MainLevels},
    {"camp_buildings", &Tour::CampBuildings},
    {"bonus_levels_and_shop", &Tour::BonusLevelsAndShop},
    {"large_battle", &Tour::LargeBattleAndStrikes},
    {"blade_fury", &Tour::BladeFuryInBattle},
    {"air_strikes", &Tour::AirStrikes},
    {"defeat", &Tour::DefeatAndRevival},
    {"village", &Tour::Village},
    {"villager_rescue", &Tour::VillagerRescue},
    {"animal_companion", &Tour::AnimalCompanion},
    {"wolf_coin_run", &Tour::WolfCoinRun},
    {"lion_companion", &Tour::LionCompanion},
    {"wolf_teleported", &Tour::WolfTeleported},
    {"bonus_level_played", &Tour::BonusLevelPlayed},
    {"defeat_restart", &Tour::DefeatAndRestart},
    {"companion_in_battle", &Tour::CompanionInBattle},
    {"strike_zones", &Tour::StrikeZonesAndWarden},
    {"event_chests", &Tour::EventChests},
    {"trader_offers", &Tour::TraderOffers},
    {"bonus_offers", &Tour::BonusOffers},
    {"skin_trader", &Tour::SkinTrader},
    {"village_offers", &Tour::VillageOffers},
    {"bonus_level_left", &Tour::BonusLevelLeft},
    {"stage_resumed", &Tour::StageResumed},
    {"hero_sword_effects", &Tour::HeroSwordEffects},
    {"pig_ride", &Tour::PigRide},
    {"crypt_and_tnt", &Tour::CryptAndTnt},
    {"strike_recharge", &Tour::StrikeRecharge},
    {"tnt_offer", &Tour::TntOfferAhead},
    {"rate_us_rated", &Tour::RateUsRated},
    {"main_menu_return", &Tour::MainMenuReturn},
    {"settings_restart", &Tour::SettingsRestart},
    {"trader_pads", &Tour::TraderPads},
};

}  // namespace

TourReport Tour::Run() {
    for (const Scene& scene : kScenes) {
        const std::string_view name = scene.name;
        const bool chosen = options_.scenes.empty() ? !options_.brief || name == "first_start"
                                                    : std::ranges::find(options_.scenes, name) != options_.scenes.end();
        if (!chosen)
            continue;
        // A scene plays the same alone as after others: what it reads of the pictures taken is only its own, as
        // some of its steps wait on whether a picture is taken yet.
        std::vector<std::string> earlier = std::exchange(report_.shots, {});
        (this->*scene.play)();
        for (const std::string& clash : AddSceneShots(earlier, report_.shots))
            report_.failures.push_back(fmt::format("picture {} taken twice", clash));
        report_.shots = std::move(earlier);
    }
    return report_;
}

// `adverts` empty: the tour's own answer; `seed` 0: the tour's own seed.
std::unique_ptr<Driver> Tour::NewDriver(const std::string& consent, const std::string& adverts, std::uint32_t seed) {
    RunSettings settings = settings_;
    settings.dataFolder.clear();  // each scene plays its own install
    if (seed != 0)
        settings.seed = seed;
    settings.consent = consent;
    if (!adverts.empty())
        settings.adverts = adverts;
    return std::make_unique<Driver>(settings, boot_);
}

void Tour::Finish(Driver& driver, const std::string& scene) {
    report_.errors += driver.errors();
    report_.warnings += driver.warnings();
    report_.frames += driver.frames();
    for (const std::string& failure : driver.failures())
        report_.failures.push_back(fmt::format("{}: {}", scene, failure));
    if (driver.errors() > 0)
        report_.failures.push_back(fmt::format("{}: {} error(s) logged", scene, driver.errors()));
}

// Boots a new install, makes it a returning player's save and starts the game again on that save, past the menu.
bool Tour::StartFrom(Driver& driver, const ReturningPlayer& save) {
    if (!driver.Boot())
        return false;
    driver.Do("wait 2s");
    if (!RestartAsReturningPlayer(driver, save) && driver.ok())
        return Miss("a prepared save", "the new install has no profile");
    WaitUntil(
        driver, [&] { return Tappable(driver, "PlayButton"); }, 10);
    driver.Do("tap PlayButton");
    driver.Do("wait 2s");
    return driver.ok();
}

bool Tour::TakePicture(Driver& driver, const std::string& name) {
    if (!driver.Do("shot " + name))
        return false;
    report_.shots.push_back(name);
    if (driver.runtime() != nullptr)
        for (const std::string& overlap : ScreenOverlaps(*driver.runtime()))
            report_.failures.push_back(fmt::format("{}: {}", name, overlap));
    return true;
}

void Tour::Shot(Driver& driver, const std::string& name, const PictureSubject& subject) {
    Settle(driver);
    ShotWithFingerDown(driver, name, subject);
}

void Tour::ShotWithFingerDown(Driver& driver, const std::string& name, const PictureSubject& subject) {
    // A window that slides or swings in is caught at rest, for at most three seconds: still for a sixth of a
    // second, as a swing stands still for a frame where it turns.
    for (int frame = 0, still = 0; frame < 3 * kFramesPerSecond && still < 10; ++frame)
        still = Moving(driver, subject) ? 0 : still + 1;
    TakeInSight(driver, name, subject);
}

bool Tour::ShotWithButtonHeld(Driver& driver, const engine::SceneObject* button, const std::string& name,
                              const std::string& notTaken, const PictureSubject& subject) {
    // How long the finger rests on the button before the picture, in frames: the button has sunk in.
    constexpr int kPressedIn = 8;
    const std::optional<engine::Vec2> centre =
        button != nullptr ? driver.ScreenCentre(*button) : std::optional<engine::Vec2>();
    if (!centre || !driver.Do(fmt::format("press {} {}", centre->x, centre->y)))
        return false;
    driver.RunFrames(kPressedIn);
    const auto* held = button->GetBehaviour<engine::UiButton>();
    if (held == nullptr || !held->pressed())
        Miss(name, notTaken);
    ShotWithFingerDown(driver, name, subject);
    return true;
}

void Tour::ShotOnceInSight(Driver& driver, const std::string& name, const std::function<PictureSubject()>& subject) {
    Settle(driver);
    for (int i = 0; i < 3 * kFramesPerSecond && !InSight(driver, subject()); ++i)
        driver.RunFrames(1);
    TakeInSight(driver, name, subject());
}

// Whether an interface subject moves over the next frame, which this runs; false for a subject of the world.
bool Tour::Moving(Driver& driver, const PictureSubject& subject) {
    engine::Runtime& runtime = *driver.runtime();
    const engine::Camera* camera = PictureCamera(runtime.world());
    if (subject.object == nullptr || subject.object->GetBehaviour<engine::UiRect>() == nullptr || camera == nullptr)
        return false;
    auto middle = [&]() -> std::optional<engine::Vec2> {
        runtime.ui().Layout(runtime.screenSize());
        const auto rect = ScreenRectOf(*subject.object, *camera);
        if (!rect)
            return std::nullopt;
        return engine::Vec2{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
    };
    const auto before = middle();
    driver.RunFrames(1);
    const auto after = middle();
    return before && after && glm::length(*before - *after) > 1.0f;
}

bool Tour::TakeInSight(Driver& driver, const std::string& name, const PictureSubject& subject) {
    engine::Runtime& runtime = *driver.runtime();
    runtime.ui().Layout(runtime.screenSize());
    // A subject of the interface that still slides in, such as a side button coming in, is caught half way: one
    // more frame must leave it where it was.
    if (Moving(driver, subject)) {
        report_.failures.push_back(fmt::format("picture {} refused: {} is still moving", name, subject.what));
        return false;
    }
    if (const auto refused =
            OutOfSight(runtime.world(), PictureCamera(runtime.world()), runtime.screenSize(), subject)) {
        report_.failures.push_back(fmt::format("picture {} refused: {}", name, *refused));
        return false;
    }
    return TakePicture(driver, name);
}

bool Tour::Miss(const std::string& what, const std::string& why) {
    report_.missed.push_back(what + ": " + why);
    return false;
}

// A tap on a named object, recorded as missed when no finger can reach it.
bool Tour::Tap(Driver& driver, const std::string& name, const std::string& purpose) {
    std::string error;
    // A button may sit deeper than its name says ("SkinAnimalVendor/Exit" under the vendor's ribbon).
    const std::string first = name.substr(0, name.find('/'));
    const std::string last = name.substr(name.rfind('/') + 1);
    // The whole path first: the bonus column's buttons all end in "Body/Face".
    std::vector<std::string> tappable = driver.TappableButtons();
    std::stable_partition(tappable.begin(), tappable.end(),
                          [&](const std::string& path) { return path == name || path.ends_with("/" + name); });
    for (const std::string& path : tappable)
        if (path.ends_with("/" + last) && path.find(first) != std::string::npos) {
            if (driver.TapNamed(path, error))
                return true;
            return Miss(purpose, error);
        }
    const engine::SceneObject* object = Find(driver, name);
    if (object == nullptr || !object->activeInHierarchy())
        return Miss(purpose, fmt::format("no active object named '{}'", name));
    if (driver.TapNamed(PathOf(*object), error))
        return true;
    return Miss(purpose, error);
}

}  // namespace tour

const std::vector<std::string>& TourSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const tour::Scene& scene : tour::kScenes)
            all.emplace_back(scene.name);
        return all;
    }();
    return names;
}

TourReport RunTour(const RunSettings& settings, const BootFn& boot, const TourOptions& options) {
    return tour::Tour(settings, boot, options).Run();
}

}  // namespace playtest
