/*
 * Connects small reward and bonus widgets to UI entities. Init typically puts starting components
 * on the entity and registers the view as a listener; from then on callbacks write a label, switch
 * the object on or off, or restart a tween. Control also flows back: the message's button creates
 * a request entity, and the storage button sets a flag on its own entity. Tweens come from a
 * service that may be absent, so their handles are checked with IsActive before a restart.
 */
#include "ui/hud/reward_views.h"

#include <cmath>

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "ui/ui_tools.h"

using scene_parts::SetText;

void UIBonusLevelSpeedEffectView::Bind(engine::FieldBinder& b) {
    MonoBehAdvUi::Bind(b);
    b.Field("time", time);
    b.Field("timerText", timerText);
}

void UIBonusLevelSpeedEffectView::Init(UiEntity entity) {
    MonoBehAdvUi::Init(entity);
    entity.isUIBonusLevelSpeedEffect(true);
    entity.isSpeedEffectUI(true);
    entity.AddUIBuffActive(false);
    // The label follows UIBuffTimer, a different component from the UIBuffTime set here. Bind has
    // to run before this, or the default of 30 goes out.
    entity.AddUIBuffTime(time);
    entity.AddUIShowRewardElement(false);
    entity.AddUIBuffActiveListener(*this);
    entity.AddUIBuffTimerListener(*this);
}

void UIBonusLevelSpeedEffectView::OnUIBuffActive(UiEntity, bool value) {
    object().SetActive(value);
}

void UIBonusLevelSpeedEffectView::OnUIBuffTimer(UiEntity, float value) {
    // Rounds down to whole seconds and holds negatives at zero: 75.9 becomes 75 and prints 01:15,
    // while -0.2 prints 00:00. From 6000 seconds on, the minutes take three digits.
    const int seconds = value < 0 ? 0 : static_cast<int>(std::floor(value));
    SetText(timerText, fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void ShowMessageUIView::Init(UiEntity entity) {
    MonoBehAdvUi::Init(entity);
    entity.isShowMessageUI(true);
    entity.ReplaceVendorUIActivity(false);
    entity.AddVendorUIActivityListener(*this);
}

void ShowMessageUIView::OnVendorUIActivity(UiEntity, bool value) {
    object().SetActive(value);
}

// Puts the request on a fresh entity, so the message's own entity stays unchanged.
void ShowMessageUIView::ShowReward() {
    UiEntity own = uiEntity();
    // The button can outlive the entity, so a press after its destruction does nothing.
    if (own.null() || !own.alive())
        return;
    UiEntity request = registry().contexts().ui.CreateEntity();
    // The code goes on before the request flag, so whatever reacts to the flag finds it there. An
    // entity without a code sends 0.
    request.AddBonusLevelEffectHashCode(own.hasBonusLevelEffectHashCode() ? own.bonusLevelEffectHashCode().value : 0);
    request.requestTapToBonusLevelEffectReward(true);
}

void UIKeyView::Bind(engine::FieldBinder& b) {
    MonoBehAdvUi::Bind(b);
    b.Field("countText", countText);
}

void UIKeyView::Init(UiEntity entity) {
    MonoBehAdvUi::Init(entity);
    entity.isUIKeyView(true);
    entity.AddUICountKey(0);
    entity.AddUIBuffActive(false);
    entity.AddUICountKeyListener(*this);
    entity.AddUIBuffActiveListener(*this);
}

void UIKeyView::OnUICountKey(UiEntity, int value) {
    // Just 1 takes the singular: "0 keys", "1 key", "2 keys".
    SetText(countText, fmt::format("{}{}", value, value == 1 ? " key" : " keys"));
}

void UIKeyView::OnUIBuffActive(UiEntity, bool value) {
    object().SetActive(value);
}

void UIBonusLevelView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("UIBonusLevelSpeedEffect", UIBonusLevelSpeedEffect);
    b.Field("ShowMessageUI", ShowMessageUI);
    b.Field("KeyViewUI", KeyViewUI);
}

// Gives each child view an entity of its own. The speed and key views both add UIBuffActive, so on
// a shared entity showing one would show the other. A child that isn't bound is skipped, and no
// entity is created for it.
void UIBonusLevelView::Init(UiEntity entity) {
    UIElement::Init(entity);
    UiContext& ui = registry().contexts().ui;
    if (auto* speed = UIBonusLevelSpeedEffect.get())
        speed->Init(ui.CreateEntity());
    if (auto* message = ShowMessageUI.get())
        message->Init(ui.CreateEntity());
    if (auto* keys = KeyViewUI.get())
        keys->Init(ui.CreateEntity());
}

void CurrencyRewardView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("_moneyText", _moneyText);
    b.Field("_valueSetDuration", _valueSetDuration);
}

