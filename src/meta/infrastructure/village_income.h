#pragma once
// The village's income: built buildings earn meta currency into a storage of limited size, on real time, also
// while the village is not loaded and while play is paused, and catch up for the time the game was closed.

#include "ecs/ecs.h"

namespace engine {
class DateTimeSource;
class FrameClock;
}  // namespace engine
class MetaConfig;

class MetaBuildingIncomeSystems final : public engine::ecs::Feature {
public:
    MetaBuildingIncomeSystems(GameContext& game, MetaContext& meta, const MetaConfig& config,
                              const engine::DateTimeSource& dates, const engine::FrameClock& clock);
};
