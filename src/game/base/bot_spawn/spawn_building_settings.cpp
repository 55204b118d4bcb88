/*
 * Carries a building's template settings onto its game entity. BindSettings first fills the fields
 * by name, and the other methods then read those fields without changing them. AddSpawnRecords
 * writes the records a building is given once, ApplyDefaultRecords writes the ones that go back to
 * their starting value at a reset, and InitUpgradeZones makes the entities of the linked upgrade
 * zones.
 */
#include "game/base/bot_spawn/spawn_building_settings.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/base/bot_spawn/bot_prototype.h"
#include "game/base/bot_spawn/building_view.h"

void SpawnBuildingSettings::BindSettings(engine::FieldBinder& b) {
    b.Field("price", price);
    b.Field("targetPlayerLevelForActiveBuild", targetPlayerLevelForActiveBuild);
    b.Field("purchased", purchased);
    b.Field("spawnTime", spawnTime);
    b.Field("firstBuild", firstBuild);
    b.Field("buildHide", buildHide);
    b.Field("buildUpgradMaxLevel", buildUpgradMaxLevel);
    b.Field("botPrefab", botPrefab);
    b.Field("spawnPoint", spawnPoint);
    b.Field("upgradeZones", upgradeZones);
    b.Field("upgradeViews", upgradeViews);
    b.Field("purchaseState", purchaseState);
    b.Field("notPurchaseState", notPurchaseState);
    b.Field("currentStateText", currentStateText);
    b.Field("sliderImage", sliderImage);
    b.Field("targetHouseAnimationGO", targetHouseAnimationGO);
    b.Field("targetPlaceAnimationGO", targetPlaceAnimationGO);
    b.Field("endPlaceScaleValue", endPlaceScaleValue);
    b.Field("scalePlaceAnimationTime", scalePlaceAnimationTime);
}

// Uses Add throughout because it runs once per entity, from the view's Init. Anything a reset has
// to restore belongs in ApplyDefaultRecords instead.
void SpawnBuildingSettings::AddSpawnRecords(GameEntity e, engine::SceneObject& building,
                                            const engine::Bounds& zone) const {
    e.isBuild(true);
    e.isFirstBuild(firstBuild);
    e.AddBuildPrice(price);
    e.AddPlayerLevelForActive(targetPlayerLevelForActiveBuild);
    e.AddActive(false);
    e.AddBotSpawnPointSpawnTime(spawnTime);
    e.AddBounds(zone);
    e.AddBotUnitPrefab(DormantBotOf(building, botPrefab));
    const engine::SceneTransform* spawn = spawnPoint.get();
    e.AddSpawnPoint(spawn != nullptr ? spawn->position() : building.transform().position());
}

// Uses Replace because it runs on a fresh entity in Init and again on the same entity at every
// default-state request.
void SpawnBuildingSettings::ApplyDefaultRecords(GameEntity e) const {
    e.ReplaceBuildUpgradeLevel(0);
    e.ReplaceCurrentCurrency(0);
    e.ReplaceBuildHide(buildHide);
    e.ReplaceBuildPurchased(purchased);
    e.ReplaceBuildUpgradeMaxLevel(buildUpgradMaxLevel);
    e.ReplaceBuildMaxLevel(false);
}

std::vector<GameEntity> SpawnBuildingSettings::InitUpgradeZones(GameContext& game, GameEntity e) const {
    std::vector<GameEntity> zones;
    // Empty references are skipped, so the result can be shorter than upgradeZones and its
    // positions need not match that list.
    for (const engine::Ref<MonoBehAdvGame>& zone : upgradeZones)
        if (zone)
            zones.push_back(base_buildings::InitUpgradeZone(game, *zone, e.hashCode().value, buildUpgradMaxLevel));
    return zones;
}
