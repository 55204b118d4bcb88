/*
 * Ties the scene's doors, key chests and keys to their entities. Init writes the starting
 * components, registers the view as a listener and asks for the saved data; after that the view
 * reacts to value changes. The shared lock base drives the fill circle, the pressed button and the
 * lock images, while door and chest each play their own opening.
 */
#include "game/levels/doors/door_views.h"

#include <cstdint>

#include "core/common/detection_area.h"
#include "core/views/scene_parts.h"
#include "ecs/generated/types_json.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"

namespace tw = engine::tweens;

void LockView::BindLock(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("detectionArea", detectionArea);
    b.Field("circleTimer", circleTimer);
    b.Field("lockButtonImage", lockButtonImage);
    b.Field("unlockButtonImage", unlockButtonImage);
    b.Field("button", button);
    b.Field("timeForButtonTime", timeForButtonTime);
}

engine::TweenManager& LockView::tweens() const {
    return world().service<engine::TweenManager>();
}

// The object's name becomes the data key, so locks need distinct names to keep separate saves. The
// bounds are taken once, here; a lock without a detection area gets default ones.
void LockView::InitLock(GameEntity entity) {
    entity.AddDataKey(object().name());
    entity.AddBounds(detectionArea ? detectionArea->WorldBounds() : engine::Bounds{});
    entity.AddDoorButtonTime(timeForButtonTime);
    entity.AddLockOpened(false);
    entity.AddUnlockedDoor(false);
}

void LockView::SetFill(float fill) {
    if (engine::UiImage* image = circleTimer.get())
        image->SetFillAmount(fill);
}

void LockView::OnDoorButtonTimer(GameEntity entity, float value) {
    const float total = entity.hasDoorButtonTime() ? entity.doorButtonTime().value : 0;
    // The timer counts down while the circle fills up: with a total of 2 and 0.5 left the fill is
    // 1 - 0.25 = 0.75. A total of 0 shows a full circle instead of dividing by zero.
    SetFill(total > 0 ? 1 - value / total : 1);
}

void LockView::OnDoorButtonTimerRemoved(GameEntity) {
    SetFill(0);
}

void LockView::OnPlayerInsideDoorDetectionArea(GameEntity, bool value) {
    engine::SceneObject* pressed = button.get();
    if (pressed == nullptr)
        return;
    // The press tween is made on the first entry and kept by turning auto-kill off, so later
    // entries and exits play the same tween forward and back. Leaving before it exists has nothing
    // to undo.
    if (!_moveButton) {
        if (!value)
            return;
        _moveButton = tw::ScaleAxis(tweens(), pressed->transform(), tw::kAxisY, 0.5f, 0.2f, engine::Ease::Linear);
        _moveButton.SetAutoKill(false).SetTarget(transform());
    }
    if (value)
        _moveButton.PlayForward();
    else
        _moveButton.PlayBackwards();
}

void LockView::OnLockOpened(GameEntity, bool value) {
    scene_parts::Show(lockButtonImage, !value);
    scene_parts::Show(unlockButtonImage, value);
}

namespace {

// The lock's controller opens it on this switch.
constexpr std::uint32_t kOpenLock = engine::AnimatorHash("OpenLock");

// Serves door and chest alike. The load is asked for last, when the listeners are in place to hear
// the values it brings.
template <class View>
void Listen(GameEntity entity, View& view) {
    entity.AddDoorButtonTimerListener(view);
    entity.AddDoorButtonTimerRemovedListener(view);
    entity.AddPlayerInsideDoorDetectionAreaListener(view);
    entity.AddLockOpenedListener(view);
    entity.AddUnlockedDoorListener(view);
    entity.systemTriggerLoadData(true);
}

}  // namespace

void DoorView::Bind(engine::FieldBinder& b) {
    BindLock(b);
    b.Field("lockAnimator", lockAnimator);
    b.Field("locking", locking);
    b.Field("firstDoor", firstDoor);
    b.Field("secondDoor", secondDoor);
    b.Field("doorOpenTimer", doorOpenTimer);
    b.Field("doorScaleTimer", doorScaleTimer);
    b.Field("doorPositionAfterOpen", doorPositionAfterOpen);
}

void DoorView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    InitLock(entity);
    entity.AddDoorView(engine::Ref<DoorView>(this));
    Listen(entity, *this);
    SetFill(0);
}

