#pragma once
// Upgrade zones: silver paid in a step's price raises the building's upgrade level by one; a zone is open only
// while its building is shown, bought and below its top level, the zone's step matches that level and the hero's
// level reaches the step's.

#include "ecs/contexts.h"

class UpgradeBuildingSystems final : public engine::ecs::Feature {
public:
    explicit UpgradeBuildingSystems(Contexts& contexts);
};
