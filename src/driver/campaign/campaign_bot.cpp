#include "driver/campaign/campaign_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/common/game_time.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/navigation.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "meta/scene/tutorial/village_tutorial_views.h"

namespace playtest::campaign {

namespace {

constexpr int kFramesPerSecond = 60;
// A run that never gets anywhere still ends: this much game time a stage at the most.
constexpr double kStageLimitSeconds = 1800;
// How near a coin has to be for the bot to go for it before anything else.
constexpr float kCoinReach = 30.0f;
// A button tapped this often in a row with nothing moving on is left alone for a while.
constexpr int kFruitlessTaps = 3;
constexpr double kIgnoreSeconds = 20;
// The way to a goal is looked up again this often, since doors open and units move.
constexpr double kPathSeconds = 1.0;
// A corner of the way counts as passed this near.
constexpr float kCornerReach = 0.6f;
// Frames between two looks at a screen that asked for nothing (a tenth of a second).
constexpr int kScreenLookFrames = 6;
// Standing at an open flag this long without taking it means its arrival was missed.
constexpr double kFlagPatienceSeconds = 12;
constexpr double kCagePatienceSeconds = 5;
constexpr const char* kFreeingVillager = "freeing a villager";
// Standing at the trader this long with its panel shut means the panel wants a fresh arrival.
constexpr double kTraderPatienceSeconds = 4;
constexpr const char* kVisitingTrader = "visiting the trader";

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

template <class T, class At>
const T* Nearest(const std::vector<T>& things, engine::Vec3 from, At at) {
    const T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const T& thing : things) {
        const float d = Flat(at(thing), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = &thing;
        }
    }
    return best;
}

const engine::Vec3* NearestPoint(const std::vector<engine::Vec3>& points, engine::Vec3 from) {
    return Nearest(points, from, [](engine::Vec3 p) { return p; });
}

// The paths among `paths` that end in `name` ("Close", or "Card/Accept" to tell one Accept from others).
std::vector<std::string> Named(const std::vector<std::string>& paths, std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& path : paths) {
        const std::string_view p(path);
        // The stand-in advert is the advert service's to end, as it was asked to; a player only watches it.
        if (p.starts_with("FakeAdvCanvas/"))
            continue;
        if (p == name || (p.size() > name.size() && p.ends_with(name) && p[p.size() - name.size() - 1] == '/'))
            found.push_back(path);
    }
    return found;
}

// One number that moves whenever the game moves on for the player; equal numbers mean nothing happened. It is
// mixed in unsigned arithmetic, whose wrapping is defined.
std::int64_t ProgressMark(const Sight& s, int stagesWon) {
    std::int64_t owed = 0;
    for (const PayZone& zone : s.zones)
        owed += zone.owed;
    std::uint64_t mark = static_cast<std::uint64_t>(stagesWon);
    for (std::int64_t part :
         {static_cast<std::int64_t>(s.boughtBuildings), static_cast<std::int64_t>(s.heroLevel),
          static_cast<std::int64_t>(s.aliveEnemies), static_cast<std::int64_t>(s.cagedVillagers.size()),
          static_cast<std::int64_t>(s.traderPaid), owed, static_cast<std::int64_t>(s.gold + s.silver),
          static_cast<std::int64_t>(s.levelRow)})
        mark = mark * 1000003u + static_cast<std::uint64_t>(part);
    return static_cast<std::int64_t>(mark);
}

}  // namespace

CampaignBot::CampaignBot(Driver& driver, CampaignOptions options) : driver_(driver), options_(options) {}

double CampaignBot::GameTime() const {
    engine::Runtime* runtime = driver_.runtime();
    return runtime ? Now(runtime->clock()) : 0.0;
}

void CampaignBot::Wait(int frames) {
    driver_.LiftFinger();
    driver_.RunFrames(frames);
}

void CampaignBot::Stand(double seconds) {
    driver_.LiftFinger();
    driver_.RunFrames(std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond))));
}

