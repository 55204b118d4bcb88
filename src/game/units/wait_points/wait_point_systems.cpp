/*
 * Turns game changes into a new look for room at the spawn buildings. Hero level changes and the
 * end of unit loading become a request entity; that request, like a spawn, a battle end or a stage
 * change, makes the last system flag idle buildings with CheckEmptyBotWaitPoint. The golem system
 * works beside this path and clears GolemSpawned marks. The systems meet only through components
 * in the game context.
 */
#include "game/units/wait_points/wait_point_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/systems.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/units/model/unit_services.h"

namespace {

class StartCheckBotWaitPointAfterLevelUp final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartCheckBotWaitPointAfterLevelUp(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UnitsLoaded.Added(), GameMatcher::UserDataPlayerLevel.Added()}),
          game_(game) {}

private:
    // The check looks at the game, not at the changed entity: a level change before the units are
    // loaded is dropped, and the later UnitsLoaded trigger makes the request instead.
    bool Filter(GameEntity) const override { return game_.isUnitsLoaded(); }
    // One request per run, however many changes were collected.
    void Execute(GameEntities) override { game_.CreateEntity().requestStartCheckBotWaitPointLevelUp(true); }
    GameContext& game_;
};

// Freed golem positions free the golem buildings by place: the n-th freed position the n-th building.
class GolemWaitPointClearReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit GolemWaitPointClearReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BotWaitPointPositionEmpty.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasBotWaitPointUnitType() && e.botWaitPointUnitType().value == UnitType::Golem &&
               e.hasBotWaitPointPositionEmpty() && e.botWaitPointPositionEmpty().value;
    }
    void Execute(GameEntities positions) override {
        const auto buildings = Members(game_, GameMatcher::GolemSpawned);
        // The shorter list sets the limit: three freed positions and two buildings clear two
        // marks, and the third position has no effect.
        for (std::size_t n = 0; n < positions.size() && n < buildings.size(); ++n)
            buildings[n].ReplaceGolemSpawned(false);
    }
    GameContext& game_;
};

// Outside a battle every bought, shown spawn building without a running timer looks for a free position again.
class StartTimerForSpawnBotReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartTimerForSpawnBotReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::BotSpawnPointSpawnBot.Added(), GameMatcher::BattleEnd.Added(),
                                GameMatcher::StartCheckBotWaitPointLevelUp.Added(), GameMatcher::NextStage.Added()}),
          game_(game) {}

private:
    bool Filter(GameEntity) const override { return !InCombat(game_); }
    void Execute(GameEntities) override {
        // Which entity fired does not matter: both kinds of building are gone through, so a spawn
        // at one restarts the search at the others too.
        for (GameEntity building :
             Members(game_, GameMatcher::AnyOf({GameMatcher::BotSpawnPoint, GameMatcher::GolemSpawnBuilding}))) {
            const bool ready = base_buildings::Bought(building) && base_buildings::Unlocked(building) &&
                               !base_buildings::HeldBack(building) && !building.hasBotSpawnPointSpawnTimer();
            // The flag is only raised here; a building that is not ready keeps whatever flag it
            // has.
            if (ready)
                building.isCheckEmptyBotWaitPoint(true);
        }
    }
    GameContext& game_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeStartCheckBotWaitPointAfterLevelUp(GameContext& game) {
    return std::make_unique<StartCheckBotWaitPointAfterLevelUp>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeGolemWaitPointClearReactiveSystem(GameContext& game) {
    return std::make_unique<GolemWaitPointClearReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeStartTimerForSpawnBotReactiveSystem(GameContext& game) {
    return std::make_unique<StartTimerForSpawnBotReactiveSystem>(game);
}
