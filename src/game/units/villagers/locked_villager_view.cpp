/*
 * Shows a caged villager's state by turning changes of its entity into signs, tweens, clips and
 * particles. Bind fills the scene references, Init sets the first look, and the listener methods
 * then answer single changes. Freeing runs as a chain: OnFreeVillager plays the clips and starts a
 * timed sequence, whose last step flags the entity, and that flag leads to
 * OnChestAppearedAfterSmoke and MakeChest. The bubble, pointer and unlock tweens are made on first
 * use and kept for replay until OnDestroy kills them.
 */
#include "game/units/villagers/locked_villager_view.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/app/app_run.h"
#include "core/common/detection_area.h"
#include "core/configs/game_config.h"
#include "core/configs/meta_config.h"
#include "core/views/instance_heap.h"
#include "core/views/scene_parts.h"
#include "ecs/generated/types_json.h"
#include "engine/anim/animator.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/units/model/unit_body.h"
#include "game/units/villagers/villager_chest.h"

namespace {

constexpr float kPointerShrinkSeconds = 0.2f;
constexpr float kUnlockPulseSeconds = 0.5f;
// The clips the fence and the villager play when it is freed.
constexpr std::uint32_t kFenceOpen = engine::AnimatorHash("Fence-Open");
constexpr std::uint32_t kVillagerJump = engine::AnimatorHash("VillagerJump");

}  // namespace

void VillagerView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("animator", animator);
    b.Optional("hat", hat, "no rule of this scene changes the hat");
    b.Optional("body", body, "left empty, the renderer on the villager's own object is used");
}

// The village names each trade's look; here a look is a box model, put on the body in place of the placed one.
void VillagerView::SetTextureByType(VillagerType type) {
    // With no running app there is no config to ask, so the placed model stays. A type missing
    // from the config throws, while an entry with an empty look leaves the placed model as it is.
    AppRun* run = world().TryService<AppRun>();
    if (run == nullptr)
        return;
    std::string look;
    if (!run->configs.GetConfig<MetaConfig>().TryGetVillagerTexture(type, look))
        throw std::runtime_error(std::string(ecs::EnumName(type)) + " texture was not found in meta config!");
    engine::render::MeshRenderer* renderer = body ? body.get() : object().GetBehaviour<engine::render::MeshRenderer>();
    if (!look.empty() && renderer != nullptr)
        renderer->SetModel(UnitModelLibrary::Of(world()).Model(look));
}

void LockedVillagerView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("villager", villager);
    b.Field("_villagerAnimator", _villagerAnimator);
    b.Field("Type", Type);
    b.Field("chest", chest);
    b.Field("fenceAnimator", fenceAnimator);
    b.Optional("enemyUnitAreas", enemyUnitAreas,
               "the cage is one template for every level; each level names its guards through VillagerGuards");
    b.Field("ObjectToSpawn", ObjectToSpawn);
    b.Field("PlayerDetectionArea", PlayerDetectionArea);
    b.Field("SmokeBomb", SmokeBomb);
    b.Field("SpadesOfHearts", SpadesOfHearts);
    b.Field("VillagerClipsLength", VillagerClipsLength);
    b.Field("LockGO", LockGO);
    b.Field("UnlockGO", UnlockGO);
    b.Field("EmotionDistance", EmotionDistance);
    b.Field("EmotionGO", EmotionGO);
    b.Field("villagerUIPoint", villagerUIPoint);
    b.Field("villagerUIPointArrow", villagerUIPointArrow);
    b.Field("villagerUIPointFace", villagerUIPointFace);
    b.Field("Canvas", Canvas);
    b.Field("TargetScaleAnimation", TargetScaleAnimation);
    b.Field("EndScaleValue", EndScaleValue);
    b.Field("AnimScaleDuration", AnimScaleDuration);
    b.Field("TargetScaleEmotionAnimation", TargetScaleEmotionAnimation);
    b.Field("EndScaleValueEmotion", EndScaleValueEmotion);
    b.Field("EmotionAnimScaleDuration", EmotionAnimScaleDuration);
    b.Field("EmotionAnimScaleEase", EmotionAnimScaleEase);
}

float LockedVillagerView::ClipsLength() const {
    // The start value must be a float: with a plain 0 the sum would be cut to an int at each step,
    // so 0.7 and 0.8 would give 0 and not 1.5. An empty list gives 0.
    return std::accumulate(VillagerClipsLength.begin(), VillagerClipsLength.end(), 0.0f);
}

engine::TweenManager* LockedVillagerView::tweens() const {
    return world().TryService<engine::TweenManager>();
}

void LockedVillagerView::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    if (TargetScaleEmotionAnimation)
        TargetScaleEmotionAnimation->transform().SetLocalScale(engine::Vec3(0.0f));
    scene_parts::Show(Canvas, false);
    if (villager)
        villager->SetTextureByType(Type);
}

