#include "game/player/ability/ability_button.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace {

void Show(engine::Behaviour* widget, bool shown) {
    if (widget != nullptr)
        widget->object().SetActive(shown);
}

void SetAlpha(engine::UiImage* image, float alpha) {
    if (image != nullptr)
        image->color.a = alpha;
}

void SetScale(engine::Behaviour* widget, float scale) {
    if (widget != nullptr)
        widget->transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace

void AbilityButton::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("_circlesTransform", _circlesTransform);
    b.Field("_circlesScale", _circlesScale);
    b.Field("_firstCircleScaleEndValue", _firstCircleScaleEndValue);
    b.Field("_secondCircleScaleEndValue", _secondCircleScaleEndValue);
    b.Field("_thirdCircleScaleEndValue", _thirdCircleScaleEndValue);
    b.Field("_circleScaleDuration", _circleScaleDuration);
    b.Field("_circleFadeEndValue", _circleFadeEndValue);
    b.Field("_circleFadeDuration", _circleFadeDuration);
    b.Field("_circleTapScaleEndValue", _circleTapScaleEndValue);
    b.Field("_circleTapScaleDuration", _circleTapScaleDuration);
    b.Field("_interval", _interval);
    b.Field("CirclesParentTransform", CirclesParentTransform);
    b.Field("WhiteCircleFade", WhiteCircleFade);
    b.Field("WhiteCircleFade1", WhiteCircleFade1);
    b.Field("WhiteCircleFade2", WhiteCircleFade2);
    b.Field("WhiteCircleTap", WhiteCircleTap);
    b.Field("Button", Button);
    b.Field("FillingImage", FillingImage);
    // The ability by its number: 1 is Blade Fury.
    int type = static_cast<int>(AbilityType);
    b.Field("AbilityType", type);
    AbilityType = static_cast<::AbilityType>(type);
    b.Field("BlockImage", BlockImage);
    b.Field("Counter", Counter);
    b.Field("CounterBG", CounterBG);
    b.Field("AbilityCounterPopUp", AbilityCounterPopUp);
}

void AbilityButton::AddOwnSettings(UiEntity entity, bool replace) {
    if (replace) {
        entity.ReplaceAbilityButtonAnimationSettings(
            _firstCircleScaleEndValue, _secondCircleScaleEndValue, _thirdCircleScaleEndValue, _circleScaleDuration,
            _circleFadeEndValue, _circleFadeDuration, _circleTapScaleEndValue, _circleTapScaleDuration, _interval);
        entity.ReplaceAbilityButtonCirclesScale(_circlesScale);
        return;
    }
    entity.AddAbilityButtonAnimationSettings(
        _firstCircleScaleEndValue, _secondCircleScaleEndValue, _thirdCircleScaleEndValue, _circleScaleDuration,
        _circleFadeEndValue, _circleFadeDuration, _circleTapScaleEndValue, _circleTapScaleDuration, _interval);
    entity.AddAbilityButtonCirclesScale(_circlesScale);
}

void AbilityButton::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddAbilityReloadPercentageListener(*this);
    entity.AddUiSetActiveListener(*this);
    entity.AddAbilityButtonAnimationSettingsListener(*this);
    entity.AddAbilityButtonSettingsResetRequestListener(*this);
    entity.AddAbilityButtonCirclesScaleListener(*this);
    entity.AddAbilityRequiredLevelReachedListener(*this);
    entity.AddAbilityNumberOfUsesListener(*this);
    entity.AddAbilityCounterPopUpAfterPlayerLvLUpListener(*this);
    entity.AddAbilityButton(engine::Ref<AbilityButton>(this));
    entity.AddAbilityReloadPercentage(0.0f);
    entity.AddSetActive(false);
    AddOwnSettings(entity, false);
    Show(CounterBG.get(), false);
    Show(AbilityCounterPopUp.get(), false);
}

void AbilityButton::OnAbilityReloadPercentage(UiEntity, float value) {
    if (!BlockImage || !BlockImage->object().activeSelf())
        Show(CirclesParentTransform.get(), value >= 1.0f);
    _fill.Kill();
    if (engine::UiImage* fill = FillingImage.get()) {
        engine::Ref<engine::UiImage> image = FillingImage;
        _fill = world().service<engine::TweenManager>().Value<float>(fill->fillAmount(), value, 0.5f, [image](float v) {
            if (image)
                image->SetFillAmount(v);
        });
    }
    const bool charged = value >= 1.0f;
    if (charged && !_isPlaying) {
        _isPlaying = true;
        _tweenSequence.Restart();
    } else if (!charged) {
        _isPlaying = false;
        _tweenSequence.Pause();
    }
}

