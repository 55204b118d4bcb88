/*
 * Two HUD pieces take their orders from components on their own UI entity: each view registers
 * itself as a listener in Init, and its On... handlers turn component changes into pictures and
 * tweens. The ability circle runs acting and reloading through one shared tween and writes state,
 * readiness and the timer flag back to the entity as each run starts or ends. The revival window
 * answers its two buttons by writing flags to the entity, and closes itself through the same
 * SetActive component that opens it.
 */
#include "game/trade/shop/animal_offer_views.h"

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/trade/shop/sprite_by_name.h"
#include "game/units/animals/animal_config.h"
#include "services/advertising/rewarded_advert.h"

void AnimalAbilityTimer::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("effectIcon", effectIcon);
    b.Field("fillingImage", fillingImage);
    b.Field("sleepImage", sleepImage);
    b.Optional("particles", particles, "the timer may start without a burst");
}

void AnimalAbilityTimer::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.ReplaceAnimalAbilityTimer(engine::Ref<AnimalAbilityTimer>(this));
    entity.ReplaceSetActive(false);
    entity.ReplaceAnimalAbilityReadyForUse(true);
    entity.ReplaceActivitySleepEffectAnimalAbilityTimer(false);
    entity.ReplaceAnimalAbilityStateType(AbilityStateType::Expecting);
    entity.AddUiSetActiveListener(*this);
    entity.AddBuffEffectImageListener(*this);
    entity.AddAnimalAbilityActivityPercentageListener(*this);
    entity.AddAnimalAbilityReloadPercentageListener(*this);
    entity.AddResetTimerListener(*this);
    entity.AddActivitySleepEffectAnimalAbilityTimerListener(*this);
    entity.AddAnimalAbilityStateTypeListener(*this);
}

void AnimalAbilityTimer::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void AnimalAbilityTimer::OnBuffEffectImage(UiEntity, const engine::Ref<engine::Sprite>& value) {
    if (value && effectIcon)
        effectIcon->sprite = value;
}

void AnimalAbilityTimer::Fill(float amount) {
    if (fillingImage)
        fillingImage->SetFillAmount(amount);
}

// Acting and reloading share fill_, so the old run is killed before a new one starts; otherwise
// two tweens would write the same image. The start amount is set at once instead of waiting for
// the first tween step. The step callback holds its own reference to the image, and the tween is
// linked to this view's object because the done callbacks use the view.
void AnimalAbilityTimer::Run(float from, float to, float seconds, std::function<void()> done) {
    fill_.Kill();
    Fill(from);
    engine::Ref<engine::UiImage> image = fillingImage;
    fill_ = world()
                .service<engine::TweenManager>()
                .Value<float>(from, to, seconds, engine::Ease::Flash,
                              [image](const float& v) {
                                  if (image)
                                      image->SetFillAmount(v);
                              })
                .SetLink(engine::Ref<engine::Object>(&object()))
                .OnComplete(std::move(done));
}

// Despite the component's name, the value is the length of the run in seconds: 5 fills the circle
// from 0 to 1 over five seconds. The end of the run only moves the state to Reloading; the drain
// begins when the reload component arrives.
void AnimalAbilityTimer::OnAnimalAbilityActivityPercentage(UiEntity entity, float value) {
    if (particles)
        particles->Play();
    entity.isTimerStarted(true);
    entity.ReplaceAnimalAbilityStateType(AbilityStateType::Acting);
    Run(0, 1, value, [this, entity] {
        Fill(1);
        // The entity was captured when the run began and may be gone by the time it ends, so it is
        // checked before anything is written to it.
        if (!entity.alive())
            return;
        entity.ReplaceAnimalAbilityStateType(AbilityStateType::Reloading);
        entity.isTimerStarted(false);
    });
}

// The value is again a length in seconds, this time for a drain from 1 to 0. Readiness is
// withdrawn at the start and given back only when the drain completes, together with the Expecting
// state. The state is not touched at the start, as the end of the acting run has already made it
// Reloading.
void AnimalAbilityTimer::OnAnimalAbilityReloadPercentage(UiEntity entity, float value) {
    entity.isTimerStarted(true);
    entity.ReplaceAnimalAbilityReadyForUse(false);
    Run(1, 0, value, [this, entity] {
        Fill(0);
        if (!entity.alive())
            return;
        entity.ReplaceAnimalAbilityReadyForUse(true);
        entity.ReplaceAnimalAbilityStateType(AbilityStateType::Expecting);
        entity.isTimerStarted(false);
    });
}

// Cuts any run short and leaves the entity as a finished reload would: empty circle, ready,
// Expecting, timer off. The kill has to come before Fill(0), or the next tween step would draw
// over it.
void AnimalAbilityTimer::OnResetTimer(UiEntity entity) {
    fill_.Kill();
    Fill(0);
    entity.isTimerStarted(false);
    entity.ReplaceAnimalAbilityReadyForUse(true);
    entity.ReplaceAnimalAbilityStateType(AbilityStateType::Expecting);
}

// Sleep stops the running fill and shows a full circle that is not ready for use. Waking gives an
// empty circle that is ready at once; the remainder of an interrupted reload is not kept.
void AnimalAbilityTimer::OnActivitySleepEffectAnimalAbilityTimer(UiEntity entity, bool value) {
    scene_parts::Show(sleepImage, value);
    if (value) {
        fill_.Kill();
        Fill(1);
        entity.ReplaceAnimalAbilityReadyForUse(false);
        entity.ReplaceAnimalAbilityStateType(AbilityStateType::Expecting);
    } else {
        Fill(0);
        entity.ReplaceAnimalAbilityReadyForUse(true);
    }
}

