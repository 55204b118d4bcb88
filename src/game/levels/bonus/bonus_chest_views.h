#pragma once
// The chests of bonus levels, paid with a rewarded advert: a speed chest (a pig to ride), a health chest, and event
// chests that clothe the hero in armour or cut the enemy squads. Health and event chests open after the hero has
// stood at them while a ring fills.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

class DetectionArea;

namespace engine {
class ParticleEffect;
class UiImage;
}  // namespace engine

class ChestBonusPackView : public MonoBehAdvGameLevelCleanup,
                           public IChestBonusActivatedListener,
                           public IChestBonusIsHideListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnChestBonusActivated(GameEntity entity, bool value) override;
    void OnChestBonusIsHide(GameEntity entity, bool value) override;

    engine::Ref<::DetectionArea> DetectionArea;
    engine::Ref<engine::SceneObject> InfoPanel;
    ChestBonusLevelPackType BonusLevelChest = ChestBonusLevelPackType::HealthBonus;

protected:
    void BindChest(engine::FieldBinder& b, bool withKind);
};

class SpeedChestBonusPackView final : public ChestBonusPackView {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnChestBonusActivated(GameEntity entity, bool value) override;

    engine::Ref<engine::SceneObject> PigTransport;
};

// A chest that opens after the hero has stood at it: the ring, the raised button and the lock image.
class TimedChestView : public ChestBonusPackView,
                       public IChestBonusViewTimerListener,
                       public IChestBonusViewTimerRemovedListener,
                       public IButtonOfChestBonusPressedListener,
                       public IBonusLevelChestShowLockButtonListener {
public:
    void OnChestBonusViewTimer(GameEntity entity, float value) override;
    void OnChestBonusViewTimerRemoved(GameEntity entity) override;
    void OnButtonOfChestBonusPressed(GameEntity entity, bool value) override;
    void OnBonusLevelChestShowLockButton(GameEntity entity, bool value) override;
    void OnChestBonusIsHide(GameEntity entity, bool value) override;

    engine::Ref<engine::UiImage> circleTimerImage;
    engine::Ref<engine::SceneObject> rewardButtonImage;
    engine::Ref<engine::SceneObject> lockButtonImage;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<engine::ParticleEffect> particles;
    int viewTime = 2;

protected:
    void BindTimed(engine::FieldBinder& b);
    void InitTimed(GameEntity entity);

private:
    engine::Tween _button;
};

class HealthChestBonusPackView final : public TimedChestView {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
};

class EventChestView final : public TimedChestView {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;

    ::ChestEventType _chestEventType = ::ChestEventType::ArmorAdding;
};

// Kept for levels that name it; it only binds its entity.
class BonusLevelEffectView final : public MonoBehAdvGameLevelCleanup {};
