#pragma once
// The settings window and what opens it: the HUD's settings button, the sound and vibration switches (saved, and
// applied to the feedback entity by the rules), the rate-us button until the player has rated, and the privacy
// buttons that open the consent manager's screens. The window lies over the current screen and stops the game.

#include "core/views/ui_element.h"
#include "core/views/ui_screen.h"
#include "engine/tween/tween.h"

#include <functional>

namespace engine {
class UiButton;
}

class SettingsButton final : public UIElement {
public:
    engine::Ref<engine::UiButton> OpeningButton;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
};

class SettingsScreen final : public UIScreen,
                             public ISettingsButtonActiveListener,
                             public ISettingsButtonActiveRemovedListener {
public:
    // Where the rate-us window was opened from, and whether the player has rated.
    static constexpr const char* kPlaceRateUsKey = "PlaceRateUS";
    static constexpr const char* kRateUsKey = "RateUs";

    engine::Ref<engine::UiButton> ClosingButton;
    // Leaves play for the main menu; the window closes on the way, so that play is not left standing.
    engine::Ref<engine::UiButton> MainMenuButton;
    // Leaves play and loads the level afresh; the window closes on the way, as for the main menu.
    engine::Ref<engine::UiButton> RestartButton;
    engine::Ref<engine::UiButton> RateUs;
    // A tick beside the rate-us button, shown while it is switched off, so a player who has rated sees it done.
    engine::Ref<engine::SceneObject> RatedMark;
    engine::Ref<engine::UiButton> PrivacySettings;
    engine::Ref<engine::SceneObject> InternetConnection;
    engine::Vec3 _scaleNoConnection{0, 0, 0};
    float _timeNoConnection = 1.5f;

    void Bind(engine::FieldBinder& binder) override;
    void Init(UiEntity entity) override;
    void OnSettingsButtonActive(UiEntity entity) override;
    void OnSettingsButtonActiveRemoved(UiEntity entity) override;

    // Handlers named by the window's buttons in the scene.
    void ClickToRateUs();
    // The consent platform's screen, while the consent manager says its button is wanted; the answer then goes to
    // the adverts, and the button takes presses again a quarter second later.
    void ClickOnPrivacySettings();
    // The consent window again, in its settings form.
    void ClickOnConsentSettings();
    void ClickOnTestButton() {}
    void ShowNoConnectionWindow(std::function<void()> onFinished);

private:
    void CloseUpOver(engine::SceneObject& row);
    void SetRateUsOpen(bool open);
    engine::Tween noConnection_;
};

// A switch: the shown button tells the state, pressing it turns to the other.
class SettingSwitchView : public UIElement {
public:
    engine::Ref<engine::UiButton> _onButton;
    engine::Ref<engine::UiButton> _offButton;

    void Bind(engine::FieldBinder& binder) override;

protected:
    // Loads the switch's saved state under a key of its own, and has the buttons set the state through `set`.
    void LinkButtons(UiEntity entity, const char* kind, void (*set)(UiEntity entity, bool isActive));
    void ShowState(bool isActive);
};

class SoundsSettingView final : public SettingSwitchView, public ISoundsSettingStatusListener {
public:
    void Init(UiEntity entity) override;
    void OnSoundsSettingStatus(UiEntity entity, bool isActive) override;
};

class VibrationSettingView final : public SettingSwitchView, public IVibrationSettingStatusListener {
public:
    void Init(UiEntity entity) override;
    void OnVibrationSettingStatus(UiEntity entity, bool isActive) override;
};
