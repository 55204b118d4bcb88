#pragma once
// When the attack pad shows and hides, and the tap that starts a battle (the only place a battle starts).

#include "ecs/ecs.h"

class UIAttackPadSystems final : public engine::ecs::Feature {
public:
    UIAttackPadSystems(GameContext& game, UiContext& ui);
};
