/*
 * Runs what the building views share: the paid amount, the shown or hidden state, the grow and
 * shrink tweens and the upgrade zones below the view. InitBuilding measures the zone box, writes
 * the starting records on the entity and then registers the view as listener, so later record
 * changes come back through the On... methods. The box kept in bounds_ is the shared piece: it is
 * measured once and handed out again whenever the building is shown.
 */
#include "game/base/buildings/building_view.h"

#include <algorithm>
#include <string>

#include "core/common/detection_area.h"
#include "core/tools/game_tools_scene.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/base/zones/upgrade_zone_view.h"

namespace tw = engine::tweens;

// Children are tried in their scene order, so with two areas below the object the earlier one
// wins; grandchildren are not searched.
engine::Bounds FirstChildZone(const engine::SceneObject& object) {
    const engine::SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (const DetectionArea* area = t.child(i).object().GetBehaviour<DetectionArea>())
            return area->WorldBounds();
    return {};
}

void BuildingView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("buildPrice", buildPrice);
    binder.Field("playerLevelForActive", playerLevelForActive);
    binder.Field("firstBuild", firstBuild);
    binder.Field("buildHide", buildHide);
    binder.Field("buildPurchased", buildPurchased);
    binder.Field("buildUpgradeMaxLevel", buildUpgradeMaxLevel);
    binder.Field("placeMarker", placeMarker);
    binder.Field("placeMarkerEndScale", placeMarkerEndScale);
    binder.Field("priceText", priceText);
    binder.Field("fillingImage", fillingImage);
}

// The kind flag must be on the entity before this call, because ApplyDefaultState tests it to
// decide on NewBuilding. The box is measured before AddBounds, which puts it on the entity.
void BuildingView::InitBuilding(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    bounds_ = FirstChildZone(object());
    entity.isBuild(true);
    entity.isFirstBuild(firstBuild);
    entity.AddBuildPrice(buildPrice);
    entity.AddPlayerLevelForActive(playerLevelForActive);
    entity.AddActive(false);
    entity.AddBounds(bounds_);
    ApplyDefaultState(entity);
    entity.AddCurrentCurrencyListener(*this);
    entity.AddGameSetActiveListener(*this);
    entity.AddUnwrapListener(*this);
    entity.AddSetDefaultStateListener(*this);
    entity.AddUnwrap(true);
}

// Uses Replace throughout, since it runs on a fresh entity and again on a reset, when the records
// already exist.
void BuildingView::ApplyDefaultState(GameEntity entity) {
    entity.ReplaceCurrentCurrency(0);
    entity.ReplaceBuildHide(buildHide);
    entity.ReplaceBuildPurchased(buildPurchased);
    entity.ReplaceBuildUpgradeLevel(0);
    entity.ReplaceBuildUpgradeMaxLevel(buildUpgradeMaxLevel);
    entity.ReplaceBuildMaxLevel(false);
    if (entity.isBotSpawnPoint() || entity.isGolemSpawnBuilding())
        entity.ReplaceNewBuilding(true);
    if (engine::UiImage* fill = fillingImage.get())
        fill->SetFillAmount(0.0f);
}

// With a price of 10 and 4 coins paid the text shows 6 and the image fills to 0.4. Overpaying
// leaves the text at 0, and a price of 0 counts as fully paid, which also avoids a division by
// zero.
void BuildingView::OnCurrentCurrency(GameEntity entity, int value) {
    const int price = entity.hasBuildPrice() ? entity.buildPrice().value : 0;
    if (engine::UiText* text = priceText.get())
        text->text = std::to_string(std::max(0, price - value));
    if (engine::UiImage* fill = fillingImage.get())
        fill->SetFillAmount(price > 0 ? static_cast<float>(value) / static_cast<float>(price) : 1.0f);
}

void BuildingView::OnSetDefaultState(GameEntity entity) {
    ApplyDefaultState(entity);
}

void BuildingView::OnSetActive(GameEntity entity, bool value) {
    object().SetActive(value);
    if (engine::SceneObject* marker = placeMarker.get()) {
        marker->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        // A marker tween still running from the last change is ended first, or two tweens would
        // set the same scale.
        if (marker_.IsActive())
            marker_.Kill();
        marker_ = tw::Scale(world().service<engine::TweenManager>(), marker->transform(), placeMarkerEndScale, 0.5f,
                            engine::Ease::OutQuad);
    }
    entity.ReplaceBounds(value ? bounds_ : engine::Bounds{});
}

void BuildingView::OnUnwrap(GameEntity, bool value) {
    // The new tween takes over from the scale reached so far, so a reversal halfway does not jump.
    if (unwrap_.IsActive())
        unwrap_.Pause();
    const float s = value ? 1.0f : 0.0f;
    unwrap_ = tw::Scale(world().service<engine::TweenManager>(), object().transform(), {s, s, s}, 0.5f,
                        engine::Ease::OutQuad);
}

// The zones of one building share one data key: a prefix "Zone" and index 2 give "Zone2". The
// building must already carry its hash code, which ties the zones to it.
void BuildingView::CreateUpgradeZones(GameEntity building, std::string_view keyPrefix) {
    std::vector<UpgradeZoneView*> zones;
    GameTools::FindComponentsInParent(object().transform(), zones);
    // A building outside the registry's lists (the armoury) has one zone key of its own.
    const std::string key = building.hasUnitSpawnBuildIndex()
                                ? std::string(keyPrefix) + std::to_string(building.unitSpawnBuildIndex().value)
                                : std::string(keyPrefix);
    for (UpgradeZoneView* zone : zones) {
        GameEntity entity = registry().contexts().game.CreateEntity();
        zone->Init(entity);
        entity.AddHashCodeBuildingToUpgrade(building.hashCode().value);
        entity.AddUpgradeMaxLevel(buildUpgradeMaxLevel);
        entity.AddDataKey(key);
        // Loading is triggered last, when the key it needs is in place.
        entity.systemTriggerLoadData(true);
    }
}
