#pragma once
// The button that starts a battle. Shown on request with a short picture animation, rings that ripple out every
// 0.4 s and a blinking tap ring; hidden on request. A tap only marks the pad's entity; the rules start the battle.

#include <cstddef>

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace engine {
class UiImage;
}

class UIAttackPad final : public UIElement,
                          public engine::IPointerClickHandler,
                          public IUIAttackPadShowListener,
                          public IUIAttackPadHideListener {
public:
    engine::Ref<engine::SceneObject> parentOfAnimationPicture;
    float animaitonInterval = 0.1f;
    engine::Ref<engine::UiImage> WhiteCircleFade;
    engine::Ref<engine::UiImage> WhiteCircleFade1;
    engine::Ref<engine::UiImage> WhiteCircleFade2;
    engine::Ref<engine::UiImage> WhiteCircleTap;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnUIAttackPadShow(UiEntity entity) override;
    void OnUIAttackPadHide(UiEntity entity) override;

    bool rippling() const { return ripple_.IsActive() && ripple_.IsPlaying(); }

private:
    void PlayPictures();
    void PlayRipple();
    void PlayTapHint();

    engine::Sequence pictures_, ripple_;
    static constexpr std::size_t kRings = 3;
    engine::Tween ringScale_[kRings], ringFade_[kRings];
    engine::Tween tapScale_, tapFade_;
};
