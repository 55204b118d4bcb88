/*
 * Shows an upgrade zone's price, payment and timer on its pad, and moves the zone on to its next
 * step once a purchase is flagged. Prices and needed hero levels come from two bound lists indexed
 * by step; the current entry is copied onto the entity, where the upgrade systems read it. Entity
 * changes come back through the listeners registered in Init, which set the text, the two fill
 * images and the pulse. A finished step leaves here as a new request entity, so the view never
 * touches the building itself.
 */
#include "game/base/zones/upgrade_zone_view.h"

#include <algorithm>
#include <string>

#include "core/common/detection_area.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tw = engine::tweens;

void UpgradeZoneView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("upgradePrice", upgradePrice);
    binder.Field("playerLevelForActive", playerLevelForActive);
    binder.Field("detectionArea", detectionArea);
    binder.Field("currentCurrencyText", currentCurrencyText);
    binder.Field("fillingUpgradeZone", fillingUpgradeZone);
    binder.Field("fillingTimerZone", fillingTimerZone);
    binder.Field("targetPlaceAnimationGO", targetPlaceAnimationGO);
    binder.Field("endPulseValue", endPulseValue);
    binder.Field("pulseAnimDuration", pulseAnimDuration);
}

engine::Bounds UpgradeZoneView::MarkerBounds() const {
    const DetectionArea* area = detectionArea.get();
    return area != nullptr ? area->WorldBounds() : engine::Bounds{};
}

// Steps outside the list use the nearest entry: with three prices, step 5 reads index 2 and step
// -1 reads index 0. The empty list is handled first because clamp needs its upper bound to be no
// lower than 0.
int UpgradeZoneView::PriceOfStep(int step) const {
    if (upgradePrice.empty())
        return 0;
    return upgradePrice.at(static_cast<size_t>(std::clamp(step, 0, static_cast<int>(upgradePrice.size()) - 1)));
}
int UpgradeZoneView::LevelOfStep(int step) const {
    if (playerLevelForActive.empty())
        return 0;
    return playerLevelForActive.at(
        static_cast<size_t>(std::clamp(step, 0, static_cast<int>(playerLevelForActive.size()) - 1)));
}

void UpgradeZoneView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isBuildUpgradeZone(true);
    entity.AddActive(false);
    entity.AddBounds(MarkerBounds());
    entity.AddUpgradeZoneLockShow(false);
    // The defaults are written with Replace, so the same method serves this first setup and a
    // later reset through OnSetDefaultState.
    ApplyDefaultState(entity);
    entity.AddAvailableUpgradeListener(*this);
    entity.AddCurrentCurrencyListener(*this);
    entity.AddUpgradePurchaseListener(*this);
    entity.AddSetDefaultStateListener(*this);
    entity.AddPulseAnimationAreaActivateListener(*this);
    entity.AddPulseAnimationAreaActivateRemovedListener(*this);
    entity.AddTimerActionPreparedListener(*this);
    entity.AddTimerActionPreparedFinishListener(*this);
}

void UpgradeZoneView::ApplyDefaultState(GameEntity entity) {
    entity.ReplaceUpgradeCurrentLevel(0);
    entity.ReplaceCurrentCurrency(0);
    // Both lists need at least one entry, as at(0) throws on an empty one.
    entity.ReplaceUpgradePrice(upgradePrice.at(0));
    entity.ReplacePlayerLevelForActive(playerLevelForActive.at(0));
    entity.ReplaceAvailableUpgrade(false);
    SetTimerFill(0.0f);
}

void UpgradeZoneView::OnSetDefaultState(GameEntity entity) {
    ApplyDefaultState(entity);
}

void UpgradeZoneView::SetTimerFill(float value) {
    if (engine::UiImage* fill = fillingTimerZone.get())
        fill->SetFillAmount(value);
}

void UpgradeZoneView::OnAvailableUpgrade(GameEntity entity, bool value) {
    // A closed zone gives up its bounds along with its visibility, and an opened one is measured
    // again.
    entity.ReplaceBounds(value ? MarkerBounds() : engine::Bounds{});
    object().SetActive(value);
}

