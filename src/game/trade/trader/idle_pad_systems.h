#pragma once
// Pad rules of an older trader layout that the game keeps and no list of the game builds: the first level's pad
// zones, the spent-advert marker on every pad, the answers to a pad's load and a coin tick of the pads' own. They
// are built here so that whoever wants one back can register it as it stands.

#include <memory>

#include "ecs/contexts.h"

namespace engine {
class FrameClock;
}

class IdlePadSystems final : public engine::ecs::Feature {
public:
    IdlePadSystems(GameContext& game, const engine::FrameClock& clock);

private:
    std::shared_ptr<void> state_;
};
