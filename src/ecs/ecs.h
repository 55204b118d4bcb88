#pragma once
// What a game system file includes: the contexts and the runtime's system kinds under the names the game uses.

#include "ecs/contexts.h"
#include "engine/ecs/members.h"

using Feature = engine::ecs::Feature;
using Systems = engine::ecs::Systems;
using IInitializeSystem = engine::ecs::IInitializeSystem;
using IExecuteSystem = engine::ecs::IExecuteSystem;
using ICleanupSystem = engine::ecs::ICleanupSystem;
using ITearDownSystem = engine::ecs::ITearDownSystem;

// A Game group walked through a kept copy (see engine::ecs::BoundGroup).
using GameGroup = engine::ecs::BoundGroup<GameContext>;
