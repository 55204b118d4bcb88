#include "ui/hud/marker_systems.h"

#include "ui/ui_tools.h"

namespace marker_systems {
namespace {

using engine::ecs::Group;
using engine::ecs::Matcher;

class ActivateMarkersReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActivateMarkersReactiveSystem(GameContext& game)
        : ReactiveSystem(game,
                         std::vector<engine::ecs::Trigger>{GameMatcher::PlayerBeyondFrontBorderLine.AddedOrRemoved(),
                                                           GameMatcher::GameStarted.Added()}),
          heroes_(game.GetGroup(
              Matcher::MakeAllOf({GameMatcher::Player, GameMatcher::Alive}).NoneOf({GameMatcher::PlayerOnBonusLevel}))),
          villagers_(game.GetGroup(Matcher::MakeAllOf({GameMatcher::Villager, GameMatcher::AllEnemyAroundIsDown})
                                       .NoneOf({GameMatcher::FreeVillager, GameMatcher::LockedVillager}))) {}

private:
    bool Filter(GameEntity) const override { return true; }
    void Execute(Entities) override {
        for (GameEntity hero : ui_tools::Members(context(), heroes_, heroBuffer_))
            for (GameEntity villager : ui_tools::Members(context(), villagers_, buffer_))
                villager.ReplaceVillagerMarkerVisibility(hero.isPlayerBeyondFrontBorderLine());
    }
    Group& heroes_;
    Group& villagers_;
    std::vector<GameEntity> heroBuffer_, buffer_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> ActivateMarkersReactive(GameContext& game) {
    return std::make_unique<ActivateMarkersReactiveSystem>(game);
}

}  // namespace marker_systems
