/*
 * Shows the convertor and keeps its entity's zone in step with whether it is open. Init fills the
 * entity with a closed, hidden state and registers the view as listener; from then on
 * OnAvailableConvertor and OnUnwrap react to component changes. The grow tween is made at the
 * first opening and kept for later ones.
 */
#include "game/base/convertor/convertor_view.h"

#include "core/common/detection_area.h"
#include "core/configs/game_config.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

void ConvertorView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("detectionArea", detectionArea);
    b.Field("objectScaleAnimation", objectScaleAnimation);
    b.Field("endScalevalue", endScalevalue);
    b.Field("durationScaleAnimation", durationScaleAnimation);
    b.Field("easeModeScaleAnimation", easeModeScaleAnimation);
    b.Field("goldPile", goldPile);
    b.Field("silverPile", silverPile);
}

void ConvertorView::Init(GameEntity e) {
    // Scale goes to zero before anything is shown, so the first opening grows from nothing up to
    // endScalevalue.
    if (auto* grow = objectScaleAnimation.get())
        grow->SetLocalScale(engine::Vec3{0.0f});
    MonoBehAdvGame::Init(e);
    e.isConvertor(true);
    e.isBuild(true);
    e.AddBounds(detectionArea ? detectionArea->WorldBounds() : engine::Bounds{});
    e.AddCurrentCurrency(0);
    e.AddAvailableConvertor(false);
    e.AddGoldPileTransfrom(goldPile);
    e.AddSilverPileTransform(silverPile);
    e.AddAvailableConvertorListener(*this);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.AddBuildHide(true);
    e.AddActive(false);
}

void ConvertorView::OnAvailableConvertor(GameEntity e, bool available) {
    engine::SceneTransform* grow = objectScaleAnimation.get();
    if (available) {
        e.ReplaceBounds(detectionArea ? detectionArea->WorldBounds() : engine::Bounds{});
        object().SetActive(true);
        if (grow != nullptr) {
            if (!grow_)
                grow_ = engine::tweens::Scale(world().service<engine::TweenManager>(), *grow, endScalevalue,
                                              durationScaleAnimation, easeModeScaleAnimation)
                            .SetAutoKill(false);
            // The kept tween may have been left running backwards by a closing, so its direction
            // is turned forward before it restarts. SetAutoKill(false) is what lets grow_ be
            // replayed after it has finished.
            grow_.PlayForward();
            grow_.Restart();
        }
    } else {
        // Closing replaces the zone with default bounds; opening measures the detection area
        // again, so the zone follows wherever the convertor stands then.
        e.ReplaceBounds(engine::Bounds{});
        object().SetActive(false);
        if (grow_)
            grow_.PlayBackwards();
    }
}

void ConvertorView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(world().service<engine::TweenManager>(), transform(), value);
}
