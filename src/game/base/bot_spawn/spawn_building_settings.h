#pragma once
// The settings that every building sending out units reads from its template: the bot spawn point, the golem
// building and the medical centre.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/core/geometry.h"

namespace engine {
class FieldBinder;
class SceneTemplate;
class UiImage;
class UiText;
}  // namespace engine

struct SpawnBuildingSettings {
    int price = 0;
    int targetPlayerLevelForActiveBuild = 0;
    bool purchased = false;
    float spawnTime = 5.0f;
    bool firstBuild = false;
    bool buildHide = false;
    int buildUpgradMaxLevel = 0;
    // The template of the unit the building sends out.
    const engine::SceneTemplate* botPrefab = nullptr;
    engine::Ref<engine::SceneTransform> spawnPoint;
    // The building's upgrade zones; each gets an entity keyed after this building's index.
    std::vector<engine::Ref<MonoBehAdvGame>> upgradeZones;
    std::vector<engine::Ref<engine::SceneObject>> upgradeViews;
    engine::Ref<engine::SceneObject> purchaseState;
    engine::Ref<engine::SceneObject> notPurchaseState;
    engine::Ref<engine::UiText> currentStateText;
    engine::Ref<engine::UiImage> sliderImage;
    engine::Ref<engine::SceneTransform> targetHouseAnimationGO;
    engine::Ref<engine::SceneTransform> targetPlaceAnimationGO;
    engine::Vec3 endPlaceScaleValue{1.0f};
    float scalePlaceAnimationTime = 0.4f;

    void BindSettings(engine::FieldBinder& binder);
    // What every such building's entity starts with: not yet active, its price, the level that shows it, its zone,
    // its spawn timer and the dormant copy of its unit, which comes out at the spawn point (else at the building).
    void AddSpawnRecords(GameEntity entity, engine::SceneObject& building, const engine::Bounds& zone) const;
    // The state such a building takes at the start and at each level's reset: no upgrade and nothing paid, shown
    // and bought as its template says.
    void ApplyDefaultRecords(GameEntity entity) const;
    // An entity for each upgrade zone, linked to this building's entity and capped at its upgrade level.
    std::vector<GameEntity> InitUpgradeZones(GameContext& game, GameEntity entity) const;
};

// The listeners every such building's view keeps on its entity: shown, reset, bought, paid against, its spawn timer
// and its upgrade level.
template <typename View>
void ListenAsSpawnBuilding(GameEntity entity, View& view) {
    entity.AddGameSetActiveListener(view);
    entity.AddSetDefaultStateListener(view);
    entity.AddBuildPurchasedListener(view);
    entity.AddCurrentCurrencyListener(view);
    entity.AddBotSpawnPointSpawnTimerListener(view);
    entity.AddBuildUpgradeLevelListener(view);
}
