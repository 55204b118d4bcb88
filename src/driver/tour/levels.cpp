// The main levels: the first start, play on each level, the large battle, defeats, resuming and the menu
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
#include "engine/ui/ui_burst.h"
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

// The main levels by the row of the stage pictured (their first, unless a later stage holds the stronger fight),
// and the landscape each is laid out as. Each level's picture is of the first fight the hero meets past
// `fightFrom` along the stage (0: the first fight of all), where the landscape round it shows what the level is,
// framed as `framing` asks.
struct MainLevel {
    int number;
    int row;
    const char* landscape;
    float fightFrom = 0;
    FightFraming framing = {};
};
constexpr MainLevel kMainLevels[] = {
    // The band of warriors and archers in the middle of the meadow, a fight that fills the path ahead.
    {0, 0, "meadow", 28, {.fewestInView = 4, .watchedReach = 20}},
    // The raiders' camp by the ridge's gap, a larger fight than the spiders at the edge of the wood.
    {1, 1, "forest", 30, {.fewestInView = 4, .heroInClearSight = true}},
    {2, 2, "beach"},
    // The last stage's outriders among the dunes and bones, a larger band than the scouts of the first stage,
    // where the companion's picture of this level is taken.
    {3, 6, "desert", 12, {.fewestInView = 4, .heroInClearSight = true}},
    // The last stage's switchback trail between the canyon walls, where the band at its entry meets the hero
    // clear of his own bots.
    {4, 9, "canyon", 9, {.fewestInView = 4, .heroInClearSight = true}},
    // Among the reeds, the hero clear of his own bots, and no fighter of either side under the counters.
    {5, 10, "swamp", 22, {.fewestInView = 1, .heroInClearSight = true, .watchedReach = 16, .alliesWatched = true}},
    {6, 13, "jungle"},
    // Further into the grove, the hero clear of the giant mushrooms and of his own bots.
    {7, 16, "fungal_grove", 20, {.fewestInView = 3, .heroInClearSight = true}},
    // Past the frozen lake at the ice ridge's gap, where the squad holding it meets the hero, both sides' fighters
    // whole and clear of the counters.
    {8, 20, "tundra", 34, {.fewestInView = 3, .heroInClearSight = true, .alliesWatched = true}},
    {9, 24, "volcano"},
};

// The main level on whose first stage the flag's marker is pictured (the jungle's, one of three stages).
constexpr int kFlagMarkerLevel = 6;

// How far along the level the hero stands.
float Along(Driver& driver) {
    const auto hero = driver.game()->heroPosition();
    return hero ? hero->z : 0.0f;
}

// Whether a living enemy stands within `reach` of the hero.
bool EnemyNear(Driver& driver, float reach) {
    const auto hero = driver.game()->heroPosition();
    return hero && !ObjectsNear(driver, units::LivingEnemies().AllOf({GameMatcher::Transform}), *hero, reach).empty();
}

// Whether the hero, at least `least` from `start` (far enough that its camp drops out of the menu's view),
// fights beside an enemy.
bool FightingAwayFrom(Driver& driver, const engine::Vec3& start, float least = 10.0f) {
    const Sight sight = See(driver);
    return sight.hero && Flat(start, *sight.hero) >= least && sight.inBattle && EnemyNear(driver, 4);
}

// How long a battle picture waits, the fight going on, for its squad to stand clear of the display.
constexpr double kClearMomentSeconds = 8;
// Whether at least `fewest` enemies stand between `nearest` and `farthest` on from the hero, up the screen (a
// negative `nearest` counts those just behind him too; by default far enough on that a window over the middle of
// the screen leaves them in view above it), and near enough in line with him to be his next fight.
bool SquadAhead(const Sight& sight, long fewest, float nearest = 6, float farthest = 16) {
    if (!sight.hero)
        return false;
    return std::ranges::count_if(sight.enemies, [&](engine::Vec3 enemy) {
               const float along = enemy.z - sight.hero->z;
               return along > nearest && along < farthest && std::abs(enemy.x - sight.hero->x) < 6;
           }) >= fewest;
}
// How many of the enemy's squad have closed round the hero (from a little ahead to a little behind) when he stops
// to rate the game, and how many of a bonus level's squad stand round him when he asks to leave it. The windows
// hang from the top of the screen, so a squad further ahead would stand hidden behind them.
constexpr long kSquadRoundTheRating = 4;
constexpr float kRatingSquadNearest = -3.0f;
constexpr float kRatingSquadFarthest = 3.0f;
// Best in the large battle, as a few of the enemy fight the hero and a crowd of his own bots fights at his back,
// lower down the screen, so that the battle fills the view under the card.
constexpr long kSquadBesideTheCrowd = 3;
constexpr float kCrowdSquadReach = 2.0f;
constexpr long kCrowdBelowTheRating = 8;
constexpr float kCrowdBelowReach = 6.0f;
constexpr long kSquadAheadOfTheExit = 3;
constexpr float kExitSquadNearest = -3.0f;
constexpr float kExitSquadFarthest = 1.5f;
// The first level's squads are smaller: fewer of them close round the hero when the rating is asked for there, as
// he has pushed into them, most of them at his back, below him on the screen.
constexpr long kSquadRoundTheFirstRating = 3;
constexpr float kFirstRatingSquadNearest = -6.0f;
constexpr float kFirstRatingSquadFarthest = 1.5f;
// How many units of a kind (by default the hero's own bots) stand at his back, within `reach` behind him and near
// enough in line with him, lower down the screen than he is.
long AtHisBack(Driver& driver,
               const Matcher& which = GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive,
                                                          GameMatcher::Transform}),
               float reach = kCrowdBelowReach) {
    const auto hero = driver.game()->heroPosition();
    if (!hero)
        return 0;
    return std::ranges::count_if(Members(driver.game()->contexts().game, which), [&](GameEntity unit) {
        const engine::Vec3 at = ScenePosition(unit);
        return at.z < hero->z && hero->z - at.z < reach && std::abs(at.x - hero->x) < 6;
    });
}
// Far enough up the path for the first level's fight to follow the hero, and how many of either side then fight at
// his back, for at most how long he walks on.
constexpr engine::Vec3 kUpThePath{0, 0, 8};
constexpr long kFightAtHisBack = 7;
constexpr double kStepOnSeconds = 2;
// The large battle's bots come out in waves: the moment both sides stand in the view together may take longer.
constexpr double kLargeBattleSeconds = 20;
// How long the large battle plays on after its picture, until the army that met the enemy has thinned.
constexpr double kArmyThinsSeconds = 15;

}  // namespace

