#pragma once
// The warning before an interstitial advert: a small label that shows the seconds left while its entity carries
// a count-down, and three loading dots once the advert is asked for. It only mirrors its Ui entity.

#include <optional>
#include <string>

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"

namespace engine {
class UiText;
}

// "0:" and the whole seconds of the value modulo a minute, two digits: 5.7 is 0:05, 75 is 0:15.
std::string InterstitialCountDownText(float seconds);

class InterstitialCountDown final : public UIElement,
                                    public IInterstitialCountDownTimerListener,
                                    public IInterstitialCountDownTimerRemovedListener,
                                    public IInterstitialCountDownTextListener {
public:
    engine::Ref<engine::SceneObject> InterCountDownGO;
    engine::Ref<engine::UiText> InterCountDownText;
    float DurationTween = 1.5f;
    float EndScaleTween = 0.3f;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;

    void OnInterstitialCountDownTimer(UiEntity entity, float value) override;
    void OnInterstitialCountDownTimerRemoved(UiEntity entity) override;
    void OnInterstitialCountDownText(UiEntity entity) override;

    void Loading();
    void ScaleText();

private:
    void SetText(const char* text);
    std::optional<engine::Sequence> _loadingSequence;
    std::optional<engine::Tween> _scaleGOTween;
};
