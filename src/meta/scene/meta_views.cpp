/*
 * Ties village scene objects to Meta entities: a view listens to its entity, and a change of
 * SetActive comes back to it as a switch of the object. Plain elements switch at once; windows run
 * a sequence that scales them and raise the activity event when it ends. Sequences and delayed
 * calls made here share one tween target, so a single kill reaches them all. A window judges each
 * new request against its own activeSelf, its two flags and the sequence still running.
 */
#include "meta/scene/meta_views.h"

#include "core/app/app_run.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"

namespace meta {

engine::Tween& VillageTween(engine::Tween& tween) {
    return tween.SetTarget(kVillageTweens).SetUnscaled(true);
}

engine::Tween VillageDelayedCall(engine::TweenManager& tweens, float delay, engine::TweenCallback callback) {
    engine::Tween call = tweens.DelayedCall(delay, std::move(callback));
    VillageTween(call);
    return call;
}

void KillVillageTweens(engine::TweenManager& tweens) {
    tweens.KillTarget(kVillageTweens, false);
}

}  // namespace meta

namespace {

// Null when the world has no AppRun service, so a caller must test the result before raising a
// feedback on it.
GameEntity FeedbacksOf(const engine::World& world) {
    AppRun* run = world.TryService<AppRun>();
    return run == nullptr ? GameEntity{} : run->contexts.game.feedbacksCollectionEntity();
}

}  // namespace

void MetaElement::Init(MetaEntity entity) {
    MonoBehAdvMeta::Init(entity);
    entity.AddMetaSetActiveListener(*this);
    // The starting value counts the parents too: an object that is on under a parent that is off
    // starts with false.
    entity.AddSetActive(object().activeInHierarchy());
}

void MetaElement::OnSetActive(MetaEntity entity, bool value) {
    object().SetActive(value);
    entity.isActivityChangeEvent(true);
}

void MetaGameElement::Init(MetaEntity entity) {
    MetaElement::Init(entity);
    entity.AddTransform(engine::Ref<engine::SceneTransform>(&transform()));
}

void MetaInterfaceElement::Bind(engine::FieldBinder& binder) {
    MonoBehAdvMeta::Bind(binder);
    binder.Optional("ScaledTransform", ScaledTransform, "left empty, the element scales its own transform");
    binder.Field("ScaleCurve", ScaleCurve);
    binder.Field("ScalingDuration", ScalingDuration);
    binder.Field("HasInstantActiveChange", HasInstantActiveChange);
    binder.Field("FeedbackIsEnabled", FeedbackIsEnabled);
    binder.Field("BlockingInputWhenOpen", BlockingInputWhenOpen);
}

void MetaInterfaceElement::Init(MetaEntity entity) {
    MetaElement::Init(entity);
    if (auto* rect = object().GetBehaviour<engine::UiRect>())
        entity.AddRectTransform(engine::Ref<engine::UiRect>(rect));
    if (!ScaledTransform)
        ScaledTransform = engine::Ref<engine::SceneTransform>(&transform());
}

void MetaInterfaceElement::OnSetActive(MetaEntity entity, bool value) {
    // Set ahead of the early returns below, so the blocker follows the requested value even when
    // the window has nothing to animate.
    entity.isInputBlocker(value && BlockingInputWhenOpen);
    // The first request only brings the object in line with the entity, with no scaling and no
    // feedback.
    if (!IsInitialized) {
        if (value != object().activeSelf())
            MetaElement::OnSetActive(entity, value);
        AnimationIsCompleted = true;
        IsInitialized = true;
        return;
    }
    // A matching activeSelf is not enough, because a closing window stays active until it has
    // shrunk. Asked to open halfway through, it has value and activeSelf both true but
    // AnimationIsCompleted false, so it goes on and opens again.
    if (value == object().activeSelf() && AnimationIsCompleted)
        return;
    // Still shut, its opening asked for and not yet stepped: the close takes the opening back, and there is
    // nothing to shrink or to sound.
    if (!value && !object().activeSelf()) {
        opening_.Kill();
        AnimationIsCompleted = true;
        return;
    }
    auto& tweens = world().service<engine::TweenManager>();
    const float duration = HasInstantActiveChange ? 0.01f : ScalingDuration;
    engine::SceneTransform* scaled = ScaledTransform.get() != nullptr ? ScaledTransform.get() : &transform();
    engine::Ref<engine::SceneObject> self(&object());
    engine::Sequence sequence = tweens.CreateSequence();
    // Not done from the request on: the sequence takes its first step only in the tweens' next pass, and till then
    // the window stands as it was, not where it opens, so whoever waits for it (the lesson's hand) must not read it.
    AnimationIsCompleted = false;
    if (value) {
        closing_.Kill();
        opening_.Kill();
        sequence.AppendCallback([scaled] { scaled->SetLocalScale(engine::Vec3{0.0f}); });
        sequence.AppendCallback([this, self] {
            AnimationIsCompleted = false;
            self->SetActive(true);
        });
        sequence.Append(engine::tweens::Scale(tweens, *scaled, engine::Vec3{1.0f}, duration, engine::Ease::OutQuad));
        sequence.AppendCallback([this, entity] {
            if (entity.alive())
                entity.isActivityChangeEvent(true);
            AnimationIsCompleted = true;
        });
    } else {
        // Pausing keeps the opening from scaling against the close; the paused sequence is killed
        // by the next opening or by OnDestroy.
        opening_.Pause();
        closing_.Kill();
        sequence.AppendCallback([scaled] { scaled->SetLocalScale(engine::Vec3{1.0f}); });
        sequence.AppendCallback([this, self] {
            AnimationIsCompleted = false;
            self->SetActive(true);
        });
        sequence.Append(engine::tweens::Scale(tweens, *scaled, engine::Vec3{0.0f}, duration, engine::Ease::OutQuad));
        sequence.AppendCallback([this, self, entity] {
            // Switched off only after the shrink, or the window would vanish before it could be
            // seen closing. The activity event follows, so its readers find the object already
            // off.
            self->SetActive(false);
            if (entity.alive())
                entity.isActivityChangeEvent(true);
            AnimationIsCompleted = true;
        });
    }
    sequence.SetEase(engine::EaseSpec(ScaleCurve));
    meta::VillageTween(sequence);
    sequence.SetLink(engine::Ref<engine::Object>(&object()));
    (value ? opening_ : closing_) = sequence;
    if (FeedbackIsEnabled && IsInitialized) {
        if (GameEntity feedbacks = FeedbacksOf(world()); !feedbacks.null()) {
            if (value)
                feedbacks.playFeedbackMetaInterfaceWindowOpening(true);
            else
                feedbacks.playFeedbackMetaInterfaceWindowClosing(true);
        }
    }
    IsInitialized = true;
}

void MetaInterfaceElement::OnDestroy() {
    // Both sequences hold callbacks that write to this view, so they must end before it does.
    opening_.Kill();
    closing_.Kill();
    MonoBehAdvMeta::OnDestroy();
}

void MetaRootSchema::Bind(engine::FieldBinder& binder) {
    binder.Field("MetaObjects", MetaObjects);
}

engine::UiRect* MetaCanvasView::RectTransform(const engine::World& world) {
    MetaCanvasView* view = world.FindBehaviour<MetaCanvasView>(true);
    return view == nullptr ? nullptr : view->object().GetBehaviour<engine::UiRect>();
}
