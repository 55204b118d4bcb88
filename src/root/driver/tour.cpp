#include "root/driver/tour.h"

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
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_services.h"
#include "meta/scene/tutorial/village_tutorial_views.h"
#include "root/driver/campaign/campaign_bot.h"
#include "root/driver/campaign/sight.h"

namespace playtest {

namespace {

using campaign::Sight;
using engine::ecs::Matcher;

constexpr int kFramesPerSecond = 60;

// The main levels by the first row of their stages, and the landscape each is laid out as.
struct MainLevel {
    int number;
    int row;
    const char* landscape;
};
constexpr MainLevel kMainLevels[] = {
    {0, 0, "meadow"}, {1, 1, "forest"},  {2, 2, "beach"},         {3, 4, "desert"},  {4, 7, "canyon"},
    {5, 10, "swamp"}, {6, 13, "jungle"}, {7, 16, "fungal_grove"}, {8, 20, "tundra"}, {9, 24, "volcano"},
};
// The tour's scenes, in the order they play.
constexpr const char* kSceneNames[] = {
    "first_start",        "main_levels",        "camp_buildings",   "bonus_levels_and_shop",
    "large_battle",       "air_strikes",        "defeat",           "village",
    "villager_rescue",    "animal_companion",   "wolf_coin_run",    "lion_companion",
    "wolf_teleported",    "bonus_level_played", "defeat_restart",   "companion_in_battle",
    "strike_zones",       "event_chests",       "trader_offers",    "bonus_offers",
    "skin_trader",        "village_offers",     "bonus_level_left", "stage_resumed",
    "hero_sword_effects", "pig_ride",           "crypt_and_tnt",    "strike_recharge",
    "rate_us_rated",      "main_menu_return",   "trader_pads"};
// The bonus levels' list on the game screen.
constexpr const char* kBonusList = "UIRoot/Interface/GameScreen/BonusLevelListScreen/Panel/Column/";
// The last stage of the last level holds the most squads: the largest battle.
constexpr int kLargestBattleRow = 27;

// What a returning player's save holds: the stage row, the hero's level, and whether the village was visited
// (from level 3 on, a first start leads there and holds play until then).
struct SaveSpec {
    int row = 0;
    int levelNumber = 0;
    int heroLevel = 1;
    int silver = 0;
    int gold = 0;
    bool villageVisited = true;
    // The village's sight built, which shows the stored income and its window.
    bool villageSight = false;
    // A village well on: its tutorial done (the House built), most buildings up at various levels, each with its
    // specialist, and settled villagers about.
    bool livedInVillage = false;
    int hardCurrency = 0;
    // Adverts already watched for animal tiles of the shop, by the tile's saved name ("Rabbit").
    std::vector<std::pair<std::string, int>> animalAdverts;
};

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class Tour {
public:
    Tour(const RunSettings& settings, const BootFn& boot, const TourOptions& options)
        : settings_(settings), boot_(boot), options_(options) {}

    TourReport Run() {
        // In the order of kSceneNames.
        const std::function<void()> scenes[] = {[this] { FirstStart(); },
                                                [this] { MainLevels(); },
                                                [this] { CampBuildings(); },
                                                [this] { BonusLevelsAndShop(); },
                                                [this] { LargeBattleAndStrikes(); },
                                                [this] { AirStrikes(); },
                                                [this] { DefeatAndRevival(); },
                                                [this] { Village(); },
                                                [this] { VillagerRescue(); },
                                                [this] { AnimalCompanion(); },
                                                [this] { WolfCoinRun(); },
                                                [this] { LionCompanion(); },
                                                [this] { WolfTeleported(); },
                                                [this] { BonusLevelPlayed(); },
                                                [this] { DefeatAndRestart(); },
                                                [this] { CompanionInBattle(); },
                                                [this] { StrikeZonesAndWarden(); },
                                                [this] { EventChests(); },
                                                [this] { TraderOffers(); },
                                                [this] { BonusOffers(); },
                                                [this] { SkinTrader(); },
                                                [this] { VillageOffers(); },
                                                [this] { BonusLevelLeft(); },
                                                [this] { StageResumed(); },
                                                [this] { HeroSwordEffects(); },
                                                [this] { PigRide(); },
                                                [this] { CryptAndTnt(); },
                                                [this] { StrikeRecharge(); },
                                                [this] { RateUsRated(); },
                                                [this] { MainMenuReturn(); },
                                                [this] { TraderPads(); }};
        static_assert(std::size(scenes) == std::size(kSceneNames));
        for (std::size_t i = 0; i < std::size(scenes); ++i) {
            const std::string_view name = kSceneNames[i];
            const bool chosen = options_.scenes.empty()
                                    ? !options_.brief || name == "first_start"
                                    : std::ranges::find(options_.scenes, name) != options_.scenes.end();
            if (chosen)
                scenes[i]();
        }
        return report_;
    }

private:
    // ----- one driver for each scene -----

    // `adverts` empty: the tour's own answer; `seed` 0: the tour's own seed.
    std::unique_ptr<Driver> NewDriver(const std::string& consent = "accept", const std::string& adverts = "",
                                      std::uint32_t seed = 0) {
        RunSettings settings = settings_;
        settings.dataFolder.clear();  // each scene plays its own install
        if (seed != 0)
            settings.seed = seed;
        settings.consent = consent;
        if (!adverts.empty())
            settings.adverts = adverts;
        return std::make_unique<Driver>(settings, boot_);
    }

    void Finish(Driver& driver, const std::string& scene) {
        report_.errors += driver.errors();
        report_.warnings += driver.warnings();
        report_.frames += driver.frames();
        for (const std::string& failure : driver.failures())
            report_.failures.push_back(fmt::format("{}: {}", scene, failure));
        if (driver.errors() > 0)
            report_.failures.push_back(fmt::format("{}: {} error(s) logged", scene, driver.errors()));
    }

    // Boots a new install, gives its profile what a returning player's save holds, lets the game write it, and
    // starts the game again on that save, past the menu.
    bool StartFrom(Driver& driver, const SaveSpec& save) {
        if (!driver.Boot())
            return false;
        driver.Do("wait 2s");
        GameEntity profile = driver.game()->contexts().game.userDataEntity();
        if (profile.null())
            return Miss("a prepared save", "the new install has no profile");
        profile.ReplaceUserDataGameLevel(save.row);
        // The level number is stored beside the row, as the game stores it each time a level loads: the buildings
        // that open from a level on (the launcher, the airport) read it when their purchase records load, before
        // the level itself is built.
        profile.ReplaceUserDataGameLevelNumber(save.levelNumber);
        // The shown level number counts the levels won before.
        profile.ReplaceUserDataGameLevelForUI(save.levelNumber + 1);
        profile.ReplaceUserDataPlayerLevel(save.heroLevel);
        if (save.silver > 0)
            profile.ReplaceUserDataSilver(save.silver);
        if (save.gold > 0)
            profile.ReplaceUserDataGold(save.gold);
        if (save.hardCurrency > 0)
            profile.ReplaceUserDataHardCurrency(save.hardCurrency);
        profile.ReplaceMetaTutorialStatus(save.villageVisited);
        if (save.villageSight)
            profile.EditMetaBuildingDataSet([](auto& buildings) {
                buildings[BuildingType::Sight] = BuildingProgressData{.Level = 1, .HasVillager = false};
            });
        if (save.livedInVillage) {
            const std::pair<BuildingType, VillagerType> built[] = {
                {BuildingType::House, VillagerType::Administrator}, {BuildingType::Bank, VillagerType::Banker},
                {BuildingType::Farm, VillagerType::Farmer},         {BuildingType::Forge, VillagerType::Forger},
                {BuildingType::Sight, VillagerType::Servant},       {BuildingType::Tavern, VillagerType::Innkeeper}};
            const int levels[] = {3, 2, 3, 1, 2, 1};
            std::map<BuildingType, BuildingProgressData> buildings;
            std::map<VillagerType, int> settled{{VillagerType::Usual, 14}};
            for (std::size_t i = 0; i < std::size(built); ++i) {
                buildings[built[i].first] = BuildingProgressData{.Level = levels[i], .HasVillager = true};
                settled[built[i].second] = 1;
            }
            profile.ReplaceMetaBuildingDataSet(buildings);
            profile.ReplaceSettledVillagersData(settled);
        }
        UiContext& ui = driver.game()->contexts().ui;
        const std::vector<UiEntity> tiles =
            engine::ecs::Members(ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffRewardCount}));
        for (const auto& [name, adverts] : save.animalAdverts)
            for (UiEntity tile : tiles)
                if (tile.uIDataKey().value == name)
                    tile.ReplaceBuffRewardCount(adverts);
        profile.systemTriggerSaveData(true);
        driver.Do("wait 0.5s");
        driver.Do("restart 60");
        WaitUntil(
            driver, [&] { return Tappable(driver, "PlayButton"); }, 10);
        driver.Do("tap PlayButton");
        driver.Do("wait 2s");
        return driver.ok();
    }

    // ----- looking and acting -----

