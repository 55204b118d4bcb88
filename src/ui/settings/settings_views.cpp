/*
 * Connects the settings window, its opening button and its switches to the entities that the rules
 * work on. Init publishes each view or its status as a component and registers listeners; presses
 * then change components or call services, and the listener calls bring the result back to the
 * screen. The rate-us button's state lives on an entity of its own, apart from the window's.
 * Callbacks that may outlast a view hold a Ref or an entity and check it before use.
 */
#include "ui/settings/settings_views.h"

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "services/consent/user_consent_manager.h"

namespace {

// A key of the switch's own that is the same in every run: its object's name and its kind.
std::string SwitchKey(const engine::Behaviour& view, const char* kind) {
    // An object named "Sound" with the kind "SoundsSettingView" gives "Sound (SoundsSettingView)".
    // Renaming the object or changing the kind changes the key, so the value saved before is no
    // longer found; two switches of one kind need different object names.
    return view.object().name() + " (" + kind + ")";
}

void OnClick(const engine::Ref<engine::UiButton>& button, std::function<void()> handler) {
    if (engine::UiButton* live = button.get())
        live->onClick.push_back(std::move(handler));
}

}  // namespace

void SettingsButton::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("OpeningButton", OpeningButton);
}

void SettingsButton::Init(UiEntity entity) {
    UIElement::Init(entity);
    // Adding this component is what triggers the rule that wires OpeningButton, so the fields must
    // be bound by now.
    entity.AddSettingButton(engine::Ref<SettingsButton>(this));
}

void SettingsScreen::Bind(engine::FieldBinder& b) {
    UIScreen::Bind(b);
    b.Field("ClosingButton", ClosingButton);
    b.Field("MainMenuButton", MainMenuButton);
    b.Field("RestartButton", RestartButton);
    b.Field("RateUs", RateUs);
    b.Optional("RatedMark", RatedMark, "without it the switched-off button alone shows the rating done");
    b.Field("PrivacySettings", PrivacySettings);
    b.Field("InternetConnection", InternetConnection);
    b.Field("_scaleNoConnection", _scaleNoConnection);
    b.Field("_timeNoConnection", _timeNoConnection);
}

void SettingsScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    entity.AddSettingScreen(engine::Ref<SettingsScreen>(this));
    // Both listeners go on before the flag is first set, so that its setting is reported to them.
    UiEntity rateUs = registry().contexts().ui.CreateEntity();
    rateUs.isSettingsRateUsButton(true);
    rateUs.AddSettingsButtonActiveListener(*this);
    rateUs.AddSettingsButtonActiveRemovedListener(*this);
    auto* prefs = world().TryService<engine::PreferenceStore>();
    // A missing store counts as not rated. RateUsView writes a non-empty value under this key when
    // its rate button is pressed, and from then on the flag is not set here.
    if (prefs == nullptr || prefs->GetString(kRateUsKey).empty())
        rateUs.isSettingsButtonActive(true);
    // The button starts shut, since for a rated game no flag is set and no listener call would
    // shut it. OnSettingsButtonActive opens it otherwise.
    SetRateUsOpen(false);
    if (engine::UiButton* privacy = PrivacySettings.get()) {
        auto* consent = world().TryService<Lumbrel::UserConsentManager>();
        // With no consent manager the row is hidden as well. The window is shrunk here, once per
        // Init; a further call would take off height again.
        privacy->object().SetActive(consent != nullptr && consent->NeedShowCmpButton());
        if (!privacy->object().activeSelf())
            CloseUpOver(privacy->object());
    }
}