bool CampaignBot::Play() {
    progressFrame_ = driver_.frames();
    while (stagesWon() < options_.stages)
        if (!Step(true))
            return false;
    driver_.LiftFinger();
    return true;
}

void CampaignBot::PlayFrames(int frames) {
    progressFrame_ = driver_.frames();
    const std::int64_t until = driver_.frames() + frames;
    while (driver_.frames() < until && Step(false)) {
    }
    driver_.LiftFinger();
}

bool CampaignBot::Step(bool judged) {
    if (driver_.game() == nullptr) {
        why_ = "the game is not running";
        return false;
    }
    if (judged && !driver_.ok()) {
        why_ = "the game failed: " + driver_.failureText();
        return false;
    }
    const Sight sight = Look(driver_.game()->contexts(), GameTime());
    Book(sight);
    if (judged && stagesWon() >= options_.stages)
        return true;
    const double stalled = static_cast<double>(driver_.frames() - progressFrame_) / kFramesPerSecond;
    if (judged && stalled > options_.stallSeconds) {
        why_ = fmt::format("no progress for {:.0f} s: {}", stalled, Where(sight));
        driver_.Do("shot campaign_stuck");
        return false;
    }
    if (judged && sight.levelLoaded && sight.time - stageStart_ > kStageLimitSeconds) {
        why_ = fmt::format("the stage took more than {:.0f} s: {}", kStageLimitSeconds, Where(sight));
        return false;
    }
    // A screen with nothing to answer is looked at again after a player's moment, not every frame: reading the
    // interface costs more than a frame of the game.
    if (driver_.frames() >= nextScreenLook_) {
        if (AnswerScreen(sight))
            return true;
        nextScreenLook_ = driver_.frames() + kScreenLookFrames;
    }
    // A glider strike, started by standing in the airport's zone, holds the stick until its bombs are dropped,
    // and they drop only on enemies near its cross: the cross is steered to the nearest enemy, round the walls
    // that hold it back as they hold the hero.
    if (sight.strikeCross) {
        SetDoing("steering the glider strike", sight);
        if (const engine::Vec3* enemy = NearestPoint(sight.enemies, *sight.strikeCross);
            enemy && Flat(*enemy, *sight.strikeCross) > 1.0f)
            driver_.HoldStickAlong(*sight.strikeCross, NextWaypoint(*sight.strikeCross, *enemy, sight.time));
        else
            Wait(10);
        return true;
    }
    if (!sight.hero || !sight.heroAlive) {
        SetDoing(sight.hero ? "waiting for the hero to come back" : "waiting for the game", sight);
        Wait(10);
        return true;
    }
    if (auto goal = Choose(sight)) {
        Pursue(*goal, sight);
    } else {
        SetDoing("looking around", sight);
        Wait(30);
    }
    return true;
}

