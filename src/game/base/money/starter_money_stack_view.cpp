/*
 * Animates the starter pile in answer to changes of its entity's components. Folding and unfolding
 * scales the whole object through one tween that is replaced each time, while bobbing uses three
 * endless tweens for the pile, the shadow's size and the shadow's fade. Those three are built when
 * the pile first appears and afterwards only paused and restarted, so their handles are state kept
 * between calls. A missing pile or shadow object just leaves its tweens out.
 */
#include "game/base/money/starter_money_stack_view.h"

#include <string>

#include "core/configs/game_config.h"
#include "core/views/look_fade.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_text.h"

namespace tw = engine::tweens;

void StarterMoneyStackView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("starterMoneyCount", starterMoneyCount);
    binder.Field("shadow", shadow);
    binder.Field("starterMoney", starterMoney);
    binder.Field("levitatePower", levitatePower);
    binder.Field("levitateDuration", levitateDuration);
    binder.Field("levitationEaseType", levitationEaseType);
    binder.Field("shadowScalingSize", shadowScalingSize);
    binder.Field("shadowScalingTweenDuration", shadowScalingTweenDuration);
    binder.Field("shadowAlpha", shadowAlpha);
}

void StarterMoneyStackView::OnUnwrap(GameEntity entity, bool unwrap) {
    entity.isAnimating(true);
    // Stops a fold still under way, so two tweens do not pull at the same scale. The Animating
    // flag is then cleared by the new tween.
    if (scale_.IsActive())
        scale_.Pause();
    // Unfolded means a scale of 2, not 1; folded means 0.
    const float s = unwrap ? 2.0f : 0.0f;
    scale_ = tw::Scale(world().service<engine::TweenManager>(), object().transform(), {s, s, s}, 0.5f,
                       engine::Ease::OutQuad);
    scale_.OnComplete([entity] { entity.isAnimating(false); });
}

void StarterMoneyStackView::OnSetActive(GameEntity, bool active) {
    object().SetActive(active);
}

void StarterMoneyStackView::OnCount(GameEntity, int count) {
    scene_parts::SetText(starterMoneyCount, std::to_string(count));
}

void StarterMoneyStackView::OnStarterMoneyAppear(GameEntity, bool appear) {
    scene_parts::Show(starterMoneyCount, appear);
    auto& tweens = world().service<engine::TweenManager>();
    engine::SceneObject* pile = starterMoney.get();
    engine::SceneObject* s = shadow.get();
    if (appear) {
        if (!float_.IsActive() && pile != nullptr) {
            float_ = tw::MoveAxis(tweens, pile->transform(), tw::kAxisY, levitatePower, levitateDuration,
                                  levitationEaseType);
            // Auto-kill is off so that the tween can be restarted after a pause.
            float_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        }
        if (!shadowScale_.IsActive() && s != nullptr) {
            shadowScale_ =
                tw::Scale(tweens, s->transform(), shadowScalingSize, shadowScalingTweenDuration, levitationEaseType);
            shadowScale_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        }
        if (!shadowFade_.IsActive() && s != nullptr) {
            shadowFade_ = look_fade::Fade(tweens, *s, shadowAlpha, shadowScalingTweenDuration, levitationEaseType);
            // The fade can come back empty, so it is tested before it is configured.
            if (shadowFade_)
                shadowFade_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        }
    }
    for (engine::Tween* tween : {&float_, &shadowScale_, &shadowFade_})
        if (tween->IsActive()) {
            // Restarting all three together puts them back in step.
            if (appear)
                tween->Restart();
            else
                tween->Pause();
        }
    scene_parts::Show(shadow, appear);
}
