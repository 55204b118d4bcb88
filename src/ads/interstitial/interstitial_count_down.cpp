/*
 * Turns changes on a Ui entity into a label: a timer value becomes text, a removed timer hides the
 * object, and a text signal starts looping dots. Init registers the view for these three events,
 * so nothing reaches the label before it has run. The two animations are built on first use and
 * then kept and restarted.
 */
#include "ads/interstitial/interstitial_count_down.h"

#include <fmt/format.h>

#include <cmath>

#include "core/views/scene_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"

std::string InterstitialCountDownText(float seconds) {
    // Flooring after the modulo keeps values from zero up within 0 to 59, so 59.9 reads 0:59 and
    // never 0:60.
    const int whole = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{0}{1:02}", "0:", whole);
}

void InterstitialCountDown::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("InterCountDownGO", InterCountDownGO);
    b.Field("InterCountDownText", InterCountDownText);
    b.Field("DurationTween", DurationTween);
    b.Field("EndScaleTween", EndScaleTween);
}

void InterstitialCountDown::Init(UiEntity entity) {
    UIElement::Init(entity);
    // This flag puts the entity in the group through which the interstitial rules find their
    // count-downs.
    entity.isInterstitialCountDown(true);
    entity.AddInterstitialCountDownTimerListener(*this);
    entity.AddInterstitialCountDownTimerRemovedListener(*this);
    entity.AddInterstitialCountDownTextListener(*this);
}

void InterstitialCountDown::SetText(const char* text) {
    scene_parts::SetText(InterCountDownText, text);
}

void InterstitialCountDown::OnInterstitialCountDownTimer(UiEntity, float value) {
    if (!object().activeSelf())
        object().SetActive(true);
    scene_parts::SetText(InterCountDownText, InterstitialCountDownText(value));
}

void InterstitialCountDown::OnInterstitialCountDownTimerRemoved(UiEntity) {
    object().SetActive(false);
    // The dots are paused, not discarded, so that Loading can restart the same sequence.
    if (_loadingSequence)
        _loadingSequence->Pause();
}

void InterstitialCountDown::OnInterstitialCountDownText(UiEntity) {
    Loading();
}

void InterstitialCountDown::Loading() {
    if (!_loadingSequence) {
        // The callbacks belong to a sequence run by the tween service, which may outlast this
        // view, so they hold a checked reference instead of a bare this.
        engine::Ref<InterstitialCountDown> self(this);
        auto show = [self](const char* text) {
            return [self, text] {
                if (self)
                    self->SetText(text);
            };
        };
        engine::Sequence sequence = world().service<engine::TweenManager>().CreateSequence();
        // The text changes at 0, 0.1 and 0.2 seconds, and the last interval holds the three dots
        // until the loop restarts at 0.3.
        sequence.AppendCallback(show("."))
            .AppendInterval(0.1f)
            .AppendCallback(show(".."))
            .AppendInterval(0.1f)
            .AppendCallback(show("..."))
            .AppendInterval(0.1f);
        sequence.SetLoops(-1, engine::LoopType::Restart);
        sequence.SetAutoKill(false);
        _loadingSequence = sequence;
    }
    _loadingSequence->Restart(true);
}

void InterstitialCountDown::ScaleText() {
    if (!InterCountDownGO)
        return;
    if (!_scaleGOTween) {
        engine::Ref<engine::SceneObject> target = InterCountDownGO;
        // Scale and duration are read only when the tween is first built; later changes to the
        // fields do not reach it. With the default values it swings from 1 to 0.3 in 1.5 seconds
        // and back, without end.
        _scaleGOTween = world()
                            .service<engine::TweenManager>()
                            .Value<float>(1.0f, EndScaleTween, DurationTween, engine::Ease::Linear,
                                          [target](const float& s) {
                                              if (target)
                                                  target->transform().SetLocalScale({s, s, s});
                                          })
                            .SetLoops(-1, engine::LoopType::Yoyo)
                            .SetAutoKill(false);
    }
    _scaleGOTween->Restart(true);
}