// Stops the kept tweens before the base class tears down, since they work on scene parts of this
// cage. The shrinking tween of OnFreeVillager has no member here and relies on its link to this
// object.
void LockedVillagerView::OnDestroy() {
    for (engine::Tween* tween : {&emotionTween_, &pointerTween_, &unlockTween_, &rewardSequence_})
        if (*tween)
            tween->Kill();
    MonoBehAdvGameLevelCleanup::OnDestroy();
}

void LockedVillagerView::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}

// Sets all four parts whatever their state, which also brings back TargetScaleAnimation after
// OnFreeVillager has hidden it.
void LockedVillagerView::OnLockedVillager(GameEntity) {
    scene_parts::Show(TargetScaleAnimation, true);
    scene_parts::Show(LockGO, true);
    scene_parts::Show(UnlockGO, false);
    scene_parts::Show(Canvas, false);
}

void LockedVillagerView::OnAllEnemyAroundIsDown(GameEntity) {
    scene_parts::Show(LockGO, false);
    if (!UnlockGO)
        return;
    UnlockGO->SetActive(true);
    engine::TweenManager* manager = tweens();
    if (manager == nullptr)
        return;
    // Made once and then restarted, so a second call doesn't stack another tween on the same
    // scale. The loop count of -1 repeats the pulse without end.
    if (!unlockTween_) {
        unlockTween_ = engine::tweens::Scale(*manager, UnlockGO->transform(), engine::Vec3(1.1f), kUnlockPulseSeconds,
                                             engine::Ease::Linear);
        unlockTween_.SetLoops(-1, engine::LoopType::Yoyo)
            .SetAutoKill(false)
            .SetLink(engine::Ref<engine::Object>(&object()));
    }
    unlockTween_.Restart();
}

void LockedVillagerView::OnPlayerInEmotionDistance(GameEntity entity, bool near) {
    // OnFreeVillager closes the bubble itself, so a late change of distance must not open it again
    // over a freed villager.
    if (entity.isFreeVillager())
        return;
    engine::TweenManager* manager = tweens();
    if (manager == nullptr)
        return;
    // Both tweens are made on the first change and paused, because the loop below picks the
    // direction. Auto-kill is off so that a finished tween stays and can be played back the other
    // way.
    if (!emotionTween_ && EmotionGO) {
        emotionTween_ = engine::tweens::Scale(*manager, EmotionGO->transform(), EndScaleValueEmotion,
                                              EmotionAnimScaleDuration, EmotionAnimScaleEase);
        emotionTween_.SetAutoKill(false).SetLink(engine::Ref<engine::Object>(&object()));
        emotionTween_.Pause();
    }
    if (!pointerTween_ && villagerUIPoint) {
        pointerTween_ = engine::tweens::Scale(*manager, *villagerUIPoint, engine::Vec3(0.0f), kPointerShrinkSeconds,
                                              engine::Ease::Linear);
        pointerTween_.SetAutoKill(false).SetLink(engine::Ref<engine::Object>(&object()));
        pointerTween_.Pause();
    }
    // One flag drives the two in opposition: near, the bubble grows to EndScaleValueEmotion while
    // the pointer shrinks to zero; away, both run backwards, so the bubble closes and the pointer
    // returns to its size.
    for (engine::Tween* tween : {&emotionTween_, &pointerTween_}) {
        if (!*tween)
            continue;
        if (near)
            tween->Restart();
        else
            tween->PlayBackwards();
    }
}

void LockedVillagerView::OnVillagerUIPointPosition(GameEntity entity, const engine::Vec3& value) {
    // Degrees by the side the marker leaves by: 0 gives 90, 1 gives -90, 2 gives 180 and 3 gives
    // 0. The clamp below keeps a side outside 0 to 3 from reading past the array, so 5 is read as
    // 3; a missing side counts as 0 and turns the arrow to 90.
    static constexpr std::array<float, 4> kSideAngles{90.0f, -90.0f, 180.0f, 0.0f};
    const int side = entity.hasPlaneCameraSide() ? entity.planeCameraSide().value : 0;
    const float angle = kSideAngles[static_cast<std::size_t>(std::clamp(side, 0, 3))];
    // The marker canvas is a screen canvas that hangs under the villager, which the level may have turned: the
    // screen's axes are the canvas's own.
    const engine::Quat screen = Canvas ? Canvas->transform().rotation() : engine::Quat(1, 0, 0, 0);
    if (villagerUIPointArrow)
        villagerUIPointArrow->SetRotation(screen * glm::angleAxis(glm::radians(angle), engine::Vec3(0, 0, 1)));
    // The opposite local turn cancels the arrow's for a face that hangs under it: with the arrow
    // at 90 the face gets -90 and stays upright.
    if (villagerUIPointFace)
        villagerUIPointFace->SetLocalRotation(glm::angleAxis(glm::radians(-angle), engine::Vec3(0, 0, 1)));
    if (!villagerUIPoint)
        return;
    // On a screen canvas an element stands where its rectangle says, counted from the canvas's lower left; a
    // pointer at the screen's edge is kept whole on the screen and off the heads-up display.
    engine::UiRect* rect = villagerUIPoint->object().GetBehaviour<engine::UiRect>();
    // Only x and y count on a canvas; a marker with no rectangle or no canvas takes the whole
    // point as its position.
    if (rect != nullptr && rect->canvas() != nullptr)
        engine::PlaceMarkerClear(*rect, {value.x, value.y});
    else
        villagerUIPoint->SetPosition(value);
}

