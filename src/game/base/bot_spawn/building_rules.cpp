/*
 * Implements the rules that the coin-paid buildings share, as systems set up with a predicate and
 * as free functions. Payment starts with a tick timer on the hero; when a building's paid coins
 * equal its price it is marked bought, and other systems can react to that mark. Spawn buildings
 * then reserve a wait point through PromiseWaitPoint, which writes to both the building and the
 * point. Level changes on the profile decide which buildings are active or held back.
 */
#include "game/base/bot_spawn/building_rules.h"
#include "core/common/current_game.h"
#include "engine/ecs/members.h"

#include <algorithm>

namespace base_buildings {

using engine::ecs::Matcher;

void StartHeroTick(GameGroup& heroes, float seconds) {
    for (GameEntity hero : Members(heroes))
        if (!hero.hasTimerMoveCurrency())
            hero.AddTimerMoveCurrency(seconds);
}

StartHeroTickSystem::StartHeroTickSystem(const char* name, GameContext& game, std::function<bool(GameEntity)> admits,
                                         float seconds)
    : ReactiveSystem(game,
                     {GameMatcher::TimerMoveCurrencyStart.Added(), GameMatcher::TimerActionPreparedFinish.Added()}),
      name_(name),
      admits_(std::move(admits)),
      seconds_(seconds),
      heroes_(game, GameMatcher::Player) {}

void StartHeroTickSystem::Execute(GameEntities zones) {
    // The zones only count as requests: the first pass gives each hero a timer, and further passes
    // in the same batch find it there and add nothing.
    for (std::size_t i = 0; i < zones.size(); ++i)
        StartHeroTick(heroes_, seconds_);
}

BuyAtPriceSystem::BuyAtPriceSystem(const char* name, GameContext& game, std::function<bool(GameEntity)> isKind,
                                   std::function<void(GameEntity)> onBought)
    : ReactiveSystem(game, GameMatcher::CurrentCurrency.Added()),
      name_(name),
      isKind_(std::move(isKind)),
      onBought_(std::move(onBought)) {}

bool BuyAtPriceSystem::Filter(GameEntity e) const {
    // Checking both components here lets Execute read them directly, and leaving out bought
    // buildings keeps a purchase from firing twice.
    return isKind_(e) && e.hasCurrentCurrency() && e.hasBuildPrice() && !Bought(e);
}

void BuyAtPriceSystem::Execute(GameEntities buildings) {
    for (GameEntity building : buildings) {
        // Only equality buys: with a price of 10, 9 paid does nothing and 10 completes it, so
        // payments have to land on the price.
        if (building.currentCurrency().value != building.buildPrice().value)
            continue;
        // The lasting value and the purchase mark are both set before the callback, which
        // therefore sees a building that already counts as bought.
        building.ReplaceBuildPurchased(true);
        building.isBuildPurchase(true);
        if (onBought_)
            onBought_(building);
    }
}

bool Bought(GameEntity building) {
    return building.hasBuildPurchased() && building.buildPurchased().value;
}
// Not the negation of Bought: a building without the purchase component is false for both.
bool Unbought(GameEntity building) {
    return building.hasBuildPurchased() && !building.buildPurchased().value;
}
bool HeldBack(GameEntity building) {
    return building.hasBuildHide() && building.buildHide().value;
}
bool Unlocked(GameEntity e) {
    return e.hasActive() && e.active().value;
}

LockBoardFacts ReadLockBoardFacts(GameContext& game, GameGroup& firstBuilds) {
    LockBoardFacts facts;
    GameEntity profile = game.userDataEntity();
    // Returning early leaves known false, and callers must check it before relying on the other
    // facts.
    if (profile.null() || !profile.hasUserDataPlayerLevel())
        return facts;
    facts.known = true;
    facts.playerLevel = profile.userDataPlayerLevel().value;
    // A missing cap reads as 0, which no hero level above 0 equals, so it does not hide the
    // boards.
    facts.levelCap =
        profile.hasUserDataMaxPlayerLevelOnGameLevel() ? profile.userDataMaxPlayerLevelOnGameLevel().value : 0;
    facts.gameLevelNumber = GameLevelNumber(game);
    GameEntity first = FirstMember(firstBuilds);
    facts.firstBuildFound = !first.null();
    facts.firstBuildBought = facts.firstBuildFound && Bought(first);
    return facts;
}

// At hero level 3 with a cap of 10, a building for level 4 shows its board, while those for levels
// 3 and 5 do not.
bool ShowLockBoard(const LockBoardFacts& facts, int playerLevelForActive) {
    return facts.gameLevelNumber >= 1 && facts.playerLevel != facts.levelCap &&
           playerLevelForActive - facts.playerLevel == 1 && facts.firstBuildBought;
}

WaitPoints::WaitPoints(GameContext& game)
    : points_(game, GameMatcher::AllOf({GameMatcher::BotWaitPoint, GameMatcher::BotWaitPointPositionEmpty,
                                        GameMatcher::BotWaitPointIndexPoint})) {}

engine::ecs::MemberList<GameEntity> WaitPoints::InOrder() {
    auto points = Members(points_);
    // The sort is stable, so points sharing an index keep the order the group gave them.
    std::stable_sort(points.begin(), points.end(), [](GameEntity a, GameEntity b) {
        return a.botWaitPointIndexPoint().value < b.botWaitPointIndexPoint().value;
    });
    return points;
}

namespace {

// Reads the empty mark without a check, which holds because the WaitPoints group admits only
// points that carry it.
bool Free(GameEntity point) {
    return point.botWaitPointPositionEmpty().value && !(point.hasBotWaitPointHide() && point.botWaitPointHide().value);
}

// A point without a unit type counts as an ordinary bot's point.
bool ForGolem(GameEntity point) {
    return point.hasBotWaitPointUnitType() && point.botWaitPointUnitType().value == UnitType::Golem;
}

}  // namespace

// Takes the first match and stops, so one call reserves at most one point. If point 0 is taken, 1
// is hidden and 2 is for golems, an ordinary spawn building gets point 3.
void PromiseWaitPoint(GameEntity building, WaitPoints& points, SpawnTimerStart start) {
    const bool golemBuilding = building.isGolemSpawnBuilding();
    if (!golemBuilding && !building.isBotSpawnPoint())
        return;
    if (golemBuilding && building.hasGolemSpawned() && building.golemSpawned().value)
        return;
    for (GameEntity point : points.InOrder()) {
        if (!Free(point) || ForGolem(point) != golemBuilding)
            continue;
        // Marked only once a point is found, so a golem building that finds none can try again
        // later.
        if (golemBuilding)
            building.ReplaceGolemSpawned(true);
        // An empty reference is written when the point has no object, which replaces any target
        // left from an earlier promise.
        building.ReplaceBotSpawnPointTargetPointForBot(point.hasBotWaitPointGameObject()
                                                           ? point.botWaitPointGameObject().value
                                                           : engine::Ref<engine::SceneObject>{});
        building.ReplaceBotSpawnPointTargetPointForBotIndex(point.botWaitPointIndexPoint().value);
        // With a spawn time of 8, Full starts the timer at 8 and Zero at 0; a building without a
        // spawn time starts at 0 either way.
        const bool full = start == SpawnTimerStart::Full && building.hasBotSpawnPointSpawnTime();
        building.ReplaceBotSpawnPointSpawnTimer(full ? building.botSpawnPointSpawnTime().value : 0.0f);
        // Taking the point here makes the next building in the same batch skip it.
        point.ReplaceBotWaitPointPositionEmpty(false);
        return;
    }
}

AvailableByPlayerLevelSystem::AvailableByPlayerLevelSystem(const char* name, GameContext& game,
                                                           const engine::ecs::Matcher& kind)
    : ReactiveSystem(game, GameMatcher::UserDataPlayerLevel.Added()),
      name_(name),
      buildings_(game, kind.AllOf({GameMatcher::PlayerLevelForActive})) {}

void AvailableByPlayerLevelSystem::Execute(GameEntities profiles) {
    for (GameEntity profile : profiles)
        for (GameEntity building : Members(buildings_)) {
            // The two values are written as opposites: for an unlock level of 3, hero level 2
            // gives inactive and hidden, and level 3 gives active and shown.
            const bool reached = profile.userDataPlayerLevel().value >= building.playerLevelForActive().value;
            building.ReplaceActive(reached);
            building.ReplaceBuildHide(!reached);
        }
}

}  // namespace base_buildings