void CampaignBot::Book(const Sight& sight) {
    // Before the first level has loaded the profile still reads as a new one; booking row 0 then would count the
    // saved row, once it loads, as a stage won.
    if (!booked_ && !sight.levelLoaded)
        return;
    if (!booked_) {
        booked_ = true;
        lastRow_ = sight.levelRow;
        lastBonus_ = sight.onBonusLevel;
        lastLevelNumber_ = sight.levelNumber;
        lastStage_ = sight.stage;
        stageStart_ = sight.time;
        stageWallStart_ = std::chrono::steady_clock::now();
        heroWasAlive_ = sight.heroAlive;
        progressMark_ = ProgressMark(sight, 0);
        return;
    }
    if (heroWasAlive_ && sight.hero && !sight.heroAlive)
        ++deathsThisStage_;
    if (sight.hero)
        heroWasAlive_ = sight.heroAlive;
    // A main stage is won when the profile's row moves on; a bonus level when the player is back on a main one.
    const bool mainWon = !lastBonus_ && !sight.onBonusLevel && sight.levelRow != lastRow_;
    const bool bonusLeft = lastBonus_ && !sight.onBonusLevel;
    if (mainWon || bonusLeft) {
        StageResult won;
        won.row = lastRow_;
        won.bonus = lastBonus_;
        won.seconds = sight.time - stageStart_;
        won.deaths = deathsThisStage_;
        won.heroLevel = sight.heroLevel;
        won.levelNumber = lastLevelNumber_;
        won.stage = lastStage_;
        const auto wallNow = std::chrono::steady_clock::now();
        won.wallSeconds = std::chrono::duration<double>(wallNow - stageWallStart_).count();
        if (engine::Runtime* runtime = driver_.runtime())
            won.census = TakeCensus(*runtime, driver_.game()->contexts());
        results_.push_back(won);
        if (options_.counts)
            std::fprintf(stderr, "stage %d (level %d stage %d, row %d%s): %.1f game s, %.1f wall s, %s\n", stagesWon(),
                         won.levelNumber, won.stage, won.row, won.bonus ? ", bonus" : "", won.seconds, won.wallSeconds,
                         won.census.ToJson().dump().c_str());
        deathsThisStage_ = 0;
        stageStart_ = sight.time;
        stageWallStart_ = wallNow;
        if (options_.stagePictures)
            driver_.Do(fmt::format("shot campaign_{:02d}", stagesWon()));
    }
    lastRow_ = sight.levelRow;
    lastBonus_ = sight.onBonusLevel;
    lastLevelNumber_ = sight.levelNumber;
    lastStage_ = sight.stage;
    const std::int64_t mark = ProgressMark(sight, stagesWon());
    if (mark != progressMark_) {
        progressMark_ = mark;
        progressFrame_ = driver_.frames();
    }
}

// Where a tutorial's hand rests, once it has come to rest: the game's hand over the village button, the village's
// over what it wants built or closed.
std::optional<engine::Vec2> CampaignBot::RestingHand() {
    engine::Runtime* runtime = driver_.runtime();
    if (runtime == nullptr)
        return std::nullopt;
    std::vector<engine::Behaviour*> hands;
    std::vector<MetaInfrastructure::Tutorial::TutorialHandView*> gameHands;
    std::vector<MetaTutorialHandView*> villageHands;
    runtime->world().FindBehaviours(gameHands);
    runtime->world().FindBehaviours(villageHands);
    hands.insert(hands.end(), gameHands.begin(), gameHands.end());
    hands.insert(hands.end(), villageHands.begin(), villageHands.end());
    for (engine::Behaviour* hand : hands) {
        const auto at = driver_.ScreenCentre(hand->object());
        if (!at)
            continue;
        // The hand glides to its target first; the village runs at time scale 0, so rest is counted in frames.
        if (!handAt_ || glm::length(*at - *handAt_) >= 1.0f) {
            handAt_ = at;
            handStillFrame_ = driver_.frames();
            return std::nullopt;
        }
        if (driver_.frames() - handStillFrame_ >= kFramesPerSecond / 2)
            return at;
        return std::nullopt;
    }
    handAt_.reset();
    return std::nullopt;
}

