/*
 * Declares the reward widgets as listeners on UI entities. A view's public fields are filled
 * through Bind, which has to come before Init, since Init already reads some of them. The
 * bonus-level view passes new entities on to its three children, while the currency views share
 * one counting mechanism in their base class and add flags or a multiplier on top. Values then
 * arrive through the overrides, and the private fields hold what a running tween or a combined
 * label needs between calls.
 */
#pragma once
// Small views of one value each: the bonus-level widgets (speed timer, chest message, keys), the currency rewards
// of the level-complete screen that count up to their amount, and the silver storage widget.

#include "core/views/mono_beh_adv.h"
#include "core/views/ui_element.h"
#include "engine/tween/tween.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

class UIBonusLevelSpeedEffectView final : public MonoBehAdvUi,
                                          public IUIBuffActiveListener,
                                          public IUIBuffTimerListener {
public:
    // Read once, in Init, so a change made after that has no effect on the entity.
    float time = 30.0f;
    engine::Ref<engine::UiText> timerText;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIBuffActive(UiEntity entity, bool value) override;
    void OnUIBuffTimer(UiEntity entity, float value) override;
};

// Adds no bound fields, so it needs no Bind of its own.
class ShowMessageUIView final : public MonoBehAdvUi, public IVendorUIActivityListener {
public:
    void Init(UiEntity entity) override;
    void OnVendorUIActivity(UiEntity entity, bool value) override;
    // Bound to the message's button: ask for the chest's reward.
    void ShowReward();
};

class UIKeyView final : public MonoBehAdvUi, public IUICountKeyListener, public IUIBuffActiveListener {
public:
    engine::Ref<engine::UiText> countText;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUICountKey(UiEntity entity, int value) override;
    void OnUIBuffActive(UiEntity entity, bool value) override;
};

// Its Init also initialises the three children, so they must not be initialised elsewhere as well.
class UIBonusLevelView final : public UIElement {
public:
    engine::Ref<UIBonusLevelSpeedEffectView> UIBonusLevelSpeedEffect;
    engine::Ref<ShowMessageUIView> ShowMessageUI;
    engine::Ref<UIKeyView> KeyViewUI;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
};

// A reward amount that counts from what it showed to the new amount; 0 hides it.
class CurrencyRewardView : public UIElement, public IUIPlayerMoneyValueListener {
public:
    engine::Ref<engine::UiText> _moneyText;
    // Length of a whole count, whatever its size: going from 0 to 10 takes as long as from 0 to
    // 10000.
    float _valueSetDuration = 2.0f;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnUIPlayerMoneyValue(UiEntity entity, int value) override;
    // The number on screen now, which trails the entity's value while a count is running.
    int shown() const { return shown_; }

private:
    // One tween for the life of the view, restarted for each new amount.
    engine::Tween count_;
    int shown_ = 0;
    // The running tween reads both at each step, so changing them without restarting it would make
    // the number jump.
    int from_ = 0, to_ = 0;
};

// Differs from the base by one entity flag; counting and hiding are inherited.
class HardCurrencyRewardView final : public CurrencyRewardView {
public:
    void Init(UiEntity entity) override;
};

// The multiplier is display only: it is shown beside the amount and doesn't change the number
// being counted.
class MetaCurrencyRewardView final : public CurrencyRewardView, public IMultiplierListener {
public:
    engine::Ref<engine::SceneObject> MultiplierLabel;
    engine::Ref<engine::UiText> MultiplierText;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnMultiplier(UiEntity entity, float value) override;
};

class UIPlayerMoneyRewardView final : public UIElement {
public:
    engine::Ref<engine::UiText> levelCompleteTmp;
    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
};

class UIStorageView final : public UIElement,
                            public IUiSetActiveListener,
                            public IUiStorageItemCountListener,
                            public IUiStorageMaxCountListener,
                            public IUiStorageAnimationActivateListener {
public:
    // Put on the entity ahead of the load trigger, so it is the key in place when loading is asked
    // for.
    static constexpr const char* kDataKey = "Storage_ui";
    engine::Ref<engine::UiText> storageText;
    engine::Ref<engine::UiText> tapText;
    engine::Ref<engine::UiButton> button;
    float storageTargetScale = 0.75f;
    // Time for one direction. Shrinking to storageTargetScale and growing back takes twice this, 1
    // second by default.
    float storageScaleDuration = 0.5f;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnStorageItemCount(UiEntity entity, int value) override;
    void OnStorageMaxCount(UiEntity entity, int value) override;
    void OnUiStorageAnimationActivate(UiEntity entity, bool value) override;
    // Doubles as the on/off state that OnUiStorageAnimationActivate tests. Both checks are needed,
    // since the tween is kept after it stops and stays active without playing.
    bool pulsing() const { return pulse_.IsActive() && pulse_.IsPlaying(); }

private:
    void WriteCount();
    int count_ = 0, max_ = 0;
    engine::Tween pulse_;
};
