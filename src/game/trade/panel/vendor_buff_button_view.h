/*
 * Declares a view that Init ties to one button entity and that afterwards works by callback: each
 * listener base has a matching override, so a changed component arrives as a call carrying the new
 * value. The price and the gold paid towards it come through different callbacks, while PriceLabel
 * needs both numbers at once. The tweens are members because an animation goes on after the
 * callback that starts it has returned.
 */
#pragma once
// One buff button of the vendor panel: the buff's icon, name and level, its price and the gold paid towards it,
// sold out or at the top level, a watch-an-advert button and a pulsing hint on the first level. It only mirrors
// its entity; the panel's rules decide everything.

#include "core/views/ui_element.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
// Names are enough here because the header holds these types through Ref; code that uses their
// members must include the full headers.
class SceneObject;
class UiBurst;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class PricePanelView;

// Listening to one more component takes three parts that belong together: the listener base here,
// its callback override below and a registration on the entity.
class VendorBuffButtonView final : public UIElement,
                                   public IUiBuffPurchasedListener,
                                   public IUiPriceBuffListener,
                                   public IUiBuffCurrentCurrencyListener,
                                   public IUserGoldForBuffButtonViewListener,
                                   public IUiBuffNameListener,
                                   public IUiBuffLevelListener,
                                   public IUiBuffIconListener,
                                   public IUiBuffButtonSetActiveListener,
                                   public IShowVendorRewardButtonListener,
                                   public IUIVendorButtonMaxLevelListener,
                                   public IBonusBuffUpgradeRemovedListener,
                                   public IPushTextActivateListener {
public:
    engine::Ref<engine::SceneObject> PricePanel;
    engine::Ref<engine::SceneObject> PriceGoldIcon;
    engine::Ref<engine::SceneObject> PriceTextObject;
    engine::Ref<engine::SceneObject> SoldOutTextObject;
    engine::Ref<engine::SceneObject> FillingPrice;
    engine::Ref<engine::SceneObject> PushText;
    engine::Ref<engine::UiButton> RewardButton;
    engine::Ref<engine::UiImage> AvailablePricePanel;
    engine::Ref<engine::UiImage> ItemIcon;
    engine::Ref<engine::UiImage> FillingPriceZone;
    engine::Ref<engine::UiText> PriceText;
    engine::Ref<engine::UiText> DescriptionText;
    engine::Ref<engine::UiText> LvlText;
    engine::Ref<engine::UiText> SoldOutText;
    engine::Ref<engine::UiRect> LevelUpVFX;
    engine::Ref<engine::UiBurst> PuffForPurchasedBuff;
    float DurationForTween = 3;
    float EndPositionYTween = 200;
    float EndScaleTween = 0.3f;
    float EndFadeTween = 0.15f;
    float DurationForPushTween = 0.1f;
    float EndScalePushTween = 0.5f;
    float StartScalePushTween = 1.3f;
    // The unavailable grey equals the default DisableRewardutton of VendorPanelView, but neither
    // refers to the other, so both must be changed to keep them alike.
    engine::Color AvailablePricePanelColor{0.36f, 0.78f, 0.33f, 1};
    engine::Color UnavailablePricePanelColor{0.55f, 0.55f, 0.6f, 1};
    engine::Ease EaseMode = engine::Ease::OutQuad;  // how the level label rises

    void Bind(engine::FieldBinder& b) override;
    // VendorEnumGenerate calls this with a fresh entity and marks it as a vendor button right
    // afterwards, so during the call the entity is not yet in the button group.
    void Init(UiEntity entity) override;

    void OnUiBuffPurchased(UiEntity entity, bool value) override;
    void OnUiPriceBuff(UiEntity entity, int value) override;
    void OnUiBuffCurrentCurrency(UiEntity entity, int value) override;
    void OnUserGoldForBuffButtonView(UiEntity entity, int value) override;
    void OnUiBuffName(UiEntity entity, const std::string& value) override;
    void OnUiBuffLevel(UiEntity entity, int value) override;
    void OnUiBuffIcon(UiEntity entity, const engine::Ref<engine::Sprite>& value) override;
    void OnUiBuffButtonSetActive(UiEntity entity, bool value) override;
    void OnShowVendorRewardButton(UiEntity entity, bool value) override;
    void OnUIVendorButtonMaxLevel(UiEntity entity, bool value) override;
    void OnBonusBuffUpgradeRemoved(UiEntity entity) override;
    void OnPushTextActivate(UiEntity entity, bool value) override;
    // The one callback here that overrides nothing: no listener base delivers it, so it has to be
    // called by name.
    void OnMakeAvailableOnBonus(UiEntity entity);

    // What the price label reads for a price and the gold paid towards it.
    static std::string PriceLabel(int price, int paid);
    bool soldOut() const { return soldOut_; }

private:
    void ShowAvailability(bool available);
    void PlayLevelUp();
    void BuildLevelUp();

    int currentPrice_ = 0;
    bool soldOut_ = false;
    engine::Vec2 fromTweenPosition_{};
    // Null until it is set, so test it before use.
    PricePanelView* pricePanel_ = nullptr;
    engine::Tween rewardTween_;
    engine::Tween pushTween_;
    engine::Tween levelUpRise_, levelUpFade_, levelUpScale_;
    bool pushPlaying_ = false;
};
