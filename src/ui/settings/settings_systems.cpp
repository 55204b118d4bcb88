/*
 * Carries settings and rate-us events from the views into entity state through reactive rules. A
 * button press only creates a request entity in the UI context; the activity rule later reads it,
 * shows or hides the screens and the opening buttons, marks the screens as time stoppers and
 * destroys the request. A switch's status is copied to its feedback entities and then flagged for
 * saving. The rate-us rules clear the settings button's active flag after a rating and hold game
 * input while the window is marked as opening.
 */
#include "ui/settings/settings_systems.h"

#include <functional>
#include <memory>
#include <optional>

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "engine/ui/button.h"
#include "ui/settings/settings_views.h"
#include "ui/ui_tools.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Rule;

// A press asks for the window open (true) or closed (false) on a new request entity.
void RequestOnClick(UiContext& ui, const engine::Ref<engine::UiButton>& button, bool open) {
    engine::UiButton* live = button.get();
    if (live == nullptr)
        return;
    // The handler is appended, so others on the button stay, and wiring one button twice would
    // give two requests for each press. The context is captured by reference and must outlive the
    // button.
    live->onClick.push_back([&ui, open] { ui.CreateEntity().AddSettingsScreenActivityStatus(open); });
}

// Wires a settings window once its view has been published as a component, which
// SettingsScreen::Init does. The buttons are read at that moment; one that is empty then gets no
// handler.
class SettingsScreenFollowingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit SettingsScreenFollowingSystem(UiContext& ui) : ReactiveSystem(ui, UiMatcher::SettingScreen.Added()) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSettingScreen(); }
    void Execute(UiEntities screens) override {
        for (UiEntity e : screens)
            if (SettingsScreen* screen = e.settingScreen().Value.get()) {
                RequestOnClick(context(), screen->ClosingButton, false);
                // For the main menu and restart buttons this handler adds just the closing of the
                // window; it does not itself leave play.
                RequestOnClick(context(), screen->MainMenuButton, false);
                RequestOnClick(context(), screen->RestartButton, false);
            }
    }
};

class SettingsButtonFollowingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit SettingsButtonFollowingSystem(UiContext& ui) : ReactiveSystem(ui, UiMatcher::SettingButton.Added()) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSettingButton(); }
    void Execute(UiEntities buttons) override {
        for (UiEntity e : buttons)
            if (SettingsButton* button = e.settingButton().Value.get())
                RequestOnClick(context(), button->OpeningButton, true);
    }
};

// Opens or closes the window over the current screen; while open the game stands and the button is away.
class SettingsScreenActivityHandlingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit SettingsScreenActivityHandlingSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SettingsScreenActivityStatus.Added()),
          screens_(ui, UiMatcher::SettingScreen),
          buttons_(ui, UiMatcher::SettingButton) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSettingsScreenActivityStatus(); }
    // Requests are applied in turn, so the last one decides: an open followed by a close in the
    // same batch ends with the screens hidden and the buttons shown.
    void Execute(UiEntities requests) override {
        for (UiEntity request : requests) {
            const bool open = request.settingsScreenActivityStatus().IsActive;
            for (UiEntity screen : Members(screens_)) {
                if (engine::SceneObject* object = ui_tools::ObjectOf(screen))
                    object->SetActive(open);
                // Set outside the object check, so the time stopper follows the request even for a
                // screen entity that has no scene object.
                screen.isTimeStopper(open);
            }
            for (UiEntity button : Members(buttons_))
                if (engine::SceneObject* object = ui_tools::ObjectOf(button))
                    object->SetActive(!open);
            // A request serves once. It goes last, after its value has been copied into `open`.
            request.Destroy();
        }
    }
    UiGroup screens_;
    UiGroup buttons_;
};

