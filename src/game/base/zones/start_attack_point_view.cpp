/*
 * Turns changes on the pad's entity into tweens on the scene objects bound to it. Init gives the
 * entity its starting components and registers the view as their listener; from then on the
 * callbacks drive three separate groups of tweens: the pulse of one child object, the unwrap of
 * the whole pad and the ripple of two rings. Pulse and ring tweens are built on first use, kept
 * with SetAutoKill(false) and restarted later, while each unwrap gets a new tween.
 */
#include "game/base/zones/start_attack_point_view.h"

#include <iterator>

#include "core/common/current_game.h"
#include "core/common/detection_area.h"
#include "core/configs/game_config.h"
#include "core/views/look_fade.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builders.h"

namespace tw = engine::tweens;

void StartAttackPointView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("detectionArea", detectionArea);
    binder.Field("animationObject", animationObject);
    binder.Field("endPulseValue", endPulseValue);
    binder.Field("pulseAnimDuration", pulseAnimDuration);
    binder.Field("animationObjectOne", animationObjectOne);
    binder.Field("animationObjectTwo", animationObjectTwo);
    binder.Field("endValueFullPointAnimation", endValueFullPointAnimation);
    binder.Field("fullPointAnimationDuration", fullPointAnimationDuration);
    binder.Field("fullPOintAnimationEaseMode", fullPOintAnimationEaseMode);
}

// A pad with no detection area bound gets a default-built box instead of failing.
engine::Bounds StartAttackPointView::MarkerBounds() const {
    const DetectionArea* area = detectionArea.get();
    return area != nullptr ? area->WorldBounds() : engine::Bounds{};
}

void StartAttackPointView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isStartAttackPoint(true);
    entity.AddBounds(MarkerBounds());
    entity.AddStartAttackPointActive(false);
    entity.AddALLPointBusy(false);
    entity.AddStartAttackPointSetOffOnBonusLvL(false);
    entity.AddPlayerInsideStartAttackPointListener(*this);
    entity.AddPlayerLeftStartAttackPointListener(*this);
    entity.AddUnwrap(true);
    entity.AddUnwrapListener(*this);
    entity.AddALLPointBusyListener(*this);
    entity.AddStartAttackPointSetOffOnBonusLvLListener(*this);
}

void StartAttackPointView::OnPlayerInsideStartAttackPoint(GameEntity) {
    GameEntity game = registry().contexts().game.currentGameEntity();
    // A hero entity without a bot count is treated as having no bots, so the pad stays still.
    const bool bots = game.hasAliveBotsCount() && game.aliveBotsCount().value > 0;
    const bool enemies = EnemiesLeft(registry().contexts().game);
    engine::SceneObject* target = animationObject.get();
    if (!bots || !enemies || target == nullptr)
        return;
    // StopPulse pauses the tween and does not kill it, so a later visit finds it active and goes
    // straight to Restart.
    if (!pulse_.IsActive()) {
        pulse_ = tw::Scale(world().service<engine::TweenManager>(), target->transform(), endPulseValue,
                           pulseAnimDuration, engine::Ease::Linear);
        pulse_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        // A battle that starts while the hero waits stops the pulse.
        pulse_.OnUpdate([this] {
            if (InCombat(registry().contexts().game))
                StopPulse();
        });
    }
    pulse_.Restart();
}

void StartAttackPointView::StopPulse() {
    if (pulse_.IsActive())
        pulse_.Pause();
    // Pausing leaves the object at whatever size the yoyo had reached, for example 1.07 on the way
    // to 1.15, so the scale is put back to 1 by hand.
    if (engine::SceneObject* target = animationObject.get())
        target->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void StartAttackPointView::OnPlayerLeftStartAttackPoint(GameEntity) {
    StopPulse();
}

void StartAttackPointView::OnUnwrap(GameEntity, bool value) {
    // An unwrap still running would write the same scale as the new one, so it is paused first.
    if (unwrap_.IsActive())
        unwrap_.Pause();
    const float s = value ? 1.0f : 0.0f;
    unwrap_ = tw::Scale(world().service<engine::TweenManager>(), object().transform(), {s, s, s}, 0.5f,
                        engine::Ease::OutQuad);
}

void StartAttackPointView::OnALLPointBusy(GameEntity, bool value) {
    if (!value) {
        for (engine::Tween& t : busy_)
            if (t.IsActive())
                t.Rewind();
        return;
    }
    auto& tweens = world().service<engine::TweenManager>();
    engine::SceneObject* rings[] = {animationObjectOne.get(), animationObjectTwo.get()};
    for (std::size_t i = 0; i < std::size(rings); ++i) {
        engine::SceneObject* ring = rings[i];
        if (ring == nullptr)
            continue;
        // The second ring starts half a cycle after the first: with a duration of 1.2 the delays
        // are 0 and 0.6.
        const float delay = i == 0 ? 0.0f : fullPointAnimationDuration * 0.5f;
        engine::Tween& scale = busy_[i];
        // Ring 0 uses slots 0 and 2, ring 1 uses slots 1 and 3.
        engine::Tween& fade = busy_[std::size(rings) + i];
        if (!scale.IsActive()) {
            scale = tw::Scale(tweens, ring->transform(), endValueFullPointAnimation, fullPointAnimationDuration,
                              fullPOintAnimationEaseMode);
            scale.SetLoops(-1, engine::LoopType::Restart).SetDelay(delay).SetAutoKill(false);
        }
        if (!fade.IsActive()) {
            // The fade takes half the scale's time and runs as a yoyo, so there and back (0.6 +
            // 0.6) lasts one scale cycle of 1.2. Fade can hand back an empty tween, which is why
            // it is tested before it is set up or restarted.
            fade = look_fade::Fade(tweens, *ring, 1.0f, fullPointAnimationDuration * 0.5f, fullPOintAnimationEaseMode);
            if (fade)
                fade.SetLoops(-1, engine::LoopType::Yoyo).SetDelay(delay).SetAutoKill(false);
        }
        scale.Restart();
        if (fade.IsActive())
            fade.Restart();
    }
}

void StartAttackPointView::OnStartAttackPointSetOffOnBonusLvL(GameEntity entity, bool value) {
    // Visibility and bounds change together: a hidden pad gets an empty box, and a shown one is
    // measured again from its detection area.
    object().SetActive(!value);
    entity.ReplaceBounds(value ? engine::Bounds{} : MarkerBounds());
}
