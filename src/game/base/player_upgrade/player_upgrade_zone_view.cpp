/*
 * Puts the starting data of the hero's upgrade zone on its entity and then redraws the zone from
 * callbacks. Bind has to run before Init, because Init copies the bound prices into components and
 * subscribes the view to two entities, the zone and the user-data profile. Zone callbacks drive
 * the paid share, the countdown image and the pulse, while profile callbacks drive the level
 * number and the max-level look. After Init the view writes only one component back, the zone's
 * bounds.
 */
#include "game/base/player_upgrade/player_upgrade_zone_view.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

using base_buildings::SetFill;
using scene_parts::SetText;

void PlayerUpgradeZoneView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("upgradeLevelText", upgradeLevelText);
    b.Field("currentCurrencyText", currentCurrencyText);
    b.Field("fillingPlayerZone", fillingPlayerZone);
    b.Field("fillingTimerZone", fillingTimerZone);
    b.Field("nonMaxLevelGO", nonMaxLevelGO);
    b.Field("maxLevelGO", maxLevelGO);
    b.Field("targetCurrencyForUpgrade", targetCurrencyForUpgrade);
    b.Field("currentCurrency", currentCurrency);
    b.Field("priceForNextLevel", priceForNextLevel);
    b.Field("targetAnimationGO", targetAnimationGO);
    b.Field("endScaleValue", endScaleValue);
    b.Field("scaleAnimationTime", scaleAnimationTime);
    b.Field("targetPlaceAnimationGO", targetPlaceAnimationGO);
    b.Field("endPulseValue", endPulseValue);
    b.Field("pulseAnimDuration", pulseAnimDuration);
}

engine::TweenManager& PlayerUpgradeZoneView::tweens() const {
    return world().service<engine::TweenManager>();
}

void PlayerUpgradeZoneView::Init(GameEntity e) {
    // Measured once and kept, since RecentreBounds needs the original extents and OnSetActive
    // restores this value after the zone was switched off.
    bounds_ = base_buildings::ZoneBoundsOf(transform());
    MonoBehAdvGame::Init(e);
    e.isPlayerUpgradeZone(true);
    e.isBuild(true);
    e.AddBuildHide(false);
    e.AddActive(true);
    // Price and paid amount are only starting values: ChangePriceForNextLevelReactiveSystem
    // replaces the price from the list as soon as it has a hero level.
    e.AddBuildPrice(targetCurrencyForUpgrade);
    e.AddCurrentCurrency(currentCurrency);
    e.AddPlayerUpgradeZoneNextLevelMultiplyList(priceForNextLevel);
    // An empty price list is a template fault; the zone then behaves as if its first price were 0.
    e.AddPlayerUpgradeZoneNextLevelMultiply(priceForNextLevel.empty() ? 0 : priceForNextLevel.front());
    e.AddBounds(bounds_);
    e.AddCurrentCurrencyListener(*this);
    e.AddBuildHideListener(*this);
    e.AddBonusLevelBoundsPlayerZoneListener(*this);
    e.AddBonusLevelBoundsPlayerZoneRemovedListener(*this);
    GameEntity profile = registry().contexts().game.userDataEntity();
    // Without a profile at this moment the level and cap callbacks are not subscribed, and nothing
    // here subscribes them later.
    if (!profile.null()) {
        profile.AddUserDataMaxPlayerLevelReachedListener(*this);
        profile.AddUserDataPlayerLevelListener(*this);
    }
    e.AddUnwrap(true);
    e.AddUnwrapListener(*this);
    e.AddDataKey("plUpgrade");
    e.AddSetActive(true);
    e.AddGameSetActiveListener(*this);
    e.AddPulseAnimationAreaActivateListener(*this);
    e.AddPulseAnimationAreaActivateRemovedListener(*this);
    e.AddTimerActionPreparedListener(*this);
    e.AddTimerActionPreparedFinishListener(*this);
    SetFill(fillingTimerZone, 0.0f);
}

