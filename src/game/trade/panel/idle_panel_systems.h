#pragma once
// Vendor panel rules of an older scheme that the game keeps and no list of the game builds: the bonus level's own
// draw of buff kinds from fixed lists and its filling of the buttons from the hero's tracks, and a payment of one
// coin a tick, counted down on the button. They are built here so that whoever wants one back can register it as
// it stands.

#include <memory>

#include "ecs/contexts.h"

class VendorConfig;
namespace engine {
class FrameClock;
class Random;
}  // namespace engine

class IdleVendorPanelSystems final : public engine::ecs::Feature {
public:
    IdleVendorPanelSystems(Contexts& contexts, const VendorConfig& config, engine::Random& random,
                           const engine::FrameClock& clock);

private:
    std::shared_ptr<void> state_;
};