// A hidden row at the foot of the window would leave an empty band there: the window gives up that row's height,
// the rest of its rows keeping their places under the title.
void SettingsScreen::CloseUpOver(engine::SceneObject& row) {
    engine::SceneTransform* parent = row.transform().parent();
    auto* window = parent != nullptr ? parent->object().GetBehaviour<engine::UiRect>() : nullptr;
    const auto* own = row.GetBehaviour<engine::UiRect>();
    if (window == nullptr || own == nullptr)
        return;
    // Only rows anchored to the window's centre are measured and moved, because their positions
    // share one origin. A background stretched over the window follows its size by its anchors.
    const auto centred = [](const engine::UiRect& rect) {
        return rect.anchorMin() == engine::Vec2(0.5f, 0.5f) && rect.anchorMax() == engine::Vec2(0.5f, 0.5f);
    };
    // The step from the hidden row up to the nearest row shown above it; none above, nothing to close.
    float step = 0.0f;
    for (int i = 0; i < parent->childCount(); ++i) {
        const engine::SceneObject& other = parent->child(i).object();
        const auto* rect = other.GetBehaviour<engine::UiRect>();
        if (&other == &row || !other.activeSelf() || rect == nullptr || !centred(*rect))
            continue;
        const float above = rect->anchoredPosition().y - own->anchoredPosition().y;
        // Keeps the smallest positive distance. With the hidden row at -200 and others at -80 and
        // 40, the distances are 120 and 240, so the step is 120.
        if (above > 0.0f && (step == 0.0f || above < step))
            step = above;
    }
    // A little of the step stays, so the last row shown keeps some room under it.
    constexpr float kFootRoom = 36.0f;
    // The step of 120 becomes 84. A gap of 36 or less leaves nothing to remove, and the window
    // keeps its size.
    step -= kFootRoom;
    if (step <= 0.0f)
        return;
    window->SetSizeDelta(window->sizeDelta() - engine::Vec2(0.0f, step));
    // A window that loses 84 evenly about its centre has its top edge 42 lower, so each centred
    // row moves down by 42 to keep its distance from the title. Inactive rows move too and stay in
    // line if shown later.
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* rect = parent->child(i).object().GetBehaviour<engine::UiRect>(); rect != nullptr && centred(*rect))
            rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vec2(0.0f, step * 0.5f));
}

void SettingsScreen::OnSettingsButtonActive(UiEntity) {
    SetRateUsOpen(true);
}

void SettingsScreen::OnSettingsButtonActiveRemoved(UiEntity) {
    SetRateUsOpen(false);
}

void SettingsScreen::SetRateUsOpen(bool open) {
    scene_parts::SetInteractable(RateUs, open);
    if (engine::SceneObject* mark = RatedMark.get())
        mark->SetActive(!open);
}

void SettingsScreen::ClickToRateUs() {
    // The place is stored before the window is asked for; RateUsView reads it back for its
    // analytics report on closing.
    if (auto* prefs = world().TryService<engine::PreferenceStore>())
        prefs->SetString(kPlaceRateUsKey, "setting_screen");
    StateEntity state = registry().contexts().state.appStateEntity();
    if (!state.null())
        state.transitionRateUS(true);
}

void SettingsScreen::ClickOnPrivacySettings() {
    engine::UiButton* privacy = PrivacySettings.get();
    auto* consent = world().TryService<Lumbrel::UserConsentManager>();
    if (privacy == nullptr || consent == nullptr || !privacy->interactable || !consent->NeedShowCmpButton())
        return;
    // Disabled before the consent screen is asked for, so a second press is turned away by the
    // test above and a callback that ran at once would not have its work undone.
    privacy->interactable = false;
    engine::Ref<SettingsScreen> self(this);
    consent->ShowCmpFromSettings([self, consent] {
        // The player may answer after this screen is gone, so it is looked up again here and once
        // more after the delay.
        SettingsScreen* screen = self.get();
        if (screen == nullptr)
            return;
        if (auto* run = screen->world().TryService<AppRun>(); run != nullptr && run->setAdsHasUserConsent)
            run->setAdsHasUserConsent(consent->GdprConsent());
        // Real time, so that the button comes back while the open window stops the game.
        if (auto* tweens = screen->world().TryService<engine::TweenManager>())
            tweens
                ->DelayedCall(0.25f,
                              [self] {
                                  if (SettingsScreen* live = self.get())
                                      scene_parts::SetInteractable(live->PrivacySettings, true);
                              })
                .SetUnscaled(true);
        else
            scene_parts::SetInteractable(screen->PrivacySettings, true);
    });
}

