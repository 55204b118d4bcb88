#pragma once
// Until the village tutorial is done, the village button's slide-in stops the game and points at it; a tap in
// the mask's hole enters the village. Registers nothing when the village's tutorials are switched off.

#include "ecs/ecs.h"

class MetaConfig;

namespace MetaInfrastructure::Tutorial::Systems {

class MetaTutorialSystems final : public engine::ecs::Feature {
public:
    MetaTutorialSystems(Contexts& contexts, const MetaConfig& config);
};

}  // namespace MetaInfrastructure::Tutorial::Systems