// The listener interface requires this method, but a state change draws nothing here: the circle
// is moved by the activity, reload, reset and sleep handlers.
void AnimalAbilityTimer::OnAnimalAbilityStateType(UiEntity, AbilityStateType) {}

void UIAnimalResurrectionView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("acceptButton", acceptButton);
    b.Field("rejectButton", rejectButton);
    b.Field("animalImage", animalImage);
    b.Field("background", background);
    b.Field("window", window);
}

void UIAnimalResurrectionView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isAnimalResurrectionWindow(true);
    entity.ReplaceSetActive(false);
    entity.ReplaceUIRewardReady(false);
    entity.ReplaceUIBuffTime(3);
    // Handlers are appended to the button's list, so a second Init on the same view would make one
    // press run Accept or Reject twice.
    if (acceptButton)
        acceptButton->onClick.push_back([this] { Accept(); });
    if (rejectButton)
        rejectButton->onClick.push_back([this] { Reject(); });
    // The window starts at zero size, matching the start of the scale tween built on the first
    // SetActive.
    if (window)
        window->transform().SetLocalScale({0, 0, 0});
    entity.AddUiSetActiveListener(*this);
    entity.AddUIRewardReadyListener(*this);
    entity.AddAnimalForResurrectionListener(*this);
    entity.AddUIBuffTimerListener(*this);
    entity.AddAnimalResurrectionOfferFinishedListener(*this);
}

// The window pops open and fades its backdrop in on real time, as the game stands still meanwhile.
void UIAnimalResurrectionView::OnSetActive(UiEntity, bool value) {
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    // Both tweens are built once, on the first call that finds a window, and the check on scale_
    // stands for the pair. Auto-kill is off so that they outlive their first run and can be played
    // in either direction later. They are paused at once because the direction is chosen below.
    // Both are linear over 0.2 seconds, so after 0.1 the scale is 0.5 and the backdrop's alpha
    // 0.25.
    if (!scale_.IsActive() && window) {
        engine::Ref<engine::SceneObject> target = window;
        scale_ = tweens
                     .Value<float>(0.0f, 1.0f, 0.2f, engine::Ease::Linear,
                                   [target](const float& s) {
                                       if (target)
                                           target->transform().SetLocalScale({s, s, 1});
                                   })
                     .SetUnscaled(true)
                     .SetAutoKill(false);
        scale_.Pause();
        engine::Ref<engine::UiImage> back = background;
        fade_ = tweens
                    .Value<float>(0.0f, 0.5f, 0.2f, engine::Ease::Linear,
                                  [back](const float& a) {
                                      if (back)
                                          back->color.a = a;
                                  })
                    .SetUnscaled(true)
                    .SetAutoKill(false);
        fade_.Pause();
    }
    for (engine::Tween* t : {&scale_, &fade_})
        if (t->IsActive()) {
            if (value)
                t->PlayForward();
            else
                t->PlayBackwards();
        }
    // On closing, the object is switched off right away, without waiting for the backward run.
    // That run still matters, as it takes scale and alpha back towards zero for the next opening.
    object().SetActive(value);
}

void UIAnimalResurrectionView::OnUIRewardReady(UiEntity, bool value) {
    scene_parts::SetInteractable(acceptButton, value);
}

// The value is an index into the animal config's OfferPoints. With four points, 0 to 3 are
// accepted, while -1 or 4 leaves the previous picture in place.
void UIAnimalResurrectionView::OnAnimalForResurrection(UiEntity, int value) {
    const AnimalConfig& animals = world().service<AppRun>().configs.GetConfig<AnimalConfig>();
    if (!animalImage || value < 0 || value >= static_cast<int>(animals.OfferPoints.size()))
        return;
    // The shop's own portrait of the animal, as its tile shows it.
    animalImage->sprite =
        shop::SpriteByName(world(), animals.OfferPoints[static_cast<std::size_t>(value)].IconBuffImage);
}

// The remaining time is not used: any timer update hides the reject button, and
// OnAnimalResurrectionOfferFinished brings it back, so the offer cannot be declined while updates
// are coming.
void UIAnimalResurrectionView::OnUIBuffTimer(UiEntity, float) {
    scene_parts::Show(rejectButton, false);
}

void UIAnimalResurrectionView::OnAnimalResurrectionOfferFinished(UiEntity) {
    scene_parts::Show(rejectButton, true);
}

// The window closes whether or not OfferRewardReady returns true; its result only decides the
// request flag. Unlike Reject, this leaves the time stopper as it is, so ending the pause after an
// accept is up to the revival rules.
void UIAnimalResurrectionView::Accept() {
    UiEntity e = uiEntity();
    if (e.null())
        return;
    e.isRequestAnimalResurrection(OfferRewardReady(e));
    e.ReplaceSetActive(false);
}

void UIAnimalResurrectionView::Reject() {
    UiEntity e = uiEntity();
    if (e.null())
        return;
    e.isRejectAnimalResurrection(true);
    e.ReplaceSetActive(false);
    e.isTimeStopper(false);
}