void AbilityButton::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void AbilityButton::StopCircles() {
    _tweenSequence.Kill();
    SetScale(_circlesTransform.get(), _circlesScale);
    for (engine::UiImage* circle : {WhiteCircleFade.get(), WhiteCircleFade1.get(), WhiteCircleFade2.get()}) {
        SetAlpha(circle, 1.0f);
        SetScale(circle, 1.0f);
    }
    SetScale(WhiteCircleTap.get(), 1.0f);
}

// One pulse a period of three intervals: each circle in turn grows (out-back) and fades, the tap circle beats.
void AbilityButton::OnAbilityButtonAnimationSettings(UiEntity, float first, float second, float third, float scaleTime,
                                                     float fadeEnd, float fadeTime, float tapEnd, float tapTime,
                                                     float interval) {
    StopCircles();
    const float period = std::max(3.0f * interval, 0.05f);
    const engine::Ref<engine::UiImage> circles[3] = {WhiteCircleFade, WhiteCircleFade1, WhiteCircleFade2};
    const float ends[3] = {first, second, third};
    engine::Ref<engine::UiImage> tap = WhiteCircleTap;
    _tweenSequence =
        world()
            .service<engine::TweenManager>()
            .Value<float>(0.0f, period, period,
                          [=](float t) {
                              for (int i = 0; i < 3; ++i) {
                                  const float local = std::max(0.0f, t - static_cast<float>(i) * interval);
                                  const float grow = scaleTime > 0 ? std::min(local / scaleTime, 1.0f) : 1.0f;
                                  const float fade = fadeTime > 0 ? std::min(local / fadeTime, 1.0f) : 1.0f;
                                  SetScale(circles[i].get(),
                                           1.0f + (ends[i] - 1.0f) * engine::EvaluateEase(engine::Ease::OutBack, grow));
                                  SetAlpha(circles[i].get(), 1.0f + (fadeEnd - 1.0f) * fade);
                              }
                              const float beat = tapTime > 0 ? std::fmod(t, tapTime) / tapTime : 1.0f;
                              SetScale(tap.get(), 1.0f + (tapEnd - 1.0f) * beat);
                          })
            .SetLoops(-1)
            .SetUnscaled(true)
            .SetAutoKill(false);
    if (!_isPlaying)
        _tweenSequence.Pause();
}

void AbilityButton::OnAbilityButtonSettingsResetRequest(UiEntity entity) {
    AddOwnSettings(entity, true);
}

void AbilityButton::OnAbilityButtonCirclesScale(UiEntity, float value) {
    SetScale(_circlesTransform.get(), value);
}

void AbilityButton::OnAbilityRequiredLevelReached(UiEntity entity) {
    const bool unlocked = entity.isAbilityRequiredLevelReached();
    Show(BlockImage.get(), !unlocked);
    Show(CounterBG.get(), unlocked);
    GameEntity profile = registry().contexts().game.userDataEntity();
    if (!profile.alive() || !profile.hasUserDataPlayerLevel() || !profile.hasUserDataGameLevel())
        return;
    if (profile.userDataPlayerLevel().value != 2 || profile.userDataGameLevel().value != 0)
        return;
    _bounce.Kill();
    _bounce = engine::tweens::Scale(world().service<engine::TweenManager>(), transform(), {1.3f, 1.3f, 1.3f}, 0.75f)
                  .SetEase(engine::Ease::OutBack)
                  .SetLoops(2, engine::LoopType::Yoyo);
}

void AbilityButton::OnAbilityNumberOfUses(UiEntity, int value) {
    if (Counter)
        Counter->text = fmt::format("{0}", value);
}

void AbilityButton::OnAbilityCounterPopUpAfterPlayerLvLUp(UiEntity, bool value) {
    engine::UiText* label = AbilityCounterPopUp.get();
    if (label == nullptr)
        return;
    label->text = value ? "+1" : "+3";
    engine::Ref<engine::UiText> popUp = AbilityCounterPopUp;
    auto* rect = label->object().GetBehaviour<engine::UiRect>();
    engine::Ref<engine::UiRect> place(rect);
    auto& tweens = world().service<engine::TweenManager>();
    _popUpMove.Kill();
    _popUpFade.Kill();
    const engine::Vec2 from = rect != nullptr ? rect->anchoredPosition : engine::Vec2(0.0f);
    label->object().SetActive(true);
    _popUpMove = tweens.Value<engine::Vec2>(from, {0.0f, 50.0f}, 2.0f, [place](engine::Vec2 v) {
        if (place)
            place->anchoredPosition = v;
    });
    _popUpFade = tweens
                     .Value<float>(1.0f, 0.0f, 2.0f,
                                   [popUp](float a) {
                                       if (popUp)
                                           popUp->color.a = a;
                                   })
                     .OnComplete([popUp] {
                         if (!popUp)
                             return;
                         popUp->object().SetActive(false);
                         popUp->color.a = 1.0f;
                     });
}
