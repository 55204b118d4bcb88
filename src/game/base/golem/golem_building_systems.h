#pragma once
// The golem buildings and their wait areas. Golem buildings are bought with silver like spawn points and form a
// chain: buying one readies the next. The wait area of the same index opens its golem point once its building is
// bought, and closes it again when the area is reset.

#include "ecs/contexts.h"

class GolemBuildingSystems final : public engine::ecs::Feature {
public:
    explicit GolemBuildingSystems(Contexts& contexts);
};

class GolemWaitAreaSystems final : public engine::ecs::Feature {
public:
    explicit GolemWaitAreaSystems(Contexts& contexts);
};
