#pragma once
// The hero's bonus buttons, one kept group a kind, as the bonus rules and the reward rules both walk them.

#include "ecs/ecs.h"

struct BonusButtons {
    explicit BonusButtons(UiContext& ui)
        : tnt(ui, UiMatcher::UiPlayerBonusExplosives),
          wings(ui, UiMatcher::UiPlayerBonusWings),
          dragon(ui, UiMatcher::UiPlayerBonusDragon),
          aura(ui, UiMatcher::UiPlayerBonusAura),
          sword(ui, UiMatcher::UiPlayerBonusSword),
          magnet(ui, UiMatcher::UiPlayerBonusMagnet),
          bladeFury(ui, UiMatcher::UiPlayerBonusBladeFury) {}

    UiGroup tnt;
    UiGroup wings;
    UiGroup dragon;
    UiGroup aura;
    UiGroup sword;
    UiGroup magnet;
    UiGroup bladeFury;
};
