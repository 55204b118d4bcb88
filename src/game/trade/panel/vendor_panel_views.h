#pragma once
// The vendor panel's frame (slides in while the panel is open), the panel itself (its advert colours and its
// reroll button), the stand-alone advert widget and the empty description view.

#include <vector>

#include "core/views/ui_element.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiRect;
}  // namespace engine

class UiBuffsInfo;

class VendorPanelView final : public UIElement,
                              public IAdWatchLimitListener,
                              public IUIRewardReadyListener,
                              public IUIVendorBuffButtonBlockListener,
                              public IUpgradesRerollButtonStateListener,
                              public IRestoreRerollButtonUpgradesListener {
public:
    std::vector<engine::Ref<engine::UiImage>> ImagesReward;
    std::vector<engine::Ref<engine::UiButton>> ButtonsReward;
    engine::Color EnableRewardutton{0.98f, 0.78f, 0.2f, 1};
    engine::Color DisableRewardutton{0.55f, 0.55f, 0.6f, 1};
    engine::Ref<engine::UiButton> ButtonRerollUpgrades;
    int AdWatchLimit = 1;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnAdWatchLimit(UiEntity entity, int value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    void OnUIVendorBuffButtonBlock(UiEntity entity, bool value) override;
    void OnUpgradesRerollButtonState(UiEntity entity, bool value) override;
    void OnRestoreRerollButtonUpgrades(UiEntity entity) override;
};

class VendorUIView final : public UIElement, public IVendorUIActivityListener {
public:
    float OffsetDistance = -1500;
    std::vector<engine::Ref<engine::UiRect>> RectTransforms;
    engine::Ref<VendorPanelView> vendorPanel;
    engine::Ref<UiBuffsInfo> buffInfoPanel;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnVendorUIActivity(UiEntity entity, bool value) override;
    // Slides the panel in, or away beyond the screen's edge.
    void PlayAnimation(bool away);
};

// A watch-an-advert widget bound to a button's click in scene data.
class VendorUIRewardButton final : public engine::Behaviour {
public:
    void ClickToVendorReward();

protected:
    unsigned hooks() const override { return kNone; }
};

class VendorBuffDescriptionView final : public UIElement {};
