#pragma once
// The HUD's button that opens the skin and animal shop, shown from its player level on. Its list hooks the
// press, opens and closes the shop on request, and follows the player level and the end of each fight.

#include "core/views/ui_element.h"

namespace engine {
class UiButton;
}

class SkinShopButton final : public UIElement,
                             public IUiSetActiveListener,
                             public IActivityAfterAllEnemiesIsDeadListener {
public:
    engine::Ref<engine::UiButton> OpeningButton;
    int playerLevelForActive = 4;
    // Whether every enemy of the stage is down, as last told.
    bool allEnemiesDead = false;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnActivityAfterAllEnemiesIsDead(UiEntity entity, bool value) override;
};

class SkinShopButtonSystem final : public engine::ecs::Feature {
public:
    SkinShopButtonSystem(GameContext& game, UiContext& ui);
};
