/*
 * Runs the attack pad: entity events show and hide it, and a click sets an action flag on its
 * entity. The first show builds the animations and keeps them without auto-kill; later shows
 * restart the picture and ripple sequences, while the tap hint is left as it is. The ripple works
 * on two levels: a looping sequence does nothing but restart separate scale and fade tweens, a
 * pair for each ring. Without a tween service the pad still appears and takes clicks, just without
 * motion.
 */
#include "ui/hud/ui_attack_pad.h"

#include <iterator>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builders.h"
#include "engine/ui/ui_image.h"

namespace {

// Reads and writes the alpha through a Ref, so a tween that outlives its image reads 0 and writes
// nothing.
engine::Tween FadeImage(engine::TweenManager& tweens, engine::UiImage& image, float end, float duration) {
    engine::Ref<engine::UiImage> ref(&image);
    return engine::tweens::Fade(
        tweens, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (engine::UiImage* live = ref.get())
                live->SetAlpha(a);
        },
        end, duration, engine::Ease::OutQuad);
}

}  // namespace

void UIAttackPad::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("parentOfAnimationPicture", parentOfAnimationPicture);
    b.Field("animaitonInterval", animaitonInterval);
    b.Field("WhiteCircleFade", WhiteCircleFade);
    b.Field("WhiteCircleFade1", WhiteCircleFade1);
    b.Field("WhiteCircleFade2", WhiteCircleFade2);
    b.Field("WhiteCircleTap", WhiteCircleTap);
}

void UIAttackPad::Init(UiEntity entity) {
    UIElement::Init(entity);
    // Hidden before the listeners are added, so the pad stays out of sight until a show event
    // comes.
    object().SetActive(false);
    entity.isUIAttackPad(true);
    entity.AddUIAttackPadShowListener(*this);
    entity.AddUIAttackPadHideListener(*this);
    if (engine::SceneObject* frames = parentOfAnimationPicture.get())
        for (int i = 0; i < frames->transform().childCount(); ++i)
            frames->transform().child(i).object().SetActive(false);
}

void UIAttackPad::OnPointerClick(const engine::PointerEvent&) {
    // A click can come when the entity is unset or already destroyed; it is then dropped.
    if (UiEntity entity = uiEntity(); !entity.null() && entity.alive())
        entity.isUIAttackPadAction(true);
}

void UIAttackPad::OnUIAttackPadShow(UiEntity) {
    object().SetActive(true);
    PlayPictures();
    PlayRipple();
    PlayTapHint();
}

void UIAttackPad::OnUIAttackPadHide(UiEntity) {
    object().SetActive(false);
    // Stops new rings from being started. Ring tweens already under way are separate and are left
    // to finish; the next show begins again with the first ring.
    if (ripple_.IsActive())
        ripple_.Pause();
}

void UIAttackPad::PlayPictures() {
    engine::SceneObject* frames = parentOfAnimationPicture.get();
    auto* tweens = world().TryService<engine::TweenManager>();
    if (frames == nullptr || tweens == nullptr)
        return;
    // Restarting in the middle of a run skips the callback that would have hidden the current
    // picture, so they are all switched off first.
    for (int i = 0; i < frames->transform().childCount(); ++i)
        if (frames->transform().child(i).object().activeSelf())
            frames->transform().child(i).object().SetActive(false);
    // Pictures and interval are fixed when the sequence is built, so children added later don't
    // join in. At 0.1 s each, five pictures play for 0.5 s.
    if (!pictures_.IsActive()) {
        pictures_ = tweens->CreateSequence();
        for (int i = 0; i < frames->transform().childCount(); ++i) {
            engine::Ref<engine::SceneObject> frame(&frames->transform().child(i).object());
            pictures_.AppendCallback([frame] { scene_parts::Show(frame, true); });
            pictures_.AppendInterval(animaitonInterval);
            pictures_.AppendCallback([frame] { scene_parts::Show(frame, false); });
        }
        pictures_.SetAutoKill(false);
    }
    pictures_.Restart();
}

void UIAttackPad::PlayRipple() {
    auto* tweens = world().TryService<engine::TweenManager>();
    if (tweens == nullptr)
        return;
    if (!ripple_.IsActive()) {
        const engine::Ref<engine::UiImage> rings[kRings] = {WhiteCircleFade, WhiteCircleFade1, WhiteCircleFade2};
        // The index ties a ring to its size here and to its handles in ringScale_ and ringFade_,
        // so the arrays must keep the same order.
        const float sizes[kRings] = {0.5f, 0.75f, 0.9f};
        for (std::size_t i = 0; i < std::size(rings); ++i) {
            engine::UiImage* ring = rings[i].get();
            // A ring that isn't bound leaves its two handles inactive. The sequence skips them by
            // the IsActive checks but still waits out that ring's 0.4 s.
            if (ring == nullptr)
                continue;
            ringScale_[i] =
                engine::tweens::Scale(*tweens, ring->transform(), {sizes[i], sizes[i], 0}, 1.0f, engine::Ease::OutBack);
            // Paused because the sequence starts it; otherwise the rings would all set off
            // together when built. Without auto-kill it can be restarted on each loop.
            ringScale_[i].SetAutoKill(false).Pause();
            ringFade_[i] = FadeImage(*tweens, *ring, 0.1f, 1.1f);
            ringFade_[i].SetAutoKill(false).Pause();
        }
        engine::Ref<UIAttackPad> self(this);
        ripple_ = tweens->CreateSequence();
        for (std::size_t i = 0; i < std::size(ringScale_); ++i) {
            ripple_.AppendCallback([self, i] {
                UIAttackPad* pad = self.get();
                if (pad == nullptr)
                    return;
                if (pad->ringScale_[i].IsActive())
                    pad->ringScale_[i].Restart();
                if (pad->ringFade_[i].IsActive())
                    pad->ringFade_[i].Restart();
            });
            // Rings start at 0, 0.4 and 0.8 s, and the loop comes round at 1.2 s. A fade lasts 1.1
            // s, so it ends before its ring is started again; a shorter interval or a longer fade
            // could cut it off.
            ripple_.AppendInterval(0.4f);
        }
        ripple_.SetLoops(-1).SetAutoKill(false);
    }
    ripple_.Restart();
}

void UIAttackPad::PlayTapHint() {
    engine::UiImage* tap = WhiteCircleTap.get();
    auto* tweens = world().TryService<engine::TweenManager>();
    // tapScale_ stands for both tap tweens, since they are created together. It has to stay alive
    // after finishing, or the next show would build a second pair.
    if (tap == nullptr || tweens == nullptr || tapScale_.IsActive())
        return;
    tapScale_ = engine::tweens::Scale(*tweens, tap->transform(), {0.3f, 0.3f, 0}, 1.0f, engine::Ease::OutQuad);
    tapScale_.SetAutoKill(false);
    tapFade_ = FadeImage(*tweens, *tap, 0.0f, 0.5f);
    // Fades out in 0.5 s and back in 0.5 s without end, while the scaling above plays once.
    tapFade_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
}