// A new install: the consent window, the loading map, the menu and the camp with the tutorial; then level 0 played
// by the bot, with the trader's panel, a battle, the rating window later in it and the victory screen.
void Tour::FirstStart() {
    auto driver = NewDriver("ask");
    if (!driver->Boot())
        return Finish(*driver, "first start");
    if (WaitUntil(
            *driver, [&] { return Tappable(*driver, "Accept"); }, 10))
        Shot(*driver, "window_consent", WindowSubject(*driver, "ConsentWindow/Card", "the consent window"));
    else
        Miss("window_consent", "the consent window did not show");
    Tap(*driver, "ConsentWindow/Card/Accept", "window_consent");
    if (WaitUntil(
            *driver, [&] { return Tappable(*driver, "PlayButton"); }, 15))
        Shot(*driver, "screen_main_menu",
             {.what = "the play button", .object = Find(*driver, "PlayButton"), .windows = {"MainMenuScreen"}});
    else
        Miss("screen_main_menu", "the menu's play button did not show");
    Tap(*driver, "PlayButton", "screen_game_level1_meadow_camp");
    driver->Do("wait 1.5s");
    Settle(*driver);
    if (options_.brief) {
        Finish(*driver, "first start");
        return FirstCampAtWork();
    }

    campaign::CampaignBot bot(*driver, kTourBot);
    bool vendorShot = false, battleShot = false, boughtShot = false, rateUsShot = false;
    double battleSince = -1;
    const bool won = PlayUntil(
        *driver, bot,
        [&] {
            if (!vendorShot && Shown(*driver, "VendorUI/Sheet")) {
                // The panel slides in from the side.
                driver->RunFrames(50);
                Shot(*driver, "window_trader_buffs", WindowSubject(*driver, "VendorUI/Sheet", "the trader's panel"));
                vendorShot = true;
            }
            // A bought buff puffs behind its rising level label.
            if (!boughtShot) {
                std::vector<engine::UiBurst*> puffs;
                driver->game()->runtime().world().FindBehaviours(puffs);
                for (const engine::UiBurst* puff : puffs)
                    if (!boughtShot && puff->isPlaying() && puff->progress() > 0.25f) {
                        Shot(*driver, "window_trader_buff_bought",
                             WindowSubject(*driver, "VendorUI/Sheet", "the trader's panel"));
                        boughtShot = true;
                    }
            }
            const Sight sight = See(*driver);
            if (sight.inBattle && battleSince < 0)
                battleSince = sight.time;
            if (!battleShot && battleSince >= 0 && sight.time - battleSince > 8 && sight.hero &&
                sight.hero->z > kMainLevels[0].fightFrom && EnemyNear(*driver, 6)) {
                FightUntilClear(*driver, bot, 12, kClearMomentSeconds, kMainLevels[0].framing);
                // The band fights ahead of the hero, the path bare below him: he steps on up the path out of the
                // heap until its enemies and his bots, following him, fight round him and at his back, so that the
                // fight fills the view from its top down past him.
                if (const auto hero = driver->game()->heroPosition())
                    SteerUntil(
                        *driver, *hero + kUpThePath,
                        [&] {
                            return AtHisBack(*driver, units::AttackTargets().AllOf({GameMatcher::Transform})) >=
                                   kFightAtHisBack;
                        },
                        kStepOnSeconds);
                ShotOnceInSight(*driver, "battle_level1_meadow",
                                [&] { return NearestEnemySubject(*driver, 12, "an enemy in the battle"); });
                battleShot = true;
            }
            // The rating is asked for later in the same battle, as a squad of the meadow has closed round the
            // hero and at his back, in view below the card that hangs from the top of the screen.
            // The sight is taken afresh: the battle's picture just above may have played on for seconds.
            if (battleShot && !rateUsShot &&
                SquadAhead(See(*driver), kSquadRoundTheFirstRating, kFirstRatingSquadNearest,
                           kFirstRatingSquadFarthest)) {
                rateUsShot = true;
                AskForTheRating(*driver);
            }
            return Shown(*driver, "VictoryScreen/Plate");
        },
        400);
    if (!vendorShot)
        Miss("window_trader_buffs", "the bot never opened the trader's panel");
    if (vendorShot && !boughtShot)
        Miss("window_trader_buff_bought", "no buff bought at the trader's panel puffed in sight");
    if (!battleShot)
        Miss("battle_level1_meadow", "no battle came to the squads");
    if (!rateUsShot)
        Miss("window_rate_us", "no squad closed round the hero in the first level's battle");
    if (won) {
        driver->RunFrames(60);
        Shot(*driver, "screen_victory", WindowSubject(*driver, "VictoryScreen/Plate", "the victory screen"));
        // The way on to the next level crosses the island map.
        if (WaitUntil(
                *driver, [&] { return Tappable(*driver, "ContinueButton"); }, 20)) {
            Tap(*driver, "ContinueButton", "screen_loading_island_map");
            if (WaitUntil(
                    *driver, [&] { return Shown(*driver, "LoadingScreen/MapPanel"); }, 10)) {
                driver->RunFrames(30);
                Shot(*driver, "screen_loading_island_map",
                     WindowSubject(*driver, "LoadingScreen/MapPanel", "the island map"));
            } else {
                Miss("screen_loading_island_map", "no loading screen came after the victory");
            }
        }
    } else {
        Miss("screen_victory", "level 0 was not won: " + bot.why());
    }
    Finish(*driver, "first start");
    FirstCampAtWork();
}

