#pragma once
// The views of a bonus level's locks and keys: a door (a fence that swings open and vanishes), a chest opened by a
// key (it vanishes in smoke and throws out gold) and a key lying on the ground, sparkling. Each saves its state
// under its object's name.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

class DetectionArea;

namespace engine {
class Animator;
class ParticleEffect;
class UiImage;
}  // namespace engine

// What doors and key chests share: the zone, the unlock circle, the button pressed by the hero, the lock images.
class LockView : public MonoBehAdvGameLevelCleanup,
                 public IDoorButtonTimerListener,
                 public IDoorButtonTimerRemovedListener,
                 public IPlayerInsideDoorDetectionAreaListener,
                 public ILockOpenedListener,
                 public IUnlockedDoorListener {
public:
    void OnDoorButtonTimer(GameEntity entity, float value) override;
    void OnDoorButtonTimerRemoved(GameEntity entity) override;
    void OnPlayerInsideDoorDetectionArea(GameEntity entity, bool value) override;
    void OnLockOpened(GameEntity entity, bool value) override;

    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<engine::UiImage> circleTimer;
    engine::Ref<engine::SceneObject> lockButtonImage;
    engine::Ref<engine::SceneObject> unlockButtonImage;
    engine::Ref<engine::SceneObject> button;
    float timeForButtonTime = 1.5f;

protected:
    void BindLock(engine::FieldBinder& b);
    void InitLock(GameEntity entity);
    void SetFill(float fill);
    engine::TweenManager& tweens() const;

    engine::Tween _moveButton;
};

class DoorView final : public LockView {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnUnlockedDoor(GameEntity entity, bool value) override;
    engine::SceneObject* DoorButton() const { return button.get(); }

    engine::Ref<engine::Animator> lockAnimator;
    engine::Ref<engine::SceneObject> locking;
    engine::Ref<engine::SceneObject> firstDoor;
    engine::Ref<engine::SceneObject> secondDoor;
    float doorOpenTimer = 0.5f;
    float doorScaleTimer = 0.4f;
    float doorPositionAfterOpen = 2;
};

class ChestKeyView final : public LockView {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnUnlockedDoor(GameEntity entity, bool value) override;
    // The next place a coin comes out, in turn.
    engine::Vec3 GetSpawnPoint();

    ChestWithKeyPackType RewardType = ChestWithKeyPackType::MoneyReward;
    int RewardCount = 5;
    engine::Ref<engine::ParticleEffect> ChestSmokeBomb;
    std::vector<engine::Ref<engine::SceneTransform>> SpawnPoints;
    engine::Ref<engine::SceneObject> Chest;

private:
    size_t _spawnPointIndex = 0;
};

class KeysView final : public MonoBehAdvGameLevelCleanup, public IPickedUpKeyListener {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnPickedUpKey(GameEntity entity, bool value) override;

    engine::Ref<engine::SceneObject> starsGO;
    engine::Ref<engine::ParticleEffect> starsVFX;
};
