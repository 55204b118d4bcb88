/*
 * Sets the visibility of villager markers from the side of the front border line the hero is on,
 * each time the hero crosses it either way and once more when the game starts.
 */
#include "ui/hud/marker_systems.h"

#include "ecs/ecs.h"

namespace marker_systems {
namespace {

using engine::ecs::Matcher;

class ActivateMarkersReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActivateMarkersReactiveSystem(GameContext& game)
        : ReactiveSystem(game,
                         std::vector<engine::ecs::Trigger>{GameMatcher::PlayerBeyondFrontBorderLine.AddedOrRemoved(),
                                                           GameMatcher::GameStarted.Added()}),
          heroes_(
              game,
              GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive}).NoneOf({GameMatcher::PlayerOnBonusLevel})),
          villagers_(game, GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::AllEnemyAroundIsDown})
                               .NoneOf({GameMatcher::FreeVillager, GameMatcher::LockedVillager})) {}

private:
    void Execute(GameEntities) override {
        // The collected entities are ignored and the hero's flag is read afresh. With no living
        // hero outside a bonus level, the markers keep their last value, and a villager who joins
        // the group later waits for the next trigger.
        for (GameEntity hero : Members(heroes_))
            for (GameEntity villager : Members(villagers_))
                villager.ReplaceVillagerMarkerVisibility(hero.isPlayerBeyondFrontBorderLine());
    }
    GameGroup heroes_;
    GameGroup villagers_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeActivateMarkersReactive(GameContext& game) {
    return std::make_unique<ActivateMarkersReactiveSystem>(game);
}

}  // namespace marker_systems
