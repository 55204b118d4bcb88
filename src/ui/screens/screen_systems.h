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
SystemPtr MakeUIRootSchemaInitialize(UiContext& ui, engine::World& world);
SystemPtr MakeUIUnwrapReactive(GameContext& game, UiContext& ui);
SystemPtr MakeChangeLevelInfoOnUIReact(GameContext& game, UiContext& ui);
SystemPtr MakeAllEnemiesKilledTweenEndReactive(UiContext& ui, GameContext& game);
SystemPtr MakeAllEnemiesKilledTweenStartReactive(UiContext& ui, GameContext& game);
}  // namespace screen_systems
