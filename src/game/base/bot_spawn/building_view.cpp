/*
 * Supplies the scene-side helpers of the building views: zone bounds, upgrade zone entities, scale
 * tweens, fill bars and labels. The scale helpers keep their tween between calls, so each instance
 * belongs to one scene object. The fill and label functions hold no state and work from their
 * arguments alone.
 */
#include "game/base/bot_spawn/building_view.h"

#include <fmt/format.h>

#include "core/common/detection_area.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace base_buildings {

engine::Bounds ZoneBoundsOf(const engine::SceneTransform& transform) {
    // Children are tried in order and grandchildren are not searched, so the order of children
    // decides between several areas.
    for (int i = 0; i < transform.childCount(); ++i)
        if (const auto* area = transform.child(i).object().GetBehaviour<DetectionArea>())
            return area->WorldBounds();
    return {};
}

GameEntity InitUpgradeZone(GameContext& game, MonoBehAdvGame& zone, int building, int maxLevel) {
    GameEntity entity = game.CreateEntity();
    // The view is attached to the entity before the upgrade data is written.
    zone.Init(entity);
    entity.ReplaceHashCodeBuildingToUpgrade(building);
    entity.ReplaceUpgradeMaxLevel(maxLevel);
    return entity;
}

void KeptScale::Pop(engine::TweenManager& tweens, engine::SceneTransform* target, engine::Vec3 end, float duration) {
    if (target == nullptr)
        return;
    // Zeroed before the tween is created, so the first pop starts from nothing rather than from
    // the object's current size.
    target->SetLocalScale(engine::Vec3{0.0f});
    // Only the first call builds the tween; later calls replay it with that first target, end and
    // duration. Auto-kill is off so that it can be replayed after finishing.
    if (!tween_)
        tween_ = engine::tweens::Scale(tweens, *target, end, duration, engine::Ease::OutQuad).SetAutoKill(false);
    tween_.Restart();
}

void KeptScale::Pulse(engine::TweenManager& tweens, engine::SceneTransform* target, engine::Vec3 end, float duration) {
    if (target == nullptr)
        return;
    // One KeptScale serves either pops or pulses: whichever is called first creates the tween that
    // both would restart.
    if (!tween_)
        tween_ = engine::tweens::Scale(tweens, *target, end, duration, engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetAutoKill(false);
    tween_.Restart();
}

void KeptScale::Rewind() {
    // Before the first Pop or Pulse there is no tween, and the call does nothing.
    if (tween_)
        tween_.Rewind();
}

void KeptScale::PlayBackwards() {
    if (tween_)
        tween_.PlayBackwards();
}

void UnwrapScale::Apply(engine::TweenManager& tweens, engine::SceneTransform& transform, bool unwrap) {
    // The old tween is paused before being replaced, otherwise packing and unpacking could both
    // drive the same scale.
    if (tween_)
        tween_.Pause();
    tween_ = engine::tweens::Scale(tweens, transform, engine::Vec3{unwrap ? 1.0f : 0.0f}, 0.5f, engine::Ease::OutQuad);
    tween_.Restart();
}

void SetFill(const engine::Ref<engine::UiImage>& image, float amount) {
    if (engine::UiImage* bar = image.get())
        bar->SetFillAmount(amount);
}

void TweenFill(engine::TweenManager& tweens, const engine::Ref<engine::UiImage>& image, float amount, float duration) {
    engine::UiImage* bar = image.get();
    if (bar == nullptr)
        return;
    tweens
        .To<float>([image] { return image ? image->fillAmount() : 0.0f; },
                   [image](float value) {
                       if (image)
                           image->SetFillAmount(value);
                   },
                   amount, duration, engine::Ease::OutQuad)
        .SetTarget(*bar);
}

float Share(int paid, int price) {
    // 30 paid of 120 gives 0.25; the price test also avoids dividing by zero. The result is not
    // clamped.
    return price > 0 ? static_cast<float>(paid) / static_cast<float>(price) : 1.0f;
}

std::string ReloadLabel(int seconds) {
    if (seconds < 1)
        return "READY";
    // 75 seconds gives 01:15, and 3700 gives 01:40 because the 61 minutes wrap to 1.
    return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

}  // namespace base_buildings