void SettingsScreen::ClickOnConsentSettings() {
    // No callback is passed, so unlike ClickOnPrivacySettings this neither hands the answer to the
    // adverts nor locks a button.
    if (auto* consent = world().TryService<Lumbrel::UserConsentManager>())
        consent->ShowGdprUi(true, "", nullptr);
}

// Puts the popup at full size and shrinks it to _scaleNoConnection. With the default zero scale
// and 1.5 seconds, the InQuart ease has covered 1/16 of the way at 0.75 seconds, so the popup is
// still at about 0.94 and vanishes mostly near the end. Without a popup or a tween manager it
// returns and onFinished is not called.
void SettingsScreen::ShowNoConnectionWindow(std::function<void()> onFinished) {
    engine::SceneObject* popup = InternetConnection.get();
    auto* tweens = world().TryService<engine::TweenManager>();
    if (popup == nullptr || tweens == nullptr)
        return;
    popup->transform().SetLocalScale({1, 1, 1});
    // The tween is built once and kept for replay by switching auto-kill off, so later changes to
    // the scale or time fields do not reach it while it is active.
    if (!noConnection_.IsActive()) {
        noConnection_ = engine::tweens::Scale(*tweens, popup->transform(), _scaleNoConnection, _timeNoConnection,
                                              engine::Ease::InQuart);
        noConnection_.SetUnscaled(true).SetAutoKill(false);
    }
    noConnection_.OnComplete([onFinished = std::move(onFinished)] {
        if (onFinished)
            onFinished();
    });
    noConnection_.Restart();
}

void SettingSwitchView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("_onButton", _onButton);
    b.Field("_offButton", _offButton);
}

// The key is added before the load is requested, since the saved value is found by it. `set` is a
// plain function pointer, so a lambda passed here cannot capture anything.
void SettingSwitchView::LinkButtons(UiEntity entity, const char* kind, void (*set)(UiEntity, bool)) {
    entity.AddUIDataKey(SwitchKey(*this, kind));
    entity.systemTriggerUILoadData(true);
    // The on button is the one visible while the setting is on, so pressing it turns the setting
    // off. The entity may be gone by the time of a press, hence the check.
    OnClick(_onButton, [entity, set] {
        if (entity.alive())
            set(entity, false);
    });
    OnClick(_offButton, [entity, set] {
        if (entity.alive())
            set(entity, true);
    });
}

void SettingSwitchView::ShowState(bool isActive) {
    scene_parts::Show(_onButton, isActive);
    scene_parts::Show(_offButton, !isActive);
}

void SoundsSettingView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddSoundsSettingStatusListener(*this);
    // On is the starting state, placed before LinkButtons asks for the saved one. The listener is
    // already registered, so the buttons can follow this value and later ones.
    entity.AddSoundsSettingStatus(true);
    LinkButtons(entity, "SoundsSettingView", [](UiEntity e, bool value) { e.ReplaceSoundsSettingStatus(value); });
}

void SoundsSettingView::OnSoundsSettingStatus(UiEntity, bool isActive) {
    // The buttons change here and not in the press handler, so a loaded value and a pressed one
    // take the same path.
    ShowState(isActive);
}

void VibrationSettingView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddVibrationSettingStatusListener(*this);
    entity.AddVibrationSettingStatus(true);
    LinkButtons(entity, "VibrationSettingView", [](UiEntity e, bool value) { e.ReplaceVibrationSettingStatus(value); });
}

void VibrationSettingView::OnVibrationSettingStatus(UiEntity, bool isActive) {
    ShowState(isActive);
}
