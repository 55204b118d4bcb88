#pragma once
// The skin and animal shop's list, inside the trader's list: building and restoring the offer buttons, the
// shop's tutorial, unlocks by adverts, gems and gifts, the choice of skin and companion, the skin trader's
// padlock, arrow and zone, the turning previews, the fast skin offer and the advert-ready mark.

#include <memory>

#include "ecs/contexts.h"

namespace shop {
struct ShopServices;
}

class SkinAnimalUISystem final : public engine::ecs::Feature {
public:
    SkinAnimalUISystem(Contexts& contexts, const shop::ShopServices& services);

private:
    std::shared_ptr<void> state_;
};

// The skin side of the shop's list alone, kept beside it and registered nowhere: the same rules, for a game that
// sells skins only.
class SkinUISystems final : public engine::ecs::Feature {
public:
    SkinUISystems(Contexts& contexts, const shop::ShopServices& services);

private:
    std::shared_ptr<void> state_;
};
