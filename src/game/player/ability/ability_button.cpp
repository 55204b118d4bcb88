/*
 * Turns the components on a Ui entity into what the player sees on the button. Init records the
 * authored scales, registers the listeners and adds the first values; after that the work is done
 * in the handlers. The animation settings build the circles' tweens, the reload percentage decides
 * when they run, and _isPlaying carries that decision between the two, so tweens rebuilt on a
 * charged button start again. The tap is not handled here: the AbilityButton component hands the
 * view to the systems, which attach their own handler to Button.
 */
#include "game/player/ability/ability_button.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "core/common/current_game.h"
#include "core/views/scene_parts.h"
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

// A missing image is passed over, because any circle may be left unset in the scene.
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
    // The enum is bound through an int that starts from the current value, so a binder that leaves
    // the int untouched leaves the type as it was.
    AbilityType = static_cast<::AbilityType>(type);
    b.Field("BlockImage", BlockImage);
    b.Field("Counter", Counter);
    b.Field("CounterBG", CounterBG);
    b.Field("AbilityCounterPopUp", AbilityCounterPopUp);
}

// Init adds the components for the first time; a reset replaces them. The nine values must stay in
// the order in which OnAbilityButtonAnimationSettings takes them, since all are floats and a swap
// would still compile.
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

std::array<engine::Ref<engine::UiImage>, AbilityButton::kCircles> AbilityButton::Circles() const {
    return {WhiteCircleFade, WhiteCircleFade1, WhiteCircleFade2};
}

// A missing part keeps its place as null, so index i means the same part here and in _startScales.
std::array<engine::Behaviour*, AbilityButton::kScaledParts> AbilityButton::ScaledParts() const {
    return {_circlesTransform.get(), WhiteCircleFade.get(), WhiteCircleFade1.get(), WhiteCircleFade2.get(),
            WhiteCircleTap.get()};
}

void AbilityButton::Init(UiEntity entity) {
    UIElement::Init(entity);
    // The circles go back to the scales they were authored at whenever their animation is built again.
    const std::array parts = ScaledParts();
    // The scales have to be read before any animation is built, since StopCircles writes them
    // back. A missing part records 1.
    for (std::size_t i = 0; i < parts.size(); ++i)
        _startScales[i] = parts[i] != nullptr ? parts[i]->transform().localScale() : engine::Vec3(1.0f);
    entity.AddAbilityReloadPercentageListener(*this);
    entity.AddUiSetActiveListener(*this);
    entity.AddAbilityButtonAnimationSettingsListener(*this);
    entity.AddAbilityButtonSettingsResetRequestListener(*this);
    entity.AddAbilityButtonCirclesScaleListener(*this);
    entity.AddAbilityRequiredLevelReachedListener(*this);
    entity.AddAbilityNumberOfUsesListener(*this);
    entity.AddAbilityCounterPopUpAfterPlayerLvLUpListener(*this);
    entity.AddAbilityButton(engine::Ref<AbilityButton>(this));
    // This component is what puts the button in the group that the ability's clock updates. The
    // button starts hidden and waits for a visibility request to show it.
    entity.AddAbilityReloadPercentage(0.0f);
    entity.AddSetActive(false);
    AddOwnSettings(entity, false);
    scene_parts::Show(CounterBG, false);
    scene_parts::Show(AbilityCounterPopUp, false);
}

void AbilityButton::OnAbilityReloadPercentage(UiEntity, float value) {
    // While the lock image is showing, the circles' parent is left as it is. A button without a
    // lock image counts as unlocked.
    if (!BlockImage || !BlockImage->object().activeSelf())
        scene_parts::Show(CirclesParentTransform, value >= 1.0f);
    // The old tween goes first, so that two never write the fill at once.
    _fill.Kill();
    if (engine::UiImage* fill = FillingImage.get()) {
        // The fill follows a value that changes every frame while the ability reloads, so the setter holds only
        // the button, which needs no memory of its own, and the tween goes with the button.
        _fill = world()
                    .service<engine::TweenManager>()
                    .Value<float>(fill->fillAmount(), value, 0.5f, engine::Ease::Linear,
                                  [this](float v) {
                                      if (engine::UiImage* image = FillingImage.get())
                                          image->SetFillAmount(v);
                                  })
                    .SetLink(engine::Ref<engine::Object>(&object()));
    }
    const bool charged = value >= 1.0f;
    // Only the change to charged restarts the pulse. The clock sends 1.0 again on later frames,
    // and restarting on each of them would hold the circles at their first frame.
    if (charged && !_isPlaying) {
        _isPlaying = true;
        _tweenSequence.Restart();
        _tapBeat.Restart();
    } else if (!charged) {
        _isPlaying = false;
        // This pauses the sequence that launches the circles, not the circles' own tweens; a
        // circle already launched runs on to its end.
        _tweenSequence.Pause();
        _tapBeat.Pause();
    }
}

