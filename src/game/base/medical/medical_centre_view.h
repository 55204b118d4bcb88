#pragma once
// The medical centre's look: its place pops up when it shows, its house when it is bought, the coins paid against
// its price and the upgrade look. No base view holds one, so nothing sets it up in play.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "game/base/bot_spawn/building_view.h"

namespace engine {
class SceneTemplate;
class UiImage;
class UiText;
}  // namespace engine

class MedicalCentreView final : public MonoBehAdvGame,
                                public IGameSetActiveListener,
                                public ISetDefaultStateListener,
                                public IBuildPurchasedListener,
                                public ICurrentCurrencyListener,
                                public IBotSpawnPointSpawnTimerListener,
                                public IBuildUpgradeLevelListener {
public:
    int price = 0;
    int targetPlayerLevelForActiveBuild = 0;
    bool purchased = false;
    float spawnTime = 5.0f;
    bool firstBuild = false;
    bool buildHide = true;
    int buildUpgradMaxLevel = 0;
    const engine::SceneTemplate* botPrefab = nullptr;
    engine::Ref<engine::SceneTransform> spawnPoint;
    std::vector<engine::Ref<MonoBehAdvGame>> upgradeZones;
    std::vector<engine::Ref<engine::SceneObject>> upgradeViews;
    engine::Ref<engine::SceneObject> purchaseState;
    engine::Ref<engine::SceneObject> notPurchaseState;
    engine::Ref<engine::UiText> currentStateText;
    engine::Ref<engine::UiImage> sliderImage;
    engine::Ref<engine::SceneTransform> targetHouseAnimationGO;
    engine::Vec3 endHouseScaleValue{1.0f};
    float scaleHouseAnimationTime = 0.4f;
    engine::Ref<engine::SceneTransform> targetPlaceAnimationGO;
    engine::Vec3 endPlaceScaleValue{1.0f};
    float scalePlaceAnimationTime = 0.4f;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnBuildPurchased(GameEntity entity, bool value) override;
    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnBotSpawnPointSpawnTimer(GameEntity entity, float value) override;
    void OnBuildUpgradeLevel(GameEntity entity, int value) override;

private:
    void DefaultState(GameEntity entity);
    engine::TweenManager& tweens() const;
    engine::Bounds bounds_{};
    base_buildings::KeptScale placePop_;
    base_buildings::KeptScale housePop_;
};