bool CampaignBot::AnswerScreen(const Sight& sight) {
    if (auto hand = RestingHand()) {
        SetDoing(fmt::format("tapping where the tutorial's hand points ({:.0f}, {:.0f})", hand->x, hand->y), sight);
        driver_.TapAt(*hand);
        handAt_.reset();
        Wait(30);
        return true;
    }
    const std::vector<std::string> buttons = driver_.TappableButtons();
    if (buttons.empty())
        return false;
    const bool adverts = driver_.settings().adverts == "watch";
    // The vendor's prices are tapped while one still takes gold; then its panel is closed, since the open panel
    // keeps the flag down.
    const bool wantsToPayTrader = WantsToPayTrader(sight);
    std::vector<std::string> wanted = {"ConsentWindow/Card/Accept", "ContinueButton", "PlayButton", "TapArea",
                                       "ExitButton"};
    // Windows that offer an advert: take it when adverts play, else decline.
    static const std::vector<std::string> kTakeAdvert = {"Revive", "Watch", "Accept"};
    static const std::vector<std::string> kDeclineAdvert = {"Restart", "NoThanks", "Reject"};
    // An advert that never comes (the monkey restarts the game with other advert answers) leaves its button
    // tapped in vain, and such a button is left alone for a while: then the window is declined.
    if (adverts)
        wanted.insert(wanted.end(), kTakeAdvert.begin(), kTakeAdvert.end());
    wanted.insert(wanted.end(), kDeclineAdvert.begin(), kDeclineAdvert.end());
    if (wantsToPayTrader)
        wanted.push_back("PricePanel");
    // Whatever else is open is closed again: the vendor, the shop and its offers, the village's windows. Only the
    // vendor's own open panel stays while it is being paid; the settings' Close shares its name. A window over the
    // panel (the settings, the rate-us window) hides its prices, and is closed first.
    const bool payingAtPanel = wantsToPayTrader && sight.vendorOpen && !Named(buttons, "PricePanel").empty();
    for (const char* name : {"Close", "OfferClose", "Exit", "InfoClose", "IncomeClose", "RewardsClose"})
        if (!payingAtPanel || std::string_view(name) != "Close")
            wanted.emplace_back(name);
    // The shop's first visit hides its way out until the tutorial's animal is taken, as its hints show: the
    // animals' tab, the tutorial's tile, then the button that takes it.
    if (Named(buttons, "SkinAnimalVendor/Exit").empty() &&
        !Named(buttons, "SkinAnimalVendor/Tabs/TabAnimals").empty()) {
        UiContext& ui = driver_.game()->contexts().ui;
        for (UiEntity tile : Members(
                 ui, UiMatcher::AllOf({UiMatcher::AnimalBuffButton, UiMatcher::BuffForTutor, UiMatcher::UIDataKey})))
            if (!Named(buttons, "AnimalPanels/Offer" + tile.uIDataKey().value).empty()) {
                wanted.emplace_back("SkinAnimalVendor/OpenButton");
                wanted.push_back("AnimalPanels/Offer" + tile.uIDataKey().value);
            }
        wanted.emplace_back("SkinAnimalVendor/Tabs/TabAnimals");
    }
    if (!sight.inBattle && sight.aliveEnemies > 0)
        wanted.push_back("AttackPad");
    for (const std::string& name : wanted)
        for (const std::string& path : Named(buttons, name))
            if (TryTap(path, sight))
                return true;
    return false;
}

// Taps unless this button has been tapped again and again with nothing moving on.
bool CampaignBot::TryTap(const std::string& path, const Sight& sight) {
    if (auto ignored = ignoredButtons_.find(path); ignored != ignoredButtons_.end() && sight.time < ignored->second)
        return false;
    if (path == lastTapped_ && progressMark_ == markAtLastTap_) {
        if (++fruitlessTaps_ >= kFruitlessTaps) {
            ignoredButtons_[path] = sight.time + kIgnoreSeconds;
            fruitlessTaps_ = 0;
            return false;
        }
    } else {
        fruitlessTaps_ = 0;
    }
    lastTapped_ = path;
    markAtLastTap_ = progressMark_;
    SetDoing("tapping " + path, sight);
    std::string error;
    if (!driver_.TapNamed(path, error))
        return false;
    Wait(20);
    return true;
}

// Gold goes into the hero's levels first; the vendor gets it once the level's cap is reached, and the first
// payment, which level 0's flag waits for, always. Only offers not yet bought this stage take gold.
bool CampaignBot::WantsToPayTrader(const Sight& sight) const {
    const bool heroCapped = sight.heroLevelCap > 0 && sight.heroLevel >= sight.heroLevelCap;
    return sight.gold > 0 && sight.vendorTakesGold && (!sight.traderPaid || (options_.buying && heroCapped));
}

