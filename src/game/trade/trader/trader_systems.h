#pragma once
// The trader: when it shows up and leaves, the camera reveal of its first appearance, its activation zone, the
// advert buttons of the vendor panel, and (inside) the vendor panel's own list. The message screen's rule runs in
// the interface's list, so it is a list of its own.

#include <memory>

#include "ecs/contexts.h"

class VendorConfig;
namespace shop {
struct ShopServices;
}

class TraderSystems final : public engine::ecs::Feature {
public:
    TraderSystems(Contexts& contexts, const VendorConfig& config, const shop::ShopServices& shop);

private:
    std::shared_ptr<void> state_;
};

class UiTraderScreenSystems final : public engine::ecs::Feature {
public:
    UiTraderScreenSystems(GameContext& game, UiContext& ui);
};
