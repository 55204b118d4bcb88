#pragma once
// The skin and animal shop on screen: the panel with its two tabs, one offer button per skin and per animal, the
// picture of the turning preview and the tab markers. They mirror the shop's components and turn presses into
// the shop's requests; every rule lives in the shop's list.

#include <string>
#include <vector>

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "game/trade/shop/skin_vendor_entity.h"

namespace engine {
class Camera;
class UiButton;
class UiImage;
class UiRawImage;
class UiRect;
class UiScrollRect;
class UiText;
class Sprite;
}  // namespace engine
class NewSkinConfig;
class AnimalConfig;
class BuffColorConfig;
class SkinZerirUIView;
class AnimalUIGOView;
class BuffButtonRawImageView;

// A tab marker: lit while its tab is open.
class TapPointView final : public UIElement, public IUIVendorOpeningListener {
public:
    engine::Ref<engine::UiImage> highlighter;
    engine::Ref<engine::UiImage> icon;
    engine::Color Active{1, 1, 1, 1};
    engine::Color NonActive{1, 1, 1, 0.5f};

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnUIVendorOpening(UiEntity entity, UIVendorShopType value) override;
};

// The picture the preview camera draws into; a finger held on it turns the preview.
class BuffButtonRawImageView final : public UIElement,
                                     public IUIVendorOpeningListener,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
public:
    std::vector<int> buffButtonTextures;  // picture per tab
    engine::Ref<engine::UiRawImage> vendorRawImage;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnUIVendorOpening(UiEntity entity, UIVendorShopType value) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

// The shop panel. It slides in from the side while open and shows the selected entry's state.
class SkinAnimalVendorView final : public UIElement,
                                   public SkinVendorListeners,
                                   public IAnimalIndexSelectedListener,
                                   public IUIVendorOpeningListener,
                                   public IUIVendorWasChangedFirstTimeListener,
                                   public IUIVendorFirstAnimalWasChoosenListener {
public:
    static constexpr const char* kRevive = "REVIVE";
    static constexpr const char* kBuy = "BUY";
    static constexpr const char* kWatch = "WATCH";

    engine::Ref<engine::SceneObject> LockedButtons;
    engine::Ref<engine::SceneObject> ADSButton;
    engine::Ref<engine::SceneObject> CurrencyButton;
    engine::Ref<engine::UiText> LockedButtonText;
    engine::Ref<engine::SceneObject> OpenButton;
    engine::Color EnableuttonColor{1, 1, 1, 1};
    engine::Color DisableButtonColor{0.55f, 0.55f, 0.55f, 1};
    engine::Ref<engine::UiImage> RewardAdsButton;
    engine::Ref<engine::UiImage> CurrencyImageButton;
    engine::Ref<engine::SceneObject> SkinPanel;
    engine::Ref<engine::SceneObject> AnimalPanel;
    engine::Ref<engine::UiScrollRect> scrollsPanel;
    std::vector<engine::Ref<engine::SceneObject>> Switchers;
    engine::Ref<engine::SceneObject> SwordTitleImage;
    engine::Ref<engine::SceneObject> SwordWeaponImage;
    engine::Ref<engine::UiImage> EffectImage;
    engine::Ref<engine::UiText> EffectText;
    engine::Ref<engine::UiText> InfoText;
    engine::Ref<engine::SceneObject> PusherAnimalButton;
    engine::Ref<engine::SceneObject> PusherTapButton;
    engine::Ref<engine::SceneObject> PusherSelectButton;
    engine::Ref<engine::SceneObject> Exit;
    float OffsetDistance = -1500;
    engine::Ref<engine::UiRect> RectTransform;
    // The shade over the play field while the shop is open, so the game behind the window stands back.
    engine::Ref<engine::SceneObject> Backdrop;
    engine::Ref<SkinZerirUIView> skinZerirUIView;
    engine::Ref<AnimalUIGOView> AnimalUIView;
    engine::Ref<BuffButtonRawImageView> BuffButtonRawImage;
    // The preview cameras draw only while the panel is on screen.
    std::vector<engine::Ref<engine::Camera>> previewCameras;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;

    void OnAnimalIndexSelected(UiEntity entity, int value) override;
    void OnSkinIndexSelected(UiEntity entity, int value) override;
    void OnShowConfirmButton(UiEntity entity, bool value) override;
    void OnShowLockedButton(UiEntity entity, bool value) override;
    void OnRemainingRewards(UiEntity entity, int value) override;
    void OnVendorUIActivity(UiEntity entity, bool value) override;
    void OnVendorChangeInteractableButton(UiEntity entity, bool value) override;
    void OnUIRewardReady(UiEntity entity, bool value) override;
    void OnUIVendorHardCurrency(UiEntity entity, int value) override;
    void OnUIVendorOpening(UiEntity entity, UIVendorShopType value) override;
    void OnUIVendorWasChangedFirstTime(UiEntity entity, bool value) override;
    void OnUIVendorFirstAnimalWasChoosen(UiEntity entity, bool value) override;

    // Bound in scene data.
    void BuyBuff();
    void ApplyBuff();
    void ChangeShopVendor(int tab);
    void ChangeShopVendorSkin() { ChangeShopVendor(0); }
    void ChangeShopVendorAnimal() { ChangeShopVendor(1); }

private:
    int CalculateIndex() const;
    static void FrameShownOffer(const engine::Ref<engine::SceneObject>& offers, int index);
    void Slide(float x);
    void ShowPreviews(bool on);

    const NewSkinConfig* skins_ = nullptr;
    const AnimalConfig* animals_ = nullptr;
    engine::Ref<engine::UiButton> lockedButton_;
    engine::Tween tapPulse_;
};

