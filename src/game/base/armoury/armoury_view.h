#pragma once
// The armoury in the base. Unbought it shows its price; bought, its silver ingots and weapon boxes follow the
// counters, and while the factory runs a kept sequence takes an ingot through the furnace and the water baths,
// forges a sword and drops a box on the pile. The sequence's end raises the finished box and the used silver
// together, so pausing it can never hand out weapons for free.

#include <vector>

#include "core/configs/game_config.h"
#include "core/views/mono_beh_adv.h"
#include "engine/core/color_gradient.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/base/bot_spawn/building_view.h"

class DetectionArea;
namespace engine {
class ParticleEffect;
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

class ArmouryView final : public MonoBehAdvGame,
                          public IBuildPurchasedListener,
                          public ICurrentCurrencyListener,
                          public IGameSetActiveListener,
                          public ICurrentQuantityResourceListener,
                          public IArmouryInstantiateWeaponListener,
                          public IArmouryCurentQuantityWeaponListener,
                          public ISetDefaultStateListener,
                          public IBuildUpgradeLevelListener,
                          public IUnwrapListener,
                          public ITimeSсaleListener,
                          public IPulseAnimationAreaActivateListener,
                          public IPulseAnimationAreaActivateRemovedListener,
                          public ITimerActionPreparedListener,
                          public ITimerActionPreparedFinishListener {
public:
    struct JumpStep {
        engine::Ref<engine::SceneTransform> target;
        float power = 1.0f;
        float duration = 0.3f;
        engine::Ease ease = engine::Ease::OutQuad;
        void Bind(engine::FieldBinder& binder);
    };

    int price = 0;
    int targetPlayerLevelForActive = 0;
    bool firstBuild = false;
    bool buildHide = false;
    int buildUpgradeMaxLevel = 0;
    float timeInstantiateWeapon = 0;
    int maxQuantityWeapon = 6;
    int maxQuantityResource = 10;
    std::vector<engine::Ref<engine::SceneObject>> weaponBoxes;
    // One box and sword colour per upgrade level.
    std::vector<engine::Color> weaponBoxColors;
    std::vector<engine::Ref<engine::SceneObject>> silverViews;
    engine::Ref<engine::SceneObject> notPurchasedGO;
    engine::Ref<engine::SceneObject> purchasedGO;
    engine::Ref<DetectionArea> detectionAreaNotPurchased;
    engine::Ref<DetectionArea> detectionAreaPurchased;
    engine::Ref<engine::UiText> currentCurrencyText;
    engine::Ref<engine::UiText> currentArmouryResource;
    engine::Ref<MonoBehAdvGame> upgradeZoneView;
    engine::Ref<engine::SceneTransform> pickupWeaponPoint;
    engine::Ref<engine::UiImage> fillingArmoury;
    engine::Ref<engine::UiImage> fillingTimer;
    engine::Ref<engine::ParticleEffect> armouryPSPuffUpgrade;
    std::vector<engine::Ref<engine::Sprite>> weaponSprites;
    engine::Ref<engine::UiImage> weaponImage;
    JumpStep ingotToStart;
    engine::Ref<engine::SceneTransform> endIngotMovePoint;
    float moveIngotToEndDuration = 0.6f;
    engine::Ease moveIngotToEndEase = engine::Ease::Linear;
    // The ingot's colour on its way through the furnace, from cold to glowing.
    engine::ColorGradient gradient;
    JumpStep toFirstWater;
    JumpStep toSecondWater;
    engine::Ref<engine::SceneTransform> swordAnimObject;
    JumpStep toThirdWater;
    engine::Ref<engine::ParticleEffect> poofParticle;
    // Thrown up as the hot ingot comes down on the anvil.
    engine::Ref<engine::ParticleEffect> anvilSparks;
    engine::Ref<engine::SceneTransform> weaponBoxGO;
    engine::Ref<engine::SceneTransform> startPosition;
    float weaponBoxMoveDuration = 0.4f;
    engine::Ease weaponBoxMoveEase = engine::Ease::OutQuad;
    engine::Vec3 endPulseValue{1.1f};
    float pulseAnimDuration = 0.5f;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    // How hot an ingot is drawn, from where its colour stands along the gradient: 0 cold (or undrawn), 1 at its
    // hottest. The shipped gradient's green falls all the way along it, so the green alone places the colour; a
    // gradient whose green does not fall (one key, or ends alike) reads 0.
    float IngotHeat(const engine::SceneObject& ingot) const;

    void OnBuildPurchased(GameEntity entity, bool value) override;
    void OnCurrentCurrency(GameEntity entity, int value) override;
    void OnSetActive(GameEntity entity, bool value) override;
    void OnCurrentQuantityResource(GameEntity entity, int value) override;
    void OnArmouryInstantiateWeapon(GameEntity entity, bool value) override;
    void OnArmouryCurentQuantityWeapon(GameEntity entity, int value) override;
    void OnSetDefaultState(GameEntity entity) override;
    void OnBuildUpgradeLevel(GameEntity entity, int value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnTimeScale(GameEntity entity, float value) override;
    void OnPulseAnimationAreaActivate(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;

private:
    engine::TweenManager& tweens() const;
    void DefaultState(GameEntity entity);
    void BuildSequence();
    void Restart();
    engine::Bounds ZoneBounds(bool purchased) const;
    void ColourOf(engine::SceneObject* object, engine::Color colour) const;
    void GlowOf(engine::SceneObject* object, float glow) const;
    engine::Color LevelColour() const;
    void JumpOnce(engine::SceneTransform& target, const JumpStep& step);

    engine::Sequence sequence_;
    engine::SceneTransform* ingot_ = nullptr;
    engine::Vec3 ingotSlot_{0.0f};
    float timeScale_ = 1.0f;
    float newTimeScale_ = 1.0f;
    bool needToRecreate_ = false;
    base_buildings::KeptScale pulse_;
    base_buildings::UnwrapScale unwrap_;
};
