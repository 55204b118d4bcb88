#pragma once
// The skin and animal shop's list, inside the trader's list: the skin tab's unlocks by adverts, gems and gifts,
// its choice and what the hero wears, the skin trader's padlock and arrow, the opening of the shop in the
// trader's zone and the advert-ready mark.

#include <memory>

#include "ecs/contexts.h"

class NewSkinConfig;

class SkinAnimalUISystem final : public engine::ecs::Feature {
public:
    SkinAnimalUISystem(Contexts& contexts, const NewSkinConfig& skins);

private:
    std::shared_ptr<void> state_;
};
