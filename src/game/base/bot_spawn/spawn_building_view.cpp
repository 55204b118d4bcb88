/*
 * Ties a unit-producing building's entity to its look in the scene. Init writes the settings, the
 * kind's own records and the default state to the entity, then subscribes the view, and from there
 * on the entity's changes come back as On... calls that drive texts, fill bars and tweens. The two
 * concrete kinds plug in through AddKindRecords, ApplyDefaultState and the name hooks. The tweens
 * are kept in members, so a repeated event restarts or rewinds them.
 */
#include "game/base/bot_spawn/spawn_building_view.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/base/bot_spawn/building_rules.h"

using base_buildings::SetFill;

void SpawnBuildingView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    BindSettings(b);
    b.Field("purchaseStateCanvas", purchaseStateCanvas);
    b.Field("fillingBotZone", fillingBotZone);
    // The bar's field name comes from a virtual hook because the golem building's template calls
    // it "fillingTimerZone" while the member stays the same.
    b.Field(PrepareFillName(), fillingTimer);
    b.Field("_pixeledPuf", _pixeledPuf);
    b.Field("endHouseJumpPosition", endHouseJumpPosition);
    b.Field("jumpHouseAnimationTime", jumpHouseAnimationTime);
    b.Field("endPulseValue", endPulseValue);
    b.Field("pulseAnimDuration", pulseAnimDuration);
}

engine::TweenManager& SpawnBuildingView::tweens() const {
    return world().service<engine::TweenManager>();
}

// The zone bounds are measured first, since AddSpawnRecords stores them on the entity and
// OnSetActive later puts them back from bounds_. Kind records go in before ApplyDefaultState,
// which is virtual and so runs the concrete kind's version.
void SpawnBuildingView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    bounds_ = base_buildings::ZoneBoundsOf(transform());
    AddSpawnRecords(e, object(), bounds_);
    AddKindRecords(e);
    ApplyDefaultState(e);

    ListenAsSpawnBuilding(e, *this);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.AddPulseAnimationAreaActivateListener(*this);
    e.AddPulseAnimationAreaActivateRemovedListener(*this);
    e.AddTimerActionPreparedListener(*this);
    e.AddTimerActionPreparedFinishListener(*this);
    // The enemy count lives on the user data entity, not on the building. If that entity does not
    // exist yet at this point, the view is not subscribed to the count.
    GameEntity profile = registry().contexts().game.userDataEntity();
    if (!profile.null())
        profile.AddAnyAliveEnemiesCountListener(*this);

    // The index must be on the entity before Init is called, or the upgrade zones are keyed as
    // those of building 0. With index 2 a bot spawn point's zone gets the key "BotUpgrade_2", and
    // its saved data is requested under that key.
    const int index = e.hasUnitSpawnBuildIndex() ? e.unitSpawnBuildIndex().value : 0;
    for (GameEntity z : InitUpgradeZones(registry().contexts().game, e)) {
        z.ReplaceDataKey(fmt::format(fmt::runtime(UpgradeKeyFormat()), index));
        z.systemTriggerLoadData(true);
    }
}

void SpawnBuildingView::ApplyDefaultState(GameEntity e) {
    ApplyDefaultRecords(e);
    e.ReplaceNewBuilding(true);
    SetFill(fillingTimer, 0.0f);
}

// After an upgrade the kept jump is the one made on the upgrade look, so a later purchase replays
// that one. The house is the target only while no jump is active.
void SpawnBuildingView::PlayHouseJump() {
    if (jump_.IsActive())
        jump_.Restart();
    else
        NewJump(targetHouseAnimationGO.get());
}

void SpawnBuildingView::NewJump(engine::SceneTransform* target) {
    if (target == nullptr)
        return;
    // The kept jump is replaced: the one before it, kept for restarts, is finished and let go, or every upgrade
    // would leave a tween behind on every main level for as long as the game runs.
    jump_.Kill(true);
    // The callbacks capture their own reference to the effect instead of the view, and each checks
    // it again when it runs.
    engine::Ref<engine::ParticleEffect> puff = _pixeledPuf;
    // Auto-kill is off so that the finished tween stays active and PlayHouseJump can restart it
    // instead of building another.
    jump_ = engine::tweens::Jump(tweens(), *target, endHouseJumpPosition, 2.0f, 1, jumpHouseAnimationTime,
                                 engine::Ease::OutBounce, engine::tweens::Space::Local)
                .SetAutoKill(false)
                .OnStart([puff] {
                    if (puff)
                        puff->Play();
                })
                .OnComplete([puff] {
                    if (puff)
                        puff->Stop();
                });
    jump_.Restart();
}

// Runs for both values. A building set back to not bought swaps its two state objects again and
// clears the prepare bar and the pulse, but does not jump.
void SpawnBuildingView::OnBuildPurchased(GameEntity, bool value) {
    scene_parts::Show(notPurchaseState, !value);
    scene_parts::Show(purchaseState, value);
    if (value)
        PlayHouseJump();
    SetFill(fillingTimer, 0.0f);
    pulse_.Rewind();
}