void PlayerUpgradeZoneView::OnUserDataPlayerLevel(GameEntity, int level) {
    // Level 1 is the starting look, so it gets its number without a pop; going from 1 to 2 is the
    // first change that animates.
    if (level > 1)
        levelPop_.Pop(tweens(), targetAnimationGO.get(), endScaleValue, scaleAnimationTime);
    SetText(upgradeLevelText, fmt::format("{}", level));
}

void PlayerUpgradeZoneView::OnUserDataMaxPlayerLevelReached(GameEntity, bool reached) {
    // The callback's entity is the profile, so price and paid gold have to come from the view's
    // own zone entity, which may be dead or still lack them.
    GameEntity zone = gameEntity();
    if (zone.alive() && zone.hasBuildPrice() && zone.hasCurrentCurrency())
        SetText(currentCurrencyText, fmt::format("{}", zone.buildPrice().value - zone.currentCurrency().value));
    if (reached)
        base_buildings::TweenFill(tweens(), fillingPlayerZone, 0.0f, 0.2f);
    scene_parts::Show(maxLevelGO, reached);
    scene_parts::Show(nonMaxLevelGO, !reached);
}

void PlayerUpgradeZoneView::OnCurrentCurrency(GameEntity e, int value) {
    GameEntity profile = registry().contexts().game.userDataEntity();
    // At the cap the text and the fill stay as OnUserDataMaxPlayerLevelReached left them, even if
    // the paid amount changes.
    if (!profile.null() && profile.hasUserDataMaxPlayerLevelReached() && profile.userDataMaxPlayerLevelReached().value)
        return;
    // The text shows what is missing: a price of 100 with 30 paid gives 70.
    const int cost = e.hasBuildPrice() ? e.buildPrice().value : 0;
    SetText(currentCurrencyText, fmt::format("{}", cost - value));
    base_buildings::TweenFill(tweens(), fillingPlayerZone, base_buildings::Share(value, cost), 0.2f);
}

void PlayerUpgradeZoneView::OnBuildHide(GameEntity, bool hidden) {
    object().SetActive(!hidden);
}

void PlayerUpgradeZoneView::RecentreBounds() {
    GameEntity e = gameEntity();
    if (!e.alive())
        return;
    // The entity's LocalPosition wins over the scene transform when both exist; only the centre
    // moves, the extents stay those measured in Init.
    const engine::Vec3 centre = e.hasLocalPosition() ? e.localPosition().value : transform().localPosition();
    e.ReplaceBounds(engine::Bounds{centre, bounds_.extents});
}

void PlayerUpgradeZoneView::OnBonusLevelBoundsPlayerZone(GameEntity) {
    RecentreBounds();
}
void PlayerUpgradeZoneView::OnBonusLevelBoundsPlayerZoneRemoved(GameEntity) {
    RecentreBounds();
}

void PlayerUpgradeZoneView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(tweens(), transform(), value);
}

void PlayerUpgradeZoneView::OnSetActive(GameEntity e, bool active) {
    object().SetActive(active);
    // An inactive zone gets default bounds in place of its measured ones, so whoever reads the
    // component no longer sees the zone's area.
    e.ReplaceBounds(active ? bounds_ : engine::Bounds{});
}

// Empty because the pulse starts in OnTimerActionPreparedFinish; the interface still requires the
// method.
void PlayerUpgradeZoneView::OnPulseAnimationAreaActivate(GameEntity) {}

void PlayerUpgradeZoneView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    SetFill(fillingTimerZone, 0.0f);
    pulse_.Rewind();
}

void PlayerUpgradeZoneView::OnTimerActionPrepared(GameEntity, float value) {
    // The factor 2 fits a delay of half a second: 0.5 left gives an empty image, 0.25 gives half,
    // 0 gives a full one.
    SetFill(fillingTimerZone, 1.0f - 2.0f * value);
}

void PlayerUpgradeZoneView::OnTimerActionPreparedFinish(GameEntity) {
    // PlayerPreparedMoveCurrencyExecuteSystem removes the countdown component in the same step
    // that raises this flag, so the full image is written here and does not depend on a last
    // countdown callback.
    SetFill(fillingTimerZone, 1.0f);
    pulse_.Pulse(tweens(), targetPlaceAnimationGO.get(), endPulseValue, pulseAnimDuration);
}
