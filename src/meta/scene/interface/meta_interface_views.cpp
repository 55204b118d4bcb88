/*
 * Shows the village's currency figures, sends the player out through the exit button and animates
 * the loading caption. The panel's amounts arrive on its own Meta entity and come back to it
 * through the listeners added in Init, ending in Show. Every running tween is marked as a village
 * tween, so leaving the village can stop them together.
 */
#include "meta/scene/interface/meta_interface_views.h"

#include <cmath>
#include <string>

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

void InfoPanel::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("HardCurrencyText", HardCurrencyText);
    binder.Field("MetaCurrencyText", MetaCurrencyText);
    binder.Field("SettledVillagersText", SettledVillagersText);
    binder.Field("ValueSetDuration", ValueSetDuration);
}

void InfoPanel::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.AddHardCurrencyAmountListener(*this);
    entity.AddMetaCurrencyAmountListener(*this);
    entity.AddInfoPanel(engine::Ref<InfoPanel>(this));
}

void InfoPanel::OnHardCurrencyAmount(MetaEntity, int value) {
    Show(hard_, HardCurrencyText, value);
}

void InfoPanel::OnMetaCurrencyAmount(MetaEntity, int value) {
    Show(meta_, MetaCurrencyText, value);
}

// The first value is written at once; later ones count from what is on screen, not from the old
// target. With the default two seconds, going from 100 to 200 shows 150 after one second; if 300
// arrives then, counting restarts at 150 and takes two seconds more.
void InfoPanel::Show(Counter& counter, const engine::Ref<engine::UiText>& label, int value) {
    auto write = [label](int shown) { scene_parts::SetText(label, std::to_string(shown)); };
    if (!counter.hasValue) {
        counter.hasValue = true;
        counter.shown = value;
        counter.target = value;
        write(value);
        return;
    }
    // The old count must stop first, or two tweens would write different figures to the same
    // label.
    counter.tween.Kill();
    counter.target = value;
    auto& tweens = world().service<engine::TweenManager>();
    // The callback keeps a bare pointer into the panel, so the tween must not outlive it: hence
    // the link to the object below and the kills in OnDestroy.
    Counter* self = &counter;
    counter.tween = tweens.Value<float>(static_cast<float>(counter.shown), static_cast<float>(value), ValueSetDuration,
                                        engine::Ease::Linear, [self, write](float current) {
                                            self->shown = static_cast<int>(std::lround(current));
                                            write(self->shown);
                                        });
    meta::VillageTween(counter.tween);
    counter.tween.SetLink(engine::Ref<engine::Object>(&object()));
}

void InfoPanel::OnDestroy() {
    hard_.tween.Kill();
    meta_.tween.Kill();
    MetaInterfaceElement::OnDestroy();
}

void MetaExitButton::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("Button", Button);
}

void MetaExitButton::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.AddMetaExitButton(engine::Ref<MetaExitButton>(this));
    // An entity without a button still carries the component, which is why the shell systems test
    // Button again before using it.
    if (!Button)
        return;
    engine::World* world = &this->world();
    // The handler holds the world rather than this view and looks the run up at each click. It
    // only clears the meta flag on the app state and unloads nothing itself.
    Button->onClick.push_back([world] {
        if (AppRun* run = world->TryService<AppRun>()) {
            StateEntity state = run->contexts.state.appStateEntity();
            if (!state.null())
                state.isMeta(false);
        }
    });
}

void MetaLoadingScreen::Bind(engine::FieldBinder& binder) {
    binder.Field("LoadingText", LoadingText);
}

void MetaLoadingScreen::OnEnable() {
    // A sequence that is merely paused is still active and starts again from the first caption.
    // One that was killed, as on leaving the village, is built anew; a full round is four captions
    // of 0.2 seconds, 0.8 in all.
    if (dots_.IsActive()) {
        dots_.Restart();
        return;
    }
    auto& tweens = world().service<engine::TweenManager>();
    engine::Ref<engine::UiText> label = LoadingText;
    dots_ = tweens.CreateSequence();
    for (const char* caption : {"Loading", "Loading.", "Loading..", "Loading..."}) {
        dots_.AppendCallback([label, caption] { scene_parts::SetText(label, caption); });
        dots_.AppendInterval(0.2f);
    }
    dots_.SetLoops(-1);
    // Keeps the sequence alive for the next OnEnable, so OnDestroy has to kill it.
    dots_.SetAutoKill(false);
    meta::VillageTween(dots_);
}

void MetaLoadingScreen::OnDisable() {
    dots_.Pause();
}

void MetaLoadingScreen::OnDestroy() {
    dots_.Kill();
}
