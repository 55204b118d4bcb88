#pragma once
// The rules of the interface root and the game screen, as members for the interface list to place in its order.

#include <memory>

#include "ecs/contexts.h"

namespace engine {
class World;
}

namespace screen_systems {
using SystemPtr = std::unique_ptr<engine::ecs::ISystem>;

// Finds the root schema when built; binds its screens, then its elements, at the first pass.
SystemPtr UIRootSchemaInitialize(UiContext& ui, engine::World& world);
SystemPtr UIUnwrapReactive(GameContext& game, UiContext& ui);
SystemPtr ChangeLevelInfoOnUIReact(GameContext& game, UiContext& ui);
SystemPtr AllEnemiesKilledTweenEndReactive(UiContext& ui, GameContext& game);
SystemPtr AllEnemiesKilledTweenStartReactive(UiContext& ui, GameContext& game);
}  // namespace screen_systems
