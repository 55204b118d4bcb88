/*
 * Shows a medical centre from its entity's records. Init takes the zone bounds, writes the spawn
 * records and default state, registers the view as listener and then raises the load trigger; the
 * On... methods afterwards redraw one part each.
 */
#include "game/base/medical/medical_centre_view.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

void MedicalCentreView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    BindSettings(b);
    b.Field("endHouseScaleValue", endHouseScaleValue);
    b.Field("scaleHouseAnimationTime", scaleHouseAnimationTime);
}

engine::TweenManager& MedicalCentreView::tweens() const {
    return world().service<engine::TweenManager>();
}

void MedicalCentreView::Init(GameEntity e) {
    bounds_ = base_buildings::ZoneBoundsOf(transform());
    MonoBehAdvGame::Init(e);
    e.isMedicalCentre(true);
    AddSpawnRecords(e, object(), bounds_);
    DefaultState(e);
    ListenAsSpawnBuilding(e, *this);
    e.AddDataKey("Mcentre");
    e.systemTriggerLoadData(true);
    InitUpgradeZones(registry().contexts().game, e);
}

// Used both at start-up, when the bot target records may not exist, and on a reset, when they may;
// hence the checks before removal.
void MedicalCentreView::DefaultState(GameEntity e) {
    ApplyDefaultRecords(e);
    if (e.hasBotSpawnPointTargetPointForBot())
        e.RemoveBotSpawnPointTargetPointForBot();
    if (e.hasBotSpawnPointTargetPointForBotIndex())
        e.RemoveBotSpawnPointTargetPointForBotIndex();
}

void MedicalCentreView::OnSetActive(GameEntity, bool value) {
    // Only showing a place that is already shown skips the pop. The old state has to be read
    // before SetActive changes it.
    if (!(object().activeSelf() && value))
        placePop_.Pop(tweens(), targetPlaceAnimationGO.get(), endPlaceScaleValue, scalePlaceAnimationTime);
    object().SetActive(value);
}

void MedicalCentreView::OnSetDefaultState(GameEntity e) {
    DefaultState(e);
}

void MedicalCentreView::OnBuildPurchased(GameEntity, bool value) {
    scene_parts::Show(notPurchaseState, !value);
    scene_parts::Show(purchaseState, value);
    if (value)
        housePop_.Pop(tweens(), targetHouseAnimationGO.get(), endHouseScaleValue, scaleHouseAnimationTime);
}

void MedicalCentreView::OnCurrentCurrency(GameEntity e, int value) {
    // For example "30 / 100"; a building without a price shows 0 as its total.
    scene_parts::SetText(currentStateText, fmt::format("{} / {}", value, e.hasBuildPrice() ? e.buildPrice().value : 0));
}

void MedicalCentreView::OnBotSpawnPointSpawnTimer(GameEntity, float value) {
    // 2 of 8 fills a quarter; a spawn time of 0 gives a full slider instead of a division by zero.
    base_buildings::SetFill(sliderImage, spawnTime > 0 ? value / spawnTime : 1.0f);
}

void MedicalCentreView::OnBuildUpgradeLevel(GameEntity, int value) {
    // Level 1 shows only the second view, and a level outside the list shows none.
    for (std::size_t i = 0; i < upgradeViews.size(); ++i)
        scene_parts::Show(upgradeViews[i], static_cast<int>(i) == value);
}
