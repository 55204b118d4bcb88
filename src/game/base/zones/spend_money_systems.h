#pragma once
// While the hero stands still in a zone, coins leave the wallet one a tick and are counted into the zone. The
// zone kinds start the tick with their own length; here it counts down, decides what the finished tick pays into
// which zone, lowers the wallet and counts the coin into the zone.

#include <memory>

#include "ecs/contexts.h"

namespace engine {
class FrameClock;
}

class SpendMoneySystems final : public engine::ecs::Feature {
public:
    SpendMoneySystems(Contexts& contexts, const engine::FrameClock& clock);
    ~SpendMoneySystems() override;

    struct Pass;

private:
    std::unique_ptr<Pass> pass_;
};