void AbilityButton::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void AbilityButton::StopCircles() {
    // Every tween is killed before anything is put back, or one still running would overwrite the
    // restored scale or alpha.
    _tweenSequence.Kill();
    _tapBeat.Kill();
    for (engine::Tween& scale : _circleScale)
        scale.Kill();
    for (engine::Tween& fade : _circleFade)
        fade.Kill();
    const std::array parts = ScaledParts();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i] != nullptr)
            parts[i]->transform().SetLocalScale(_startScales[i]);
    // Alpha goes back to a plain 1, not to a remembered value. The tap circle is left out, as only
    // its scale is animated.
    for (const engine::Ref<engine::UiImage>& circle : Circles())
        SetAlpha(circle.get(), 1.0f);
}

// The three circles each grow (out-back) and fade on a tween of their own; a looping sequence restarts them an
// interval apart, so each runs its whole length across the loop's seam. The tap circle beats once each time the
// button becomes charged.
void AbilityButton::OnAbilityButtonAnimationSettings(UiEntity, float first, float second, float third, float scaleTime,
                                                     float fadeEnd, float fadeTime, float tapEnd, float tapTime,
                                                     float interval) {
    // The parts must be back at their authored scale and full alpha first; otherwise a rebuild in
    // the middle of a pulse would take a half-grown circle as its start.
    StopCircles();
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    const std::array circles = Circles();
    const float ends[kCircles] = {first, second, third};
    for (std::size_t i = 0; i < circles.size(); ++i) {
        // A missing circle keeps an empty tween, and the pulse below still calls Restart on it, so
        // the code relies on such a call doing nothing.
        _circleScale[i] = engine::Tween();
        _circleFade[i] = engine::Tween();
        engine::UiImage* circle = circles[i].get();
        if (circle == nullptr)
            continue;
        // Auto-kill is off for the tweens that are played again: a finished one must stay alive
        // for the next Restart.
        _circleScale[i] = engine::tweens::Scale(tweens, circle->transform(), {ends[i], ends[i], 0.0f}, scaleTime,
                                                engine::Ease::OutBack)
                              .SetUnscaled(true)
                              .SetAutoKill(false);
        _circleScale[i].Pause();
        // The lambdas hold their own reference and test it, so they can tell when the image is
        // gone.
        engine::Ref<engine::UiImage> image = circles[i];
        _circleFade[i] =
            tweens
                .To<float>([image] { return image ? image->color.a : 0.0f; },
                           [image](float a) { SetAlpha(image.get(), a); }, fadeEnd, fadeTime, engine::Ease::OutQuad)
                .SetUnscaled(true)
                .SetAutoKill(false);
        _circleFade[i].Pause();
    }
    engine::Sequence pulse = tweens.CreateSequence();
    for (std::size_t i = 0; i < std::size(_circleScale); ++i) {
        pulse.AppendCallback([this, i] {
            _circleScale[i].Restart();
            _circleFade[i].Restart();
        });
        // With the default interval of 0.4 the circles start at 0, 0.4 and 0.8 seconds and the
        // loop lasts 1.2, just longer than the 1.1 second fade. The floor of 0.01 keeps an
        // interval of zero from making an endless loop of no length.
        pulse.AppendInterval(std::max(interval, 0.01f));
    }
    pulse.SetLoops(-1).SetUnscaled(true).SetAutoKill(false).SetLink(engine::Ref<engine::Object>(&object()));
    _tweenSequence = pulse;
    _tapBeat = engine::Tween();
    if (engine::UiImage* tap = WhiteCircleTap.get())
        _tapBeat =
            engine::tweens::Scale(tweens, tap->transform(), {tapEnd, tapEnd, 0.0f}, tapTime, engine::Ease::OutQuad)
                .SetUnscaled(true)
                .SetAutoKill(false);
    _tapBeat.Pause();
    // OnAbilityReloadPercentage will not restart a pulse it already counts as playing, so tweens
    // rebuilt on a charged button have to be started here.
    if (_isPlaying) {
        _tweenSequence.Restart();
        _tapBeat.Restart();
    } else {
        _tweenSequence.Pause();
    }
}