// The first camp as a new player meets it at work: the hero takes up the silver that waits for him there, builds
// the first house with it and stands by its first bots at their posts, rather than idle among the price tags. A
// second new install plays it, and the settings window is asked for there, over the camp at work.
void Tour::FirstCampAtWork() {
    const std::string name = "screen_game_level1_meadow_camp";
    auto driver = NewDriver("ask");
    // A failed tap names its own miss; a window that never came does not.
    const auto failed = [&](const char* why) {
        if (why != nullptr)
            Miss(name, why);
        Finish(*driver, "first camp");
    };
    if (!driver->Boot())
        return failed("the second new install did not boot");
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, "Accept"); }, 10))
        return failed("the second new install showed no consent window");
    if (!Tap(*driver, "ConsentWindow/Card/Accept", name))
        return failed(nullptr);
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, "PlayButton"); }, 15))
        return failed("the second new install showed no play button");
    if (!Tap(*driver, "PlayButton", name))
        return failed(nullptr);
    // Once he has begun on the pile; the rest of it comes to him while the picture settles.
    constexpr int kSilverInHand = 3;
    campaign::CampaignBot bot(*driver, kTourBot);
    const auto gathering = [&] {
        GameEntity profile = driver->game()->contexts().game.userDataEntity();
        return !profile.null() && profile.hasUserDataSilver() && profile.userDataSilver().value >= kSilverInHand;
    };
    if (!PlayUntil(*driver, bot, gathering, 10)) {
        Miss(name, "the hero gathered no silver in the camp: " + bot.why());
        return Finish(*driver, "first camp");
    }
    // He takes the silver on to the camp's first building and pays it in; the picture waits for its first bots to
    // come out to their posts, and is taken among them, with the new house behind, so that the camp shows at work
    // round him rather than as bare plots.
    GameContext& game = driver->game()->contexts().game;
    constexpr int kBotsAtTheirPosts = 3;
    const auto botsAtPosts = [&] {
        int posted = 0;
        for (GameEntity unit : Members(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive})))
            posted += unit.isMoveStateOnWaitPoint();
        return posted >= kBotsAtTheirPosts;
    };
    if (!PlayUntil(*driver, bot, botsAtPosts, 40)) {
        driver->LiftFinger();
        Miss(name, "the camp's first bots never reached their posts: " + bot.why());
        return Finish(*driver, "first camp");
    }
    driver->LiftFinger();
    // The hero goes to a spot set off from the bots' posts, trying the spots round it for one where he shows clear.
    const auto standOffThePosts = [&](const engine::Vec3& offset) {
        if (const engine::SceneObject* posts = Find(*driver, "WaitArea"))
            StandClear(*driver, {HeroSubject(*driver)}, SpotsAround(posts->transform().position() + offset, 1.0f, 2),
                       {}, false, [&] { return InClearSight(*driver, HeroSubject(*driver)); });
    };
    standOffThePosts({3.0f, 0, 2.0f});
    Shot(*driver, name, HeroSubject(*driver));
    // Then the settings window is asked for a few steps on, at the top of the new house, so that the window opens
    // over the camp as it stands built, the house below the hero rather than the bare ground behind him.
    standOffThePosts({5.0f, 0, 15.0f});
    if (Tap(*driver, "SettingsButton/Button", "window_settings")) {
        driver->RunFrames(30);
        Shot(*driver, "window_settings", WindowSubject(*driver, "SettingsScreen/Window", "the settings window"));
        Tap(*driver, "SettingsScreen/Window/Close", "window_settings");
        driver->RunFrames(30);
    }
    // The brief tour stops short of the first level's battle, where the rating is asked for: it asks here instead.
    if (options_.brief)
        AskForTheRating(*driver);
    Finish(*driver, "first camp");
}

// The rate-us window, opened from the settings window in play, pictured as it first shows, no star chosen; then
// both are closed and play goes on.
void Tour::AskForTheRating(Driver& driver) {
    driver.LiftFinger();
    if (!Tap(driver, "SettingsButton/Button", "window_rate_us"))
        return;
    driver.RunFrames(30);
    if (Tap(driver, "SettingsScreen/Window/RateUs", "window_rate_us")) {
        driver.RunFrames(30);
        Shot(driver, "window_rate_us",
             WindowSubject(driver, "RateUsWindow/Window", "the rate-us window", {"SettingsScreen"}));
        Tap(driver, "RateUsWindow/Window/Close", "window_rate_us");
        driver.RunFrames(30);
    }
    if (Shown(driver, "SettingsScreen/Window"))
        Tap(driver, "SettingsScreen/Window/Close", "window_rate_us");
    driver.RunFrames(30);
}

// Each main level from a save on its first stage: the bot builds the camp and leads the bots into battle, and
// the picture is taken where the two sides meet.
void Tour::MainLevels() {
    for (const MainLevel& level : kMainLevels) {
        if (level.number == 0)
            continue;  // seen in the first start
        auto driver = NewDriver();
        // Named by the number the level's banner shows, which counts from 1.
        const std::string name = fmt::format("level{}_{}", level.number + 1, level.landscape);
        const ReturningPlayer save{.row = level.row, .heroLevel = std::min(2 + level.number, 10)};
        if (!StartFrom(*driver, save)) {
            Miss(name, "the save did not start");
            Finish(*driver, name);
            continue;
        }
        campaign::CampaignBot bot(*driver, kTourBot);
        if (IntoBattle(*driver, bot, 300)) {
            if (level.fightFrom > 0 &&
                !PlayUntil(
                    *driver, bot, [&] { return Along(*driver) >= level.fightFrom && EnemyNear(*driver, 6); }, 240))
                Miss(name, fmt::format("the hero met no fight past {} along the level", level.fightFrom));
            FightUntilClear(*driver, bot, 15, kClearMomentSeconds, level.framing);
            ShotOnceInSight(*driver, name, [&] { return NearestEnemySubject(*driver, 15, "an enemy in the battle"); });
        } else {
            Miss(name, "no battle started: " + bot.why());
        }
        // The flag's marker is pictured on a stage that leads on to another of its level: there the marker
        // carries the flag and the hint asks for its capture, where a level's last stage shows the portal.
        if (level.number == kFlagMarkerLevel)
            FlagMarker(*driver, bot);
        Finish(*driver, name);
    }
}

// The last stage of the last level, from a save with silver for every building, played by the bot into its
// battle; false, recorded as missed for `shot`, when it does not get there.
bool Tour::IntoLargestBattle(Driver& driver, campaign::CampaignBot& bot, const std::string& shot) {
    if (!StartFrom(driver, {.row = kLargestBattleRow, .heroLevel = 10, .silver = 400}))
        return Miss(shot, "the save did not start");
    if (!IntoBattle(driver, bot, 600))
        return Miss(shot, "the bot started no battle: " + bot.why());
    return true;
}

