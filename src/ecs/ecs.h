#pragma once
// What a game system file includes: the contexts, the walks of their groups, and each context's kept group.

#include "ecs/contexts.h"
#include "engine/ecs/members.h"

// A group kept with its context, one name for each context a rule keeps groups of (see engine::ecs::BoundGroup).
using AdvGroup = engine::ecs::BoundGroup<AdvContext>;
using AudioGroup = engine::ecs::BoundGroup<AudioContext>;
using GameGroup = engine::ecs::BoundGroup<GameContext>;
using MetaGroup = engine::ecs::BoundGroup<MetaContext>;
using UiGroup = engine::ecs::BoundGroup<UiContext>;