// What the two kinds of offer button share: icon, name, lock, colours, the count of adverts still needed.
class ShopOfferButtonView : public UIElement,
                            public IBuffIconImageListener,
                            public IBuffNameListener,
                            public IBuffEffectImageListener,
                            public IBuffAvailableListener,
                            public IVendorChangeInteractableButtonListener {
public:
    engine::Ref<engine::UiImage> shownIconImage;
    engine::Ref<engine::UiText> Name;
    engine::Ref<engine::UiImage> EffectImage;
    engine::Ref<engine::UiImage> BackGround;
    engine::Ref<engine::UiImage> NameBackGround;
    engine::Ref<engine::UiImage> LockBackGround;
    engine::Ref<engine::UiImage> Lock;
    engine::Ref<engine::UiImage> ChosenFrame;
    engine::Ref<engine::UiImage> ShownFrame;
    engine::Ref<engine::UiImage> Icon;
    engine::Ref<engine::UiText> Count;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnBuffIconImage(UiEntity entity, const engine::Ref<engine::Sprite>& value) override;
    void OnBuffName(UiEntity entity, const std::string& value) override;
    void OnBuffEffectImage(UiEntity entity, const engine::Ref<engine::Sprite>& value) override;
    void OnBuffAvailable(UiEntity entity, bool value) override;
    void OnVendorChangeInteractableButton(UiEntity entity, bool value) override;
    void ShowShown(bool value);

protected:
    void ShowCount(int price, int count);
    void ShowChosen(bool value);
    engine::Ref<engine::UiButton> button_;
    const BuffColorConfig* colors_ = nullptr;
    bool chosen_ = false;
    bool shown_ = false;
};

class SkinButtonViewNew final : public ShopOfferButtonView,
                                public ISkinIsChosenListener,
                                public ISkinRewardCountListener {
public:
    void Init(UiEntity entity) override;
    void OnSkinIsChosen(UiEntity entity, bool value) override;
    void OnSkinRewardCount(UiEntity entity, int value) override;
    void ClickToSelectSkin();
};

class BuffButtonViewNew final : public ShopOfferButtonView,
                                public IBuffIsChosenListener,
                                public IBuffIsSpentListener,
                                public IBuffRewardCountListener,
                                public IBuffTutorUsedListener,
                                public IBuffIsSelectedListener {
public:
    engine::Ref<engine::UiImage> AnimalRecoveryIcon;
    engine::Ref<engine::UiImage> TutorFrame;
    engine::Ref<engine::SceneObject> TutorTap;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;
    void OnBuffIconImage(UiEntity entity, const engine::Ref<engine::Sprite>& value) override;
    void OnBuffAvailable(UiEntity entity, bool value) override;
    void OnBuffIsChosen(UiEntity entity, bool value) override;
    void OnBuffIsSpent(UiEntity entity, bool value) override;
    void OnBuffRewardCount(UiEntity entity, int value) override;
    void OnBuffTutorUsed(UiEntity entity, bool value) override;
    void OnBuffIsSelected(UiEntity entity, bool value) override;
    void ClickToSelectBuff();

private:
    void TutorMarks(bool on);
    engine::Tween tapPulse_;
};

// A tutorial hint's pulse: made on first use, restarted when shown, paused when hidden.
void PulseHint(engine::SceneObject& hint, engine::Tween& pulse, bool on);

// The stat a skin raises as the offer panels write it: "SPEED", "HEALTH", "ATTACK", or "NOEFFECT".
std::string SkinEffectName(SkinBuffButtonEffectType effect);

namespace engine {
class BehaviourRegistry;
}
// The shop's views and the presses its scene data names.
void RegisterShopBehaviours(engine::BehaviourRegistry& registry);