// Plays the opening in three steps: the lock moves, both leaves turn together, then the whole door
// flattens while the lock shrinks. With an open time of 0.5 and a scale time of 0.3 and all parts
// present, that takes 0.5 + 0.5 + 0.3 = 1.3 seconds before the object is hidden. A part that is
// not set is left out.
void DoorView::OnUnlockedDoor(GameEntity, bool value) {
    if (!value)
        return;
    if (engine::Animator* animator = lockAnimator.get())
        animator->SetBool(kOpenLock, true);
    engine::TweenManager& manager = tweens();
    engine::Sequence open = manager.CreateSequence();
    if (engine::SceneObject* lock = locking.get())
        open.Append(tw::MoveAxis(manager, lock->transform(), tw::kAxisY, doorPositionAfterOpen, doorOpenTimer,
                                 engine::Ease::InBack));
    if (engine::SceneObject* second = secondDoor.get())
        open.Append(tw::Rotate(manager, second->transform(), {0, 90, 0}, doorOpenTimer, engine::Ease::OutQuad,
                               engine::RotateMode::Shortest, tw::Space::Local));
    if (engine::SceneObject* first = firstDoor.get())
        open.Join(tw::Rotate(manager, first->transform(), {0, -90, 0}, doorOpenTimer, engine::Ease::OutQuad,
                             engine::RotateMode::Shortest, tw::Space::Local));
    open.Append(tw::Scale(manager, transform(), {0, 0, 1}, doorScaleTimer, engine::Ease::OutCubic));
    if (engine::SceneObject* lock = locking.get())
        open.Join(tw::Scale(manager, lock->transform(), engine::Vec3(0.0f), doorScaleTimer, engine::Ease::OutCubic));
    engine::Ref<engine::SceneObject> self(&object());
    open.AppendCallback([self] { scene_parts::Show(self, false); });
    open.SetTarget(transform());
    // The link ties the sequence to the door's object, whose transforms it moves.
    open.SetLink(engine::Ref<engine::Object>(&object()));
}

void ChestKeyView::Bind(engine::FieldBinder& b) {
    BindLock(b);
    b.Field("RewardType", RewardType);
    b.Field("RewardCount", RewardCount);
    b.Field("ChestSmokeBomb", ChestSmokeBomb);
    b.Field("SpawnPoints", SpawnPoints);
    b.Field("Chest", Chest);
}

void ChestKeyView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    InitLock(entity);
    entity.AddChestKeyView(engine::Ref<ChestKeyView>(this));
    entity.AddChestWithKeyPack(RewardType);
    entity.AddRewardCount(RewardCount);
    Listen(entity, *this);
    SetFill(0);
}

// Hands out the points in turn and remembers the place between calls: with three points, five
// calls give 0, 1, 2, 0, 1. An empty list or an unset point gives the chest's own position.
engine::Vec3 ChestKeyView::GetSpawnPoint() {
    if (SpawnPoints.empty())
        return transform().position();
    engine::SceneTransform* point = SpawnPoints[_spawnPointIndex].get();
    _spawnPointIndex = (_spawnPointIndex + 1) % SpawnPoints.size();
    return point != nullptr ? point->position() : transform().position();
}

void ChestKeyView::OnUnlockedDoor(GameEntity, bool value) {
    engine::ParticleEffect* smoke = ChestSmokeBomb.get();
    if (value) {
        scene_parts::Show(Chest, false);
        // The chest model goes at once, but the object stays active for the smoke's duration, or
        // the effect would vanish with it. Without smoke the delay is 0.
        const float after = smoke != nullptr ? smoke->duration() : 0;
        if (smoke != nullptr)
            smoke->Play();
        engine::Ref<engine::SceneObject> self(&object());
        tweens().DelayedCall(after, [self] { scene_parts::Show(self, false); }).SetTarget(transform());
        return;
    }
    // A false value undoes the opening: the smoke stops and both the model and the whole object
    // are shown again.
    if (smoke != nullptr)
        smoke->Stop();
    scene_parts::Show(Chest, true);
    object().SetActive(true);
}

void KeysView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("starsGO", starsGO);
}

void KeysView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isKey(true);
    entity.AddDataKey(object().name());
    entity.AddPickedUpKey(false);
    // The listener is added before the load is asked for, so a key saved as taken can still reach
    // the view and be hidden.
    entity.AddPickedUpKeyListener(*this);
    entity.systemTriggerLoadData(true);
    if (engine::SceneObject* stars = starsGO.get())
        starsVFX = engine::Ref<engine::ParticleEffect>(stars->GetBehaviourInChildren<engine::ParticleEffect>(true));
    if (engine::ParticleEffect* effect = starsVFX.get())
        effect->Play();
}

// A taken key is only switched off, not destroyed; its entity keeps the value, and false shows the
// object again.
void KeysView::OnPickedUpKey(GameEntity, bool value) {
    if (value)
        if (engine::ParticleEffect* effect = starsVFX.get())
            effect->Stop();
    object().SetActive(!value);
}
