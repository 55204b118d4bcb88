#pragma once
// A freed villager's chest: it rises out of the ground, opens its lid when the hero comes near, and hands out the
// points inside it where its coins or skin objects appear, one after the other in a cycle.

#include <vector>

#include "core/views/mono_beh_adv.h"

class DetectionArea;
namespace engine {
class ParticleEffect;
}

class ChestMoneyPackView final : public MonoBehAdvGameLevelCleanup,
                                 public IPositionListener,
                                 public IOpenListener,
                                 public IChestIsEmptyListener {
public:
    engine::Ref<engine::SceneTransform> ChestCup;
    std::vector<engine::Ref<engine::SceneTransform>> SpawnPoints;
    engine::Ref<engine::ParticleEffect> ChestBlink;
    engine::Ref<DetectionArea> detectionArea;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    // The world position of the next spawn point; the chest itself when it has none.
    engine::Vec3 GetSpawnPoint();

    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnOpen(GameEntity entity) override;
    void OnChestIsEmpty(GameEntity entity) override;

private:
    size_t next_ = 0;
};

// A skin object from a chest: the hero stands still on it to open the quick skin offer.
class ObjectForChestView final : public MonoBehAdvGameLevelCleanup,
                                 public IPositionListener,
                                 public IRotationListener,
                                 public ILocalPositionListener,
                                 public ILocalRotationListener {
public:
    engine::Ref<DetectionArea> detectionAreaBound;
    float jumpPower = 3.0f;
    int jumpQuantity = 1;
    float jumpAnimationDuration = 0.5f;

    void Bind(engine::FieldBinder& binder) override;
    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnLocalPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnLocalRotation(GameEntity entity, const engine::Quat& value) override;
};
