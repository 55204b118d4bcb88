#pragma once
// An offer of a transport animal for a rewarded advert: its accept button can be pressed while an advert is ready,
// its exit button once the offer's own timer is gone. Nothing in the game opens it; it only mirrors its entity.

#include "core/views/ui_element.h"

namespace engine {
class UiButton;
class UiImage;
class UiRect;
}  // namespace engine

class AnimalTransportOfferView final : public UIElement,
                                       public IUIRewardReadyListener,
                                       public IFastOfferTimerRemovedListener {
public:
    engine::Ref<engine::UiImage> backGroundImage;
    engine::Ref<engine::UiButton> rewardAcceptButton;
    engine::Ref<engine::UiButton> exitButton;
    engine::Ref<engine::UiRect> rect;
    float offsetDistance = -1500;
    float fade = 100;

    engine::UiButton* RewardAcceptButton() const;
    engine::UiButton* ExitButton() const;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    void OnFastOfferTimerRemoved(UiEntity entity) override;

    static void ChangeInteract(engine::UiButton* button, bool value);
    // The background fades, then the panel slides to `offsetDistance`.
    void PlayAnimation(float offsetDistance, float fade);
};
