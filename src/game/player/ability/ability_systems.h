#pragma once
// The hero's one active ability and its button: the ability's clock (reloading, ready, acting) in whole seconds,
// its charges, the button's visibility and unlock, the charge pop-ups and the tutorial look, and Blade Fury itself:
// a few seconds in which the hero keeps its facing and strikes without charge or recharge.

#include <string>

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class AbilitiesConfig;
namespace engine {
class World;
}

class AbilitySystems final : public engine::ecs::Feature {
public:
    AbilitySystems(Contexts& contexts, engine::World& world, const AbilitiesConfig& config);
};

// The name an ability type reports under: "_" before each capital, the first character dropped, lower case.
std::string AbilityAnalyticsName(AbilityType type);