// The last stage of the last level, from a save with silver for every building: the bot builds the whole camp
// and starts the battle; in it the hero takes the warden's form and throws the TNT.
void Tour::LargeBattleAndStrikes() {
    auto driver = NewDriver();
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!IntoLargestBattle(*driver, bot, "battle_large"))
        return Finish(*driver, "large battle");
    // A large battle is both sides of it at once, a crowd of the hero's own bots meeting a crowd of enemies in the
    // middle of the view. The hero runs ahead of his army, which then trails under the ability button at the bottom
    // of the screen: he falls back a few strides to let it pass, then follows a few strides behind the nearest
    // enemy, so that his bots fight the enemy's crowd above him on the screen. Failing that, the bot fights on for
    // a moment that shows both sides whole.
    constexpr float kFallBack = 5.0f;
    constexpr float kBehindTheFront = 4.0f;
    constexpr double kFollowSeconds = 15;
    const FightFraming met{.fewestInView = 5,
                           .watchedReach = 10,
                           .alliesWatched = true,
                           .fewestAlliesInView = 5,
                           .fewestMeeting = 3,
                           .heroBoxWatched = false};
    if (const auto hero = driver->game()->heroPosition())
        WalkPath(*driver, *hero - engine::Vec3(0, 0, kFallBack), 3);
    bool framed = false;
    for (int frame = 0; frame < kFollowSeconds * kFramesPerSecond && !(framed = FightFramed(*driver, 15, met));
         ++frame) {
        const PictureSubject nearest = NearestEnemySubject(*driver, 15, "an enemy in the battle");
        const auto hero = driver->game()->heroPosition();
        if (nearest.object == nullptr || !hero)
            break;
        const engine::Vec3 front = nearest.object->transform().position();
        const engine::Vec3 spot{front.x, 0, front.z - kBehindTheFront};
        if (Flat(*hero, spot) > 0.7f)
            driver->HoldStickTowards(spot);
        else
            driver->LiftFinger();
        driver->RunFrames(1);
    }
    if (!framed)
        FightUntilClear(*driver, bot, 15, kLargeBattleSeconds,
                        {.fewestInView = 5, .watchedReach = 16, .alliesWatched = true, .fewestAlliesInView = 5});
    ShotOnceInSight(*driver, "battle_large",
                    [&] { return NearestEnemySubject(*driver, 15, "an enemy in the battle"); });
    // The battle plays on until the army has thinned, as the warden's picture is of the giant alone among the enemy,
    // not lost in the heap of both sides.
    PlayUntil(
        *driver, bot, [] { return false; }, kArmyThinsSeconds);
    // The crypt's offer holds back the strikes from the bonus buttons while it stands, so the warden comes before
    // the TNT.
    WardenForm(*driver);
    GroundStrike(*driver);
    Finish(*driver, "large battle");
}

namespace {

// The enemy with the most others around it, the nearest to `hero` of those; the pooled ones, which wait far off
// the stage (at z 2 or less), are left out. Charging one enemy at a time, a hero that fights by itself can win
// the vault piece by piece; in the middle of its largest squad all of that squad strikes him at once.
std::optional<engine::Vec3> InLargestSquad(const std::vector<engine::Vec3>& enemies, engine::Vec3 hero) {
    constexpr float kSquadRadius = 6.0f;
    std::optional<engine::Vec3> target;
    int targetSquad = 0;
    for (engine::Vec3 enemy : enemies) {
        if (enemy.z <= 2)
            continue;
        int squad = 0;
        for (engine::Vec3 other : enemies)
            if (other.z > 2 && Flat(other, enemy) < kSquadRadius)
                ++squad;
        if (!target || squad > targetSquad || (squad == targetSquad && Flat(enemy, hero) < Flat(*target, hero))) {
            target = enemy;
            targetSquad = squad;
        }
    }
    return target;
}

// One frame of charging alone into a bonus level's largest squad, round walls and water by the walkable area's way,
// as a player would.
void ChargeLargestSquad(Driver& driver, const Sight& sight) {
    const std::optional<engine::Vec3> target = sight.hero ? InLargestSquad(sight.enemies, *sight.hero) : std::nullopt;
    if (!sight.hero || !sight.heroAlive || !target)
        return;
    driver.HoldStickTowards(NextCorner(driver, *sight.hero, *target));
}

}  // namespace

// A bonus level's exit button shows the window that asks whether to leave. On the shipwreck's deck, from a hero of
// level 5, the least it lets in, the window is opened as the hero charges its squads and one of them has closed
// round him, in view below the window, the fight standing still behind it.
void Tour::AskToLeaveBonusLevel(Driver& driver) {
    if (!StartFrom(driver, {.row = 10, .heroLevel = 5}))
        return (void)Miss("window_bonus_exit", "the save did not start");
    if (!EnterBonusLevel(driver, 2, "window_bonus_exit"))
        return;
    Walk(driver, {0, 0, 8}, 1.5f, 15);
    const bool ahead = WaitUntil(
        driver,
        [&] {
            const Sight sight = See(driver);
            if (sight.heroAlive && SquadAhead(sight, kSquadAheadOfTheExit, kExitSquadNearest, kExitSquadFarthest) &&
                Tappable(driver, "BonusLevelExitButton"))
                return true;
            ChargeLargestSquad(driver, sight);
            return false;
        },
        60);
    driver.LiftFinger();
    if (!ahead)
        return (void)Miss("window_bonus_exit", "the hero met no squad to stop before");
    if (!Tap(driver, "BonusLevelExitButton", "window_bonus_exit"))
        return;
    if (!WaitUntil(
            driver, [&] { return Tappable(driver, "BonusLevelExitConfirmationWindow/Panel/No"); }, 5))
        return (void)Miss("window_bonus_exit", "the exit button opened no window");
    driver.RunFrames(30);
    Shot(driver, "window_bonus_exit",
         WindowSubject(driver, "BonusLevelExitConfirmationWindow/Panel", "the window that asks to leave"));
    Tap(driver, "BonusLevelExitConfirmationWindow/Panel/No", "window_bonus_exit");
    driver.RunFrames(30);
}

// A bonus level offers a revival when the hero falls there: a hero of level 6, the least the frost vault lets in,
// charges alone into its squads. Level 5's fourth cave from a hero of level 6: into the middle of its largest squad
// until the revival window shows; false when the hero did not fall.
bool Tour::FallInCave(Driver& driver) {
    if (!StartFrom(driver, {.row = 10, .heroLevel = 6}))
        return Miss("window_revival", "the save did not start");
    if (!EnterBonusLevel(driver, 3, "window_revival"))
        return false;
    Walk(driver, {0, 0, 8}, 1.5f, 15);
    const bool fell = WaitUntil(
        driver,
        [&] {
            ChargeLargestSquad(driver, See(driver));
            return Shown(driver, "ResurrectionWindow");
        },
        120);
    driver.LiftFinger();
    if (!fell) {
        const Sight sight = See(driver);
        return Miss("window_revival", fmt::format("the hero did not fall; it stands at ({:.1f}, {:.1f}), {} enemies",
                                                  sight.hero ? sight.hero->x : 0.0f, sight.hero ? sight.hero->z : 0.0f,
                                                  sight.enemies.size()));
    }
    // The restart button joins the advert's after three seconds.
    driver.RunFrames(4 * kFramesPerSecond);
    return true;
}

