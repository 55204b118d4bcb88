#pragma once
// A building of the base that sends out units: the bot spawn point and, with a few differences, the golem building.
// It fills its entity from its settings, keeps its default state (also on the base's reset request), hands its
// upgrade zones their entities and mirrors the purchase, the coins still missing, the spawn timer, the upgrade look
// and the base packing in the scene.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"
#include "game/base/bot_spawn/building_view.h"
#include "game/base/bot_spawn/spawn_building_settings.h"

namespace engine {
class ParticleEffect;
class SceneTemplate;
class UiImage;
class UiText;
}  // namespace engine

class SpawnBuildingView : public MonoBehAdvGame,
                          public SpawnBuildingSettings,
                          public IBuildPurchasedListener,
                          public ICurrentCurrencyListener,
                          public IGameSetActiveListener,
                          public IBotSpawnPointSpawnTimerListener,
                          public IBuildUpgradeLevelListener,
                          public ISetDefaultStateListener,
                          public IUnwrapListener,
                          public IPulseAnimationAreaActivateListener,
                          public IPulseAnimationAreaActivateRemovedListener,
                          public ITimerActionPreparedListener,
                          public ITimerActionPreparedFinishListener,
                          public IAnyAliveEnemiesCountListener {
public:
    engine::Ref<engine::SceneObject> purchaseStateCanvas;
    engine::Ref<engine::UiImage> fillingBotZone;
    engine::Ref<engine::UiImage> fillingTimer;
    engine::Ref<engine::ParticleEffect> _pixeledPuf;
    engine::Vec3 endHouseJumpPosition{0.0f};
    float jumpHouseAnimationTime = 0.6f;
    engine::Vec3 endPulseValue{1.1f};
    float pulseAnimDuration = 0.5f;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnBuildPurchased(GameEntity entity, bool value) override;
    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnBotSpawnPointSpawnTimer(GameEntity entity, float value) override;
    void OnBuildUpgradeLevel(GameEntity entity, int value) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnPulseAnimationAreaActivate(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;
    void OnAnyAliveEnemiesCount(GameEntity entity, int value) override;

protected:
    // The kind's flag and own records, added before the default state.
    virtual void AddKindRecords(GameEntity entity) = 0;
    virtual void ApplyDefaultState(GameEntity entity);
    // "BotUpgrade_{0}" or "GolemUpgrade_{0}".
    virtual const char* UpgradeKeyFormat() const = 0;
    // The template's name of the prepare-delay bar.
    virtual const char* PrepareFillName() const { return "fillingTimer"; }

    engine::TweenManager& tweens() const;
    // The purchase restarts the kept jump, made on the house the first time; an upgrade makes a new one on its look.
    void PlayHouseJump();
    void NewJump(engine::SceneTransform* target);

private:
    engine::Bounds bounds_{};
    engine::Tween jump_;
    base_buildings::KeptScale placePop_;
    base_buildings::KeptScale pulse_;
    base_buildings::UnwrapScale unwrap_;
};

class BotSpawnPointView final : public SpawnBuildingView {
protected:
    void AddKindRecords(GameEntity entity) override;
    void ApplyDefaultState(GameEntity entity) override;
    const char* UpgradeKeyFormat() const override { return "BotUpgrade_{0}"; }
};

class GolemSpawnBuildingView final : public SpawnBuildingView {
public:
    bool readyForPurchase = false;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void AddKindRecords(GameEntity entity) override;
    void ApplyDefaultState(GameEntity entity) override;
    const char* UpgradeKeyFormat() const override { return "GolemUpgrade_{0}"; }
    const char* PrepareFillName() const override { return "fillingTimerZone"; }
};
