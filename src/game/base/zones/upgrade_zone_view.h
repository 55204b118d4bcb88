#pragma once
// An upgrade zone beside a bought building: silver paid in here raises the building's upgrade level one step at a
// time. Each step has its own price and the hero level it needs; the zone shows the silver still missing and is
// only there (and only enterable) while its step can be bought.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

class DetectionArea;
namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class UpgradeZoneView final : public MonoBehAdvGame,
                              public IAvailableUpgradeListener,
                              public ICurrentCurrencyListener,
                              public IUpgradePurchaseListener,
                              public ISetDefaultStateListener,
                              public IPulseAnimationAreaActivateListener,
                              public IPulseAnimationAreaActivateRemovedListener,
                              public ITimerActionPreparedListener,
                              public ITimerActionPreparedFinishListener {
public:
    std::vector<int> upgradePrice;
    std::vector<int> playerLevelForActive;
    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<engine::UiText> currentCurrencyText;
    engine::Ref<engine::UiImage> fillingUpgradeZone;
    engine::Ref<engine::UiImage> fillingTimerZone;
    engine::Ref<engine::SceneObject> targetPlaceAnimationGO;
    engine::Vec3 endPulseValue{1.1f, 1.1f, 1.1f};
    float pulseAnimDuration = 0.5f;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    // The step's entries, or the last step's once the zone is past its last one.
    int PriceOfStep(int step) const;
    int LevelOfStep(int step) const;

    void OnAvailableUpgrade(GameEntity entity, bool value) override;
    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnUpgradePurchase(GameEntity entity) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnPulseAnimationAreaActivate(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;

private:
    engine::Bounds MarkerBounds() const;
    void ApplyDefaultState(GameEntity entity);
    void SetTimerFill(float value);
    void StartPulse();

    engine::Tween fill_;
    engine::Tween pulse_;
};