// The window that asks whether to leave a bonus level; then the revival window after a fall in a cave, whose
// advert brings the hero back where it fell.
void Tour::DefeatAndRevival() {
    {
        auto driver = NewDriver();
        AskToLeaveBonusLevel(*driver);
        Finish(*driver, "bonus level exit");
    }
    auto driver = NewDriver();
    if (FallInCave(*driver)) {
        Shot(*driver, "window_revival", WindowSubject(*driver, "ResurrectionWindow/Panel", "the revival window"));
        if (Tap(*driver, "ResurrectionWindow/Panel/Revive", "window_revival"))
            driver->Do("wait 5s");
    }
    Finish(*driver, "defeat");
}

// The same fall, and the player starts the level again from the revival window.
void Tour::DefeatAndRestart() {
    auto driver = NewDriver();
    if (FallInCave(*driver) && Tap(*driver, "ResurrectionWindow/Panel/Restart", "window_revival"))
        driver->Do("wait 5s");
    Finish(*driver, "defeat and restart");
}

// The beach's first stage: the game is closed while the camp's bots wait at their posts and started again,
// and they stand there once more; then the hero steps out of the flag's area while taking it, and back in.
void Tour::StageResumed() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 2, .heroLevel = 4})) {
        Miss("stage_resumed", "the save did not start");
        return Finish(*driver, "stage resumed");
    }
    {
        campaign::CampaignBot bot(*driver, kTourBot);
        // Enough of them that the posts stand manned, not half empty: the picture after the restart is of them. The
        // stage opens on the airport's lesson, and played on from there three is as many as wait at the posts
        // together before the fight takes them off; waiting for a fourth runs on into the next stage.
        const auto waiting = [&] {
            GameEntity profile = driver->game()->contexts().game.userDataEntity();
            return !profile.null() && profile.hasListOfAliveBot() && profile.listOfAliveBot().value.size() >= 3;
        };
        if (!PlayUntil(*driver, bot, waiting, 300)) {
            Miss("stage_resumed", "no bots came to wait at their posts: " + bot.why());
            return Finish(*driver, "stage resumed");
        }
        if (driver->game()->contexts().game.userDataEntity().userDataGameLevel().value != 2) {
            Miss("stage_resumed", "the beach's first stage was over before its bots waited at their posts");
            return Finish(*driver, "stage resumed");
        }
    }
    driver->Do("restart 60");
    if (!WaitUntil(
            *driver, [&] { return Tappable(*driver, "PlayButton"); }, 10) ||
        !Tap(*driver, "PlayButton", "stage_resumed"))
        return Finish(*driver, "stage resumed");
    driver->Do("wait 3s");
    const auto saved = Members(driver->game()->contexts().game, GameMatcher::SavedUnit);
    if (saved.empty()) {
        Miss("stage_resumed", "no saved bot came back after the restart");
    } else {
        // The picture is taken from a step behind their row, which then runs across the lower half of the view
        // with the camp they guard before it, from where they and the caged villagers stand clear of the counters
        // and the side buttons.
        std::vector<PictureSubject> bots;
        for (GameEntity one : saved)
            bots.push_back(EntitySubject(one, "a bot back at its post"));
        const engine::Vec3 behindTheRow = ScenePosition(saved.front()) + engine::Vec3{1.0f, 0, 2.0f};
        StandClear(*driver, bots, SpotsAround(behindTheRow, 1.0f, 2), CagesNear(*driver, behindTheRow, 12));
        Shot(*driver, "stage_resumed", bots.front());
    }

    campaign::CampaignBot bot(*driver, kTourBot);
    GameContext& game = driver->game()->contexts().game;
    const auto flag = [&] {
        for (GameEntity found : Members(game, GameMatcher::WinnerFlag))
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
    // With a rewarded advert ready the flag first offers silver for watching it; the hero turns it down, as a
    // player in a hurry does, for the capture is what is pictured.
    const std::string offer = "OfferedMoneyWindow/Scaled/Panel";
    const auto declineOffer = [&] {
        if (!Shown(*driver, offer))
            return true;
        return WaitUntil(
                   *driver, [&] { return Tappable(*driver, offer + "/NoThanks"); }, 5) &&
               Tap(*driver, offer + "/NoThanks", "winner_flag_stepped_back");
    };
    // The hero counts as inside once it stands still there: in, and a moment's stop.
    const auto stepIn = [&](double seconds) {
        return SteerUntil(*driver, at, within, seconds) &&
               WaitUntil(
                   *driver, [&] { return capturing() || Shown(*driver, offer); }, 2) &&
               declineOffer() && WaitUntil(*driver, capturing, 2);
    };
    if (!stepIn(30)) {
        Miss("winner_flag_stepped_back", "the hero could not step into the flag's area");
        return Finish(*driver, "stage resumed");
    }
    // He holds the flag until its cloth has come down, taken his colours and risen part way back up the pole;
    // then he steps off the area towards the camera and walks on, back past his bots gathered in front of the
    // pole, and the cloth stops where it is, in his colours half raised behind him, until he comes back. He is off
    // well before the rise would end, for the stick stops answering then.
    // (Behind the pole the view is mostly sea; off to a side the cloth runs past the edge of a narrow screen.)
    constexpr double kCaptureShareHeld = 0.45;
    constexpr float kWalkedOn = 4.0f;
    driver->RunFrames(static_cast<int>(taken.timeForCaptureWinnerFlag().value * kCaptureShareHeld * kFramesPerSecond));
    const float pastEdge = taken.hasBounds() ? taken.bounds().value.extents.z + 1.5f : 4.0f;
    const engine::Vec3 away = at - engine::Vec3{0, 0, pastEdge + kWalkedOn};
    if (!capturing() || !SteerUntil(*driver, away, outside, 5)) {
        Miss("winner_flag_stepped_back", "the hero could not step out of the flag's area while taking it");
        return Finish(*driver, "stage resumed");
    }
    // The capture's flag stays up while it waits; only its countdown shows whether it runs.
    const auto timeLeft = [&] {
        return taken.hasCurrentTimeWinnerFlag() ? taken.currentTimeWinnerFlag().value : -1.0f;
    };
    const auto* view = driver->game()->runtime().world().FindBehaviour<WinnerFlagView>(true);
    const engine::SceneObject* cloth = view != nullptr && view->flagView ? view->flagView.get() : nullptr;
    // Pictured once he has walked on past his bots' row, a few strides clear of the area and nearer the camera
    // than they are, so that none of them stands in front of him.
    Walk(*driver, away, 0.5f, 3);
    const float leftAtPicture = timeLeft();
    Shot(*driver, "winner_flag_stepped_back", {.what = "the flag's cloth, its capture held", .object = cloth});
    driver->RunFrames(kFramesPerSecond / 2);
    if (!outside() || taken.isCapturedWinFlag() || leftAtPicture <= 0.0f || timeLeft() != leftAtPicture)
        Miss("winner_flag_stepped_back", "the capture did not wait while the hero stood off the flag");
    if (!stepIn(10))
        Miss("winner_flag_stepped_back", "the hero did not come back into the flag's area");
    WaitUntil(
        *driver, [&] { return Shown(*driver, "VictoryScreen/Plate") || taken.isCapturedWinFlag(); }, 20);
    Finish(*driver, "stage resumed");
}

