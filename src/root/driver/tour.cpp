#include "root/driver/tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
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
// The last stage of the last level holds the most squads: the largest battle.
constexpr int kLargestBattleRow = 27;

// What a returning player's save holds: the stage row, the hero's level, and whether the village was visited
// (from level 3 on, a first start leads there and holds play until then).
struct SaveSpec {
    int row = 0;
    int heroLevel = 1;
    bool villageVisited = true;
};

std::vector<GameEntity> All(GameContext& game, const Matcher& matcher) {
    std::vector<GameEntity> found;
    game.GetEntities(game.GetGroup(matcher), found);
    return found;
}

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class Tour {
public:
    Tour(const RunSettings& settings, const BootFn& boot, const TourOptions& options)
        : settings_(settings), boot_(boot), options_(options) {}

    TourReport Run() {
        FirstStart();
        if (!options_.brief) {
            MainLevels();
            BonusLevelsAndShop();
            LargeBattleAndStrikes();
            DefeatAndRevival();
            Village();
        }
        return report_;
    }

private:
    // ----- one driver for each scene -----

    std::unique_ptr<Driver> NewDriver(const std::string& consent = "accept") {
        RunSettings settings = settings_;
        settings.dataFolder.clear();  // each scene plays its own install
        settings.consent = consent;
        return std::make_unique<Driver>(settings, boot_);
    }

    void Finish(Driver& driver, const std::string& scene) {
        report_.errors += driver.errors();
        report_.warnings += driver.warnings();
        report_.frames += driver.frames();
        for (const std::string& failure : driver.failures())
            report_.failures.push_back(scene + ": " + failure);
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
        profile.ReplaceUserDataPlayerLevel(save.heroLevel);
        profile.ReplaceMetaTutorialStatus(save.villageVisited);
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

    // The full path from the object's root, which the driver's taps take.
    static std::string FullPath(const engine::SceneObject& object) {
        std::string path = object.name();
        for (const engine::SceneObject* o = object.parentObject(); o != nullptr; o = o->parentObject())
            path = o->name() + "/" + path;
        return path;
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
        return campaign::Look(driver.game()->contexts(), driver.runtime()->clock().time());
    }

    void Shot(Driver& driver, const std::string& name) {
        driver.LiftFinger();
        if (driver.Do("shot " + name))
            report_.shots.push_back(name);
    }

    bool Miss(const std::string& what, const std::string& why) {
        report_.missed.push_back(what + ": " + why);
        return false;
    }

    // A tap on a named object, recorded as missed when no finger can reach it.
    bool Tap(Driver& driver, const std::string& name, const std::string& purpose) {
        std::string error;
        const engine::SceneObject* object = Find(driver, name);
        if (object == nullptr || !object->activeInHierarchy())
            return Miss(purpose, fmt::format("no active object named '{}'", name));
        if (driver.TapNamed(FullPath(*object), error))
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

    static std::optional<engine::Vec3> PositionOf(Driver& driver, const std::string& name) {
        const engine::SceneObject* object = Find(driver, name);
        if (object == nullptr || !object->activeInHierarchy())
            return std::nullopt;
        return object->transform().position();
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
        bool vendorShot = false, battleShot = false;
        double battleSince = -1;
        const bool won = PlayUntil(
            *driver, bot,
            [&] {
                if (!vendorShot && Shown(*driver, "VendorUI/Sheet")) {
                    driver->RunFrames(20);
                    Shot(*driver, "window_trader_buffs");
                    vendorShot = true;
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

    // Each main level from a save on its first stage: the hero walks over the border and looks at the squads.
    void MainLevels() {
        for (const MainLevel& level : kMainLevels) {
            if (level.number == 0)
                continue;  // seen in the first start
            auto driver = NewDriver();
            const std::string name = fmt::format("level{}_{}", level.number, level.landscape);
            if (!StartFrom(*driver, {.row = level.row, .heroLevel = std::min(2 + level.number, 10)})) {
                Miss(name, "the save did not start");
                Finish(*driver, name);
                continue;
            }
            Walk(*driver, {0, 0, 6}, 1.5f, 20);
            driver->Do("wait 0.5s");
            Shot(*driver, name);
            Finish(*driver, name);
        }
    }

    // Level 3 with a hero of level 5: the bonus list, a cave, a vault with its exit window, the shop's two tabs.
    void BonusLevelsAndShop() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 4, .heroLevel = 5})) {
            Miss("bonus levels and shop", "the save did not start");
            return Finish(*driver, "bonus levels and shop");
        }
        if (Tap(*driver, "ShopButton", "window_shop_skins")) {
            driver->RunFrames(40);
            Shot(*driver, "window_shop_skins");
            if (Tap(*driver, "SkinAnimalVendor/Tabs/TabAnimals", "window_shop_animals")) {
                driver->RunFrames(40);
                Shot(*driver, "window_shop_animals");
            }
            Tap(*driver, "SkinAnimalVendor/Exit", "window_shop_skins");
            driver->RunFrames(30);
        }
        const std::string list = "UIRoot/Interface/GameScreen/BonusLevelListScreen/Panel/Column/";
        if (Tap(*driver, "BonusLevelEnterButton", "window_bonus_levels")) {
            driver->RunFrames(30);
            Shot(*driver, "window_bonus_levels");
            if (Tap(*driver, list + "BonusLevel_2/Play", "bonus_level_shipwreck")) {
                driver->Do("wait 3s");
                Walk(*driver, {0, 0, 8}, 1.5f, 15);
                Shot(*driver, "bonus_level_shipwreck");
                if (Tap(*driver, "BonusLevelExitButton", "window_bonus_exit")) {
                    driver->RunFrames(30);
                    Shot(*driver, "window_bonus_exit");
                    Tap(*driver, "UIRoot/Interface/GameScreen/BonusLevelExitConfirmationWindow/Panel/Yes",
                        "window_bonus_exit");
                    driver->Do("wait 4s");
                }
            }
        }
        if (Tap(*driver, "BonusLevelEnterButton", "bonus_level_cave")) {
            driver->RunFrames(30);
            if (Tap(*driver, list + "BonusLevel_0/Play", "bonus_level_cave")) {
                driver->Do("wait 3s");
                Walk(*driver, {0, 0, 8}, 1.5f, 15);
                Shot(*driver, "bonus_level_cave");
            }
        }
        Finish(*driver, "bonus levels and shop");
    }

    // The last stage of the last level: the bot builds up and starts the battle; in it the hero throws the TNT,
    // flies the glider and turns Blade Fury on.
    void LargeBattleAndStrikes() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = kLargestBattleRow, .heroLevel = 10})) {
            Miss("battle_large", "the save did not start");
            return Finish(*driver, "large battle");
        }
        campaign::CampaignBot bot(*driver, {});
        const bool battle = PlayUntil(
            *driver, bot, [&] { return See(*driver).inBattle; }, 400);
        if (!battle) {
            Miss("battle_large", "the bot started no battle: " + bot.why());
            return Finish(*driver, "large battle");
        }
        // The bots march out first; the picture is taken where the two sides meet.
        PlayUntil(
            *driver, bot,
            [&] {
                const Sight sight = See(*driver);
                return sight.hero && sight.hero->z > 14;
            },
            40);
        bot.PlayFrames(3 * kFramesPerSecond);
        Shot(*driver, "battle_large");

        TntStrike(*driver);
        GliderStrike(*driver);
        BladeFury(*driver, bot);
        Finish(*driver, "large battle");
    }

    void TntStrike(Driver& driver) {
        const auto launcher = PositionOf(driver, "Launcher");
        if (!launcher)
            return (void)Miss("strike_tnt", "the base has no launcher");
        Walk(driver, *launcher, 0.8f, 30);
        auto throwing = [&] {
            for (GameEntity e : All(driver.game()->contexts().game, GameMatcher::LauncherActive))
                if (e.isLauncherActive())
                    return true;
            return false;
        };
        if (!WaitUntil(driver, throwing, 40))
            return (void)Miss("strike_tnt", "standing at the launcher threw nothing");
        driver.RunFrames(50);
        Shot(driver, "strike_tnt_flight");
        WaitUntil(
            driver, [&] { return !throwing(); }, 10);
        Shot(driver, "strike_tnt_explosion");
    }

    void GliderStrike(Driver& driver) {
        const auto airport = PositionOf(driver, "Airport");
        if (!airport)
            return (void)Miss("strike_glider", "the base has no airport");
        Walk(driver, *airport, 1.0f, 30);
        auto flying = [&] {
            for (GameEntity e : All(driver.game()->contexts().game, GameMatcher::ElytraPlayer))
                if (e.hasElytraActive() && e.elytraActive().value)
                    return true;
            return false;
        };
        if (!WaitUntil(driver, flying, 40))
            return (void)Miss("strike_glider", "standing at the airport started no flight");
        // The stick steers the target cross towards the enemies while the glider follows it.
        for (int i = 0; i < 2 * kFramesPerSecond && flying(); ++i)
            driver.HoldStickTowards({0, 0, 60});
        Shot(driver, "strike_glider");
        driver.LiftFinger();
        WaitUntil(
            driver, [&] { return !flying(); }, 30);
    }

    void BladeFury(Driver& driver, campaign::CampaignBot& bot) {
        // The hero goes back to the fight, and fires the ability there once it is charged.
        auto ready = [&] { return Tappable(driver, "AbilityButton/Tap") || Tappable(driver, "AbilityButton"); };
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
        if (!ready())
            return (void)Miss("blade_fury", "the ability button never became ready");
        const std::string button = Tappable(driver, "AbilityButton/Tap") ? "AbilityButton/Tap" : "AbilityButton";
        Tap(driver, button, "blade_fury");
        bot.PlayFrames(kFramesPerSecond);
        Shot(driver, "blade_fury");
    }

    // A hero of level 1 alone against the canyon's squads falls: the revival offer, then the defeat screen.
    void DefeatAndRevival() {
        auto driver = NewDriver();
        if (!StartFrom(*driver, {.row = 7, .heroLevel = 1})) {
            Miss("window_revival", "the save did not start");
            return Finish(*driver, "defeat");
        }
        const bool fell = WaitUntil(
            *driver,
            [&] {
                const Sight sight = See(*driver);
                if (sight.hero && sight.heroAlive && !sight.enemies.empty())
                    driver->HoldStickTowards(sight.enemies.front());
                return Shown(*driver, "ResurrectionWindow") || Shown(*driver, "DefeatScreen/Plate");
            },
            120);
        driver->LiftFinger();
        if (!fell) {
            Miss("window_revival", "the hero did not fall");
            return Finish(*driver, "defeat");
        }
        if (Shown(*driver, "ResurrectionWindow")) {
            driver->RunFrames(30);
            Shot(*driver, "window_revival");
        } else {
            Miss("window_revival", "the defeat came with no revival offer");
        }
        Finish(*driver, "defeat");
    }

    // The village from level 3: the overview, a building's window, the income and the reward track.
    void Village() {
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
        Shot(*driver, "village");
        const std::vector<std::pair<std::string, std::string>> windows = {
            {"BankLabel/Plate", "village_window_building"},
            {"IncomeButton", "village_window_income"},
            {"RewardsButton", "village_window_reward_track"},
        };
        for (const auto& [button, name] : windows) {
            if (!Tap(*driver, button, name))
                continue;
            driver->RunFrames(45);
            Shot(*driver, name);
            for (const char* close : {"InfoClose", "IncomeClose", "RewardsClose"})
                if (Tappable(*driver, close))
                    Tap(*driver, close, name);
            driver->RunFrames(30);
        }
        Finish(*driver, "village");
    }

    RunSettings settings_;
    BootFn boot_;
    TourOptions options_;
    TourReport report_;
};

}  // namespace

TourReport RunTour(const RunSettings& settings, const BootFn& boot, const TourOptions& options) {
    return Tour(settings, boot, options).Run();
}

}  // namespace playtest