std::optional<CampaignBot::Goal> CampaignBot::PayingGoal(const Sight& sight) const {
    const engine::Vec3 hero = *sight.hero;
    std::vector<PayZone> payable;
    for (const PayZone& zone : sight.zones) {
        const int wallet = zone.gold ? sight.gold : sight.silver;
        if (wallet <= 0)
            continue;
        // Without buying only what a stage cannot be won without is paid: the first house, since no battle starts
        // without a bot, and on level 0 the hero's level that brings the trader whose payment opens the flag.
        const bool needed = (zone.what == "bot house" && sight.boughtBuildings == 0) ||
                            (zone.gold && !sight.traderPaid && sight.levelNumber == 0 && !sight.trader);
        if (!options_.buying && !needed)
            continue;
        // Silver for a building or an upgrade is saved up until it pays the whole of what is owed: a walk back to
        // the camp for one coin wastes the stage, and what is paid into a building is lost when the level ends.
        if (!zone.gold && !needed && wallet < zone.owed)
            continue;
        if (zone.gold && sight.heroLevelCap > 0 && sight.heroLevel >= sight.heroLevelCap)
            continue;  // the hero is at this level's cap
        if (ZoneIgnored(zone.centre, sight.time))
            continue;
        payable.push_back(zone);
    }
    // The camp's arrow names the next purchase, and a careful player follows it: what was begun is finished and
    // new buildings come before upgrades, so silver is saved up for the building it points at rather than spent
    // on the upgrades beside it. Otherwise the nearest zone is paid.
    const bool savingForArrow =
        options_.buying && std::any_of(sight.zones.begin(), sight.zones.end(), [&](const PayZone& z) {
            return z.nextPurchase && !z.gold && sight.silver < z.owed && !ZoneIgnored(z.centre, sight.time);
        });
    if (savingForArrow)
        std::erase_if(payable, [](const PayZone& z) { return !z.gold; });
    const auto pointed = std::find_if(payable.begin(), payable.end(), [](const PayZone& z) { return z.nextPurchase; });
    const PayZone* zone =
        pointed != payable.end() ? &*pointed : Nearest(payable, hero, [](const PayZone& z) { return z.centre; });
    if (zone == nullptr)
        return std::nullopt;
    const float radius = std::max(0.3f, std::min(zone->extents.x, zone->extents.z) * 0.5f);
    return Goal{zone->centre, radius, 1.5, "paying into the " + zone->what, zone->centre};
}

std::optional<CampaignBot::Goal> CampaignBot::Choose(const Sight& sight) const {
    const engine::Vec3 hero = *sight.hero;
    if (sight.inBattle && !sight.enemies.empty())
        return Goal{*NearestPoint(sight.enemies, hero), 1.8f, 0.3, "fighting"};
    if (const engine::Vec3* coin = NearestPoint(sight.looseCoins, hero); coin && Flat(*coin, hero) < kCoinReach)
        return Goal{*coin, 0.5f, 0, "picking up coins"};
    if (auto pay = PayingGoal(sight))
        return pay;
    // The pad offers a battle only with bots to send; on a bonus level the hero goes alone.
    if (sight.aliveEnemies > 0 && sight.attackPad && !sight.inBattle && sight.aliveBots > 0 && !sight.onBonusLevel)
        return Goal{*sight.attackPad, 0.6f, 1.0, "waiting on the attack pad"};
    if (sight.aliveEnemies > 0 && !sight.enemies.empty())
        return Goal{*NearestPoint(sight.enemies, hero), 1.8f, 0.3, "going for the enemies"};
    if (const engine::Vec3* villager = NearestPoint(sight.cagedVillagers, hero)) {
        if (sight.time < stepOffVillagerUntil_)
            return Goal{*villager - engine::Vec3(0, 0, 4), 0.8f, 0, "stepping out of a cage to come back"};
        // Anywhere inside the save area (a box of 3 by 3) will do: the cage may keep the hero from its middle.
        return Goal{*villager, 1.4f, 2.0, kFreeingVillager};
    }
    // A freed villager's chest comes up where it stood and opens for a hero within reach; its coins are silver.
    if (const engine::Vec3* chest = NearestPoint(sight.closedChests, hero))
        return Goal{*chest, 0.8f, 0.5, "opening a villager's chest"};
    if (const engine::Vec3* villager = NearestPoint(sight.chestsToCome, hero))
        return Goal{*villager, 1.2f, 0.5, "waiting for a villager's chest"};
    if (sight.trader && sight.time < stepOffTraderUntil_)
        return Goal{*sight.trader - engine::Vec3(0, 0, 5), 0.8f, 0, "stepping away from the trader to come back"};
    if (sight.trader && WantsToPayTrader(sight))
        return Goal{*sight.trader, 1.0f, 1.5, kVisitingTrader};
    if (sight.flag && sight.time < stepOffFlagUntil_)
        return Goal{*sight.flag - engine::Vec3(0, 0, 5), 0.8f, 0, "stepping off the flag to come back"};
    if (sight.flag)
        return Goal{*sight.flag, 1.0f, 2.0, "taking the flag"};
    if (const engine::Vec3* target = NearestPoint(sight.tutorialTargets, hero))
        return Goal{*target, 1.0f, 1.0, "following the tutorial"};
    return std::nullopt;
}

