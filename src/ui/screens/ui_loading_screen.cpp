/*
 * Shows one of two panels behind a running "Loading" text, depending on which application state is
 * announced. Every handler switches the panel, opens the screen and restarts the dots; loading
 * also sends the map icon on its way. The current panel and the dots sequence are kept between
 * openings, so the handlers can follow each other in any order.
 */
#include "ui/screens/ui_loading_screen.h"

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"
#include "ui/hud/ui_map_hud.h"

void UILoadingScreen::Bind(engine::FieldBinder& binder) {
    UIScreen::Bind(binder);
    binder.Field("loadingText", loadingText);
    binder.Field("enterScreen", enterScreen);
    binder.Field("mapScreen", mapScreen);
    binder.Field("uiMapHUD", uiMapHUD);
}

void UILoadingScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    Contexts& contexts = registry().contexts();
    contexts.state.CreateEntity().AddAnyEnterGameListener(*this);
    contexts.state.CreateEntity().AddAnyLoadingListener(*this);
    contexts.state.CreateEntity().AddAnyTransitionListener(*this);
    // The map is set up from here with an entity of its own; without one the screen still works,
    // only the icon's trip is skipped.
    if (UIMapHUD* map = uiMapHUD.get())
        map->Init(contexts.ui.CreateEntity());
}

void UILoadingScreen::OnAnyEnterGame(StateEntity) {
    SwitchScreen(enterScreen);
    Open();
    SequenceAnimation();
}

void UILoadingScreen::OnAnyLoading(StateEntity) {
    SwitchScreen(mapScreen);
    Open();
    if (UIMapHUD* map = uiMapHUD.get())
        map->MovingIcon();
    SequenceAnimation();
}

void UILoadingScreen::OnAnyTransition(StateEntity, float) {
    SwitchScreen(enterScreen);
    Open();
    SequenceAnimation();
}

// Hides the previous panel only if it differs from the new one, so entering the game and then a
// transition, which both use enterScreen, does not switch that panel off and on. An empty panel
// hides the old one and shows nothing.
void UILoadingScreen::SwitchScreen(const engine::Ref<engine::SceneObject>& panel) {
    if (engine::SceneObject* shown = current_.get(); shown != nullptr && shown != panel.get())
        shown->SetActive(false);
    current_ = panel;
    if (engine::SceneObject* next = panel.get(); next != nullptr && !next->activeSelf())
        next->SetActive(true);
}

// Built once: four texts, each held for 0.2 s, give a 0.8 s cycle that loops without end.
void UILoadingScreen::SequenceAnimation() {
    auto* tweens = world().TryService<engine::TweenManager>();
    if (tweens == nullptr)
        return;
    if (!dots_.IsActive()) {
        engine::Ref<UILoadingScreen> self(this);
        // Captures the bare text pointer, which is fine for the string literals used here; a
        // temporary string would be gone before the callback ran.
        auto write = [self](const char* text) {
            return [self, text] {
                if (UILoadingScreen* screen = self.get())
                    scene_parts::SetText(screen->loadingText, text);
            };
        };
        dots_ = tweens->CreateSequence();
        dots_.AppendCallback(write("Loading"))
            .AppendInterval(0.2f)
            .AppendCallback(write("Loading."))
            .AppendInterval(0.2f)
            .AppendCallback(write("Loading.."))
            .AppendInterval(0.2f)
            .AppendCallback(write("Loading..."))
            .AppendInterval(0.2f);
        dots_.SetLoops(-1).SetAutoKill(false);
        // The update callback works on its own copy of the handle and only pauses, so the sequence
        // stays active and Restart can reuse it.
        engine::Sequence dots = dots_;
        // Hidden, the dots wait where they are; the next opening starts them over.
        dots_.OnUpdate([self, dots]() mutable {
            UILoadingScreen* screen = self.get();
            if (screen == nullptr || !screen->object().activeInHierarchy())
                dots.Pause();
        });
    }
    // Written directly so that the dots left from the last showing are replaced at once, without
    // waiting for the first callback.
    scene_parts::SetText(loadingText, "Loading");
    dots_.Restart();
}