// The text shows what is still owed while the bar shows the share paid: at a price of 100 with 30
// paid, the text reads 70 and the bar moves towards the share of 30 in 100. A missing price counts
// as 0.
void SpawnBuildingView::OnCurrentCurrency(GameEntity e, int value) {
    const int cost = e.hasBuildPrice() ? e.buildPrice().value : 0;
    scene_parts::SetText(currentStateText, fmt::format("{}", cost - value));
    base_buildings::TweenFill(tweens(), fillingBotZone, base_buildings::Share(value, cost), 0.3f);
}

void SpawnBuildingView::OnSetActive(GameEntity e, bool value) {
    object().SetActive(value);
    placePop_.Pop(tweens(), targetPlaceAnimationGO.get(), endPlaceScaleValue, scalePlaceAnimationTime);
    // A hidden building gets empty bounds, so its entity no longer carries the zone measured in
    // Init. Showing it brings the same zone back.
    e.ReplaceBounds(value ? bounds_ : engine::Bounds{});
}

void SpawnBuildingView::OnBotSpawnPointSpawnTimer(GameEntity, float value) {
    // A timer of 2 with a spawn time of 5 fills the bar to 0.4. A spawn time of zero or less shows
    // a full bar and avoids the division.
    SetFill(sliderImage, spawnTime > 0 ? value / spawnTime : 1.0f);
}

// The level is used as an index into upgradeViews: level 0 shows the first look, and a level past
// the end hides them all. Only the current look jumps.
void SpawnBuildingView::OnBuildUpgradeLevel(GameEntity, int level) {
    for (std::size_t i = 0; i < upgradeViews.size(); ++i) {
        engine::SceneObject* look = upgradeViews[i].get();
        if (look == nullptr)
            continue;
        const bool current = static_cast<int>(i) == level;
        look->SetActive(current);
        if (current)
            NewJump(&look->transform());
    }
}

void SpawnBuildingView::OnSetDefaultState(GameEntity e) {
    ApplyDefaultState(e);
}

void SpawnBuildingView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(tweens(), transform(), value);
}

void SpawnBuildingView::OnPulseAnimationAreaActivate(GameEntity) {}

void SpawnBuildingView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    pulse_.Rewind();
    SetFill(fillingTimer, 0.0f);
}

void SpawnBuildingView::OnTimerActionPrepared(GameEntity e, float value) {
    // The bar fills as the value falls: 0.5 gives an empty bar, 0.25 half and 0 a full one. A
    // bought building ignores the timer.
    if (!base_buildings::Bought(e))
        SetFill(fillingTimer, 1.0f - 2.0f * value);
}

// The end of the delay sets the bar full whatever the last timer value was, then pulses the place.
// Purchase, or removal of the pulse area, rewinds that pulse.
void SpawnBuildingView::OnTimerActionPreparedFinish(GameEntity e) {
    if (base_buildings::Bought(e))
        return;
    SetFill(fillingTimer, 1.0f);
    pulse_.Pulse(tweens(), targetPlaceAnimationGO.get(), endPulseValue, pulseAnimDuration);
}

void SpawnBuildingView::OnAnyAliveEnemiesCount(GameEntity, int value) {
    scene_parts::Show(purchaseStateCanvas, value != 0);
}

void BotSpawnPointView::AddKindRecords(GameEntity e) {
    e.isBotSpawnPoint(true);
}

// Also runs on resets, when a target point from earlier play may still be there. Each record is
// therefore checked before it is removed, as a fresh entity has neither.
void BotSpawnPointView::ApplyDefaultState(GameEntity e) {
    e.ReplaceForVideoCreateSecondBot(false);
    SpawnBuildingView::ApplyDefaultState(e);
    e.ReplaceBotSpawnPointLockShow(false);
    if (e.hasBotSpawnPointTargetPointForBot())
        e.RemoveBotSpawnPointTargetPointForBot();
    if (e.hasBotSpawnPointTargetPointForBotIndex())
        e.RemoveBotSpawnPointTargetPointForBotIndex();
}

void GolemSpawnBuildingView::Bind(engine::FieldBinder& b) {
    SpawnBuildingView::Bind(b);
    b.Field("readyForPurchase", readyForPurchase);
}

void GolemSpawnBuildingView::AddKindRecords(GameEntity e) {
    e.isGolemSpawnBuilding(true);
    e.AddGolemSpawned(false);
    e.AddGolemSpawnPointLockShow(false);
}

void GolemSpawnBuildingView::ApplyDefaultState(GameEntity e) {
    e.ReplaceGolemSpawnBuildReadyForPurchase(readyForPurchase);
    SpawnBuildingView::ApplyDefaultState(e);
    // A golem already promised keeps its point; only a pending spawn is dropped.
    if (e.hasBotSpawnPointSpawnTimer())
        e.RemoveBotSpawnPointSpawnTimer();
}
