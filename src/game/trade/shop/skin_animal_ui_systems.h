#pragma once
// The skin and animal shop's list, inside the trader's list: for now the skin trader's padlock and guidance
// arrow, the opening of the shop in the trader's zone, the payment of an entry in gems and the advert-ready mark.

#include <memory>

#include "ecs/contexts.h"

class SkinAnimalUISystem final : public engine::ecs::Feature {
public:
    explicit SkinAnimalUISystem(Contexts& contexts);

private:
    std::shared_ptr<void> state_;
};
