#pragma once
// The fast skin offer: a small panel that slides in while the game waits, with the offered skin turning on its
// preview and its advert price; a close control shows once its count-down has run.

#include "core/views/ui_element.h"

namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine
class SkinZerirUIView;
class BuffButtonRawImageView;

class SkinFastOfferView final : public UIElement,
                                public IVendorUIActivityListener,
                                public IFastOfferTimerRemovedListener,
                                public ISkinIndexSelectedListener,
                                public IShowLockedButtonListener,
                                public IRemainingRewardsListener,
                                public IUIRewardReadyListener {
public:
    engine::Ref<engine::SceneObject> closeControl;
    engine::Ref<engine::SceneObject> swordMessage;
    engine::Ref<engine::SceneObject> lockedButtons;
    engine::Ref<engine::UiText> lockedButtonText;
    engine::Ref<engine::UiImage> rewardAdsButton;
    engine::Color EnableuttonColor{1, 1, 1, 1};
    engine::Color DisableButtonColor{0.55f, 0.55f, 0.55f, 1};
    float OffsetDistance = -1500;
    engine::Ref<engine::UiRect> RectTransform;
    engine::Ref<SkinZerirUIView> skinZerirUIView;
    engine::Ref<BuffButtonRawImageView> rawImage;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnVendorUIActivity(UiEntity entity, bool value) override;
    void OnFastOfferTimerRemoved(UiEntity entity) override;
    void OnSkinIndexSelected(UiEntity entity, int value) override;
    void OnShowLockedButton(UiEntity entity, bool value) override;
    void OnRemainingRewards(UiEntity entity, int value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    // Bound in scene data.
    void BuyBuff();
};
