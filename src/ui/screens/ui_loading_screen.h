#pragma once
// The screen between levels: the start panel when the game is entered or a transition runs, the island map panel
// when a level is done. Its "Loading" dots loop while it is shown and hold still while it is hidden.

#include "core/views/ui_screen.h"
#include "engine/tween/tween.h"

namespace engine {
class UiText;
}
class UIMapHUD;

class UILoadingScreen final : public UIScreen,
                              public IAnyEnterGameListener,
                              public IAnyLoadingListener,
                              public IAnyTransitionListener {
public:
    engine::Ref<engine::UiText> loadingText;
    engine::Ref<engine::SceneObject> enterScreen;
    engine::Ref<engine::SceneObject> mapScreen;
    engine::Ref<UIMapHUD> uiMapHUD;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnAnyEnterGame(StateEntity entity) override;
    void OnAnyLoading(StateEntity entity) override;
    void OnAnyTransition(StateEntity entity, float duration) override;

    engine::SceneObject* currentPanel() const { return current_.get(); }

private:
    void SwitchScreen(const engine::Ref<engine::SceneObject>& panel);
    void SequenceAnimation();

    engine::Ref<engine::SceneObject> current_;
    engine::Sequence dots_;
};