void CampaignBot::Pursue(const Goal& goal, const Sight& sight) {
    SetDoing(goal.what, sight);
    if (goal.what != "taking the flag")
        flagReachedAt_ = -1;
    if (goal.what != kFreeingVillager)
        villagerReachedAt_ = -1;
    if (goal.what != kVisitingTrader)
        traderReachedAt_ = -1;
    const engine::Vec3 hero = *sight.hero;
    if (Flat(hero, goal.at) <= goal.radius) {
        // The flag hears the hero arrive; one that was interrupted (a window, an advert) wants a fresh arrival.
        if (goal.what == kFreeingVillager) {
            if (villagerReachedAt_ < 0)
                villagerReachedAt_ = sight.time;
            else if (sight.time - villagerReachedAt_ > kCagePatienceSeconds) {
                stepOffVillagerUntil_ = sight.time + 2.0;
                villagerReachedAt_ = -1;
            }
        }
        if (goal.what == "taking the flag") {
            if (flagReachedAt_ < 0)
                flagReachedAt_ = sight.time;
            else if (sight.time - flagReachedAt_ > kFlagPatienceSeconds) {
                stepOffFlagUntil_ = sight.time + 3.0;
                flagReachedAt_ = -1;
            }
        }
        // The trader's panel opens as the hero walks in; one closed while the hero stood there (by a stray tap)
        // opens again only on a fresh arrival.
        if (goal.what == kVisitingTrader) {
            if (sight.vendorOpen || traderReachedAt_ < 0)
                traderReachedAt_ = sight.time;
            else if (sight.time - traderReachedAt_ > kTraderPatienceSeconds) {
                stepOffTraderUntil_ = sight.time + 3.0;
                traderReachedAt_ = -1;
            }
        }
        Stand(std::max(goal.standSeconds, 1.0 / kFramesPerSecond));
        if (goal.zone)
            JudgeZoneStand(sight);
        return;
    }
    // A hero that has not got anywhere for two seconds is against something: walk round it for a second.
    if (Flat(hero, lastMovedFrom_) > 0.5f) {
        lastMovedFrom_ = hero;
        lastMovedAt_ = sight.time;
    } else if (sight.time - lastMovedAt_ > 2.0 && sight.time >= detourUntil_) {
        detourUntil_ = sight.time + 1.0;
        detourTurn_ = -detourTurn_;
        lastMovedAt_ = sight.time;
    }
    engine::Vec3 target = NextWaypoint(hero, goal.at, sight.time);
    if (sight.time < detourUntil_) {
        const engine::Vec3 way = goal.at - hero;
        target = hero + engine::Vec3(-way.z * detourTurn_, 0.0f, way.x * detourTurn_);
    }
    driver_.HoldStickTowards(target);
}