void UpgradeZoneView::OnCurrentCurrency(GameEntity entity, int value) {
    // The payment of the last step empties the zone as it goes: the pad keeps the count the hero paid it down to,
    // full bar and all, rather than reading the whole price again for the frame before it hides.
    const bool lastStepPaid = entity.hasUpgradeMaxLevel() && entity.upgradeMaxLevel().value > 0 &&
                              entity.upgradeCurrentLevel().value >= entity.upgradeMaxLevel().value;
    if (value == 0 && lastStepPaid)
        return;
    const int price = entity.hasUpgradePrice() ? entity.upgradePrice().value : 0;
    // The text counts down while the bar fills up: 3 paid of 10 shows 7 and a fill of 0.3.
    scene_parts::SetText(currentCurrencyText, std::to_string(price - value));
    if (engine::UiImage* fill = fillingUpgradeZone.get()) {
        // A zero or missing price gives an empty bar and avoids dividing by zero.
        const float target = price > 0 ? static_cast<float>(value) / static_cast<float>(price) : 0.0f;
        // The fill of the previous coin may still be running and would write the same image, so it
        // is killed before the new one starts from the current fill.
        if (fill_.IsActive())
            fill_.Kill();
        // The tween callbacks hold a Ref and test it on each call, so a tween that outlives the
        // image does nothing.
        engine::Ref<engine::UiImage> ref(fill);
        fill_ = tw::Fill(
            world().service<engine::TweenManager>(), [ref] { return ref ? ref->fillAmount() : 0.0f; },
            [ref](float v) {
                if (ref)
                    ref->SetFillAmount(v);
            },
            target, 0.1f, engine::Ease::OutQuad);
    }
}

void UpgradeZoneView::OnUpgradePurchase(GameEntity entity) {
    const int step = entity.upgradeCurrentLevel().value;
    // The step has already been raised here. With a maximum of 3, steps 1 and 2 load their own
    // entries, and step 3 keeps the old price, since there is nothing left to buy.
    if (step < entity.upgradeMaxLevel().value) {
        entity.ReplaceUpgradePrice(upgradePrice.at(static_cast<size_t>(step)));
        entity.ReplacePlayerLevelForActive(playerLevelForActive.at(static_cast<size_t>(step)));
    }
    // The payment is emptied after the new price is in place, so the text is worked out from the
    // next step's price. After the last step OnCurrentCurrency ignores this zero.
    entity.ReplaceCurrentCurrency(0);
    GameEntity request = registry().contexts().game.CreateEntity();
    request.requestBuildLevelUp(true);
    request.AddRequestHashCode(entity.hashCodeBuildingToUpgrade().value);
    // The next step may need a higher hero level, so Active has to be worked out again.
    entity.requestCheckActiveUpgradeZone(true);
    SetTimerFill(0.0f);
    if (pulse_.IsActive())
        pulse_.Rewind();
}

// Nothing happens on activation, because the pulse waits for OnTimerActionPreparedFinish; removal
// is what ends it.
void UpgradeZoneView::OnPulseAnimationAreaActivate(GameEntity) {}

void UpgradeZoneView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    if (pulse_.IsActive())
        pulse_.Rewind();
    SetTimerFill(0.0f);
}

void UpgradeZoneView::OnTimerActionPrepared(GameEntity entity, float value) {
    // The value counts down, and the bar runs from empty at 0.5 through half at 0.25 to full at 0.
    // A zone with all its steps bought shows no timer.
    if (entity.upgradeCurrentLevel().value < entity.upgradeMaxLevel().value)
        SetTimerFill(1.0f - 2.0f * value);
}

void UpgradeZoneView::OnTimerActionPreparedFinish(GameEntity entity) {
    if (entity.upgradeCurrentLevel().value >= entity.upgradeMaxLevel().value)
        return;
    // The last timer value may fall short of 0, so the bar is set to full here.
    SetTimerFill(1.0f);
    StartPulse();
}

void UpgradeZoneView::StartPulse() {
    engine::SceneObject* target = targetPlaceAnimationGO.get();
    if (target == nullptr)
        return;
    // The looping tween is built once and survives a Rewind, so later calls only restart it.
    if (!pulse_.IsActive()) {
        pulse_ = tw::Scale(world().service<engine::TweenManager>(), target->transform(), endPulseValue,
                           pulseAnimDuration, engine::Ease::Linear);
        pulse_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
    }
    pulse_.Restart();
}