void AbilityButton::OnAbilityButtonSettingsResetRequest(UiEntity entity) {
    // The replaced settings come back through this button's own listeners, which rebuild the
    // animation from the bound fields.
    AddOwnSettings(entity, true);
}

void AbilityButton::OnAbilityButtonCirclesScale(UiEntity, float value) {
    SetScale(_circlesTransform.get(), value);
}

void AbilityButton::OnAbilityRequiredLevelReached(UiEntity entity) {
    const bool unlocked = entity.isAbilityRequiredLevelReached();
    scene_parts::Show(BlockImage, !unlocked);
    scene_parts::Show(CounterBG, unlocked);
    // The bounce is kept for one case: the hero is exactly at level 2 and the profile's game level
    // is still 0.
    GameEntity profile = registry().contexts().game.userDataEntity();
    if (HeroLevel(registry().contexts().game) != 2 || !profile.hasUserDataGameLevel() ||
        profile.userDataGameLevel().value != 0)
        return;
    _bounce.Kill();
    // Two yoyo loops make one swell to 1.3 and one return, 0.75 seconds each, so 1.5 seconds in
    // all.
    _bounce = engine::tweens::Scale(world().service<engine::TweenManager>(), transform(), {1.3f, 1.3f, 1.3f}, 0.75f,
                                    engine::Ease::OutBack)
                  .SetLoops(2, engine::LoopType::Yoyo);
}

void AbilityButton::OnAbilityNumberOfUses(UiEntity, int value) {
    scene_parts::SetText(Counter, fmt::format("{0}", value));
}

// Built on the first pop-up from where the label stands then; every later pop-up shows the label and plays the same
// rise and fade again from that start.
void AbilityButton::OnAbilityCounterPopUpAfterPlayerLvLUp(UiEntity, bool value) {
    engine::UiText* label = AbilityCounterPopUp.get();
    if (label == nullptr)
        return;
    // The flag only picks the text: the level-up rule sends true, the advert rule false.
    label->text = value ? "+1" : "+3";
    label->object().SetActive(true);
    // Both tweens are built without auto-kill, so after the first pop-up they are normally still
    // here to be restarted.
    if (_popUpMove.IsActive() && _popUpFade.IsActive()) {
        _popUpMove.Restart();
        _popUpFade.Restart();
        return;
    }
    engine::Ref<engine::UiText> popUp = AbilityCounterPopUp;
    engine::Ref<engine::UiRect> place(label->object().GetBehaviour<engine::UiRect>());
    auto& tweens = world().service<engine::TweenManager>();
    _popUpMove = tweens
                     .To<engine::Vec2>([place] { return place ? place->anchoredPosition() : engine::Vec2(0.0f); },
                                       [place](engine::Vec2 v) {
                                           if (place)
                                               place->SetAnchoredPosition(v);
                                       },
                                       {0.0f, 50.0f}, 2.0f, engine::Ease::OutQuad)
                     .SetAutoKill(false)
                     .OnStart([popUp] { scene_parts::Show(popUp, true); });
    _popUpFade = tweens
                     .To<float>([popUp] { return popUp ? popUp->color.a : 1.0f; },
                                [popUp](float a) {
                                    if (popUp)
                                        popUp->color.a = a;
                                },
                                0.0f, 2.0f, engine::Ease::OutQuad)
                     .SetAutoKill(false)
                     .OnComplete([popUp] {
                         if (!popUp)
                             return;
                         // The label hides once faded, and its alpha returns to 1 so that it is
                         // visible when next switched on.
                         popUp->object().SetActive(false);
                         popUp->color.a = 1.0f;
                     });
}