// A switch's state reaches the feedback entity and is saved under the switch's key. `state` reads the switch's
// status (none without one), `apply` hands it to a feedback entity.
void AddSwitchRule(engine::ecs::Feature& list, const char* name, UiContext& ui, GameContext& game,
                   const engine::ecs::Trigger& trigger, const Matcher& feedback,
                   const std::function<std::optional<bool>(UiEntity)>& state,
                   const std::function<void(GameEntity, bool)>& apply) {
    // The group is shared because the rule's handler holds it by value: every copy of the handler
    // then uses one group, which lives as long as the rule does. The callbacks are captured by
    // value too, since the reference parameters end with this call.
    auto feedbacks = std::make_shared<GameGroup>(game, feedback);
    list.Add<Rule<UiEntity>>(
        name, ui, trigger, [state](UiEntity e) { return state(e).has_value(); },
        [feedbacks, state, apply](UiEntities switches) {
            for (UiEntity e : switches) {
                // Reading the optional without a test relies on the filter, which lets through
                // only switches that have a status.
                for (GameEntity target : Members(*feedbacks))
                    apply(target, *state(e));
                // Outside the inner loop, so the choice is marked for saving even when no feedback
                // entity exists to take it.
                e.systemTriggerUISaveData(true);
            }
        });
}

// Once rated, the settings' rate-us button is switched off for good.
class OffSettingsRateUsButtonReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit OffSettingsRateUsButtonReactiveSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SettingsDisableButton.Added()), buttons_(ui, UiMatcher::SettingsRateUsButton) {}

private:
    // The triggering entities are ignored, as one request or several lead to the same cleared
    // flag. SettingsScreen listens for that removal on the button's entity, and there disables the
    // button and shows the mark.
    void Execute(UiEntities) override {
        UiEntity button = FirstMember(buttons_);
        if (!button.null())
            button.isSettingsButtonActive(false);
    }
    UiGroup buttons_;
};

// While the rate-us window is marked as opening, the joystick and a free winner flag are held.
class RateUsOpeningReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Both edges are watched, so the same code holds the controls when the mark is set and gives
    // them back when RateUsView clears it on closing.
    explicit RateUsOpeningReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RateUsOpening.AddedOrRemoved()),
          sticks_(game, GameMatcher::Joystick),
          flags_(game, GameMatcher::AllOf({GameMatcher::WinnerFlag, GameMatcher::AllVillagerFree})) {}

private:
    void Execute(GameEntities) override {
        GameContext& game = context();
        GameEntity profile = game.userDataEntity();
        // With no user data entity the window counts as not opening, which leaves the joystick
        // active.
        const bool opening = !profile.null() && profile.isRateUsOpening();
        GameEntity stick = FirstMember(sticks_);
        if (!stick.null())
            stick.ReplaceJoystickActive(!opening);
        // The joystick is settled before this test because it is held whether or not enemies
        // remain. The flags keep their present value until the level has no enemy left.
        const bool cleared = NoEnemyLeft(game);
        if (!cleared)
            return;
        for (GameEntity flag : Members(flags_))
            flag.ReplaceAvailableWinnerFlag(!opening);
    }
    GameGroup sticks_;
    GameGroup flags_;
};

}  // namespace

SettingsSystems::SettingsSystems(GameContext& game, UiContext& ui) {
    Add<SettingsScreenFollowingSystem>(ui);
    Add<SettingsButtonFollowingSystem>(ui);
    Add<SettingsScreenActivityHandlingSystem>(ui);
    // Each switch differs just in its trigger, its feedback matcher and two small callbacks. The
    // status is read only after the `has` check, and an empty result makes the rule's filter drop
    // the entity.
    AddSwitchRule(
        *this, "VibrationSettingsHandlingSystem", ui, game, UiMatcher::VibrationSettingStatus.Added(),
        GameMatcher::VibrationFeedbackActivity,
        [](UiEntity e) {
            return e.hasVibrationSettingStatus() ? std::optional(e.vibrationSettingStatus().IsActive) : std::nullopt;
        },
        [](GameEntity feedback, bool on) { feedback.ReplaceVibrationFeedbackActivity(on); });
    AddSwitchRule(
        *this, "SoundsSettingsHandlingSystem", ui, game, UiMatcher::SoundsSettingStatus.Added(),
        GameMatcher::SoundsFeedbackActivity,
        [](UiEntity e) {
            return e.hasSoundsSettingStatus() ? std::optional(e.soundsSettingStatus().IsActive) : std::nullopt;
        },
        [](GameEntity feedback, bool on) { feedback.ReplaceSoundsFeedbackActivity(on); });
}

// The two rules share no state, one working on the UI context and the other on the game context,
// so neither needs the other to run first.
RateUsSystems::RateUsSystems(GameContext& game, UiContext& ui) {
    Add<OffSettingsRateUsButtonReactiveSystem>(ui);
    Add<RateUsOpeningReactiveSystem>(game);
}
