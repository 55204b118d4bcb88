#pragma once
// The fast skin offer: a small panel that slides in while the game waits, with the offered skin turning on its
// preview and its advert price; a close control shows once its count-down has run.

#include <vector>

#include "core/views/ui_element.h"
#include "game/trade/shop/skin_vendor_entity.h"

namespace engine {
class Camera;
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
    // The preview camera draws only while the offer is on screen.
    std::vector<engine::Ref<engine::Camera>> previewCameras;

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

// A skins-only shop panel over the same panel components as the combined one (key "SkinVendor"); a game screen
// may place it instead of the combined panel.
class SkinVendorView final : public UIElement, public SkinVendorListeners {
public:
    engine::Ref<engine::SceneObject> swordMessage;
    engine::Ref<engine::SceneObject> effectMessage;
    engine::Ref<engine::UiText> effectText;
    engine::Ref<engine::SceneObject> openButton;
    engine::Ref<engine::SceneObject> lockedButtons;
    engine::Ref<engine::SceneObject> adsButton;
    engine::Ref<engine::SceneObject> currencyButton;
    engine::Ref<engine::UiText> lockedButtonText;
    engine::Ref<engine::UiImage> rewardAdsButton;
    engine::Ref<engine::UiImage> currencyImageButton;
    engine::Color EnableuttonColor{1, 1, 1, 1};
    engine::Color DisableButtonColor{0.55f, 0.55f, 0.55f, 1};
    float OffsetDistance = -1500;
    engine::Ref<engine::UiRect> RectTransform;
    engine::Ref<SkinZerirUIView> skinZerirUIView;
    engine::Ref<BuffButtonRawImageView> rawImage;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnSkinIndexSelected(UiEntity entity, int value) override;
    void OnShowConfirmButton(UiEntity entity, bool value) override;
    void OnShowLockedButton(UiEntity entity, bool value) override;
    void OnRemainingRewards(UiEntity entity, int value) override;
    void OnVendorUIActivity(UiEntity entity, bool value) override;
    void OnVendorChangeInteractableButton(UiEntity entity, bool value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    void OnUIVendorHardCurrency(UiEntity entity, int value) override;
    // Bound in scene data.
    void PutOn();
    void Buy();
};
