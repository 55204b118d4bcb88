#pragma once
// The medical centre's look: its place pops up when it shows, its house when it is bought, the coins paid against
// its price and the upgrade look. No base view holds one, so nothing sets it up in play.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "game/base/bot_spawn/building_view.h"
#include "game/base/bot_spawn/spawn_building_settings.h"

namespace engine {
class SceneTemplate;
class UiImage;
class UiText;
}  // namespace engine

class MedicalCentreView final : public MonoBehAdvGame,
                                public SpawnBuildingSettings,
                                public IGameSetActiveListener,
                                public ISetDefaultStateListener,
                                public IBuildPurchasedListener,
                                public ICurrentCurrencyListener,
                                public IBotSpawnPointSpawnTimerListener,
                                public IBuildUpgradeLevelListener {
public:
    MedicalCentreView() { buildHide = true; }
    engine::Vec3 endHouseScaleValue{1.0f};
    float scaleHouseAnimationTime = 0.4f;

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