// The big swords rise round the hero as the bought armoury hands him a better blade, in a camp of its own. They
// rise for most of a second; the picture catches them half way up. The armoury stands over its own zone and would
// hide the hero; its upgrade zone beside it is in the open. From the zone the hero first runs a step towards the
// shore, so that the armoury stands off the view's left edge: its counter, pushed out from under the side buttons,
// would otherwise lie across the ring. Then a quick step towards the camera and a little to the armoury's side
// turns him to it: his new blade, held in his right hand, then stands at his side rather than between him and the
// camera, so that his face and shield show beside it within the ring, which stands round him with a gap in front.
void Tour::HeroBigSwords() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, kArmouryCamp)) {
        Miss("hero_big_swords", "the save did not start");
        return Finish(*driver, "hero big swords");
    }
    if (BuyArmouryUpgrade(*driver)) {
        if (const auto start = driver->game()->heroPosition())
            Walk(*driver, *start + engine::Vec3{2.0f, 0, 0}, 0.4f, 0.25);
        if (const auto turned = driver->game()->heroPosition())
            Walk(*driver, *turned + engine::Vec3{-0.8f, 0, -3.0f}, 0.4f, 0.25);
        driver->LiftFinger();
        driver->RunFrames(4);
        Shot(*driver, "hero_big_swords", HeroSubject(*driver));
    } else {
        Miss("hero_big_swords", "the armoury's upgrade gave the hero no better blade");
    }
    Finish(*driver, "hero big swords");
}

// The hero's sword as a player sees it change: the big swords rise round the hero as the bought armoury hands
// it a better blade, pictured in a camp of their own, and in battle the sword bonus, paid for with its advert,
// turns the blade to the rainbow one in a burst of colour.
void Tour::HeroSwordEffects() {
    HeroBigSwords();
    auto driver = NewDriver();
    if (!StartFrom(*driver, kArmouryCamp)) {
        Miss("hero_rainbow_sword", "the save did not start");
        return Finish(*driver, "hero sword effects");
    }
    GameContext& game = driver->game()->contexts().game;
    if (BuyArmouryUpgrade(*driver)) {
        // The hero still takes the steps and the wait the battle below is timed by: a quick step off the zone
        // towards the camera as the swords rise, and a settle.
        const auto start = driver->game()->heroPosition();
        if (start)
            Walk(*driver, *start + engine::Vec3{-0.8f, 0, -3.0f}, 0.4f, 0.45);
        driver->LiftFinger();
        driver->RunFrames(4);
        Settle(*driver);
        // Then across towards the shore, in front of the zone and clear of the armoury, where the bot sets out
        // for the battle of the rainbow sword's picture.
        if (start)
            Walk(*driver, *start + engine::Vec3{1.8f, 0, -0.8f}, 0.4f, 1);
        driver->LiftFinger();
    } else {
        Miss("hero_rainbow_sword", "the armoury's upgrade gave the hero no better blade");
    }
    campaign::CampaignBot bot(*driver, kTourBot);
    const std::string sword = "PlayerBonusCanvas/BonusColumn/Sword/Body/Face";
    if (!IntoBattle(*driver, bot, 300) || !PlayUntil(
                                              *driver, bot, [&] { return Tappable(*driver, sword); }, 180)) {
        Miss("hero_rainbow_sword", "no battle with the sword bonus on offer came: " + bot.why());
        return Finish(*driver, "hero sword effects");
    }
    // The burst of colour takes a few frames to spread; the picture waits past them for a frame in which the hero
    // stands apart from his bots, none within a stride of him or between the camera and his blade, as the bots
    // carrying crates cross in front of him in a few frames, and in which a foe a few strides off shows whole, so
    // that the blade reads as a weapon in a fight rather than one more colour in a heap.
    constexpr int kBurstFrames = 4;
    constexpr float kBotsApart = 1.6f;
    // A foe in the view is wanted for most of the wait, not all of it: the hero apart from his bots matters more.
    constexpr float kFoeBeside = 6.0f;
    constexpr int kFoeWanted = 8 * kFramesPerSecond;
    const engine::ecs::Matcher bots =
        GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::Transform});
    int framesOn = 0;
    BonusStrike(
        *driver, "Sword", "hero_rainbow_sword",
        [&] {
            return HeroBuffOn(game, GameMatcher::MeleWeaponBuffActive,
                              [](GameEntity hero) { return hero.meleWeaponBuffActive().value; });
        },
        0,
        [&] {
            const auto hero = driver->game()->heroPosition();
            return ++framesOn > kBurstFrames && hero && ObjectsNear(*driver, bots, *hero, kBotsApart).empty() &&
                   InClearSight(*driver, BuffBladeSubject(*driver, 1, "the sword bonus's rainbow blade")) &&
                   InClearSight(*driver, HeroSubject(*driver)) &&
                   (framesOn > kFoeWanted ||
                    InSight(*driver, NearestEnemySubject(*driver, kFoeBeside, "a foe beside the hero")));
        },
        [&] { bot.PlayFrames(1); }, 20, BuffBladeSubject(*driver, 1, "the sword bonus's rainbow blade"));
    // The hero fights on with the rainbow blade, whose blows have a sound of their own.
    bot.PlayFrames(5 * kFramesPerSecond);
    Finish(*driver, "hero sword effects");
}

// The frozen vault's speed chest: the hero stands at it, opens it with its advert and rides off on the pig, whose
// saddle puts the hero's animator on the riding clips. The vault, the fourth bonus level, asks for a hero of
// level 6, and keeps the ride apart from the first cave's pictures.
void Tour::PigRide() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 4, .heroLevel = 6}) || !EnterBonusLevel(*driver, 3, "hero_pig_ride"))
        return Finish(*driver, "pig ride");
    GameContext& game = driver->game()->contexts().game;
    GameEntity chest;
    for (GameEntity c : Members(game, GameMatcher::AllOf({GameMatcher::ChestBonusPack, GameMatcher::Bounds})))
        if (c.hasChestBonusPackEffect() && c.chestBonusPackEffect().value == ChestBonusLevelPackType::SpeedBonus)
            chest = c;
    if (chest.null()) {
        Miss("hero_pig_ride", "the vault has no speed chest");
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
    // The hero rides off across the ice hall on a low slant, so that the pig shows its flank below him, towards
    // the key glinting by the entrance, and the sentries up the hall stay beyond the counters at the top.
    const std::int64_t until = driver->frames() + kFramesPerSecond * 2;
    while (driver->frames() < until)
        driver->HoldStickTowards(at + engine::Vec3{-12, 0, 4});
    // The pig's model alone: the dust it kicks up stays behind on the ground and is no part of it.
    Shot(*driver, "hero_pig_ride",
         {.what = "the pig the hero rides", .object = Find(*driver, "PigTransport/PigModel")});
    Finish(*driver, "pig ride");
}

