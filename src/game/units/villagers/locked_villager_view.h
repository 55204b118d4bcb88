/*
 * Holds the scene parts and settings of the cage, and takes the entity's changes through its
 * listener bases. Bind hands the public members to the scene binder, Init sets the first look, and
 * the listener methods work on those members. The private tweens carry state between calls, so
 * they belong to the view from first use until OnDestroy.
 */
#pragma once
// A caged villager placed in a level: the lock and unlock signs, the marker that points at it from the screen's
// edge, the fence that opens, and the smoke after which its reward chest pops up.

#include <string_view>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "ecs/generated/components.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class ParticleEffect;
class UiRect;
namespace render {
class MeshRenderer;
}
}  // namespace engine
class ChestMoneyPackView;
class DetectionArea;

// The villager model; its hat and body wear the texture of its trade.
class VillagerView : public MonoBehAdvGame {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::render::MeshRenderer> hat;
    engine::Ref<engine::render::MeshRenderer> body;

    void Bind(engine::FieldBinder& b) override;
    void SetTextureByType(VillagerType type);
};

class LockedVillagerView : public MonoBehAdvGameLevelCleanup,
                           public IPositionListener,
                           public IFreeVillagerListener,
                           public ILockedVillagerListener,
                           public IAllEnemyAroundIsDownListener,
                           public IPlayerInEmotionDistanceListener,
                           public IVillagerUIPointPositionListener,
                           public IChestAppearedAfterSmokeListener,
                           public IVillagerTypeListener,
                           public IVillagerMarkerVisibilityListener {
public:
    engine::Ref<VillagerView> villager;
    engine::Ref<engine::Animator> _villagerAnimator;
    // The trade whose look both Init and OnVillagerType ask for.
    VillagerType Type = VillagerType::Usual;
    // Part of the scene from the start: MakeChest reuses this view, gives it a new entity and
    // moves it to another parent.
    engine::Ref<ChestMoneyPackView> chest;
    engine::Ref<engine::Animator> fenceAnimator;
    std::vector<engine::Ref<engine::SceneObject>> enemyUnitAreas;
    // Read only after the smoke step: Empty hides the chest, and the other two decide whether it
    // is filled with coins or skin objects.
    SpawnObjectType ObjectToSpawn = SpawnObjectType::MoneyChest;
    engine::Ref<DetectionArea> PlayerDetectionArea;
    engine::Ref<engine::ParticleEffect> SmokeBomb;
    engine::Ref<engine::ParticleEffect> SpadesOfHearts;
    std::vector<float> VillagerClipsLength;  // seconds of each clip the villager plays when freed
    engine::Ref<engine::SceneObject> LockGO;
    engine::Ref<engine::SceneObject> UnlockGO;
    float EmotionDistance = 25;
    engine::Ref<engine::SceneObject> EmotionGO;
    // The whole pointer: it is placed at the marker's point and shrunk to zero while the player is
    // near.
    engine::Ref<engine::SceneTransform> villagerUIPoint;
    engine::Ref<engine::SceneTransform> villagerUIPointArrow;
    engine::Ref<engine::SceneTransform> villagerUIPointFace;
    engine::Ref<engine::SceneObject> Canvas;
    // Shrunk to EndScaleValue over AnimScaleDuration seconds on freeing, then hidden and set back
    // to a scale of 1.
    engine::Ref<engine::SceneObject> TargetScaleAnimation;
    engine::Vec3 EndScaleValue{0.0f};
    float AnimScaleDuration = 0.3f;
    engine::Ref<engine::SceneObject> TargetScaleEmotionAnimation;
    engine::Vec3 EndScaleValueEmotion{1.0f};
    float EmotionAnimScaleDuration = 0.2f;
    // OutBack runs a little past the end scale and settles back, which gives the bubble its pop.
    engine::Ease EmotionAnimScaleEase = engine::Ease::OutBack;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    float ClipsLength() const;

    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnFreeVillager(GameEntity entity) override;
    void OnLockedVillager(GameEntity entity) override;
    void OnAllEnemyAroundIsDown(GameEntity entity) override;
    void OnPlayerInEmotionDistance(GameEntity entity, bool value) override;
    void OnVillagerUIPointPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnChestAppearedAfterSmoke(GameEntity entity) override;
    void OnVillagerType(GameEntity entity, VillagerType value) override;
    void OnVillagerMarkerVisibility(GameEntity entity, bool value) override;

protected:
    void OnDestroy() override;

private:
    void MakeChest(GameEntity villager, bool money);
    engine::TweenManager* tweens() const;

    // This one and the pointer's are empty until first needed, then reused for both directions, so
    // they must be made with auto-kill off.
    engine::Tween emotionTween_;
    engine::Tween pointerTween_;
    engine::Tween unlockTween_;
    // Made anew on each freeing; OnDestroy kills it so that its callbacks stop with the view.
    engine::Tween rewardSequence_;
};