// A player walks round walls and water: the bot asks the walkable area for the way from `from` (the hero, or a
// strike's cross) and heads for its next corner.
engine::Vec3 CampaignBot::NextWaypoint(engine::Vec3 from, engine::Vec3 goal, double now) {
    const bool stale = pathFoundAt_ < 0 || now - pathFoundAt_ > kPathSeconds || Flat(goal, pathGoal_) > 0.5f;
    if (stale) {
        path_.clear();
        if (engine::Runtime* runtime = driver_.runtime())
            path_ = runtime->navigation().world().FindPath(from, goal);
        pathGoal_ = goal;
        pathFoundAt_ = now;
    }
    while (!path_.empty() && Flat(path_.front(), from) < kCornerReach)
        path_.erase(path_.begin());
    // Off the area (or at its last corner) the straight line is all there is.
    if (path_.size() <= 1)
        return goal;
    return path_.front();
}

void CampaignBot::SetDoing(std::string what, const Sight& sight) {
    const bool tap = what.starts_with("tapping");
    if (options_.trace && (what != doing_ || tap))
        std::fprintf(stderr, "bot %7.1f s: %s | %s\n", sight.time, what.c_str(), Where(sight).c_str());
    doing_ = std::move(what);
}

bool CampaignBot::ZoneIgnored(engine::Vec3 centre, double now) const {
    for (const auto& [at, until] : ignoredZones_)
        if (Flat(at, centre) < 0.1f && now < until)
            return true;
    return false;
}

// A zone that took no coin while the hero stood in it will not take one soon (a cap, a lock, the wrong coin).
void CampaignBot::JudgeZoneStand(const Sight& before) {
    const Sight after = Look(driver_.game()->contexts(), GameTime());
    if (after.gold + after.silver < before.gold + before.silver)
        return;
    const engine::Vec3 hero = *before.hero;
    const PayZone* zone = Nearest(before.zones, hero, [](const PayZone& z) { return z.centre; });
    if (zone != nullptr)
        ignoredZones_.emplace_back(zone->centre, after.time + kIgnoreSeconds);
}

std::string CampaignBot::Where(const Sight& s) const {
    std::string at = s.hero ? fmt::format("({:.1f}, {:.1f})", s.hero->x, s.hero->z) : std::string("nowhere");
    return fmt::format(
        "level {} stage {} (row {}{}), {}; hero {} level {}, {} gold {} silver, {} enemies left, {} bots, "
        "{} zones open, flag {}{}{}",
        s.levelNumber, s.stage, s.levelRow, s.onBonusLevel ? ", bonus" : "", doing_, at, s.heroLevel, s.gold, s.silver,
        s.aliveEnemies, s.aliveBots, s.zones.size(), s.flagAvailable ? "open" : "closed",
        s.flag ? fmt::format(" at ({:.1f}, {:.1f})", s.flag->x, s.flag->z) : std::string(),
        s.tutorialTargets.empty()
            ? std::string()
            : fmt::format(", tutorial points at ({:.1f}, {:.1f})", s.tutorialTargets[0].x, s.tutorialTargets[0].z));
}

nlohmann::ordered_json CampaignBot::Report() const {
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    for (const StageResult& r : results_)
        stages.push_back({{"level", r.levelNumber},
                          {"stage", r.stage},
                          {"row", r.row},
                          {"bonus", r.bonus},
                          {"seconds", std::round(r.seconds * 10.0) / 10.0},
                          {"deaths", r.deaths},
                          {"hero_level", r.heroLevel},
                          {"wall_seconds", std::round(r.wallSeconds * 100.0) / 100.0},
                          {"counts", r.census.ToJson()}});
    return {{"stages_won", stagesWon()}, {"stages", std::move(stages)}};
}

}  // namespace playtest::campaign