// A player in play (the caller has started the save) goes through the settings window's `button` ("MainMenu",
// "Restart") to the main menu, and by its play button into play again. The window is pictured as `windowShot`, the
// menu as `menuShot`; a window left open over the menu or play still counted under it is missed under `menuShot`,
// and play not started again under `backShot`. False, with the miss, where a step could not be taken.
bool Tour::ThroughSettingsToMenu(Driver& driver, const std::string& button, const std::string& windowShot,
                                 const std::string& menuShot, const std::string& backShot, bool heroInMenu) {
    GameContext& game = driver.game()->contexts().game;
    const std::string path = "SettingsScreen/Window/" + button;
    driver.LiftFinger();
    if (!Tap(driver, "SettingsButton/Button", windowShot))
        return false;
    driver.RunFrames(30);
    // The picture is taken with the finger on the chosen button, pressed in, so the menu's and the restart's
    // pictures each show their own choice; lifting the finger over it makes the choice.
    const engine::SceneObject* chosen = Find(driver, path);
    if (!ShotWithButtonHeld(driver, chosen, windowShot, "the settings' " + button + " button did not take the finger",
                            {.what = "the chosen button", .object = chosen, .windows = {"SettingsScreen"}}))
        return Miss(windowShot, "the settings' " + button + " button could not be pressed");
    if (!driver.Do("release"))
        return Miss(menuShot, "the finger could not be lifted off the " + button + " button");
    if (!WaitUntil(
            driver, [&] { return Tappable(driver, "PlayButton"); }, 10))
        return Miss(menuShot, "the menu's play button did not show");
    // A second, so that the prices of a level built anew have rolled up to their figures.
    driver.RunFrames(kFramesPerSecond);
    // Found again here: a restart builds the level, and its hero, anew.
    PictureSubject subject = heroInMenu
                                 ? HeroSubject(driver)
                                 : PictureSubject{.what = "the play button", .object = Find(driver, "PlayButton")};
    subject.windows.push_back("MainMenuScreen");
    Shot(driver, menuShot, subject);
    if (Shown(driver, "SettingsScreen/Window"))
        Miss(menuShot, "the settings window stayed open over the menu");
    if (GameStarted(game))
        Miss(menuShot, "play still counted as started under the menu");
    Tap(driver, "PlayButton", backShot);
    driver.Do("wait 1.5s");
    if (!GameStarted(game))
        Miss(backShot, "play did not start again");
    return true;
}

// From the settings window in play the player goes back to the main menu, and its play button brings them
// back to the same level where they left it, the game running again.
void Tour::MainMenuReturn() {
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = 1, .heroLevel = 3, .gold = 12})) {
        Miss("window_settings_main_menu", "the save did not start");
        return Finish(*driver, "main menu return");
    }
    // The hero first plays his way out of the level's start and into the first fight, so the menu shows the
    // level where he left it, mid-battle, not where a restart puts him back: far enough along the path that the
    // camp's shrine and its labels drop behind the play button, and back in play the same fight goes on.
    const std::optional<engine::Vec3> start = See(*driver).hero;
    campaign::CampaignBot bot(*driver, kTourBot);
    // Best where more of the enemy stand further up the path too, in view above the window, so that the window
    // plainly opens over a fight; failing that, any fight of his will do.
    const auto fightInView = [&] { return FightingAwayFrom(*driver, *start) && SquadAhead(See(*driver), 2, 12, 22); };
    if (!start || (!PlayUntil(*driver, bot, fightInView, 45) &&
                   !PlayUntil(
                       *driver, bot, [&] { return FightingAwayFrom(*driver, *start); }, 30)))
        Miss("screen_main_menu_from_play", "the hero never reached the level's first fight before the menu");
    GameContext& game = driver->game()->contexts().game;
    GameEntity profile = game.userDataEntity();
    const int gold = profile.userDataGold().value;
    // The enemies the hero stands among as he leaves: back in play, the picture is of one of these very foes
    // still at him, so it shows the fight he left rather than any fight of the level.
    constexpr float kLeftFightReach = 6.0f;
    const Matcher living = units::LivingEnemies().AllOf({GameMatcher::Transform});
    std::vector<GameEntity> leftFight;
    if (const auto hero = driver->game()->heroPosition())
        for (GameEntity enemy : Members(game, living))
            if (Flat(ScenePosition(enemy), *hero) <= kLeftFightReach)
                leftFight.push_back(enemy);
    if (!ThroughSettingsToMenu(*driver, "MainMenu", "window_settings_main_menu", "screen_main_menu_from_play",
                               "screen_game_back_from_menu", false))
        return Finish(*driver, "main menu return");
    if (profile.userDataGameLevel().value != 1 || profile.userDataGold().value != gold)
        Miss("screen_game_back_from_menu", "the level or the wallet changed on the way through the menu");
    // The same fight goes on round the hero, who stands where he was left: back in play a foe of that fight, still
    // standing, and the hero both show clear of the bots and the counters.
    const auto foeLeft = [&] {
        for (GameEntity enemy : Members(game, living))
            if (std::ranges::find(leftFight, enemy) != leftFight.end())
                if (PictureSubject foe = EntitySubject(enemy, "a foe of the fight the hero left");
                    InClearSight(*driver, foe) && ClearOfHud(*driver, {foe}))
                    return foe;
        return PictureSubject{};
    };
    const auto fightGoesOn = [&] {
        return std::ranges::any_of(Members(game, living), [&](GameEntity enemy) {
            return std::ranges::find(leftFight, enemy) != leftFight.end();
        });
    };
    const bool foeShown = WaitUntil(
        *driver, [&] { return foeLeft().object != nullptr && InClearSight(*driver, HeroSubject(*driver)); }, 3);
    if (leftFight.empty())
        return (void)(Miss("screen_game_back_from_menu", "the hero stood among no foes as he left for the menu"),
                      Finish(*driver, "main menu return"));
    if (!foeShown && fightGoesOn())
        return (void)(Miss("screen_game_back_from_menu", "no foe of the fight the hero left showed clear back in play"),
                      Finish(*driver, "main menu return"));
    // Play runs on from there: the hero and his bots win the fight he left and go on up the path, and the picture
    // is of him as they meet the next squad, a few steps ahead of him, away from the spot the menu stood over.
    constexpr long kNextSquad = 2;
    constexpr float kNextSquadNearest = 2, kNextSquadFarthest = 7;
    const auto nextSquadMet = [&] {
        return !fightGoesOn() && SquadAhead(See(*driver), kNextSquad, kNextSquadNearest, kNextSquadFarthest);
    };
    if (!PlayUntil(*driver, bot, nextSquadMet, 40))
        return (void)(Miss("screen_game_back_from_menu",
                           "play did not run on to the next squad after the menu: " + bot.why()),
                      Finish(*driver, "main menu return"));
    ShotOnceInSight(*driver, "screen_game_back_from_menu", [&] { return HeroSubject(*driver); });
    Finish(*driver, "main menu return");
}