    // An object by its name, or by a path whose first name is found anywhere ("SettingsScreen/Window/Close").
    static engine::SceneObject* Find(Driver& driver, const std::string& path) {
        if (driver.runtime() == nullptr)
            return nullptr;
        const engine::World& world = driver.runtime()->world();
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos)
            return world.FindObject(path);
        engine::SceneObject* head = world.FindObject(path.substr(0, slash));
        if (head == nullptr)
            return world.FindObject(path);
        engine::SceneTransform* found = head->transform().Find(path.substr(slash + 1));
        return found ? &found->object() : nullptr;
    }

    static bool Shown(Driver& driver, const std::string& name) {
        const engine::SceneObject* object = Find(driver, name);
        return object != nullptr && object->activeInHierarchy();
    }

    static bool Tappable(Driver& driver, const std::string& name) {
        for (const std::string& path : driver.TappableButtons())
            if (path == name || path.ends_with("/" + name))
                return true;
        return false;
    }

    // Runs frames until the condition holds, for at most this many seconds' worth of frames (a paused game counts
    // too, so frames rather than game time).
    static bool WaitUntil(Driver& driver, const std::function<bool()>& holds, double seconds) {
        const int frames = static_cast<int>(seconds * kFramesPerSecond);
        for (int i = 0; i < frames; i += 5) {
            if (holds())
                return true;
            driver.RunFrames(5);
        }
        return holds();
    }

    // The bot plays until the condition holds; false after this much game time.
    static bool PlayUntil(Driver& driver, campaign::CampaignBot& bot, const std::function<bool()>& holds,
                          double seconds) {
        const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * kFramesPerSecond);
        while (driver.frames() < last && driver.game() != nullptr) {
            if (holds())
                return true;
            bot.PlayFrames(10);
        }
        return holds();
    }

    static Sight See(Driver& driver) {
        return campaign::Look(driver.game()->contexts(), Now(driver.runtime()->clock()));
    }

    void Shot(Driver& driver, const std::string& name) {
        Settle(driver);
        if (driver.Do("shot " + name))
            report_.shots.push_back(name);
    }

    // What a picture waits for before it is taken: the finger off the screen, the bonus buttons in place and no hit
    // flash on the hero. A replay that must match a run with a picture waits the same.
    static void Settle(Driver& driver) {
        driver.LiftFinger();
        // A bonus button that slides in is caught in place, not half off the screen.
        if (const engine::SceneObject* column = Find(driver, "PlayerBonusCanvas/BonusColumn")) {
            auto where = [&] {
                std::vector<std::optional<engine::Vec2>> at;
                for (int i = 0; i < column->transform().childCount(); ++i) {
                    const engine::SceneTransform& item = column->transform().child(i);
                    const engine::SceneTransform* body = item.Find("Body");
                    at.push_back(driver.ScreenCentre((body != nullptr ? *body : item).object()));
                }
                return at;
            };
            for (int i = 0; i < 60; ++i) {
                const auto before = where();
                driver.RunFrames(1);
                if (where() == before)
                    break;
            }
        }
        // A hit turns the hero red for a fifth of a second and every new hit starts it again: in a battle the
        // picture waits for a moment between flashes, a few frames at most.
        auto flashing = [&] {
            for (GameEntity hero : engine::ecs::Members(driver.game()->contexts().game, GameMatcher::Player))
                if (hero.hasHitHighlight() && hero.hitHighlight().value > 0.2f)
                    return true;
            return false;
        };
        for (int i = 0; driver.game() && i < 30 && flashing(); ++i)
            driver.RunFrames(1);
    }

    bool Miss(const std::string& what, const std::string& why) {
        report_.missed.push_back(what + ": " + why);
        return false;
    }

    // A tap on a named object, recorded as missed when no finger can reach it.
    bool Tap(Driver& driver, const std::string& name, const std::string& purpose) {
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

    // Holds the stick towards a point until the hero stands within `radius`, at most `seconds` of frames.
    static bool Walk(Driver& driver, engine::Vec3 to, float radius, double seconds) {
        const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * kFramesPerSecond);
        while (driver.frames() < last) {
            const auto hero = driver.game()->heroPosition();
            if (!hero)
                return false;
            if (Flat(*hero, to) <= radius) {
                driver.LiftFinger();
                return true;
            }
            driver.HoldStickTowards(to);
        }
        driver.LiftFinger();
        return false;
    }

    // Whether the hero flies the glider.
    static bool Flying(GameContext& game) {
        for (GameEntity e : engine::ecs::Members(game, GameMatcher::ElytraPlayer))
            if (ElytraStrikeActive(e))
                return true;
        return false;
    }

    // Whether the hero is in the warden's form.
    static bool InWardenForm(GameContext& game) {
        for (GameEntity hero : engine::ecs::Members(game, GameMatcher::Player))
            if (::InWardenForm(hero))
                return true;
        return false;
    }

    // One frame of holding ground by the nearest enemy: the stick towards it while it is farther than `reach`.
    static void CloseIn(Driver& driver, float reach) {
        const Sight sight = See(driver);
        std::optional<engine::Vec3> target;
        for (engine::Vec3 enemy : sight.enemies)
            if (sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
                target = enemy;
        if (target && Flat(*target, *sight.hero) > reach) {
            driver.HoldStickTowards(*target);
            return;
        }
        driver.LiftFinger();
        driver.RunFrames(1);
    }

    static void Resize(Driver& driver, int width, int height) {
        driver.runtime()->platform().PushAppEvent({engine::AppEventType::Resized, width, height});
        driver.RunFrames(2);
    }

    // Whether the hero holds a buff that is on (the magnet, the rainbow sword), read by `on`.
    static bool HeroBuffOn(GameContext& game, const Matcher& buff, bool (*on)(GameEntity)) {
        for (GameEntity hero : engine::ecs::Members(game, GameMatcher::AllOf({GameMatcher::Player, buff})))
            if (on(hero))
                return true;
        return false;
    }

    // One frame of covering the companion's stand: the hero goes up to the nearest enemy, turns its back on it a
    // few steps short, and waits there, so that the companion, which keeps behind the hero, stands between them.
    static void Cover(Driver& driver, bool& turned) {
        const Sight sight = See(driver);
        std::optional<engine::Vec3> target;
        for (engine::Vec3 enemy : sight.enemies)
            if (sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
                target = enemy;
        if (!target || !sight.hero) {
            driver.LiftFinger();
            driver.RunFrames(1);
            return;
        }
        const float d = Flat(*target, *sight.hero);
        if (d > 4.0f)
            turned = false;
        if (!turned && d > 2.5f) {
            driver.HoldStickTowards(*target);
            return;
        }
        if (!turned) {
            const engine::Vec3 away = *sight.hero + (*sight.hero - *target) * 0.5f;
            for (int i = 0; i < 8; ++i)
                driver.HoldStickTowards(away);
            turned = true;
        }
        driver.LiftFinger();
        driver.RunFrames(1);
    }

    // ----- the scenes -----

    // A new install: the consent window, the loading map, the menu, the camp with the tutorial, the settings and
    // the rating window; then level 0 played by the bot, with the trader's panel, a battle and the victory screen.
    void FirstStart() {
        auto driver = NewDriver("ask");
        if (!driver->Boot())
            return Finish(*driver, "first start");
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "Accept"); }, 10))
            Shot(*driver, "window_consent");
        else
            Miss("window_consent", "the consent window did not show");
        Tap(*driver, "ConsentWindow/Card/Accept", "window_consent");
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "PlayButton"); }, 15))
            Shot(*driver, "screen_main_menu");
        else
            Miss("screen_main_menu", "the menu's play button did not show");
        Tap(*driver, "PlayButton", "screen_game_level0_meadow_camp");
        driver->Do("wait 1.5s");
        Shot(*driver, "screen_game_level0_meadow_camp");

        if (Tap(*driver, "SettingsButton/Button", "window_settings")) {
            driver->RunFrames(30);
            Shot(*driver, "window_settings");
            if (Tap(*driver, "SettingsScreen/Window/RateUs", "window_rate_us")) {
                driver->RunFrames(30);
                Shot(*driver, "window_rate_us");
                Tap(*driver, "RateUsWindow/Window/Close", "window_rate_us");
                driver->RunFrames(30);
            }
            if (Shown(*driver, "SettingsScreen/Window"))
                Tap(*driver, "SettingsScreen/Window/Close", "window_settings");
            driver->RunFrames(30);
        }
        if (options_.brief)
            return Finish(*driver, "first start");

        campaign::CampaignBot bot(*driver, {});
        bool vendorShot = false, battleShot = false, boughtShot = false;
        double battleSince = -1;
        const bool won = PlayUntil(
            *driver, bot,
            [&] {
                if (!vendorShot && Shown(*driver, "VendorUI/Sheet")) {
                    // The panel slides in from the side.
                    driver->RunFrames(50);
                    Shot(*driver, "window_trader_buffs");
                    vendorShot = true;
                }
                // A bought buff puffs behind its rising level label.
                if (!boughtShot) {
                    std::vector<engine::UiBurst*> puffs;
                    driver->game()->runtime().world().FindBehaviours(puffs);
                    for (const engine::UiBurst* puff : puffs)
                        if (!boughtShot && puff->isPlaying() && puff->progress() > 0.25f) {
                            Shot(*driver, "window_trader_buff_bought");
                            boughtShot = true;
                        }
                }
                const Sight sight = See(*driver);
                if (sight.inBattle && battleSince < 0)
                    battleSince = sight.time;
                if (!battleShot && battleSince >= 0 && sight.time - battleSince > 8 && sight.hero &&
                    sight.hero->z > 8) {
                    Shot(*driver, "battle_level0_meadow");
                    battleShot = true;
                }
                return Shown(*driver, "VictoryScreen/Plate");
            },
            400);
        if (!vendorShot)
            Miss("window_trader_buffs", "the bot never opened the trader's panel");
        if (!battleShot)
            Miss("battle_level0_meadow", "no battle came to the squads");
        if (won) {
            driver->RunFrames(60);
            Shot(*driver, "screen_victory");
            // The way on to the next level crosses the island map.
            if (WaitUntil(
                    *driver, [&] { return Tappable(*driver, "ContinueButton"); }, 20)) {
                Tap(*driver, "ContinueButton", "screen_loading_island_map");
                if (WaitUntil(
                        *driver, [&] { return Shown(*driver, "LoadingScreen/MapPanel"); }, 10)) {
                    driver->RunFrames(30);
                    Shot(*driver, "screen_loading_island_map");
                } else {
                    Miss("screen_loading_island_map", "no loading screen came after the victory");
                }
            }
        } else {
            Miss("screen_victory", "level 0 was not won: " + bot.why());
        }
        Finish(*driver, "first start");
    }

    // Each main level from a save on its first stage: the bot builds the camp and leads the bots into battle, and
    // the picture is taken where the two sides meet.
    void MainLevels() {
        for (const MainLevel& level : kMainLevels) {
            if (level.number == 0)
                continue;  // seen in the first start
            auto driver = NewDriver();
            const std::string name = fmt::format("level{}_{}", level.number, level.landscape);
            const SaveSpec save{
                .row = level.row, .levelNumber = level.number, .heroLevel = std::min(2 + level.number, 10)};
            if (!StartFrom(*driver, save)) {
                Miss(name, "the save did not start");
                Finish(*driver, name);
                continue;
            }
            campaign::CampaignBot bot(*driver, {});
            if (IntoBattle(*driver, bot, 300))
                Shot(*driver, name);
            else
                Miss(name, "no battle started: " + bot.why());
            if (level.number == 1)
                FlagMarker(*driver, bot);
            Finish(*driver, name);
        }
    }

    // The forest's caged villager: its lock sign while the camp beside it stands, the pointer to it once the camp
    // has fallen, and, once the bot has freed it, its chest opened with the coins floating around it; then the
    // jungle's skin chest.
    void VillagerRescue() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 1, .levelNumber = 1})) {
            Miss("villager_locked", "the save did not start");
            return Finish(*driver, "villager rescue");
        }
        // The camera shows little beyond the hero, so the hero walks through the gap in the ridge that crosses
        // the meadow and up to the cage, into the camp's reach.
        const engine::Vec3 cage{11, 0, 45};
        Walk(*driver, {0, 0, 22}, 1.5f, 20);
        Walk(*driver, {0, 0, 34}, 1.5f, 15);
        bool framed = false;
        for (int frame = 0; frame < 40 * kFramesPerSecond && !framed; ++frame) {
            const auto hero = driver->game()->heroPosition();
            framed = hero && Flat(*hero, cage) < 4.5f;
            if (!framed)
                driver->HoldStickTowards(cage);
        }
        if (framed)
            Shot(*driver, "villager_locked");
        else
            Miss("villager_locked", "the forest's cage never came into the picture");
        Finish(*driver, "villager rescue");
        driver = NewDriver();
        if (!StartFrom(*driver, {.row = 1, .levelNumber = 1})) {
            Miss("villager_chest", "the save did not start");
            return Finish(*driver, "villager rescue");
        }
        GameContext& game = driver->game()->contexts().game;
        campaign::CampaignBot bot(*driver, {});
        // Once the camp has fallen a pointer on the screen leads the way to the villager, until the hero is near.
        const bool pointed = PlayUntil(
            *driver, bot,
            [&] {
                const Sight sight = See(*driver);
                for (GameEntity villager : engine::ecs::Members(game, GameMatcher::AllEnemyAroundIsDown))
                    if (!villager.isFreeVillager() && villager.hasVillagerMarkerVisibility() &&
                        villager.villagerMarkerVisibility().Value && sight.hero &&
                        Flat(*sight.hero, ScenePosition(villager)) > 9)
                        return true;
                return false;
            },
            300);
        if (pointed)
            Shot(*driver, "villager_marker");
        else
            Miss("villager_marker", "no pointer led to a villager whose guards were down: " + bot.why());
        const bool spilled = PlayUntil(
            *driver, bot,
            [&] {
                for (GameEntity coin : engine::ecs::Members(
                         game, GameMatcher::AllOf({GameMatcher::LinkedChestEntity, GameMatcher::LevitateMoney})))
                    if (coin.isMoney())
                        return true;
                return false;
            },
            300);
        if (spilled)
            Shot(*driver, "villager_chest");
        else
            Miss("villager_chest", "no freed villager's chest spilled its coins: " + bot.why());
        Finish(*driver, "villager rescue");
        SkinChest();
    }

    // On the jungle's terraces the second villager leaves a skin chest: its gift lies beside it once it has opened.
    void SkinChest() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 14, .levelNumber = 6, .heroLevel = 7})) {
            Miss("villager_skin_chest", "the save did not start");
            return Finish(*driver, "skin chest");
        }
        GameContext& game = driver->game()->contexts().game;
        campaign::CampaignBot bot(*driver, {});
        GameEntity chest;
        const bool landed = PlayUntil(
            *driver, bot,
            [&] {
                for (GameEntity gift :
                     engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::ObjectForChest, GameMatcher::Bounds})))
                    if (gift.hasLinkedChestEntity())
                        chest = gift.linkedChestEntity().Value;
                return !chest.null();
            },
            400);
        if (landed) {
            // The hero steps past the chest, off its gift, so that the chest shows below the hero and clear of
            // the stage's banner at the top.
            if (chest.alive())
                Walk(*driver, PlacedPosition(chest) + engine::Vec3{-1.0f, 0, 2.6f}, 0.5f, 8);
            driver->RunFrames(30);
            Shot(*driver, "villager_skin_chest");
            // The hero stands on the gift, which opens the quick offer of the outfit it holds.
            UiContext& ui = driver->game()->contexts().ui;
            auto offerOpen = [&] {
                for (UiEntity panel : engine::ecs::Members(ui, UiMatcher::SkinFastOfferVendor))
                    if (VendorPanelOpen(panel))
                        return true;
                return false;
            };
            GameEntity gift;
            for (GameEntity g :
                 engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::ObjectForChest, GameMatcher::Bounds})))
                if (g.hasLinkedChestEntity())
                    gift = g;
            // The script's steering slows the hero down as it comes, so it stops on the small gift.
            const engine::Vec3 at = gift.null() ? engine::Vec3{0.0f} : gift.bounds().value.center;
            const bool reached = !gift.null() && driver->Do(fmt::format("steer {} 0 {} 0.3", at.x, at.z));
            driver->LiftFinger();
            if (reached && WaitUntil(*driver, offerOpen, 5)) {
                driver->RunFrames(40);
                Shot(*driver, "window_skin_gift_offer");
                // Its count-down over, the offer shows its close button, and the player turns it down.
                if (WaitUntil(
                        *driver, [&] { return Tappable(*driver, "SkinFastOffer/Sheet/OfferClose"); }, 20))
                    Tap(*driver, "SkinFastOffer/Sheet/OfferClose", "window_skin_gift_offer");
                else
                    Miss("window_skin_gift_offer", "the quick skin offer never showed its close button");
            } else {
                Miss("window_skin_gift_offer",
                     !reached ? "the hero did not reach the gift" : "standing on the gift opened no quick skin offer");
            }
        } else {
            Miss("villager_skin_chest", "no skin chest let out its gift: " + bot.why());
        }
        Finish(*driver, "skin chest");
    }

    // Stands the hero in a zone until `done` holds: a player waiting for the coins to go in.
    static bool PayInto(Driver& driver, GameEntity zone, const std::function<bool()>& done) {
        if (zone.null() || !zone.hasBounds())
            return false;
        Walk(driver, zone.bounds().value.center, 0.4f, 20);
        return WaitUntil(driver, done, 15);
    }

    // The camp's later buildings: on the beach the boards over the golem works and the skin trader's stall say
    // the hero level they wait for; in the desert the hero buys the golem works and pays their upgrade, buys the
    // armoury and pays its first upgrade, a bot takes the better swords, the golem takes its point, and the bot
    // leads it into battle.
    void CampBuildings() {
        {
            auto driver = NewDriver();
            if (StartFrom(*driver, {.row = 2, .levelNumber = 2, .heroLevel = 3, .gold = 35})) {
                const engine::SceneObject* board =
                    Find(*driver, "Base/Registry/LockedPlacesWrapObject/GolemHouse0Board");
                if (board != nullptr && board->activeInHierarchy()) {
                    Walk(*driver, board->transform().position() + engine::Vec3{1.5f, 0, 2.5f}, 0.8f, 20);
                    driver->RunFrames(20);
                    Shot(*driver, "camp_lock_boards");
                } else {
                    Miss("camp_lock_boards", "the golem works' board did not show");
                }
                // The hero's next level lifts the board, and the camera flies to the works that stand there now.
                GameContext& game = driver->game()->contexts().game;
                const std::vector<GameEntity> heroZones = engine::ecs::Members(game, GameMatcher::PlayerUpgradeZone);
                const bool revealed = !heroZones.empty() && PayInto(*driver, heroZones.front(), [&] {
                    GameEntity profile = game.userDataEntity();
                    return !profile.null() && profile.isShowingBaseElementNow();
                });
                if (revealed) {
                    driver->RunFrames(50);
                    Shot(*driver, "camp_golem_works_reveal");
                } else {
                    Miss("camp_golem_works_reveal", "the hero's level 4 brought no reveal of the golem works");
                }
            } else {
                Miss("camp_lock_boards", "the save did not start");
            }
            Finish(*driver, "camp lock boards");
        }
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5, .silver = 100})) {
            Miss("camp_golem", "the save did not start");
            return Finish(*driver, "camp buildings");
        }
        GameContext& game = driver->game()->contexts().game;
        auto first = [&](const Matcher& matcher) {
            const std::vector<GameEntity> found = engine::ecs::Members(game, matcher);
            return found.empty() ? GameEntity{} : found.front();
        };
        GameEntity works = first(Matcher::MakeAllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::Bounds}));
        GameEntity armoury = first(Matcher::MakeAllOf({GameMatcher::Armoury, GameMatcher::Bounds}));
        if (!PayInto(*driver, works, [&] { return base_buildings::Bought(works); }))
            Miss("camp_golem", "the golem works were not bought");
        // The works' own upgrade, paid before their golem comes out, so that it comes in the heavier armour.
        GameEntity worksZone;
        for (GameEntity z :
             engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
            if (!works.null() && z.hashCodeBuildingToUpgrade().value == works.hashCode().value)
                worksZone = z;
        WaitUntil(
            *driver, [&] { return !worksZone.null() && worksZone.availableUpgrade().value; }, 5);
        if (PayInto(*driver, worksZone, [&] { return works.buildUpgradeLevel().value == 1; })) {
            Walk(*driver, ScenePosition(works) + engine::Vec3{1, 0, -3.5f}, 0.8f, 10);
            driver->RunFrames(30);
            Shot(*driver, "camp_golem_works_upgrade");
        } else {
            Miss("camp_golem_works_upgrade", "the golem works' upgrade was not paid");
        }
        if (!PayInto(*driver, armoury, [&] { return base_buildings::Bought(armoury); }))
            Miss("camp_armoury_upgrade", "the armoury was not bought");
        GameEntity zone;
        for (GameEntity z :
             engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
            if (!armoury.null() && z.hashCodeBuildingToUpgrade().value == armoury.hashCode().value)
                zone = z;
        WaitUntil(
            *driver, [&] { return !zone.null() && zone.availableUpgrade().value; }, 5);
        // The open zone beside the smithy, caught while the silver goes in.
        if (!zone.null() && zone.availableUpgrade().value) {
            Walk(*driver, zone.bounds().value.center, 0.4f, 20);
            driver->RunFrames(40);
            Shot(*driver, "camp_armoury_upgrade_zone");
        } else {
            Miss("camp_armoury_upgrade_zone", "the armoury's upgrade zone did not open");
        }
        if (PayInto(*driver, zone, [&] { return armoury.buildUpgradeLevel().value == 1; })) {
            // The smithy puffs and its boxes turn to the next metal; the picture waits for a box or two.
            WaitUntil(
                *driver, [&] { return armoury.armouryCurentQuantityWeapon().value >= 2; }, 20);
            Walk(*driver, ScenePosition(armoury) + engine::Vec3{0, 0, -3}, 0.8f, 10);
            driver->RunFrames(20);
            Shot(*driver, "camp_armoury_upgrade");
            UpgradedSwordBearer(*driver);
        } else {
            Miss("camp_armoury_upgrade", "the armoury's upgrade was not paid");
        }
        // The launcher at the camp's front with its red firing button, and the airport at the back, whose board
        // shows the bombs a strike drops under its glider with the rider on it.
        if (Walk(*driver, {9, 0, -9.5f}, 0.6f, 15)) {
            driver->RunFrames(20);
            Shot(*driver, "camp_launcher");
        } else {
            Miss("camp_launcher", "the hero did not reach the launcher");
        }
        if (Walk(*driver, {6, 0, -28.5f}, 0.6f, 20)) {
            driver->RunFrames(20);
            Shot(*driver, "camp_airport");
        } else {
            Miss("camp_airport", "the hero did not reach the airport");
        }
        GameEntity golem;
        const bool waiting = WaitUntil(
            *driver,
            [&] {
                golem = first(Matcher::MakeAllOf({GameMatcher::IronGolem, GameMatcher::Bot, GameMatcher::Alive}));
                return !golem.null() && golem.isMoveStateOnWaitPoint();
            },
            40);
        if (waiting) {
            Walk(*driver, ScenePosition(golem) + engine::Vec3{0, 0, 3}, 0.8f, 15);
            driver->RunFrames(20);
            Shot(*driver, "camp_golem");
        } else {
            Miss("camp_golem", "no golem reached its point");
        }
        campaign::CampaignBot bot(*driver, {});
        if (waiting && IntoBattle(*driver, bot, 300) && golem.isAlive()) {
            // The hero joins the golem where it fights.
            for (int i = 0; i < 6 * kFramesPerSecond && golem.isAlive(); ++i) {
                const auto hero = driver->game()->heroPosition();
                const engine::Vec3 at = ScenePosition(golem);
                if (!hero || Flat(*hero, at) < 3.5f)
                    break;
                driver->HoldStickTowards(at);
            }
            driver->LiftFinger();
            Shot(*driver, "battle_golem");
        } else {
            Miss("battle_golem", "the golem did not go into battle: " + bot.why());
        }
        Finish(*driver, "camp buildings");
    }

    // A bot that takes its swords from the armoury after its upgrade carries the better metal: the first one is
    // caught beside the hero as it walks to its wait point.
    void UpgradedSwordBearer(Driver& driver) {
        GameContext& game = driver.game()->contexts().game;
        GameEntity bearer;
        const bool armed = WaitUntil(
            driver,
            [&] {
                for (GameEntity bot :
                     engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::Bot, GameMatcher::Warrior,
                                                                    GameMatcher::Alive, GameMatcher::WeaponLevel})))
                    if (bot.isBotWithTwoSwords() && bot.weaponLevel().value >= 1)
                        bearer = bot;
                return !bearer.null();
            },
            60);
        if (!armed)
            return (void)Miss("camp_bot_upgraded_sword", "no bot took a sword after the armoury's upgrade");
        // It walks from the smithy to the wait area, towards the camera, so its swords show: the hero waits a step
        // aside on its way and the picture is taken as it passes.
        const engine::SceneObject* area = Find(driver, "Base/WaitArea");
        if (area == nullptr)
            return (void)Miss("camp_bot_upgraded_sword", "the camp has no wait area");
        const engine::Vec3 from = ScenePosition(bearer);
        const engine::Vec3 to = area->transform().position();
        WalkPath(driver, from + (to - from) * 0.6f + engine::Vec3{2.5f, 0, 0}, 4);
        WaitUntil(
            driver,
            [&] {
                const auto hero = driver.game()->heroPosition();
                return !bearer.isAlive() || bearer.isMoveStateOnWaitPoint() ||
                       (hero && ScenePosition(bearer).z < hero->z + 0.3f);
            },
            8);
        Shot(driver, "camp_bot_upgraded_sword");
    }

    // Once the stage is cleared the marker on the screen leads to the winner flag.
    void FlagMarker(Driver& driver, campaign::CampaignBot& bot) {
        auto available = [&] {
            for (GameEntity flag : engine::ecs::Members(driver.game()->contexts().game, GameMatcher::WinnerFlag))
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
        Shot(driver, "winner_flag_marker");
    }

    // The bot plays until a battle has run for a few seconds with the hero beyond the border, among the squads.
    bool IntoBattle(Driver& driver, campaign::CampaignBot& bot, double seconds) {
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
    void TakeTutorialAnimal(Driver& driver, const std::string& shot) {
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

    // The hero walks a path the navigation finds to a spot, for at most the given seconds.
    static void WalkPath(Driver& driver, engine::Vec3 at, double seconds) {
        WaitUntil(
            driver,
            [&] {
                const auto hero = driver.game()->heroPosition();
                if (!hero || Flat(*hero, at) < 0.5f)
                    return true;
                std::vector<engine::Vec3> way = driver.runtime()->navigation().world().FindPath(*hero, at);
                while (!way.empty() && Flat(way.front(), *hero) < 0.6f)
                    way.erase(way.begin());
                driver.HoldStickTowards(way.size() > 1 ? way.front() : at);
                return false;
            },
            seconds);
        driver.LiftFinger();
    }

    // A bonus level's keys, as a player gathers them, then each lock they open: the hero stands on the door's or the
    // key chest's button until its timer has run out and it opens.
    static void OpenLocks(Driver& driver) {
        GameContext& game = driver.game()->contexts().game;
        for (GameEntity key : engine::ecs::Members(game, GameMatcher::Key))
            if (!key.null() && See(driver).onBonusLevel)
                WalkPath(driver, ScenePosition(key), 30);
        // Doors first: a key chest may stand behind one.
        std::vector<GameEntity> locks = engine::ecs::Members(game, GameMatcher::Door);
        for (GameEntity chest : engine::ecs::Members(game, GameMatcher::ChestKey))
            locks.push_back(chest);
        for (GameEntity lock : locks) {
            if (lock.null() || !See(driver).onBonusLevel)
                continue;
            // A lock's bounds are its button's zone.
            WalkPath(driver, lock.hasBounds() ? lock.bounds().value.center : ScenePosition(lock), 30);
            WaitUntil(
                driver, [&] { return lock.null() || (lock.hasLockOpened() && lock.lockOpened().value); }, 8);
            driver.RunFrames(2 * kFramesPerSecond);
        }
    }

    // Each of a bonus level's chests that `wanted` picks: the hero walks into its zone, stays, and opens what it
    // offers with the advert the chest asks for (an event chest asks for it by itself once its ring has filled).
    void OpenBonusChests(Driver& driver, const std::function<bool(GameEntity)>& wanted, const std::string& shot) {
        for (GameEntity chest : engine::ecs::Members(driver.game()->contexts().game, GameMatcher::ChestBonusPack)) {
            if (chest.null() || !chest.hasBounds() || !wanted(chest) || !See(driver).onBonusLevel)
                continue;
            WalkPath(driver, chest.bounds().value.center, 30);
            // A chest's offer stops the game's clock while it shows.
            if (WaitUntil(
                    driver, [&] { return Tappable(driver, "ChestMessage/Open"); }, 6)) {
                Tap(driver, "ChestMessage/Open", shot);
                driver.RunFrames(5 * kFramesPerSecond);
            }
        }
    }

    // Opens the bonus list from the camp and plays the bonus level of that row of it; false, recorded as missed
    // for `shot`, when a finger cannot reach the buttons on the way.
    bool EnterBonusLevel(Driver& driver, int row, const std::string& shot) {
        if (!Tap(driver, "BonusLevelEnterButton", shot))
            return false;
        driver.RunFrames(30);
        if (!Tap(driver, fmt::format("{}BonusLevel_{}/Play", kBonusList, row), shot))
            return false;
        driver.Do("wait 3s");
        return true;
    }

    // Level 3 with a hero of level 5: the first cave, played as the bot plays a stage.
    void BonusLevelPlayed() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5})) {
            Miss("bonus_level_fight", "the save did not start");
            return Finish(*driver, "bonus level played");
        }
        if (!EnterBonusLevel(*driver, 0, "bonus_level_fight"))
            return Finish(*driver, "bonus level played");
        // The cave as the bot plays a stage, and the ability button whenever its lesson asks; the lesson comes
        // first, on the way in, then the hero gathers the cave's keys and chests, then the bot takes it to the flag.
        campaign::CampaignBot bot(*driver, {});
        // The ability's lesson is over once the bonus tutorial has moved past its first step.
        const auto lessonDone = [&] {
            GameEntity profile = driver->game()->contexts().game.userDataEntity();
            return !profile.null() && profile.hasBonusTutorialCurrentStep() &&
                   profile.bonusTutorialCurrentStep().value > 1000;
        };
        const auto fight = [&](bool toTheFlag) {
            PlayUntil(
                *driver, bot,
                [&] {
                    if (Tappable(*driver, "AbilityButton/Face"))
                        Tap(*driver, "AbilityButton/Face", "bonus_level_fight");
                    return !See(*driver).onBonusLevel || (!toTheFlag && lessonDone());
                },
                120);
            driver->LiftFinger();
        };
        fight(false);
        OpenLocks(*driver);
        // Then each of the cave's chests.
        OpenBonusChests(
            *driver, [](GameEntity) { return true; }, "bonus_level_fight");
        fight(true);
        Shot(*driver, "bonus_level_fight");
        Finish(*driver, "bonus level played");
        // The old mine next, whose vault has a door: its two keys, the door and the vault's chest; the picture shows
        // the hero in the open vault with the chest's coins. Then its crews are beaten and the hero leaves by its
        // exit portal.
        driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5}) ||
            !EnterBonusLevel(*driver, 1, "bonus_level_fight"))
            return Finish(*driver, "bonus level played");
        OpenLocks(*driver);
        Shot(*driver, "bonus_level_vault");
        ExitByPortal(*driver);
        Finish(*driver, "bonus level played");
    }

    // The cave's crews fought to the last, the arch by the entrance lights up, and standing in it leads out.
    void ExitByPortal(Driver& driver) {
        campaign::CampaignBot bot(driver, {});
        GameContext& game = driver.game()->contexts().game;
        const auto cleared = [&] { return NoEnemyLeft(game); };
        if (!PlayUntil(driver, bot, cleared, 240))
            return (void)Miss("bonus_level_exit_portal", "the cave's crews were not all beaten: " + bot.why());
        driver.LiftFinger();
        const std::vector<GameEntity> portals = engine::ecs::Members(game, GameMatcher::LevelChangePortal);
        if (portals.empty() || !SetActiveOn(portals.front()))
            return (void)Miss("bonus_level_exit_portal", "no exit portal lit up");
        const engine::Vec3 at = portals.front().bounds().value.center;
        WalkPath(driver, at + engine::Vec3{3.5f, 0, -0.5f}, 40);
        driver.RunFrames(20);
        Shot(driver, "bonus_level_exit_portal");
        // The hero counts as in the portal once it stands still there.
        WalkPath(driver, at, 10);
        const std::string yes = "BonusLevelExitConfirmationWindow/Panel/Yes";
        if (!WaitUntil(
                driver, [&] { return Tappable(driver, yes); }, 5))
            return (void)Miss("bonus_level_exit_portal", "standing in the portal asked nothing");
        Tap(driver, yes, "bonus_level_exit_portal");
        driver.Do("wait 4s");
        if (See(driver).onBonusLevel)
            Miss("bonus_level_exit_portal", "the portal did not lead back to the camp");
    }

    // The silver offered before a level's last flag, taken for its advert when the window shows.
    void AcceptMoneyOffer(Driver& driver) {
        if (Tappable(driver, "OfferedMoneyWindow/Scaled/Panel/Watch"))
            Tap(driver, "OfferedMoneyWindow/Scaled/Panel/Watch", "animal_companion");
    }

    // A save's first visit to the shop: the animals' tab, the tutorial's animal taken, and out again; false when a
    // finger cannot reach the way in.
    bool VisitShopFirstTime(Driver& driver, const std::string& shot) {
        if (!Tap(driver, "ShopButton", shot) || !Tap(driver, "SkinAnimalVendor/Tabs/TabAnimals", shot))
            return false;
        driver.RunFrames(40);
        TakeTutorialAnimal(driver, shot);
        Tap(driver, "SkinAnimalVendor/Exit", shot);
        WaitUntil(
            driver, [&] { return Tappable(driver, "ShopButton"); }, 5);
        return true;
    }

    // Takes an animal of the shop (its tile's name, "Tiger") with the locked tile's button, which plays an advert
    // for an animal of adverts and pays gems for one of gems, and leaves the shop.
    bool TakeAnimal(Driver& driver, const std::string& animal, const std::string& shot) {
        if (!Tap(driver, "ShopButton", shot) || !Tap(driver, "SkinAnimalVendor/Tabs/TabAnimals", shot))
            return false;
        driver.RunFrames(40);
        if (!Tap(driver, "AnimalPanels/Offer" + animal, shot))
            return false;
        driver.RunFrames(30);
        if (!Tap(driver, "SkinAnimalVendor/LockedButtons", shot))
            return false;
        // The last advert, or the gems, unlock the animal and take it at once.
        auto unlocked = [&] {
            UiContext& ui = driver.game()->contexts().ui;
            const std::vector<UiEntity> tiles =
                engine::ecs::Members(ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffAvailable}));
            for (UiEntity tile : tiles)
                if (tile.uIDataKey().value == animal)
                    return tile.buffAvailable().value;
            return false;
        };
        if (!WaitUntil(
                driver, [&] { return unlocked() && Tappable(driver, "SkinAnimalVendor/Exit"); }, 60)) {
            UiContext& ui = driver.game()->contexts().ui;
            const std::vector<UiEntity> tiles =
                engine::ecs::Members(ui, UiMatcher::AllOf({UiMatcher::UIDataKey, UiMatcher::BuffRewardCount}));
            std::string counts;
            for (UiEntity tile : tiles)
                counts += fmt::format(" {}={}", tile.uIDataKey().value, tile.buffRewardCount().value);
            return Miss(shot, "the shop did not unlock the " + animal + ";" + counts);
        }
        driver.RunFrames(30);
        Tap(driver, "SkinAnimalVendor/Exit", shot);
        return WaitUntil(
            driver, [&] { return Tappable(driver, "ShopButton"); }, 5);
    }

    // Level 3 with a hero of level 5 who has gems for the tiger, the wolf and the sheep and has watched one of the
    // rabbit's two adverts: after the shop's first-visit animal the rabbit comes for an advert, the tiger fights a
    // battle at the hero's side, then the wolf fetches coins and the sheep goes along.
    void AnimalCompanion() {
        auto driver = NewDriver();
        if (!StartFrom(
                *driver,
                {.row = 4, .levelNumber = 3, .heroLevel = 5, .hardCurrency = 120, .animalAdverts = {{"Rabbit", 1}}})) {
            Miss("animal_companion", "the save did not start");
            return Finish(*driver, "animal companion");
        }
        if (!VisitShopFirstTime(*driver, "animal_companion"))
            return Finish(*driver, "animal companion");
        if (!TakeAnimal(*driver, "Rabbit", "animal_companion") || !TakeAnimal(*driver, "Tiger", "animal_companion"))
            return Finish(*driver, "animal companion");
        campaign::CampaignBot bot(*driver, {});
        if (!IntoBattle(*driver, bot, 600)) {
            Miss("animal_companion", "the bot started no battle: " + bot.why());
            return Finish(*driver, "animal companion");
        }
        Shot(*driver, "animal_companion");
        // The buffs of the bonus column that show in the battle, each for its advert, while the bot fights on.
        PlayUntil(
            *driver, bot,
            [&] {
                for (const char* button : {"Magnet", "Sword", "Aura"}) {
                    const std::string face = std::string("PlayerBonusCanvas/BonusColumn/") + button + "/Body/Face";
                    if (Tappable(*driver, face))
                        Tap(*driver, face, "animal_companion");
                }
                AcceptMoneyOffer(*driver);
                return !See(*driver).inBattle;
            },
            300);
        for (const char* animal : {"Wolf", "Sheep"}) {
            if (!PlayUntil(
                    *driver, bot, [&] { return Tappable(*driver, "ShopButton"); }, 120) ||
                !TakeAnimal(*driver, animal, "animal_companion"))
                break;
            PlayUntil(
                *driver, bot,
                [&] {
                    AcceptMoneyOffer(*driver);
                    return false;
                },
                60);
        }
        Finish(*driver, "animal companion");
    }

    // The companion that fetches coins, or a null entity.
    static GameEntity Wolf(GameContext& game) {
        for (GameEntity animal : engine::ecs::Members(game, GameMatcher::Animal))
            if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Collector)
                return animal;
        return {};
    }

    // Whether the companion's ability circle lets it set out now: ready, or already acting.
    static bool WolfMayAct(Driver& driver) {
        for (UiEntity circle : engine::ecs::Members(driver.game()->contexts().ui, UiMatcher::AnimalAbilityTimer))
            if ((circle.hasAnimalAbilityReadyForUse() && circle.animalAbilityReadyForUse().value) ||
                (circle.hasAnimalAbilityStateType() &&
                 circle.animalAbilityStateType().value == AbilityStateType::Acting))
                return true;
        return false;
    }

    // The nearest coin that has landed and hovers on the ground, free for anyone to take.
    static std::optional<engine::Vec3> NearestLyingCoin(GameContext& game, engine::Vec3 from) {
        std::optional<engine::Vec3> best;
        for (GameEntity coin : engine::ecs::Members(
                 game,
                 GameMatcher::AllOf({GameMatcher::Money, GameMatcher::UnStackedMoney, GameMatcher::LevitateMoney}))) {
            if (coin.isStarterMoney() || coin.isChestMoney() || coin.isTransferredMoney() || coin.isPlayerMoneyDrop() ||
                coin.isMoneyUncollectable())
                continue;
            const engine::Vec3 at = ScenePosition(coin);
            if (!best || Flat(at, from) < Flat(*best, from))
                best = at;
        }
        return best;
    }

    // Whether the wolf is out on a trip to a coin.
    static bool OnTrip(GameContext& game) {
        GameEntity wolf = Wolf(game);
        return !wolf.null() && wolf.hasAnimalTimerCollecting() && wolf.isAnimalStartingCollect();
    }

    // Whether the wolf shrinks away, moves unseen or grows back at the end of a teleport.
    static bool Teleporting(GameContext& game) {
        GameEntity wolf = Wolf(game);
        return !wolf.null() && wolf.isAnimalTeleporting();
    }

    // From a save with the wolf's gems: the shop's first visit, the wolf taken, and the bot into the first battle.
    bool WolfIntoBattle(Driver& driver, campaign::CampaignBot& bot, const SaveSpec& save, const std::string& shot) {
        if (!StartFrom(driver, save))
            return Miss(shot, "the save did not start");
        if (!VisitShopFirstTime(driver, shot) || !TakeAnimal(driver, "Wolf", shot))
            return false;
        if (!IntoBattle(driver, bot, 600))
            return Miss(shot, "the bot started no battle: " + bot.why());
        return true;
    }

    // While the squads fight on and until `done` holds, the hero halts `standOff` metres short of a coin the fallen
    // have left, beyond its own reach and within the wolf's, and waits while the wolf goes for it. Once the last
    // squad is down every loose coin flies to the hero, so this lasts only as long as the battle. `watch` is called
    // at every look at the wolf.
    void FetchCoins(Driver& driver, campaign::CampaignBot& bot, float standOff, const std::function<bool()>& done,
                    const std::function<void()>& watch) {
        GameContext& game = driver.game()->contexts().game;
        const auto settled = [&] {
            watch();
            return done() || (!OnTrip(game) && !Teleporting(game));
        };
        const std::int64_t last = driver.frames() + 240 * kFramesPerSecond;
        while (driver.frames() < last && !done() && See(driver).inBattle) {
            watch();
            const auto hero = driver.game()->heroPosition();
            const std::optional<engine::Vec3> coin = hero ? NearestLyingCoin(game, *hero) : std::nullopt;
            if (!coin || !WolfMayAct(driver) || Flat(*coin, *hero) > 15) {
                bot.PlayFrames(10);
                continue;
            }
            const float d = Flat(*coin, *hero);
            const engine::Vec3 stand = d > 0.01f ? *coin + (*hero - *coin) * (standOff / d) : *hero;
            Walk(driver, stand, 0.5f, 4);
            WaitUntil(
                driver,
                [&] {
                    watch();
                    return OnTrip(game);
                },
                3);
            WaitUntil(driver, settled, 8);
        }
    }

    // Level 3 with a hero of level 5 who has the gems for the wolf: the wolf is taken before the first battle and
    // goes into it at the hero's heels. The hero stops 4 m short of coins the fallen have left, twice its own reach
    // and well within the wolf's, and the wolf runs out, takes one onto its back and brings it back.
    void WolfCoinRun() {
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, {});
        if (!WolfIntoBattle(*driver, bot, {.row = 4, .levelNumber = 3, .heroLevel = 5, .hardCurrency = 40},
                            "wolf_fetches_coin"))
            return Finish(*driver, "wolf coin run");
        GameContext& game = driver->game()->contexts().game;
        const auto carries = [&] {
            GameEntity wolf = Wolf(game);
            return !wolf.null() && ((wolf.hasAnimalGoldCount() && wolf.animalGoldCount().value > 0) ||
                                    (wolf.hasAnimalSilverCount() && wolf.animalSilverCount().value > 0));
        };
        bool fetching = false;
        FetchCoins(*driver, bot, 4.0f, carries, [&] {
            if (!fetching && OnTrip(game)) {
                fetching = true;
                Shot(*driver, "wolf_fetches_coin");
            }
        });
        if (!carries())
            return (void)(Miss("wolf_coins_on_back", "the wolf brought no coin back during the battle"),
                          Finish(*driver, "wolf coin run"));
        if (!fetching)
            Miss("wolf_fetches_coin", "the wolf was never seen on its way to a coin");
        Shot(*driver, "wolf_coins_on_back");
        Finish(*driver, "wolf coin run");
    }

    // Level 3 with a hero of level 5 who has watched one of the lion's two adverts: the shop shows the lion's tile
    // with its advert price, the second advert brings the lion, and it follows the hero long enough to roar. In the
    // battle after, the aura of the bonus column is taken and a warrior bot near the hero wears the buff's icon.
    void LionCompanion() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5, .animalAdverts = {{"Lion", 1}}})) {
            Miss("window_shop_lion", "the save did not start");
            return Finish(*driver, "lion companion");
        }
        if (!Tap(*driver, "ShopButton", "window_shop_lion") ||
            !Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_lion"))
            return Finish(*driver, "lion companion");
        driver->RunFrames(40);
        TakeTutorialAnimal(*driver, "window_shop_lion");
        if (Tap(*driver, "AnimalPanels/OfferLion", "window_shop_lion")) {
            driver->RunFrames(30);
            Shot(*driver, "window_shop_lion");
        }
        Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_lion");
        WaitUntil(
            *driver, [&] { return Tappable(*driver, "ShopButton"); }, 5);
        if (!TakeAnimal(*driver, "Lion", "lion_companion"))
            return Finish(*driver, "lion companion");
        // An animal calls out every 35 to 50 seconds while it goes along.
        driver->RunFrames(8 * kFramesPerSecond);
        Shot(*driver, "lion_companion");
        driver->RunFrames(52 * kFramesPerSecond);
        campaign::CampaignBot bot(*driver, {});
        if (!IntoBattle(*driver, bot, 600)) {
            Miss("battle_buffed_warrior", "the bot started no battle: " + bot.why());
            return Finish(*driver, "lion companion");
        }
        BuffedWarrior(*driver, bot);
        Finish(*driver, "lion companion");
    }

    // The aura of the bonus column is taken for its advert as the bot fights; the picture waits for a warrior bot
    // near the hero that wears the buff's icon, best caught as its slash flies.
    void BuffedWarrior(Driver& driver, campaign::CampaignBot& bot) {
        GameContext& game = driver.game()->contexts().game;
        const std::string aura = "PlayerBonusCanvas/BonusColumn/Aura/Body/Face";
        bool taken = false;
        auto iconShown = [&](bool slashing) {
            const auto hero = driver.game()->heroPosition();
            if (!hero)
                return false;
            for (GameEntity unit :
                 engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::Bot, GameMatcher::Warrior,
                                                                GameMatcher::Alive, GameMatcher::Transform}))) {
                engine::SceneTransform* at = TransformOf(unit);
                auto* view = at != nullptr ? at->object().GetBehaviour<Unit>() : nullptr;
                if (view == nullptr || !view->buffImage || Flat(ScenePosition(unit), *hero) > 5)
                    continue;
                const bool shown = view->buffImage->transform().localScale().x > 0.99f;
                const bool slash = view->warriorSlahsParticle && view->warriorSlahsParticle->isPlaying();
                if (shown && (slash || !slashing))
                    return true;
            }
            return false;
        };
        const bool seen = PlayUntil(
            driver, bot,
            [&] {
                if (!taken && Tappable(driver, aura))
                    taken = Tap(driver, aura, "battle_buffed_warrior");
                AcceptMoneyOffer(driver);
                return taken && iconShown(false);
            },
            300);
        if (!taken)
            return (void)Miss("battle_buffed_warrior", "the bonus column offered no aura");
        if (!seen)
            return (void)Miss("battle_buffed_warrior", "no warrior near the hero wore the aura's icon");
        // Settled as every picture is, then held for a moment at which the warrior's slash flies.
        Settle(driver);
        for (int i = 0; i < 3 * kFramesPerSecond && !iconShown(true); ++i)
            driver.RunFrames(1);
        if (driver.Do("shot battle_buffed_warrior"))
            report_.shots.push_back("battle_buffed_warrior");
    }

    // The last stage of level 6 with a hero of level 5 who has the gems for the wolf. The hero stops 3.5 m short of
    // coins the fallen have left; on one of those walks the wolf, trailing behind, is held up a step short of the
    // hero's side for over a second and teleports there. Landing while a coin lies within its reach it sets out at
    // once, while it still grows back, so the teleport ends during the trip and the wolf goes on to its coin.
    void WolfTeleported() {
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, {});
        if (!WolfIntoBattle(*driver, bot, {.row = 15, .levelNumber = 6, .heroLevel = 5, .hardCurrency = 40},
                            "wolf_teleported"))
            return Finish(*driver, "wolf teleported");
        GameContext& game = driver->game()->contexts().game;
        // Half way through growing back, 2 of the teleport's 2.5 s, the wolf shows at half its size.
        constexpr std::int64_t kHalfGrown = 2 * kFramesPerSecond;
        std::optional<std::int64_t> teleportStart;
        bool tripInTeleport = false, shot = false, endedOnTrip = false;
        FetchCoins(
            *driver, bot, 3.5f, [&] { return endedOnTrip; },
            [&] {
                if (!Teleporting(game)) {
                    endedOnTrip = endedOnTrip || (tripInTeleport && OnTrip(game));
                    teleportStart.reset();
                    tripInTeleport = false;
                    return;
                }
                if (!teleportStart)
                    teleportStart = driver->frames();
                tripInTeleport = tripInTeleport || OnTrip(game);
                if (tripInTeleport && !shot && driver->frames() - *teleportStart >= kHalfGrown) {
                    shot = true;
                    Shot(*driver, "wolf_teleported");
                }
            });
        if (!endedOnTrip)
            Miss("wolf_teleported", "no teleport of the wolf ended while it was out for a coin");
        else if (!shot)
            Miss("wolf_teleported", "the wolf's teleport during its trip was over before it could be seen");
        Finish(*driver, "wolf teleported");
    }

    // The last stage of the last level from a hero of level 5 with gems for the tiger: the shop's first-visit chick
    // follows the hero long enough to call out, then the tiger goes into the battle at the hero's side and strikes
    // the enemies there. The hero turns its back on each squad, so that the tiger, which keeps behind it, takes the
    // squad's blows and falls; its revival offer is taken for an advert. The same play from the same save brings
    // the tiger down again at the same moment, and there the offer is turned down.
    //
    // Whether the tiger strikes before it falls is the battle's chance. From the same save the game's seeds are
    // tried in turn, without pictures, until one brings both about; that seed then plays the two answers.
    void CompanionInBattle() {
        constexpr int kSeedsToTry = 8;
        std::uint32_t seed = settings_.seed;
        for (int tried = 0; tried < kSeedsToTry; ++tried) {
            auto driver = NewDriver("accept", "", settings_.seed + tried);
            const TigerPlay play = TigerFalls(*driver, TigerAnswer::None);
            Finish(*driver, "companion in battle");
            if (play == TigerPlay::NotStarted)
                return;
            if (play == TigerPlay::StruckAndFell) {
                seed = settings_.seed + tried;
                break;
            }
        }
        for (const TigerAnswer answer : {TigerAnswer::Accept, TigerAnswer::Reject}) {
            auto driver = NewDriver("accept", "", seed);
            TigerFalls(*driver, answer);
            Finish(*driver, "companion in battle");
        }
    }

    // What a play of that scene does at the revival offer: nothing (a try, which records no picture and no miss of
    // chance), take it with the pictures, or turn it down.
    enum class TigerAnswer { None, Accept, Reject };
    enum class TigerPlay { NotStarted, NotThisTime, StruckAndFell };

    // One play of that scene, up to the tiger's fall and the answer to its revival offer.
    TigerPlay TigerFalls(Driver& driver, TigerAnswer answer) {
        const bool accept = answer == TigerAnswer::Accept;
        const bool trying = answer == TigerAnswer::None;
        if (!StartFrom(
                driver,
                {.row = kLargestBattleRow, .levelNumber = 9, .heroLevel = 5, .silver = 400, .hardCurrency = 120})) {
            Miss("companion_in_battle", "the save did not start");
            return TigerPlay::NotStarted;
        }
        if (!Tap(driver, "ShopButton", "companion_in_battle") ||
            !Tap(driver, "SkinAnimalVendor/Tabs/TabAnimals", "companion_in_battle"))
            return TigerPlay::NotStarted;
        driver.RunFrames(40);
        TakeTutorialAnimal(driver, "companion_in_battle");
        Tap(driver, "SkinAnimalVendor/Exit", "companion_in_battle");
        // An animal calls out every 35 to 50 seconds while it goes along.
        driver.RunFrames(52 * kFramesPerSecond);
        if (!TakeAnimal(driver, "Tiger", "companion_in_battle"))
            return TigerPlay::NotStarted;
        GameContext& game = driver.game()->contexts().game;
        auto tigerStrikes = [&] {
            for (GameEntity animal : engine::ecs::Members(game, GameMatcher::Animal))
                if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior)
                    return animal.hasAttackRangeTarget();
            return false;
        };
        campaign::CampaignBot bot(driver, {});
        if (!IntoBattle(driver, bot, 600)) {
            Miss("companion_in_battle", "the bot started no battle: " + bot.why());
            return TigerPlay::NotStarted;
        }
        // Between battles the bot takes the army out again.
        const std::string offer = "AnimalResurrection/Window/";
        bool struck = false;
        bool turned = false;
        const std::int64_t last = driver.frames() + 300 * kFramesPerSecond;
        while (driver.frames() < last && !Tappable(driver, offer + "Accept")) {
            if (!See(driver).inBattle) {
                bot.PlayFrames(10);
                continue;
            }
            for (int i = 0; i < 10; ++i) {
                if (!struck && tigerStrikes()) {
                    struck = true;
                    if (accept)
                        Shot(driver, "companion_strikes");
                    else
                        Settle(driver);
                }
                Cover(driver, turned);
            }
        }
        const bool fell = Tappable(driver, offer + "Accept");
        driver.LiftFinger();
        if (trying)
            return struck && fell ? TigerPlay::StruckAndFell : TigerPlay::NotThisTime;
        if (accept && !struck)
            Miss("companion_strikes", "the tiger never struck an enemy");
        if (!fell) {
            Miss("window_companion_revival", "the tiger did not fall");
            return TigerPlay::NotThisTime;
        }
        if (accept)
            Shot(driver, "window_companion_revival");
        // The way to turn the offer down shows once its count-down has run out.
        const std::string button = offer + (accept ? "Accept" : "Reject");
        WaitUntil(
            driver, [&] { return Tappable(driver, button); }, 20);
        Tap(driver, button, "window_companion_revival");
        driver.RunFrames(5 * kFramesPerSecond);
        return struck ? TigerPlay::StruckAndFell : TigerPlay::NotThisTime;
    }

    // The last stage of the last level again: before the battle the hero stands in the launcher's zone, whose TNT
    // flies at the squads, and in the airport's, whose glider takes off over them, and waits for the airport to
    // reload; in the battle the magic sword of the bonus column strikes, and the warden from the crypt fights in the
    // thick of the enemies until the form ends.
    void StrikeZonesAndWarden() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = kLargestBattleRow, .levelNumber = 9, .heroLevel = 10, .silver = 400})) {
            Miss("strike_zone_tnt", "the save did not start");
            return Finish(*driver, "strike zones and warden");
        }
        GameContext& game = driver->game()->contexts().game;
        campaign::CampaignBot bot(*driver, {});
        // The hero stops in the zone, as a player does: a zone counts only a hero standing in it.
        auto standIn = [&](const Matcher& zone, const std::string& shot) {
            const std::vector<GameEntity> found = engine::ecs::Members(game, zone);
            if (found.empty() || !found.front().hasBounds())
                return Miss(shot, "the camp has no such zone");
            if (!Walk(*driver, found.front().bounds().value.center, 0.4f, 30))
                return Miss(shot, "the hero did not reach the zone");
            return true;
        };
        bot.PlayFrames(5 * kFramesPerSecond);
        if (standIn(GameMatcher::Launcher, "strike_zone_tnt") &&
            WaitUntil(
                *driver, [&] { return engine::ecs::MemberCount(game, GameMatcher::LauncherActive) > 0; }, 5)) {
            driver->RunFrames(kFramesPerSecond);
            Shot(*driver, "strike_zone_tnt");
        }
        WaitUntil(
            *driver, [&] { return engine::ecs::MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
        if (standIn(GameMatcher::ElytraAirport, "strike_zone_glider") &&
            WaitUntil(
                *driver, [&] { return Flying(game); }, 5)) {
            driver->RunFrames(2 * kFramesPerSecond);
            Shot(*driver, "strike_zone_glider");
        }
        WaitUntil(
            *driver, [&] { return !Flying(game); }, 60);
        auto reloaded = [&] {
            for (GameEntity airport : engine::ecs::Members(game, GameMatcher::ElytraAirport))
                if (airport.hasTimerReady() && airport.timerReady().value == 0)
                    return true;
            return false;
        };
        if (!WaitUntil(*driver, reloaded, 120))
            Miss("strike_zone_glider", "the airport did not reload");
        if (!IntoBattle(*driver, bot, 600)) {
            Miss("hero_magic_sword", "the bot started no battle: " + bot.why());
            return Finish(*driver, "strike zones and warden");
        }
        BonusStrike(
            *driver, "Sword", "hero_magic_sword",
            [&] {
                for (GameEntity hero : engine::ecs::Members(game, GameMatcher::Player))
                    if (hero.hasMeleWeaponBuffActive() && hero.meleWeaponBuffActive().value)
                        return true;
                return false;
            },
            300, {}, [&] { bot.PlayFrames(1); });
        WardenForm(*driver, false);
        bool leaving = false;
        for (int i = 0; i < 120 * kFramesPerSecond && InWardenForm(game); ++i) {
            if (!leaving && engine::ecs::MemberCount(game, GameMatcher::StartTransformToPlayer) > 0) {
                leaving = true;
                Shot(*driver, "warden_leaving");
            }
            CloseIn(*driver, 2.5f);
        }
        driver->LiftFinger();
        if (InWardenForm(game))
            Miss("warden_leaving", "the warden's form did not end");
        Finish(*driver, "strike zones and warden");
    }

    // The old mine from a hero of level 5: its armour chest clothes the hero for an advert; behind the vault's door
    // its mushroom chest fells half of each squad.
    void EventChests() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5}) ||
            !Tap(*driver, "BonusLevelEnterButton", "bonus_level_event_chests"))
            return Finish(*driver, "event chests");
        driver->RunFrames(30);
        if (!Tap(*driver, std::string(kBonusList) + "BonusLevel_1/Play", "bonus_level_event_chests"))
            return Finish(*driver, "event chests");
        driver->Do("wait 3s");
        auto ofEvent = [](ChestEventType type) {
            return
                [type](GameEntity chest) { return chest.hasChestEventType() && chest.chestEventType().Value == type; };
        };
        OpenBonusChests(*driver, ofEvent(ChestEventType::ArmorAdding), "bonus_level_event_chests");
        Shot(*driver, "bonus_level_armour_chest");
        OpenLocks(*driver);
        OpenBonusChests(*driver, ofEvent(ChestEventType::SquadPartialDestruction), "bonus_level_event_chests");
        Shot(*driver, "bonus_level_mushroom_chest");
        Finish(*driver, "event chests");
    }

    // The last stage of the last level: in the battle the warden's crypt rises, the hero steps onto its pad, and
    // while the pad counts down the hero throws the bonus column's TNT instead, which stops the count-down; once
    // the TNT has landed the pad counts down again.
    void CryptAndTnt() {
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, {});
        if (!IntoLargestBattle(*driver, bot, "warden_crypt_tnt"))
            return Finish(*driver, "crypt and tnt");
        GameContext& game = driver->game()->contexts().game;
        auto onPad = [&] {
            for (GameEntity e : engine::ecs::Members(game, GameMatcher::WardenDungeonButton))
                if (e.hasWardenDungeonPlayerInside() && e.wardenDungeonPlayerInside().value)
                    return true;
            return false;
        };
        if (!OntoCryptPad(*driver, "warden_crypt_tnt") || !WaitUntil(*driver, onPad, 3)) {
            Miss("warden_crypt_tnt", "the hero did not stand on the crypt's pad");
            return Finish(*driver, "crypt and tnt");
        }
        GroundStrike(*driver, "warden_crypt_tnt_blast");
        // Back on the pad, whose ring fills again.
        driver->RunFrames(kFramesPerSecond);
        Shot(*driver, "warden_crypt_tnt");
        Finish(*driver, "crypt and tnt");
    }

    // The last level's camp, where both strikes stand ready for free. The player throws the free TNT; while the
    // launcher cools down the bonus column offers the TNT again for an advert, and the player takes it. With the
    // glider's turn still to come, the column waits out its recharge before it tries the glider.
    void StrikeRecharge() {
        auto driver = NewDriver();
        const std::string scene = "strike recharge";
        if (!StartFrom(*driver, {.row = kLargestBattleRow, .levelNumber = 9, .heroLevel = 10, .silver = 400})) {
            Miss("strike_tnt_offered", "the save did not start");
            return Finish(*driver, scene);
        }
        GameContext& game = driver->game()->contexts().game;
        GameEntity group = game.tNTAndElitraRewardGroupEntity();
        GroundStrike(*driver, "strike_tnt_free");
        const std::string tnt = "PlayerBonusCanvas/BonusColumn/Explosives/Body/Face";
        if (!WaitUntil(
                *driver, [&] { return group.isShowTNTRewardOffer() && Tappable(*driver, tnt); }, 60)) {
            Miss("strike_tnt_offered", "the TNT was not offered again while the launcher cooled down");
            return Finish(*driver, scene);
        }
        Shot(*driver, "strike_tnt_offered");
        if (!Tap(*driver, tnt, "strike_tnt_offered") || !WatchAdvert(*driver)) {
            Miss("strike_recharge", "the TNT's offer played no advert");
            return Finish(*driver, scene);
        }
        if (engine::ecs::MemberCount(game, GameMatcher::LauncherActive) == 0)
            Miss("strike_recharge", "the advert's TNT was not thrown");
        if (!group.hasRechargeRewardTimer()) {
            Miss("strike_recharge", "the column took no recharge with the glider's turn to come");
            return Finish(*driver, scene);
        }
        // Back with the hero once the TNT has landed: the column holds no TNT while the recharge runs.
        WaitUntil(
            *driver, [&] { return engine::ecs::MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
        driver->RunFrames(kFramesPerSecond);
        if (!group.hasRechargeRewardTimer())
            Miss("strike_recharge", "the recharge ran out before the TNT had landed");
        else if (Tappable(*driver, tnt))
            Miss("strike_recharge", "the TNT stayed in the column through the recharge");
        else
            Shot(*driver, "strike_recharge");
        // The recharge runs out and the column tries the glider: it offers it, or, with the glider still free,
        // passes it over and starts its round again.
        if (!WaitUntil(
                *driver, [&] { return !group.hasRechargeRewardTimer(); }, 40) ||
            (!group.hasGlobalRewardTimer() && !group.isShowElitraRewardOffer()))
            Miss("strike_recharge", "the recharge's end did not try the glider");
        Finish(*driver, scene);
    }

    // Level 3 with a hero of level 5: the shop's two tabs, the bonus list and the first cave.
    void BonusLevelsAndShop() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5})) {
            Miss("bonus levels and shop", "the save did not start");
            return Finish(*driver, "bonus levels and shop");
        }
        if (Tap(*driver, "ShopButton", "window_shop_skins")) {
            driver->RunFrames(40);
            Shot(*driver, "window_shop_skins");
            if (Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_animals")) {
                driver->RunFrames(40);
                // The first tile is the empty choice; the second, the chick, turns in the preview once tapped.
                engine::SceneObject* tiles = Find(*driver, "SkinAnimalVendor/Scroll/ViewPort/AnimalPanels");
                const auto chick = tiles != nullptr && tiles->transform().childCount() > 1
                                       ? driver->ScreenCentre(tiles->transform().child(1).object())
                                       : std::nullopt;
                if (chick) {
                    driver->TapAt(*chick);
                    driver->RunFrames(60);
                } else {
                    Miss("window_shop_animals", "the chick's tile did not show");
                }
                Shot(*driver, "window_shop_animals");
            }
            TakeTutorialAnimal(*driver, "window_shop_animals");
            Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_skins");
            WaitUntil(
                *driver, [&] { return Tappable(*driver, "BonusLevelEnterButton"); }, 5);
        }
        if (Tap(*driver, "BonusLevelEnterButton", "window_bonus_levels")) {
            driver->RunFrames(30);
            Shot(*driver, "window_bonus_levels");
            if (Tap(*driver, std::string(kBonusList) + "BonusLevel_0/Play", "bonus_level_cave")) {
                driver->Do("wait 3s");
                Walk(*driver, {0, 0, 8}, 1.5f, 15);
                Shot(*driver, "bonus_level_cave");
            }
        }
        Finish(*driver, "bonus levels and shop");
    }

    // The last stage of the last level, from a save with silver for every building, played by the bot into its
    // battle; false, recorded as missed for `shot`, when it does not get there.
    bool IntoLargestBattle(Driver& driver, campaign::CampaignBot& bot, const std::string& shot) {
        if (!StartFrom(driver, {.row = kLargestBattleRow, .levelNumber = 9, .heroLevel = 10, .silver = 400}))
            return Miss(shot, "the save did not start");
        if (!IntoBattle(driver, bot, 600))
            return Miss(shot, "the bot started no battle: " + bot.why());
        return true;
    }

    // The last stage of the last level, from a save with silver for every building: the bot builds the whole camp
    // and starts the battle; in it the hero throws the TNT, flies the glider and turns Blade Fury on.
    void LargeBattleAndStrikes() {
        auto driver = NewDriver();
        campaign::CampaignBot bot(*driver, {});
        if (!IntoLargestBattle(*driver, bot, "battle_large"))
            return Finish(*driver, "large battle");
        Shot(*driver, "battle_large");
        // The crypt's offer holds back the strikes from the bonus buttons while it stands, so the warden comes first.
        WardenForm(*driver);
        GroundStrike(*driver);
        BladeFury(*driver, bot);
        Finish(*driver, "large battle");
    }

    // The glider and the dragon stay off the bonus column while the hero is the warden, and the warden form lasts
    // until no enemy is left, so they take a battle of their own on the same save.
    void AirStrikes() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = kLargestBattleRow, .levelNumber = 9, .heroLevel = 10, .silver = 400})) {
            Miss("strike_glider", "the save did not start");
            return Finish(*driver, "strikes from the air");
        }
        campaign::CampaignBot bot(*driver, {});
        if (!IntoBattle(*driver, bot, 600)) {
            Miss("strike_glider", "the bot started no battle: " + bot.why());
            return Finish(*driver, "strikes from the air");
        }
        GliderAndDragon(*driver);
        // The magnet from the same column: its ring of sparks grows around the hero and draws the coins in.
        GameContext& game = driver->game()->contexts().game;
        BonusStrike(
            *driver, "Magnet", "hero_magnet",
            [&] {
                return HeroBuffOn(game, GameMatcher::MagnetBuffActive,
                                  [](GameEntity hero) { return hero.magnetBuffActive().value; });
            },
            80);
        Finish(*driver, "strikes from the air");
    }

    // A strike from the HUD's bonus column: the button plays an advert, and its payout starts the strike. The
    // picture is taken once the strike is under way: `framesIn` frames after `inSight` first holds (checked every
    // frame, for at most `sightSeconds`), or after the start when there is none. `steer` runs each of those frames.
    void BonusStrike(Driver& driver, const std::string& button, const std::string& name,
                     const std::function<bool()>& underWay, int framesIn, const std::function<bool()>& inSight = {},
                     const std::function<void()>& steer = {}, int sightSeconds = 10) {
        const std::string path = "PlayerBonusCanvas/BonusColumn/" + button + "/Body/Face";
        if (!WaitUntil(
                driver, [&] { return Tappable(driver, path); }, 60))
            return (void)Miss(name, "the " + button + " bonus button never showed");
        Tap(driver, path, name);
        bool advertShot =
            std::find(report_.shots.begin(), report_.shots.end(), "advert_stand_in") != report_.shots.end();
        const bool started = WaitUntil(
            driver,
            [&] {
                if (!advertShot && Shown(driver, "FakeAdvCanvas/Card")) {
                    Shot(driver, "advert_stand_in");
                    advertShot = true;
                }
                return underWay();
            },
            60);
        if (!started)
            return (void)Miss(name, "the " + button + " bonus button started nothing");
        auto frame = [&] {
            if (steer)
                steer();
            else
                driver.RunFrames(1);
        };
        for (int i = 0; inSight && i < sightSeconds * kFramesPerSecond && !inSight(); ++i)
            frame();
        for (int i = 0; i < framesIn; ++i)
            frame();
        Shot(driver, name);
    }

    void GroundStrike(Driver& driver, const std::string& name = "strike_tnt") {
        GameContext& game = driver.game()->contexts().game;
        // The picture shows the TNT's blast among the enemies, a moment after it lands.
        auto landed = [&] {
            for (GameEntity launcher : engine::ecs::Members(game, GameMatcher::Launcher))
                if (launcher.isNuclearExplosion())
                    return true;
            return false;
        };
        BonusStrike(
            driver, "Explosives", name, [&] { return engine::ecs::MemberCount(game, GameMatcher::LauncherActive) > 0; },
            8, landed);
        WaitUntil(
            driver, [&] { return engine::ecs::MemberCount(game, GameMatcher::LauncherActive) == 0; }, 15);
    }

    void GliderAndDragon(Driver& driver) {
        GameContext& game = driver.game()->contexts().game;
        // The dragon is offered only while a battle runs, a few seconds into it; in this stage the battle can end
        // with the bots' fall during a glider flight, so the dragon comes first.
        // The dragon hovers high over the fight, above the top of the picture from behind the hero: the hero walks on
        // beneath it and a little past, so that it shows over the hero's head.
        auto underTheDragon = [&] {
            const auto hero = driver.game()->heroPosition();
            const std::vector<GameEntity> dragons = engine::ecs::Members(game, GameMatcher::Dragon);
            if (!hero || dragons.empty())
                return (void)driver.RunFrames(1);
            engine::Vec3 to = ScenePosition(dragons.front());
            to.y = 0;
            to.z += 3;
            if (Flat(to, *hero) < 1.0f) {
                driver.LiftFinger();
                driver.RunFrames(1);
            } else {
                driver.HoldStickTowards(to);
            }
        };
        BonusStrike(
            driver, "Dragon", "strike_dragon", [&] { return engine::ecs::MemberCount(game, GameMatcher::Dragon) > 0; },
            180, {}, underTheDragon);
        GliderStrike(driver, "strike_glider");
    }

    // The glider from the bonus column, its target cross steered onto the enemies until the flight is over.
    void GliderStrike(Driver& driver, const std::string& name) {
        GameContext& game = driver.game()->contexts().game;
        auto flying = [&] { return Flying(game); };
        // The stick steers the target cross while the glider flies, as a player aims it: onto the nearest enemy.
        // The cross is slow beside the enemies' march, so the picture waits longer for it to stand among them.
        auto crossAndEnemy = [&]() -> std::optional<std::pair<engine::Vec3, engine::Vec3>> {
            const std::vector<GameEntity> crosses = engine::ecs::Members(game, GameMatcher::ElytraTargetCross);
            if (crosses.empty())
                return std::nullopt;
            const engine::Vec3 cross = ScenePosition(crosses.front());
            std::optional<engine::Vec3> nearest;
            for (GameEntity enemy : engine::ecs::Members(game, units::LivingEnemies())) {
                const engine::Vec3 at = ScenePosition(enemy);
                if (!nearest || Flat(at, cross) < Flat(*nearest, cross))
                    nearest = at;
            }
            if (!nearest)
                return std::nullopt;
            return std::pair{cross, *nearest};
        };
        auto onTarget = [&] {
            const auto aim = crossAndEnemy();
            return aim && Flat(aim->first, aim->second) < 2.0f;
        };
        float sway = 0.3f;
        auto aimCross = [&] {
            const auto aim = crossAndEnemy();
            if (!aim || Flat(aim->first, aim->second) < 1.0f) {
                driver.LiftFinger();
                return (void)driver.RunFrames(1);
            }
            // The cross takes a new speed only when the stick moves, as a player's thumb keeps shifting: the aim
            // sways a little from side to side each frame.
            engine::Vec3 to = aim->second;
            to.y = aim->first.y;
            sway = -sway;
            to.x += sway;
            driver.HoldStickAlong(aim->first, to);
        };
        BonusStrike(driver, "Wings", name, flying, 20, onTarget, aimCross, 25);
        for (int i = 0; i < 30 * kFramesPerSecond && flying(); ++i)
            aimCross();
        driver.LiftFinger();
    }

    void BladeFury(Driver& driver, campaign::CampaignBot& bot) {
        // The hero goes back to the fight, and fires the ability there once it is charged.
        auto ready = [&] { return Tappable(driver, "AbilityButton/Face"); };
        PlayUntil(
            driver, bot,
            [&] {
                const Sight sight = See(driver);
                if (!sight.hero || sight.enemies.empty())
                    return true;
                float nearest = 1e9f;
                for (engine::Vec3 enemy : sight.enemies)
                    nearest = std::min(nearest, Flat(enemy, *sight.hero));
                return nearest < 4 && ready();
            },
            60);
        if (!ready()) {
            std::string buttons;
            for (const std::string& path : driver.TappableButtons())
                buttons += " " + path;
            return (void)Miss("blade_fury", "the ability button never became ready; tappable:" + buttons);
        }
        // Charged, its circles pulse out one after another.
        driver.RunFrames(40);
        Shot(driver, "ability_button_charged");
        Tap(driver, "AbilityButton/Face", "blade_fury");
        auto furious = [&] {
            for (GameEntity hero : engine::ecs::Members(driver.game()->contexts().game, GameMatcher::Player))
                if (hero.hasAbilityType() && hero.abilityType().Value == AbilityType::BladeFury)
                    return true;
            return false;
        };
        if (!WaitUntil(driver, furious, 3))
            return (void)Miss("blade_fury", "the ability button's tap started no Blade Fury");
        bot.PlayFrames(kFramesPerSecond);
        Shot(driver, "blade_fury");
    }

    // The warden's crypt rises in the camp once its offer is ready; the hero stands on its pad, watches the advert
    // and comes out as the warden.
    // Waits for the warden's crypt to rise and walks the hero onto its pad; the pad's place, or none.
    std::optional<engine::Vec3> OntoCryptPad(Driver& driver, const std::string& shot) {
        GameContext& game = driver.game()->contexts().game;
        auto risen = [&] {
            for (GameEntity e : engine::ecs::Members(game, GameMatcher::WardenDungeonButton))
                if (e.hasWardenDungeonActive() && e.wardenDungeonActive().value)
                    return true;
            return false;
        };
        if (!WaitUntil(driver, risen, 90))
            return Miss(shot, "the warden's crypt never rose"), std::nullopt;
        driver.RunFrames(30);
        const auto pad = Find(driver, "WardenDungeon/Zone");
        if (pad == nullptr)
            return Miss(shot, "the crypt has no pad"), std::nullopt;
        const engine::Vec3 at = pad->transform().position();
        Walk(driver, at, 0.6f, 30);
        return at;
    }

    void WardenForm(Driver& driver, bool pictures = true) {
        GameContext& game = driver.game()->contexts().game;
        auto warden = [&] { return InWardenForm(game); };
        const std::optional<engine::Vec3> pad = OntoCryptPad(driver, "warden_form");
        if (!pad)
            return;
        const engine::Vec3 at = *pad;
        if (pictures)
            Shot(driver, "warden_crypt");
        bool advertShot =
            std::find(report_.shots.begin(), report_.shots.end(), "advert_stand_in") != report_.shots.end();
        // The pad counts down only when the hero steps on it with an advert ready; a player who sees nothing happen
        // steps off and on again.
        bool became = false;
        bool asked = false;
        for (int attempt = 0; attempt < 4 && !became; ++attempt) {
            if (attempt > 0 && !asked) {
                Walk(driver, at + engine::Vec3{0, 0, 4}, 0.8f, 10);
                Walk(driver, at, 0.6f, 10);
            }
            became = WaitUntil(
                driver,
                [&] {
                    for (GameEntity e : engine::ecs::Members(game, GameMatcher::WardenDungeonButton))
                        asked = asked || e.isWaitAdvResult();
                    if (!advertShot && Shown(driver, "FakeAdvCanvas/Card")) {
                        Shot(driver, "advert_stand_in");
                        advertShot = true;
                    }
                    return warden();
                },
                asked ? 60 : 12);
        }
        if (!became)
            return (void)Miss("warden_form", "standing on the crypt's pad brought no warden");
        if (!pictures)
            return;
        driver.RunFrames(90);
        // The giant is shown where it belongs, among the enemies.
        for (int i = 0; i < 8 * kFramesPerSecond; ++i) {
            const Sight sight = See(driver);
            std::optional<engine::Vec3> target;
            for (engine::Vec3 enemy : sight.enemies)
                if (enemy.z > 2 && sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
                    target = enemy;
            if (!target || !sight.hero || Flat(*target, *sight.hero) < 4)
                break;
            driver.HoldStickTowards(*target);
        }
        driver.LiftFinger();
        driver.RunFrames(20);
        Shot(driver, "warden_form");
        WaitUntil(
            driver, [&] { return !warden(); }, 60);
    }

    // A bonus level offers a revival when the hero falls there: a hero of level 6, the least the frost vault lets in,
    // charges alone into its squads. Before that, its exit button shows the window that asks whether to leave.
    // Level 5's fourth cave from a hero of level 6: into the nearest enemy on the stage (pooled ones wait far off
    // it) until the revival window shows; false when the hero did not fall.
    bool FallInCave(Driver& driver, bool exitWindow) {
        if (!StartFrom(driver, {.row = 10, .levelNumber = 5, .heroLevel = 6}))
            return Miss("window_revival", "the save did not start");
        if (!EnterBonusLevel(driver, 3, "window_revival"))
            return false;
        Walk(driver, {0, 0, 8}, 1.5f, 15);
        if (exitWindow &&
            WaitUntil(
                driver, [&] { return Tappable(driver, "BonusLevelExitButton"); }, 10) &&
            Tap(driver, "BonusLevelExitButton", "window_bonus_exit")) {
            if (WaitUntil(
                    driver, [&] { return Tappable(driver, "BonusLevelExitConfirmationWindow/Panel/No"); }, 5)) {
                driver.RunFrames(30);
                Shot(driver, "window_bonus_exit");
                Tap(driver, "BonusLevelExitConfirmationWindow/Panel/No", "window_bonus_exit");
            } else {
                Miss("window_bonus_exit", "the exit button opened no window");
            }
            driver.RunFrames(30);
        }
        const bool fell = WaitUntil(
            driver,
            [&] {
                const Sight sight = See(driver);
                std::optional<engine::Vec3> target;
                for (engine::Vec3 enemy : sight.enemies)
                    if (enemy.z > 2 && sight.hero && (!target || Flat(enemy, *sight.hero) < Flat(*target, *sight.hero)))
                        target = enemy;
                if (sight.hero && sight.heroAlive && target) {
                    // Round walls and water by the walkable area's way, as a player would.
                    std::vector<engine::Vec3> way =
                        driver.runtime()->navigation().world().FindPath(*sight.hero, *target);
                    while (!way.empty() && Flat(way.front(), *sight.hero) < 0.6f)
                        way.erase(way.begin());
                    driver.HoldStickTowards(way.size() > 1 ? way.front() : *target);
                }
                return Shown(driver, "ResurrectionWindow");
            },
            120);
        driver.LiftFinger();
        if (!fell) {
            const Sight sight = See(driver);
            return Miss("window_revival",
                        fmt::format("the hero did not fall; it stands at ({:.1f}, {:.1f}), {} enemies",
                                    sight.hero ? sight.hero->x : 0.0f, sight.hero ? sight.hero->z : 0.0f,
                                    sight.enemies.size()));
        }
        // The restart button joins the advert's after three seconds.
        driver.RunFrames(4 * kFramesPerSecond);
        return true;
    }

    // The revival window after a fall in a cave; its advert brings the hero back where it fell.
    void DefeatAndRevival() {
        auto driver = NewDriver();
        if (FallInCave(*driver, true)) {
            Shot(*driver, "window_revival");
            if (Tap(*driver, "ResurrectionWindow/Panel/Revive", "window_revival"))
                driver->Do("wait 5s");
        }
        Finish(*driver, "defeat");
    }

    // The same fall, and the player starts the level again from the revival window.
    void DefeatAndRestart() {
        auto driver = NewDriver();
        if (FallInCave(*driver, false) && Tap(*driver, "ResurrectionWindow/Panel/Restart", "window_revival"))
            driver->Do("wait 5s");
        Finish(*driver, "defeat and restart");
    }

    // The village from level 3: the overview, a building's window, the income and the reward track.
    void Village() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 4, .villageSight = true})) {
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
        std::optional<engine::Vec2> handAt;
        int stillFrames = 0;
        int absent = 0;
        for (int frame = 0; frame < 90 * kFramesPerSecond; frame += 5) {
            std::vector<MetaTutorialHandView*> hands;
            driver->runtime()->world().FindBehaviours(hands);
            std::optional<engine::Vec2> at;
            for (MetaTutorialHandView* hand : hands)
                if (!at)
                    at = driver->ScreenCentre(hand->object());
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
                if (!tutorialShot) {
                    Shot(*driver, "village_tutorial");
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
        driver->RunFrames(30);
        std::vector<std::pair<std::string, std::string>> windows = {
            {"BankLabel/Plate", "village_window_building"},
            {"RewardsButton", "village_window_reward_track"},
        };
        windows.emplace_back("VillageInterface/IncomeButton/Button", "village_window_income");
        for (const auto& [button, name] : windows) {
            if (!Tap(*driver, button, name))
                continue;
            driver->RunFrames(45);
            Shot(*driver, name);
            // The stored income is collected with the advert that multiplies it.
            if (Tappable(*driver, "IncomeWindow/Panel/CollectAdButton")) {
                Tap(*driver, "IncomeWindow/Panel/CollectAdButton", name);
                driver->RunFrames(5 * kFramesPerSecond);
            }
            for (const char* close : {"InfoClose", "IncomeClose", "RewardsClose"})
                if (Tappable(*driver, close))
                    Tap(*driver, close, name);
            driver->RunFrames(30);
        }
        // Back to the camp.
        if (Tap(*driver, "ExitButton", "village"))
            driver->RunFrames(5 * kFramesPerSecond);
        Finish(*driver, "village");
        LivedInVillage();
    }

    // The store's picture of the village: a later visit, with the buildings up and the villagers walking about.
    void LivedInVillage() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 10, .levelNumber = 5, .heroLevel = 9, .livedInVillage = true})) {
            Miss("village", "the lived-in village's save did not start");
            return Finish(*driver, "village");
        }
        if (Tap(*driver, "VillageButton", "village")) {
            if (WaitUntil(
                    *driver, [&] { return Tappable(*driver, "ExitButton"); }, 20)) {
                // The villagers leave their doors and spread out along their rounds.
                driver->RunFrames(6 * kFramesPerSecond);
                Shot(*driver, "village");
            } else {
                Miss("village", "the lived-in village did not open");
            }
        }
        Finish(*driver, "village");
    }

    // ----- the trader's offers and the bonus column's -----

    // The forest's one stage from a hero of level 3 with gold in hand: once the stage is cleared the trader comes
    // and the bot walks onto his rug. True once his panel has slid in.
    bool OpenTraderPanel(Driver& driver, campaign::CampaignBot& bot) {
        if (!StartFrom(driver, {.row = 1, .levelNumber = 1, .heroLevel = 3, .gold = 60}))
            return Miss("window_trader_buffs_folded", "the save did not start");
        if (!PlayUntil(
                driver, bot, [&] { return Shown(driver, "VendorUI/Sheet/Panel"); }, 400))
            return Miss("window_trader_buffs_folded", "the bot never opened the trader's panel: " + bot.why());
        driver.RunFrames(70);
        return true;
    }

    // Watches the advert a tap has started to its end; false when none showed.
    static bool WatchAdvert(Driver& driver) {
        if (!WaitUntil(
                driver, [&] { return Shown(driver, "FakeAdvCanvas/Card"); }, 5))
            return false;
        WaitUntil(
            driver, [&] { return !Shown(driver, "FakeAdvCanvas/Card"); }, 15);
        driver.RunFrames(40);
        return true;
    }

    // In the trader's panel the buff list folds away and back, the reroll's advert draws new cards and a card's
    // advert raises its buff. Then the bot takes the flag, with the silver offered for an advert, and that silver
    // comes along into the next level. Without adverts the same card's advert button only starts the count-down
    // before it asks again.
    void TraderOffers() {
        {
            auto driver = NewDriver();
            campaign::CampaignBot bot(*driver, {});
            if (!OpenTraderPanel(*driver, bot))
                return Finish(*driver, "trader offers");
            if (Tap(*driver, "VendorUI/Sheet/Fold", "window_trader_buffs_folded")) {
                driver->RunFrames(30);
                Shot(*driver, "window_trader_buffs_folded");
                Tap(*driver, "VendorUI/Sheet/Fold", "window_trader_buffs_folded");
                driver->RunFrames(30);
            }
            if (Tap(*driver, "VendorUI/Sheet/Reroll", "window_trader_rerolled")) {
                if (WatchAdvert(*driver))
                    Shot(*driver, "window_trader_rerolled");
                else
                    Miss("window_trader_rerolled", "the reroll's button played no advert");
            }
            if (Tap(*driver, "VendorUI/Sheet/Panel/Slot0/Card/Reward", "window_trader_buff_for_advert")) {
                if (WatchAdvert(*driver))
                    Shot(*driver, "window_trader_buff_for_advert");
                else
                    Miss("window_trader_buff_for_advert", "the card's advert button played no advert");
            }
            Tap(*driver, "VendorUI/Sheet/Close", "window_trader_buff_for_advert");
            // The bot answers the silver offer at the flag with its advert, as it does whenever adverts play.
            GameContext& game = driver->game()->contexts().game;
            auto nextLevelStarted = [&] { return GameLevelNumber(game) == 2 && GameStarted(game); };
            if (PlayUntil(*driver, bot, nextLevelStarted, 400)) {
                // The silver stacks up on the hero's back as the bot sets off.
                bot.PlayFrames(3 * kFramesPerSecond);
                Shot(*driver, "level2_offered_silver");
            } else {
                Miss("level2_offered_silver", "the next level did not start: " + bot.why());
            }
            Finish(*driver, "trader offers");
        }
        auto driver = NewDriver("accept", "none");
        campaign::CampaignBot bot(*driver, {});
        if (OpenTraderPanel(*driver, bot))
            Tap(*driver, "VendorUI/Sheet/Panel/Slot0/Card/Reward", "trader offers without adverts");
        driver->RunFrames(30);
        Finish(*driver, "trader offers without adverts");
    }

    // On the last level the bonus column's Blade Fury, sword and magnet each come for an advert: Blade Fury in the
    // camp before the battle, the sword glowing in the hero's hand in it, and the magnet, whose clock stands still
    // through a glider flight and runs on after it.
    void BonusOffers() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = kLargestBattleRow, .levelNumber = 9, .heroLevel = 10, .silver = 400})) {
            Miss("hero_sword_bonus", "the save did not start");
            return Finish(*driver, "bonus offers");
        }
        GameContext& game = driver->game()->contexts().game;
        auto heroHas = [&](bool (GameEntity::*has)() const, bool (*on)(GameEntity)) {
            for (GameEntity hero : engine::ecs::Members(game, GameMatcher::Player))
                if ((hero.*has)() && on(hero))
                    return true;
            return false;
        };
        // Blade Fury is offered only away from a battle: the hero waits in the camp for it. While the ability is
        // charged the offer is free and starts the fury at once. The next offer comes a while after; this time the
        // player fires the ability first, and while it reloads the offer's advert recharges it.
        const std::string fury = "PlayerBonusCanvas/BonusColumn/BladeFury/Body/Face";
        auto offered = [&] {
            return WaitUntil(
                *driver, [&] { return Tappable(*driver, fury); }, 60);
        };
        if (offered() && Tap(*driver, fury, "blade_fury_bonus")) {
            driver->RunFrames(kFramesPerSecond);
            Shot(*driver, "blade_fury_bonus_free");
        } else {
            Miss("blade_fury_bonus_free", "the Blade Fury bonus button never showed");
        }
        if (offered()) {
            // The fury lasts five seconds; the offer stays a while longer, and the ability is still reloading.
            if (Tappable(*driver, "AbilityButton/Face")) {
                Tap(*driver, "AbilityButton/Face", "blade_fury_bonus");
                driver->RunFrames(6 * kFramesPerSecond);
            }
            if (Tap(*driver, fury, "blade_fury_bonus") && WatchAdvert(*driver))
                Shot(*driver, "blade_fury_bonus");
            else
                Miss("blade_fury_bonus", "the Blade Fury bonus button played no advert");
        } else {
            Miss("blade_fury_bonus", "the Blade Fury bonus button came only once");
        }
        campaign::CampaignBot bot(*driver, {});
        if (!IntoBattle(*driver, bot, 600)) {
            Miss("hero_sword_bonus", "the bot started no battle: " + bot.why());
            return Finish(*driver, "bonus offers");
        }
        BonusStrike(
            *driver, "Sword", "hero_sword_bonus",
            [&] {
                return heroHas(&GameEntity::hasMeleWeaponBuffActive,
                               [](GameEntity h) { return h.meleWeaponBuffActive().value; });
            },
            30);
        BonusStrike(
            *driver, "Magnet", "hero_sword_and_magnet",
            [&] {
                return heroHas(&GameEntity::hasMagnetBuffActive,
                               [](GameEntity h) { return h.magnetBuffActive().value; });
            },
            30);
        // The glider from the same column: the magnet's clock waits while the hero flies.
        GliderStrike(*driver, "strike_glider_magnet_held");
        Finish(*driver, "bonus offers");
    }

    // Level 3 with a hero of level 5: the camp's skin trader opens the shop as the hero stands at his stall; the
    // finger turns the hero's preview round, and the outfit of one advert is unlocked and put on.
    void SkinTrader() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5})) {
            Miss("window_skin_trader", "the save did not start");
            return Finish(*driver, "skin trader");
        }
        GameContext& game = driver->game()->contexts().game;
        GameEntity stall;
        WaitUntil(
            *driver,
            [&] {
                for (GameEntity trader : engine::ecs::Members(game, GameMatcher::SkinTrader))
                    if (trader.hasBounds() && trader.bounds().value.extents.x > 0)
                        stall = trader;
                return !stall.null();
            },
            10);
        if (stall.null()) {
            Miss("window_skin_trader", "the skin trader's stall did not open");
            return Finish(*driver, "skin trader");
        }
        Walk(*driver, stall.bounds().value.center, 0.4f, 20);
        if (!WaitUntil(
                *driver, [&] { return Tappable(*driver, "SkinAnimalVendor/Tabs/TabSkins"); }, 10)) {
            Miss("window_skin_trader", "standing at the stall opened no shop");
            return Finish(*driver, "skin trader");
        }
        driver->RunFrames(40);
        // A finger drawn across the preview turns the hero round.
        if (const engine::SceneObject* preview = Find(*driver, "SkinAnimalVendor/Stage/Preview")) {
            if (const auto at = driver->ScreenCentre(*preview)) {
                driver->Do(fmt::format("press {} {}", at->x - 60, at->y));
                driver->Do(fmt::format("drag {} {} 30", at->x + 60, at->y));
                driver->Do("release");
            }
        }
        driver->RunFrames(10);
        Shot(*driver, "window_skin_trader");
        if (Tap(*driver, "SkinPanels/OfferScout", "window_shop_skin_unlocked") &&
            Tap(*driver, "SkinAnimalVendor/LockedButtons", "window_shop_skin_unlocked")) {
            if (WatchAdvert(*driver))
                Shot(*driver, "window_shop_skin_unlocked");
            else
                Miss("window_shop_skin_unlocked", "the outfit's advert button played no advert");
        }
        // The first visit lets the player out once the tutorial's animal is taken.
        if (Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_skin_unlocked")) {
            driver->RunFrames(40);
            TakeTutorialAnimal(*driver, "window_shop_skin_unlocked");
        }
        Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_skin_unlocked");
        driver->RunFrames(60);
        Finish(*driver, "skin trader");
    }

    // Opens the village from the camp; false, recorded as missed, when its way out never shows.
    bool EnterVillage(Driver& driver, const std::string& shot) {
        if (!Tap(driver, "VillageButton", shot))
            return false;
        if (!WaitUntil(
                driver, [&] { return Tappable(driver, "ExitButton"); }, 20))
            return Miss(shot, "the village did not open");
        driver.RunFrames(60);
        return true;
    }

    // A later visit with twenty villagers settled: the reward track's rows that they open are claimed, then the
    // visitor who offers coins for an advert comes, is tapped and the advert watched.
    void VillageOffers() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 10, .levelNumber = 5, .heroLevel = 9, .livedInVillage = true}) ||
            !EnterVillage(*driver, "village_reward_claimed"))
            return Finish(*driver, "village offers");
        if (Tap(*driver, "RewardsButton", "village_reward_claimed")) {
            driver->RunFrames(45);
            int claimed = 0;
            // The rows share their names, so each cell's button is tapped where it shows.
            if (engine::SceneObject* rows = Find(*driver, "RewardTrackWindow/Panel/Scroll/Content"))
                for (int i = 0; i < rows->transform().childCount(); ++i)
                    for (const char* cell : {"Free/Claim", "Premium/Claim"}) {
                        engine::SceneTransform* claim = rows->transform().child(i).Find(cell);
                        const auto* button =
                            claim != nullptr ? claim->object().GetBehaviour<engine::UiButton>() : nullptr;
                        if (button == nullptr || !claim->object().activeInHierarchy() || !button->IsInteractable())
                            continue;
                        if (const auto at = driver->ScreenCentre(claim->object())) {
                            driver->TapAt(*at);
                            ++claimed;
                            driver->RunFrames(30);
                        }
                    }
            if (claimed > 0)
                Shot(*driver, "village_reward_claimed");
            else
                Miss("village_reward_claimed", "no reward of the track could be claimed");
            Tap(*driver, "RewardsClose", "village_reward_claimed");
            driver->RunFrames(30);
        }
        // The visitor shows a few seconds into the visit, once an advert is ready, and stays a while.
        if (!WaitUntil(
                *driver, [&] { return Shown(*driver, "OfferingVillager/Label/Bubble"); }, 30)) {
            Miss("village_offering_villager", "the visitor with an offer never came");
            return Finish(*driver, "village offers");
        }
        driver->RunFrames(30);
        Shot(*driver, "village_offering_villager");
        // The advert plays while the village's clock stands still.
        if (Tap(*driver, "OfferingVillager/Label/Bubble", "village_offering_villager"))
            driver->RunFrames(5 * kFramesPerSecond);
        if (Tap(*driver, "ExitButton", "village_offering_villager"))
            driver->RunFrames(5 * kFramesPerSecond);
        Finish(*driver, "village offers");
        IncomeAdvertFailed();
    }

    // The income's advert fails to show, and the player taps its button again while the next one loads: the
    // button is locked for a while instead.
    void IncomeAdvertFailed() {
        auto driver = NewDriver("accept", "fail");
        if (!StartFrom(*driver, {.row = 10, .levelNumber = 5, .heroLevel = 9, .livedInVillage = true}) ||
            !EnterVillage(*driver, "village_income_advert_failed"))
            return Finish(*driver, "village income advert failed");
        // The store is full, counted before any advert had loaded: the player collects it, and the advert button
        // comes with the next coin that the store gathers.
        const std::string button = "IncomeWindow/Panel/CollectAdButton";
        if (Tap(*driver, "VillageInterface/IncomeButton/Button", "village_income_advert_failed")) {
            driver->RunFrames(45);
            Tap(*driver, "IncomeWindow/Panel/CollectButton", "village_income_advert_failed");
            if (!WaitUntil(
                    *driver, [&] { return Tappable(*driver, button); }, 120)) {
                Miss("village_income_advert_failed", "the income's advert button could not be pressed");
            } else if (Tap(*driver, button, "village_income_advert_failed")) {
                driver->RunFrames(3);
                Tap(*driver, button, "village_income_advert_failed");
                driver->RunFrames(30);
                Shot(*driver, "village_income_advert_failed");
            }
        }
        Finish(*driver, "village income advert failed");
    }

    // The sunken ship: the hero runs with its speed chest's boost until the boost is spent, then the game is closed
    // on board; the next start brings the player back onto the ship, and its exit button then leaves it for the
    // camp.
    void BonusLevelLeft() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5}) ||
            !EnterBonusLevel(*driver, 2, "bonus_level_resumed"))
            return Finish(*driver, "bonus level left");
        GameContext& game = driver->game()->contexts().game;
        const auto boosted = [&] { return engine::ecs::MemberCount(game, GameMatcher::SpeedEffectTimer) > 0; };
        for (GameEntity chest : engine::ecs::Members(game, GameMatcher::ChestBonusPack))
            if (chest.hasSpeedEffectFactor() && chest.hasBounds()) {
                WalkPath(*driver, chest.bounds().value.center, 30);
                if (WaitUntil(
                        *driver, [&] { return Tappable(*driver, "ChestMessage/Open"); }, 6))
                    Tap(*driver, "ChestMessage/Open", "bonus_level_speed_boost");
            }
        // The boost runs out while the hero waits by the chest, far from the ship's crews.
        if (WaitUntil(*driver, boosted, 10)) {
            // A few quick steps off the chest, in its dust.
            if (const auto hero = driver->game()->heroPosition())
                Walk(*driver, *hero - engine::Vec3{2, 0, 4}, 0.8f, 2);
            Shot(*driver, "bonus_level_speed_boost");
            if (!WaitUntil(
                    *driver, [&] { return !boosted(); }, 120))
                Miss("bonus_level_speed_boost", "the speed chest's boost never ran out");
        } else {
            Miss("bonus_level_speed_boost", "the speed chest gave no boost");
        }
        driver->Do("restart 60");
        if (!WaitUntil(
                *driver, [&] { return Tappable(*driver, "PlayButton"); }, 10) ||
            !Tap(*driver, "PlayButton", "bonus_level_resumed"))
            return Finish(*driver, "bonus level left");
        driver->Do("wait 3s");
        if (!See(*driver).onBonusLevel) {
            Miss("bonus_level_resumed", "the next start did not come back into the cave");
            return Finish(*driver, "bonus level left");
        }
        Shot(*driver, "bonus_level_resumed");
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "BonusLevelExitButton"); }, 10) &&
            Tap(*driver, "BonusLevelExitButton", "bonus_level_left") &&
            WaitUntil(
                *driver, [&] { return Tappable(*driver, "BonusLevelExitConfirmationWindow/Panel/Yes"); }, 5) &&
            Tap(*driver, "BonusLevelExitConfirmationWindow/Panel/Yes", "bonus_level_left")) {
            driver->Do("wait 4s");
            if (See(*driver).onBonusLevel)
                Miss("bonus_level_left", "the exit did not lead back to the camp");
            else
                Shot(*driver, "bonus_level_left");
        }
        Finish(*driver, "bonus level left");
    }

    // Holds the stick towards a point until the condition holds, at most `seconds` of frames.
    static bool SteerUntil(Driver& driver, engine::Vec3 to, const std::function<bool()>& holds, double seconds) {
        const std::int64_t last = driver.frames() + static_cast<std::int64_t>(seconds * kFramesPerSecond);
        while (driver.frames() < last && !holds())
            if (!driver.HoldStickTowards(to))
                break;
        driver.LiftFinger();
        return holds();
    }

    // The beach's first stage: the game is closed while the camp's bots wait at their posts and started again,
    // and they stand there once more; then the hero steps out of the flag's area while taking it, and back in.
    void StageResumed() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 2, .levelNumber = 2, .heroLevel = 4})) {
            Miss("stage_resumed", "the save did not start");
            return Finish(*driver, "stage resumed");
        }
        {
            campaign::CampaignBot bot(*driver, {});
            const auto waiting = [&] {
                GameEntity profile = driver->game()->contexts().game.userDataEntity();
                return !profile.null() && profile.hasListOfAliveBot() && profile.listOfAliveBot().value.size() >= 2;
            };
            if (!PlayUntil(*driver, bot, waiting, 300)) {
                Miss("stage_resumed", "no bots came to wait at their posts: " + bot.why());
                return Finish(*driver, "stage resumed");
            }
        }
        driver->Do("restart 60");
        if (!WaitUntil(
                *driver, [&] { return Tappable(*driver, "PlayButton"); }, 10) ||
            !Tap(*driver, "PlayButton", "stage_resumed"))
            return Finish(*driver, "stage resumed");
        driver->Do("wait 3s");
        const std::vector<GameEntity> saved =
            engine::ecs::Members(driver->game()->contexts().game, GameMatcher::SavedUnit);
        if (saved.empty()) {
            Miss("stage_resumed", "no saved bot came back after the restart");
        } else {
            // The picture is taken beside them.
            Walk(*driver, ScenePosition(saved.front()) + engine::Vec3{0, 0, -3}, 1.0f, 10);
            driver->RunFrames(20);
            Shot(*driver, "stage_resumed");
        }

        campaign::CampaignBot bot(*driver, {});
        GameContext& game = driver->game()->contexts().game;
        const auto flag = [&] {
            for (GameEntity found : engine::ecs::Members(game, GameMatcher::WinnerFlag))
                if (found.hasAvailableWinnerFlag() && found.availableWinnerFlag().value)
                    return found;
            return GameEntity{};
        };
        if (!PlayUntil(
                *driver, bot, [&] { return !flag().null(); }, 400)) {
            Miss("winner_flag_stepped_back", "the stage's flag never became available: " + bot.why());
            return Finish(*driver, "stage resumed");
        }
        GameEntity taken = flag();
        const engine::Vec3 at = taken.hasBounds() ? taken.bounds().value.center : ScenePosition(taken);
        // Well inside the flag's area, on the ground.
        const auto within = [&] {
            const auto hero = driver->game()->heroPosition();
            if (!hero || !taken.hasBounds())
                return false;
            const engine::Bounds area = taken.bounds().value;
            return std::abs(hero->x - area.center.x) < area.extents.x * 0.6f &&
                   std::abs(hero->z - area.center.z) < area.extents.z * 0.6f;
        };
        const auto capturing = [&] {
            return taken.hasCapturingWinnerFlag() && taken.capturingWinnerFlag().value &&
                   taken.isPlayerInsideDetectionArea();
        };
        const auto outside = [&] { return !taken.isPlayerInsideDetectionArea(); };
        // The hero counts as inside once it stands still there: in, a moment's stop, out towards the camp, and in
        // again.
        const auto stepIn = [&](double seconds) {
            return SteerUntil(*driver, at, within, seconds) && WaitUntil(*driver, capturing, 2);
        };
        if (!stepIn(30) || !SteerUntil(*driver, at - engine::Vec3{0, 0, 12}, outside, 5)) {
            Miss("winner_flag_stepped_back", "the hero could not step into the flag's area and out again");
            return Finish(*driver, "stage resumed");
        }
        driver->RunFrames(kFramesPerSecond);
        if (stepIn(10)) {
            driver->RunFrames(20);
            Shot(*driver, "winner_flag_stepped_back");
        } else {
            Miss("winner_flag_stepped_back", "the hero did not come back into the flag's area");
        }
        WaitUntil(
            *driver, [&] { return Shown(*driver, "VictoryScreen/Plate") || taken.isCapturedWinFlag(); }, 20);
        Finish(*driver, "stage resumed");
    }

    // The hero's sword as a player sees it change: the big swords rise round the hero as the bought armoury hands
    // it a better blade, and in battle the sword bonus, paid for with its advert, turns the blade to the rainbow one
    // in a burst of colour.
    void HeroSwordEffects() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5, .silver = 100})) {
            Miss("hero_big_swords", "the save did not start");
            return Finish(*driver, "hero sword effects");
        }
        GameContext& game = driver->game()->contexts().game;
        auto weaponLevel = [&] {
            for (GameEntity hero :
                 engine::ecs::Members(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::WeaponLevel})))
                return hero.weaponLevel().value;
            return 0;
        };
        // The armoury stands over its own zone and would hide the hero; its upgrade zone beside it is in the open.
        const std::vector<GameEntity> armouries =
            engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::Armoury, GameMatcher::Bounds}));
        GameEntity armoury = armouries.empty() ? GameEntity{} : armouries.front();
        GameEntity zone;
        for (GameEntity z :
             engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
            if (!armoury.null() && z.hashCodeBuildingToUpgrade().value == armoury.hashCode().value)
                zone = z;
        PayInto(*driver, armoury, [&] { return weaponLevel() == 1; });
        WaitUntil(
            *driver, [&] { return !zone.null() && zone.availableUpgrade().value; }, 5);
        if (!zone.null() && Walk(*driver, zone.bounds().value.center, 0.4f, 20) &&
            WaitUntil(
                *driver, [&] { return weaponLevel() == 2; }, 15)) {
            // The swords rise for most of a second; the picture catches them half way up.
            driver->RunFrames(15);
            Shot(*driver, "hero_big_swords");
        } else {
            Miss("hero_big_swords", "the armoury's upgrade gave the hero no better blade");
        }
        campaign::CampaignBot bot(*driver, {});
        const std::string sword = "PlayerBonusCanvas/BonusColumn/Sword/Body/Face";
        if (!IntoBattle(*driver, bot, 300) || !PlayUntil(
                                                  *driver, bot, [&] { return Tappable(*driver, sword); }, 180)) {
            Miss("hero_rainbow_sword", "no battle with the sword bonus on offer came: " + bot.why());
            return Finish(*driver, "hero sword effects");
        }
        BonusStrike(
            *driver, "Sword", "hero_rainbow_sword",
            [&] {
                return HeroBuffOn(game, GameMatcher::MeleWeaponBuffActive,
                                  [](GameEntity hero) { return hero.meleWeaponBuffActive().value; });
            },
            12);
        // The hero fights on with the rainbow blade, whose blows have a sound of their own.
        bot.PlayFrames(5 * kFramesPerSecond);
        Finish(*driver, "hero sword effects");
    }

    // The first cave's speed chest: the hero stands at it, opens it with its advert and rides off on the pig, whose
    // saddle puts the hero's animator on the riding clips.
    void PigRide() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .levelNumber = 3, .heroLevel = 5}) ||
            !Tap(*driver, "BonusLevelEnterButton", "hero_pig_ride"))
            return Finish(*driver, "pig ride");
        driver->RunFrames(30);
        if (!Tap(*driver, std::string(kBonusList) + "BonusLevel_0/Play", "hero_pig_ride"))
            return Finish(*driver, "pig ride");
        driver->Do("wait 3s");
        GameContext& game = driver->game()->contexts().game;
        GameEntity chest;
        for (GameEntity c :
             engine::ecs::Members(game, Matcher::MakeAllOf({GameMatcher::ChestBonusPack, GameMatcher::Bounds})))
            if (c.hasChestBonusPackEffect() && c.chestBonusPackEffect().value == ChestBonusLevelPackType::SpeedBonus)
                chest = c;
        if (chest.null()) {
            Miss("hero_pig_ride", "the cave has no speed chest");
            return Finish(*driver, "pig ride");
        }
        const engine::Vec3 at = chest.bounds().value.center;
        WalkPath(*driver, at, 30);
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "ChestMessage/Open"); }, 6))
            Tap(*driver, "ChestMessage/Open", "hero_pig_ride");
        auto riding = [&] {
            const auto* pig = driver->game()->runtime().world().FindBehaviour<PigTransportView>(true);
            return pig != nullptr && pig->zerirAnimator && pig->zerirAnimator->controller().get() != nullptr &&
                   pig->zerirAnimator->controller().get() == pig->zerirOnPigController;
        };
        if (!WaitUntil(*driver, riding, 10)) {
            Miss("hero_pig_ride", "the speed chest put the hero on no pig");
            return Finish(*driver, "pig ride");
        }
        // The hero rides a little way towards the cave's guards, trotting in the picture.
        const std::int64_t until = driver->frames() + kFramesPerSecond;
        while (driver->frames() < until)
            driver->HoldStickTowards(at + engine::Vec3{8, 0, 6});
        Shot(*driver, "hero_pig_ride");
        Finish(*driver, "pig ride");
    }

    // From the settings window in play the player goes back to the main menu, and its play button brings them
    // back to the same level where they left it, the game running again.
    void MainMenuReturn() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 1, .levelNumber = 1, .heroLevel = 3, .gold = 12})) {
            Miss("screen_main_menu_from_play", "the save did not start");
            return Finish(*driver, "main menu return");
        }
        GameContext& game = driver->game()->contexts().game;
        if (!Tap(*driver, "SettingsButton/Button", "window_settings_main_menu"))
            return Finish(*driver, "main menu return");
        driver->RunFrames(30);
        Shot(*driver, "window_settings_main_menu");
        if (!Tap(*driver, "SettingsScreen/Window/MainMenu", "screen_main_menu_from_play"))
            return Finish(*driver, "main menu return");
        if (!WaitUntil(
                *driver, [&] { return Tappable(*driver, "PlayButton"); }, 10)) {
            Miss("screen_main_menu_from_play", "the menu's play button did not show");
            return Finish(*driver, "main menu return");
        }
        driver->RunFrames(20);
        Shot(*driver, "screen_main_menu_from_play");
        if (Shown(*driver, "SettingsScreen/Window"))
            Miss("screen_main_menu_from_play", "the settings window stayed open over the menu");
        if (GameStarted(game))
            Miss("screen_main_menu_from_play", "play still counted as started under the menu");
        Tap(*driver, "PlayButton", "screen_game_back_from_menu");
        driver->Do("wait 1.5s");
        GameEntity profile = game.userDataEntity();
        if (!GameStarted(game))
            Miss("screen_game_back_from_menu", "play did not start again");
        if (profile.userDataGameLevel().value != 1 || profile.userDataGold().value != 12)
            Miss("screen_game_back_from_menu", "the level or the wallet changed on the way through the menu");
        // The bot takes over: the level goes on from where it was left.
        campaign::CampaignBot bot(*driver, {});
        bot.PlayFrames(4 * kFramesPerSecond);
        Shot(*driver, "screen_game_back_from_menu");
        Finish(*driver, "main menu return");
    }

    // The player rates the game from the settings window: the rate-us window's fourth star lights it and the ones
    // before it, and the rating opens the game's store page. Rated, the settings' rate-us button is switched off,
    // and it stays off once the game starts again.
    void RateUsRated() {
        auto driver = NewDriver();
        const std::string scene = "rate us rated";
        if (!driver->Boot() || !WaitUntil(
                                   *driver, [&] { return Tappable(*driver, "PlayButton"); }, 15)) {
            Miss("window_rate_us_stars", "the menu's play button did not show");
            return Finish(*driver, scene);
        }
        Tap(*driver, "PlayButton", "window_rate_us_stars");
        driver->Do("wait 1.5s");
        const std::string rateUs = "SettingsScreen/Window/RateUs";
        if (!Tap(*driver, "SettingsButton/Button", "window_rate_us_stars"))
            return Finish(*driver, scene);
        driver->RunFrames(30);
        if (!Tap(*driver, rateUs, "window_rate_us_stars"))
            return Finish(*driver, scene);
        driver->RunFrames(30);
        const std::string rate = "RateUsWindow/Window/Rate";
        if (Tappable(*driver, rate))
            Miss("window_rate_us_stars", "the rate button took a tap before any star was chosen");
        if (!Tap(*driver, "RateUsWindow/Window/Stars/Star3", "window_rate_us_stars"))
            return Finish(*driver, scene);
        driver->RunFrames(10);
        Shot(*driver, "window_rate_us_stars");
        if (!Tap(*driver, rate, "window_settings_rated"))
            return Finish(*driver, scene);
        driver->RunFrames(30);
        const auto* device = dynamic_cast<const engine::SimulatedDevice*>(&driver->runtime()->platform().device());
        if (device == nullptr || device->openedUrls().empty() || !device->openedUrls().back().starts_with("market:"))
            Miss("window_settings_rated", "four stars opened no store page");
        if (Shown(*driver, "RateUsWindow/Window") || !Shown(*driver, "SettingsScreen/Window"))
            Miss("window_settings_rated", "the rating did not lead back to the settings window");
        Shot(*driver, "window_settings_rated");
        if (Tappable(*driver, rateUs))
            Miss("window_settings_rated", "the settings' rate-us button still took a tap after the rating");
        // Rated is for good: the button stays off in the next run.
        Tap(*driver, "SettingsScreen/Window/Close", "window_settings_rated");
        driver->RunFrames(30);
        driver->Do("restart 60");
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "PlayButton"); }, 10) &&
            Tap(*driver, "PlayButton", "window_settings_rated")) {
            driver->Do("wait 1.5s");
            if (Tap(*driver, "SettingsButton/Button", "window_settings_rated")) {
                driver->RunFrames(30);
                if (Tappable(*driver, rateUs))
                    Miss("window_settings_rated", "the rate-us button came back in the next run");
            }
        }
        Finish(*driver, scene);
    }

    // On level 3's last stage the trader lays his buffs out on pads on the ground once the stage is cleared. The hero
    // stands on a pad until his gold has paid it: the buff rises a level, its potion flies to him and the trader
    // thanks him. Then the bot takes the flag, which clears the pads, and the next level starts.
    void TraderPads() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 6, .levelNumber = 3, .heroLevel = 8, .silver = 150, .gold = 60})) {
            Miss("trader_pads", "the save did not start");
            return Finish(*driver, "trader pads");
        }
        GameContext& game = driver->game()->contexts().game;
        campaign::CampaignBot bot(*driver, {});
        auto laidOut = [&] {
            std::vector<GameEntity> pads;
            for (GameEntity pad : engine::ecs::Members(game, GameMatcher::TraderBuffButton))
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
        // The hero comes up from the camp's side to the pad nearest the flag, which no column hides, once the
        // battle's banner has gone.
        const auto pads = laidOut();
        GameEntity pad = *std::ranges::max_element(pads, {}, [](GameEntity p) { return p.bounds().value.center.x; });
        Walk(*driver, pad.bounds().value.center - engine::Vec3(0, 0, 3.5f), 0.5f, 20);
        driver->RunFrames(2 * kFramesPerSecond);
        Shot(*driver, "trader_pads");
        GameEntity hero = engine::ecs::Members(game, GameMatcher::Player).front();
        const int speedBefore = hero.playerSpeedLevelUpgrade().value;
        const int auraBefore = hero.playerAuraLevelUpgrade().value;
        const int powerBefore = hero.playerAoeAttackLevelUpgrade().value;
        Walk(*driver, pad.bounds().value.center, 0.3f, 20);
        if (WaitUntil(
                *driver, [&] { return pad.buffPurchased().value; }, 20)) {
            driver->RunFrames(20);
            Shot(*driver, "trader_pad_paid");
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
            Shot(*driver, "trader_pads_stuck");
        }
        Finish(*driver, "trader pads");
    }

    RunSettings settings_;
    BootFn boot_;
    TourOptions options_;
    TourReport report_;
};

}  // namespace

const std::vector<std::string>& TourSceneNames() {
    static const std::vector<std::string> names(std::begin(kSceneNames), std::end(kSceneNames));
    return names;
}

TourReport RunTour(const RunSettings& settings, const BootFn& boot, const TourOptions& options) {
    return Tour(settings, boot, options).Run();
}

}  // namespace playtest
