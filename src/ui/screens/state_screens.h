#pragma once
// The full screens that open on an application-state event and carry nothing else of their own: the main menu,
// the victory screen with its continue button, and the defeat screen. Each one registers its listeners on new
// State entities when it is bound; its buttons are plain input buttons set in the scene.

#include "core/input/ui_button.h"
#include "core/views/ui_screen.h"

class UIMainMenuScreen final : public UIScreen, public IAnyMainMenuListener {
public:
    void Init(UiEntity entity) override;
    void OnAnyMainMenu(StateEntity entity) override;
};

class UIVictoryScreen final : public UIScreen,
                              public IAnyVictoryListener,
                              public IAnyContinueGameButtonVisibilityChangeRequestListener {
public:
    engine::Ref<engine::SceneObject> BackGroundRays;
    engine::Ref<UIButton> ContinueGameButton;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnAnyVictory(StateEntity entity) override;
    // The village reward offer decides whether play may go on from here, shown or not.
    void OnAnyContinueGameButtonVisibilityChangeRequest(UiEntity entity, bool value) override;
};

class UIDefeatScreen final : public UIScreen, public IAnyDefeatListener {
public:
    void Init(UiEntity entity) override;
    void OnAnyDefeat(StateEntity entity) override;
};
