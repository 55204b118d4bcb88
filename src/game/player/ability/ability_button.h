#pragma once
// The ability's button on the game screen: a fill that empties while the ability acts and fills while it reloads,
// the charges left, a lock until the hero has passed level 1, and three circles that pulse while it is charged (on
// their own clock, so they pulse in a paused game too). A tap is handed to the ability's rules.

#include <array>
#include <string>

#include "core/views/ui_element.h"
#include "engine/tween/tween.h"

namespace engine {
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class AbilityButton final : public UIElement,
                            public IAbilityReloadPercentageListener,
                            public IUiSetActiveListener,
                            public IAbilityButtonAnimationSettingsListener,
                            public IAbilityButtonSettingsResetRequestListener,
                            public IAbilityButtonCirclesScaleListener,
                            public IAbilityRequiredLevelReachedListener,
                            public IAbilityNumberOfUsesListener,
                            public IAbilityCounterPopUpAfterPlayerLvLUpListener {
public:
    engine::Ref<engine::UiRect> _circlesTransform;
    float _circlesScale = 0.67f;
    float _firstCircleScaleEndValue = 0.5f;
    float _secondCircleScaleEndValue = 0.75f;
    float _thirdCircleScaleEndValue = 0.9f;
    float _circleScaleDuration = 1.0f;
    float _circleFadeEndValue = 0.1f;
    float _circleFadeDuration = 1.1f;
    float _circleTapScaleEndValue = 0.3f;
    float _circleTapScaleDuration = 1.0f;
    float _interval = 0.4f;
    engine::Ref<engine::UiRect> CirclesParentTransform;
    engine::Ref<engine::UiImage> WhiteCircleFade, WhiteCircleFade1, WhiteCircleFade2, WhiteCircleTap;
    engine::Ref<engine::UiButton> Button;
    engine::Ref<engine::UiImage> FillingImage;
    ::AbilityType AbilityType = ::AbilityType::BladeFury;
    engine::Ref<engine::UiImage> BlockImage;
    engine::Ref<engine::UiText> Counter;
    engine::Ref<engine::UiImage> CounterBG;
    engine::Ref<engine::UiText> AbilityCounterPopUp;

    void Init(UiEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnAbilityReloadPercentage(UiEntity entity, float value) override;
    void OnSetActive(UiEntity entity, bool value) override;
    void OnAbilityButtonAnimationSettings(UiEntity entity, float first, float second, float third, float scaleTime,
                                          float fadeEnd, float fadeTime, float tapEnd, float tapTime,
                                          float interval) override;
    void OnAbilityButtonSettingsResetRequest(UiEntity entity) override;
    void OnAbilityButtonCirclesScale(UiEntity entity, float value) override;
    void OnAbilityRequiredLevelReached(UiEntity entity) override;
    void OnAbilityNumberOfUses(UiEntity entity, int value) override;
    void OnAbilityCounterPopUpAfterPlayerLvLUp(UiEntity entity, bool value) override;

    bool isPulsing() const { return _isPlaying; }

private:
    // The parts whose authored scale the circles' animation returns to: the circles' frame, the three circles and
    // the tap circle, any of which may be missing.
    static constexpr std::size_t kScaledParts = 5;
    std::array<engine::Behaviour*, kScaledParts> ScaledParts() const;
    // The three circles that pulse out of the button, in the order they start.
    static constexpr std::size_t kCircles = 3;
    std::array<engine::Ref<engine::UiImage>, kCircles> Circles() const;
    void AddOwnSettings(UiEntity entity, bool replace);
    void StopCircles();

    engine::Tween _fill;
    engine::Tween _tweenSequence;
    engine::Tween _circleScale[kCircles], _circleFade[kCircles];
    engine::Tween _tapBeat;
    std::array<engine::Vec3, kScaledParts> _startScales = [] {
        std::array<engine::Vec3, kScaledParts> ones;
        ones.fill(engine::Vec3(1.0f));
        return ones;
    }();
    engine::Tween _popUpMove, _popUpFade;
    engine::Tween _bounce;
    bool _isPlaying = false;
};
