/*
 * Opens places in the bot wait area as the hero's level rises, and switches the upgrade zones on
 * bonus levels. The first two systems form a chain: one turns the level into an open count on the
 * area, and that count triggers the other, which unhides the points below it. They share no state
 * except the entities' components. The bonus level system stands apart and reacts to the number of
 * living enemies.
 */
#include "game/base/bot_wait_area/bot_wait_area_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using engine::ecs::Matcher;

// Each level adds its list entry (one past the list); an area that reaches its size exactly is complete and ends
// the pass, so later areas wait for the next level change.
class CheckPlayerLevelForOpenWaitPointSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerLevelForOpenWaitPointSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataPlayerLevel.Added()),
          game_(game),
          areas_(game, GameMatcher::AllOf({GameMatcher::BotWaitPointArea, GameMatcher::AddToOpenPointsPerLevel,
                                           GameMatcher::MaxBotWaitPoints})
                           .NoneOf({GameMatcher::OpenAllWaitPoints})) {}

private:
    // The count is rebuilt from zero on every level change, so it depends on the level alone and
    // not on earlier passes. With entries {5, 2} and level 4 the area is given 5, 7, 8 and then 9
    // open points. With a size of 8 it would stop at 8, be flagged as fully open and drop out of
    // areas_.
    void Execute(GameEntities) override {
        const int level = HeroLevel(game_, kNoLevelNumber);
        if (level == kNoLevelNumber)
            return;
        for (GameEntity area : Members(areas_)) {
            const std::vector<int> perLevel = area.addToOpenPointsPerLevel().value;
            const int max = area.maxBotWaitPoints().value;
            int count = 0;
            for (int i = 0; i < level; ++i) {
                count += i < static_cast<int>(perLevel.size()) ? perLevel[static_cast<std::size_t>(i)] : 1;
                area.ReplaceOpenBotWaitPointCount(count);
                if (count == max) {
                    area.isOpenAllWaitPoints(true);
                    return;
                }
            }
        }
    }

    GameContext& game_;
    GameGroup areas_;
};

// The points below the open count are shown, in index order.
class OpenWaitPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit OpenWaitPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::OpenBotWaitPointCount.Added()), points_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasOpenBotWaitPointCount(); }
    void Execute(GameEntities areas) override {
        for (GameEntity area : areas) {
            const int open = area.openBotWaitPointCount().value;
            for (GameEntity point : points_.InOrder()) {
                // Indexes start at 0, so an open count of 5 shows points 0 to 4. Stopping at the
                // first point past the count relies on InOrder returning them by ascending index.
                if (point.botWaitPointIndexPoint().value >= open)
                    break;
                point.ReplaceBotWaitPointHide(false);
            }
        }
    }

    base_buildings::WaitPoints points_;
};

}  // namespace

BotWaitAreaSystems::BotWaitAreaSystems(Contexts& contexts) {
    Add<CheckPlayerLevelForOpenWaitPointSystem>(contexts.game);
    Add<OpenWaitPointReactiveSystem>(contexts.game);
}

namespace {

// Sets each player upgrade zone on when the count is 0 and off for other counts, so the zone
// disappears again if enemies return. Outside a bonus level the filter drops the change and the
// zones keep their state.
class OpenUpgradeZoneOnBonusLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit OpenUpgradeZoneOnBonusLevelReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()),
          game_(game),
          zones_(game, GameMatcher::PlayerUpgradeZone) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount() && OnBonusLevel(game_); }
    void Execute(GameEntities counts) override {
        for (GameEntity count : counts)
            for (GameEntity zone : Members(zones_))
                zone.ReplaceSetActive(count.aliveEnemiesCount().value == 0);
    }

    GameContext& game_;
    GameGroup zones_;
};

}  // namespace

BonusLevelUpgradeZoneSystems::BonusLevelUpgradeZoneSystems(Contexts& contexts) {
    Add<OpenUpgradeZoneOnBonusLevelReactSystem>(contexts.game);
}
