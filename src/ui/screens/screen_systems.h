#pragma once
// The rules of the interface root and the game screen, as members for the interface list to place in its order.

#include <memory>

#include "ecs/contexts.h"

namespace engine {
class World;
}

namespace screen_systems {
// Finds the root schema when built; binds its screens, then its elements, at the first pass.
std::unique_ptr<engine::ecs::ISystem> MakeUIRootSchemaInitialize(UiContext& ui, engine::World& world);
std::unique_ptr<engine::ecs::ISystem> MakeUIUnwrapReactive(GameContext& game, UiContext& ui);
std::unique_ptr<engine::ecs::ISystem> MakeChangeLevelInfoOnUIReact(GameContext& game, UiContext& ui);
std::unique_ptr<engine::ecs::ISystem> MakeAllEnemiesKilledTweenEndReactive(UiContext& ui, GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeAllEnemiesKilledTweenStartReactive(UiContext& ui, GameContext& game);
}  // namespace screen_systems