void CurrencyRewardView::Init(UiEntity entity) {
    UIElement::Init(entity);
    if (auto* tweens = world().TryService<engine::TweenManager>()) {
        engine::Ref<CurrencyRewardView> self(this);
        // The tween runs a plain 0 to 1, and its callback reads from_ and to_ at each step, so one
        // tween serves whatever amounts come later. The Ref lets the callback stop quietly once
        // the view is gone.
        count_ = tweens->Value<float>(0.0f, 1.0f, _valueSetDuration, engine::Ease::OutQuad, [self](float t) {
            CurrencyRewardView* view = self.get();
            if (view == nullptr)
                return;
            // Going from 100 to 250, t = 0.5 gives 175. shown_ is stored as well as printed,
            // because the next count starts from it.
            view->shown_ = static_cast<int>(std::lround(view->from_ + (view->to_ - view->from_) * t));
            SetText(view->_moneyText, fmt::format("{}", view->shown_));
        });
        // Without auto-kill a finished count can be restarted; the pause keeps it from running
        // before an amount arrives.
        count_.SetAutoKill(false).Pause();
    }
    // Registered after the tween is built and before the 0 is added, so a callback caused by that
    // 0 finds everything in place.
    entity.AddUIPlayerMoneyValueListener(*this);
    entity.isUIPlayerMoneyReward(true);
    entity.AddUIPlayerMoneyValue(0);
}

void CurrencyRewardView::OnUIPlayerMoneyValue(UiEntity, int value) {
    object().SetActive(value != 0);
    // Starts from the number on screen, not from the previous target. If 250 arrives while a count
    // to 100 shows 40, it goes on from 40 to 250. An amount of 0 hides the object but still
    // restarts the count towards 0.
    from_ = shown_;
    to_ = value;
    if (count_.IsActive())
        count_.Restart();
}

void HardCurrencyRewardView::Init(UiEntity entity) {
    // Set before the base Init, so the entity already carries this flag when its money value is
    // added. The base adds UIPlayerMoneyReward too, so the entity ends up with both.
    entity.isUIPlayerHardCurrency(true);
    CurrencyRewardView::Init(entity);
}

void MetaCurrencyRewardView::Bind(engine::FieldBinder& b) {
    CurrencyRewardView::Bind(b);
    b.Field("MultiplierLabel", MultiplierLabel);
    b.Field("MultiplierText", MultiplierText);
}

void MetaCurrencyRewardView::Init(UiEntity entity) {
    CurrencyRewardView::Init(entity);
    entity.AddMultiplier(0);
    entity.AddMultiplierListener(*this);
    entity.isUIPlayerMetaCurrency(true);
}

void MetaCurrencyRewardView::OnMultiplier(UiEntity, float value) {
    // A multiplier of 1 or less hides the label. The text is written either way, so 1.5 shows as
    // "x1.5" and no old number is left behind.
    scene_parts::Show(MultiplierLabel, value > 1);
    SetText(MultiplierText, fmt::format("x{}", value));
}

void UIPlayerMoneyRewardView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("levelCompleteTmp", levelCompleteTmp);
}

// The caption is fixed text, so the entity is unused and no listener is added.
void UIPlayerMoneyRewardView::Init(UiEntity) {
    SetText(levelCompleteTmp, "Level Complete!");
}

void UIStorageView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("storageText", storageText);
    b.Field("tapText", tapText);
    b.Field("button", button);
    b.Field("storageTargetScale", storageTargetScale);
    b.Field("storageScaleDuration", storageScaleDuration);
}

void UIStorageView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUIDataKey(kDataKey);
    entity.isStorage(true);
    entity.AddStorageItemCount(0);
    entity.AddUiSetActiveListener(*this);
    entity.AddUiStorageItemCountListener(*this);
    entity.AddUiStorageMaxCountListener(*this);
    entity.AddUiStorageAnimationActivateListener(*this);
    // Raised last among the components, so a load that answers it finds the data key and the
    // listeners on the entity.
    entity.systemTriggerUILoadData(true);
    if (engine::UiText* tap = tapText.get())
        tap->SetEnabled(false);
    // The handler holds its own entity handle and checks it at press time. It is appended to the
    // list, so a second Init would add a second handler.
    if (engine::UiButton* press = button.get())
        press->onClick.push_back([entity] {
            if (entity.alive())
                entity.isPutSilverInUiStorage(true);
        });
}

// Count and maximum arrive separately, so both are kept and the whole text is rewritten for
// either: 3 and 10 give "3/10".
void UIStorageView::WriteCount() {
    SetText(storageText, fmt::format("{}/{}", count_, max_));
}

void UIStorageView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void UIStorageView::OnStorageItemCount(UiEntity, int value) {
    count_ = value;
    WriteCount();
}

void UIStorageView::OnStorageMaxCount(UiEntity, int value) {
    max_ = value;
    WriteCount();
}

void UIStorageView::OnUiStorageAnimationActivate(UiEntity, bool value) {
    auto* tweens = world().TryService<engine::TweenManager>();
    // Acts on changes alone: switching on while pulsing, or off while still, does nothing.
    if (!pulsing() && value) {
        if (engine::UiText* tap = tapText.get())
            tap->SetEnabled(true);
        // Built on first use and kept, so later activations just restart it. The -1 with Yoyo
        // repeats without end, shrinking and growing back in turn.
        if (!pulse_.IsActive() && tweens != nullptr) {
            const float s = storageTargetScale;
            pulse_ = engine::tweens::Scale(*tweens, transform(), {s, s, s}, storageScaleDuration, engine::Ease::Linear);
            pulse_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        }
        if (pulse_.IsActive())
            pulse_.Restart();
    } else if (pulsing() && !value) {
        if (engine::UiText* tap = tapText.get())
            tap->SetEnabled(false);
        // Rewinding returns the widget to its starting scale instead of leaving it part way.
        // pulsing() has to read false afterwards, or the next activation would be ignored.
        pulse_.Rewind();
    }
}
