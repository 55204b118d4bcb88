#pragma once
// The trader's buff panel: its buttons, the draw of the buff kinds on offer, the payment coin by coin, the level
// rises (bought or granted for an advert), the saved level table, and the opening of the panel in the trader's
// zone. Registered inside the trader's list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ecs/contexts.h"

class VendorConfig;
namespace engine {
class Random;
}

class VendorUiSystems final : public engine::ecs::Feature {
public:
    VendorUiSystems(Contexts& contexts, const VendorConfig& config, engine::Random& random);

private:
    std::shared_ptr<void> state_;
};

// A buff kind by its member name; a name that is no member throws.
ButtonType ParseButtonType(std::string_view name);
std::optional<ButtonType> TryParseButtonType(std::string_view name);
std::string ButtonTypeName(ButtonType kind);