void LockedVillagerView::OnVillagerType(GameEntity, VillagerType) {
    if (villager)
        villager->SetTextureByType(Type);
}

void LockedVillagerView::OnVillagerMarkerVisibility(GameEntity, bool value) {
    scene_parts::Show(Canvas, value);
}

void LockedVillagerView::OnFreeVillager(GameEntity entity) {
    if (fenceAnimator)
        fenceAnimator->Play(kFenceOpen);
    if (_villagerAnimator) {
        _villagerAnimator->Play(kVillagerJump);
        if (SpadesOfHearts)
            SpadesOfHearts->Play(true);
    }
    engine::TweenManager* manager = tweens();
    if (manager != nullptr && TargetScaleAnimation) {
        // The callback holds its own reference and tests it, as the object may be gone by the time
        // the tween ends.
        engine::Ref<engine::SceneObject> target = TargetScaleAnimation;
        engine::tweens::Scale(*manager, TargetScaleAnimation->transform(), EndScaleValue, AnimScaleDuration,
                              engine::Ease::Linear)
            .SetLink(engine::Ref<engine::Object>(&object()))
            .OnComplete([target] {
                if (engine::SceneObject* o = target.get()) {
                    o->SetActive(false);
                    // Back to full size once hidden, so that OnLockedVillager can show it again
                    // without setting a scale.
                    o->transform().SetLocalScale(engine::Vec3(1.0f));
                }
            });
    }
    // The delays run one after the other: with 1.5 and 0.5 the smoke starts after 1.5 s and the
    // villager vanishes 2 s after the freeing. A missing delay counts as 0, so that step follows
    // at once.
    const float untilSmoke = entity.hasDelayForAnimationPlay() ? entity.delayForAnimationPlay().value : 0.0f;
    const float untilVanish = entity.hasDelayBeforeNinjaEscape() ? entity.delayBeforeNinjaEscape().value : 0.0f;
    if (manager != nullptr) {
        engine::Ref<engine::ParticleEffect> smoke = SmokeBomb;
        engine::Ref<VillagerView> model = villager;
        engine::Sequence sequence = manager->CreateSequence();
        sequence.AppendInterval(untilSmoke)
            .AppendCallback([smoke] {
                if (engine::ParticleEffect* s = smoke.get())
                    s->Play(true);
            })
            .AppendInterval(untilVanish)
            .AppendCallback([model, entity] {
                scene_parts::Show(model, false);
                // The entity may have been destroyed during the wait, so it is tested before it is
                // flagged. The flag brings on the chest, and it is set after the model is hidden.
                if (entity.alive())
                    entity.isChestAppearedAfterSmoke(true);
            });
        sequence.SetLink(engine::Ref<engine::Object>(&object()));
        rewardSequence_ = sequence;
    }
    if (emotionTween_)
        emotionTween_.PlayBackwards();
    scene_parts::Show(Canvas, false);
}

void LockedVillagerView::OnChestAppearedAfterSmoke(GameEntity entity) {
    switch (ObjectToSpawn) {
        case SpawnObjectType::Empty:
            scene_parts::Show(chest, false);
            return;
        case SpawnObjectType::MoneyChest:
            MakeChest(entity, true);
            return;
        case SpawnObjectType::SkinChest:
            MakeChest(entity, false);
            return;
    }
}

void LockedVillagerView::MakeChest(GameEntity villagerEntity, bool money) {
    if (!chest)
        return;
    AppRun* run = world().TryService<AppRun>();
    if (run == nullptr)
        return;
    GameContext& game = run->contexts.game;
    const GameConfig& config = run->configs.GetConfig<GameConfig>();
    // The same index looks up the saved chest entries in the profile and is stored on the chest; a
    // villager without one uses 0.
    const int index = villagerEntity.hasIndex() ? villagerEntity.index().value : 0;
    std::optional<int> skins;
    // A skin chest settles its contents before anything is created: when nothing can be offered it
    // returns here, and no entity is left behind with nothing to fill it.
    if (!money) {
        skins = SkinChestContents(game, config, index);
        if (!skins)
            return;
    }
    GameEntity box = MakeChestEntity(game, *chest, InstanceHeap::ParentInside(world(), "-chest"), index);
    if (money) {
        FillMoneyChest(box, MoneyChestContents(game, config, index));
        return;
    }
    FillSkinChest(box, *skins);
    // The outfit over the chest marks it as one that holds a skin, not coins.
    if (engine::SceneTransform* sign = chest->transform().Find("SkinSign"))
        sign->object().SetActive(true);
}