// The player restarts the level from the settings window: the window closes, the main menu opens, and the next
// start plays the same level again.
void Tour::SettingsRestart() {
    // The canyon, so that the window and the menu after it stand over red rock, not the greens of the forest
    // where the menu's own return is pictured, nor the meadow of the first start.
    constexpr int kRestartRow = kMainLevels[4].row;
    auto driver = NewDriver();
    if (!StartFrom(*driver, {.row = kRestartRow, .heroLevel = 8, .gold = 12})) {
        Miss("window_settings_restart", "the save did not start");
        return Finish(*driver, "settings restart");
    }
    // The hero first fights his way out of the camp, at least 20 m along, to where a squad closes round him, below
    // the window, so that it opens over the battle and the picture after the restart shows him back where
    // the level starts, not where the menu left him. He buys nothing on the way, so the pads round his start show
    // the prices they showed at the start.
    const std::optional<engine::Vec3> start = See(*driver).hero;
    campaign::CampaignOptions walkOnly = kTourBot;
    walkOnly.buying = false;
    campaign::CampaignBot bot(*driver, walkOnly);
    // The window hangs from the top of the screen, so the squad is met as it closes round him, in view below it.
    constexpr long kSquadAheadOfTheRestart = 3;
    constexpr float kRestartSquadNearest = -3, kRestartSquadFarthest = 3;
    const auto squadMet = [&] {
        const Sight sight = See(*driver);
        return sight.hero && Flat(*start, *sight.hero) >= 20.0f &&
               SquadAhead(sight, kSquadAheadOfTheRestart, kRestartSquadNearest, kRestartSquadFarthest);
    };
    const bool left = start && PlayUntil(*driver, bot, squadMet, 120);
    if (!left)
        Miss("screen_main_menu_after_restart", "the hero never met a squad 20 m along the level before the restart");
    GameContext& game = driver->game()->contexts().game;
    if (ThroughSettingsToMenu(*driver, "Restart", "window_settings_restart", "screen_main_menu_after_restart",
                              "screen_main_menu_after_restart", true)) {
        if (game.userDataEntity().userDataGameLevel().value != kRestartRow)
            Miss("screen_main_menu_after_restart", "the restart left the level");
        const std::optional<engine::Vec3> after = See(*driver).hero;
        if (start && after && Flat(*start, *after) > 2.0f)
            Miss("screen_main_menu_after_restart", "the restart did not bring the hero back to the level's start");
    }
    Finish(*driver, "settings restart");
}

// The player rates the game from the settings window: the rate-us window's fourth star lights it and the ones
// before it, and the rating opens the game's store page. Rated, the settings' rate-us button is switched off,
// and it stays off once the game starts again. The rating is given in the last level's large battle, as a squad
// has closed round the hero, and the switched-off button is shown further along the battle, at a later fight.
void Tour::RateUsRated() {
    auto driver = NewDriver();
    const std::string scene = "rate us rated";
    campaign::CampaignBot bot(*driver, kTourBot);
    if (!IntoLargestBattle(*driver, bot, "window_rate_us_stars"))
        return Finish(*driver, scene);
    // The rating card hangs from the top of the screen, above the hero: the moment is one where a squad of the
    // enemy has closed round him, so that the fight shows below the card, best with his bots crowding at his back.
    const auto squadRound = [&] {
        return SquadAhead(See(*driver), kSquadRoundTheRating, kRatingSquadNearest, kRatingSquadFarthest);
    };
    const auto crowdBelow = [&] {
        return SquadAhead(See(*driver), kSquadBesideTheCrowd, -kCrowdSquadReach, kCrowdSquadReach) &&
               AtHisBack(*driver) >= kCrowdBelowTheRating;
    };
    if (!PlayUntil(*driver, bot, crowdBelow, 30) && !PlayUntil(*driver, bot, squadRound, 30))
        Miss("window_rate_us_stars", "no squad closed round the hero before the rating");
    driver->LiftFinger();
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
    Shot(*driver, "window_rate_us_stars",
         WindowSubject(*driver, "RateUsWindow/Window/Stars", "the rate-us window's stars", {"SettingsScreen"}));
    if (!Tap(*driver, rate, "window_settings_rated"))
        return Finish(*driver, scene);
    driver->RunFrames(30);
    const auto* device = dynamic_cast<const engine::SimulatedDevice*>(&driver->runtime()->platform().device());
    if (device == nullptr || device->openedUrls().empty() || !device->openedUrls().back().starts_with("market:"))
        Miss("window_settings_rated", "four stars opened no store page");
    if (Shown(*driver, "RateUsWindow/Window") || !Shown(*driver, "SettingsScreen/Window"))
        Miss("window_settings_rated", "the rating did not lead back to the settings window");
    Tap(*driver, "SettingsScreen/Window/Close", "window_settings_rated");
    driver->RunFrames(30);
    // The play goes on to the next fight further along the level, where the settings window opens again.
    const float ratedAt = Along(*driver);
    if (!PlayUntil(
            *driver, bot, [&] { return Along(*driver) >= ratedAt + 12 && EnemyNear(*driver, 6); }, 90))
        Miss("window_settings_rated", "the hero met no later fight after the rating: " + bot.why());
    FightUntilClear(*driver, bot, 15, kClearMomentSeconds, {.fewestInView = 3});
    driver->LiftFinger();
    if (!Tap(*driver, "SettingsButton/Button", "window_settings_rated"))
        return Finish(*driver, scene);
    driver->RunFrames(30);
    Shot(*driver, "window_settings_rated",
         WindowSubject(*driver, rateUs, "the settings' rate-us button, switched off"));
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

}  // namespace playtest::tour
