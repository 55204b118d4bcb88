/*
 * Measures the ground distance from each hero to each captive villager whenever it runs in a
 * started game, and keeps two results on the villager's entity: whether a hero is near, and where
 * its marker stands. React writes the first for captives that have an emotion distance; Mark
 * writes the second for those that are not locked. Freed villagers leave the group, so their
 * values stop changing here.
 */
#include "game/units/villager_reaction/villager_reaction_systems.h"

#include "core/common/current_game.h"
#include "core/tools/game_tools_geometry.h"
#include "game/levels/camera/camera_edge.h"
#include "game/levels/camera/game_cameras.h"
#include "game/units/pathfinding/ally_services.h"

namespace {

using engine::ecs::Matcher;
using namespace allies;

class PlayerNearVillagerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PlayerNearVillagerExecuteSystem(GameContext& game)
        : game_(game),
          heroes_(game, GameMatcher::Player),
          captives_(game, GameMatcher::AllOf({GameMatcher::Villager}).NoneOf({GameMatcher::FreeVillager})) {}

    void Execute() override {
        if (!GameStarted(game_))
            return;
        const auto heroes = Members(heroes_);
        const auto villagers = Members(captives_);
        for (GameEntity hero : heroes)
            for (GameEntity villager : villagers)
                React(hero, villager);
        for (GameEntity hero : heroes)
            for (GameEntity villager : villagers)
                if (!villager.isLockedVillager())
                    Mark(hero, villager);
    }

private:
    // Replaced only on a change, so the bubble opens once on entry and closes once on exit.
    static void React(GameEntity hero, GameEntity villager) {
        if (!villager.hasEmotionDistance())
            return;
        // The distance is squared and compared with the stored value as it is, so a stored 25
        // stands for 5 units on the ground. A villager without the near flag counts as far, so
        // nothing is written until a hero first comes close.
        const float d = GameTools::GetFlatSqrDistance(ScenePosition(hero), ScenePosition(villager));
        const float threshold = villager.emotionDistance().value;
        const bool near = villager.hasPlayerInEmotionDistance() && villager.playerInEmotionDistance().value;
        if (threshold <= d && near)
            villager.ReplacePlayerInEmotionDistance(false);
        else if (d <= threshold && !near)
            villager.ReplacePlayerInEmotionDistance(true);
    }

    void Mark(GameEntity hero, GameEntity villager) {
        engine::Camera* camera = GameCamera(game_);
        // Without a camera the last point and side stay as they were.
        if (camera == nullptr)
            return;
        const CameraEdgePoint edge = CameraEdgeToward(*camera, ScenePosition(hero), ScenePosition(villager));
        villager.ReplaceVillagerUIPointPosition(edge.screen);
        villager.ReplacePlaneCameraSide(edge.side);
    }

    GameContext& game_;
    GameGroup heroes_;
    GameGroup captives_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakePlayerNearVillagerExecuteSystem(GameContext& game) {
    return std::make_unique<PlayerNearVillagerExecuteSystem>(game);
}
