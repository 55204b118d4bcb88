#pragma once
// The game scene's service to the village, run whether the village is loaded or not: the settled total, the
// village tutorial's first step, the building buffs, the victory multiplier, the reward track's profile record,
// the income and the village button.

#include "ecs/ecs.h"

namespace engine {
class DateTimeSource;
class FrameClock;
class World;
}  // namespace engine
class MetaConfig;
class MetaBattlePassConfig;

struct MetaInfrastructureSettings {
    const MetaConfig& config;
    const MetaBattlePassConfig& battlePass;
    const engine::DateTimeSource& dates;
    const engine::FrameClock& clock;
    const engine::World& world;
};

class MetaInfrastructureSystems final : public engine::ecs::Feature {
public:
    MetaInfrastructureSystems(Contexts& contexts, const MetaInfrastructureSettings& settings);
};
