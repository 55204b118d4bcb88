#include "ui/settings/settings_systems.h"

#include "engine/ecs/members.h"
#include "engine/ui/button.h"
#include "ui/settings/settings_views.h"
#include "ui/ui_tools.h"

namespace {

using engine::ecs::Group;
using engine::ecs::Matcher;
using engine::ecs::ReactiveSystem;

// A press asks for the window open (true) or closed (false) on a new request entity.
void RequestOnClick(UiContext& ui, const engine::Ref<engine::UiButton>& button, bool open) {
    engine::UiButton* live = button.get();
    if (live == nullptr)
        return;
    live->onClick.push_back([&ui, open] { ui.CreateEntity().AddSettingsScreenActivityStatus(open); });
}

class SettingsScreenFollowingSystem final : public ReactiveSystem<UiEntity> {
public:
    explicit SettingsScreenFollowingSystem(UiContext& ui) : ReactiveSystem(ui, UiMatcher::SettingScreen.Added()) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSettingScreen(); }
    void Execute(Entities screens) override {
        for (UiEntity e : screens)
            if (SettingsScreen* screen = e.settingScreen().Value.get())
                RequestOnClick(context(), screen->ClosingButton, false);
    }
};

class SettingsButtonFollowingSystem final : public ReactiveSystem<UiEntity> {
public:
    explicit SettingsButtonFollowingSystem(UiContext& ui) : ReactiveSystem(ui, UiMatcher::SettingButton.Added()) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSettingButton(); }
    void Execute(Entities buttons) override {
        for (UiEntity e : buttons)
            if (SettingsButton* button = e.settingButton().Value.get())
                RequestOnClick(context(), button->OpeningButton, true);
    }
};

// Opens or closes the window over the current screen; while open the game stands and the button is away.
class SettingsScreenActivityHandlingSystem final : public ReactiveSystem<UiEntity> {
public:
    explicit SettingsScreenActivityHandlingSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SettingsScreenActivityStatus.Added()),
          screens_(ui, UiMatcher::SettingScreen),
          buttons_(ui, UiMatcher::SettingButton) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSettingsScreenActivityStatus(); }
    void Execute(Entities requests) override {
        for (UiEntity request : requests) {
            const bool open = request.settingsScreenActivityStatus().IsActive;
            for (UiEntity screen : screens_.entities()) {
                if (engine::SceneObject* object = ui_tools::ObjectOf(screen))
                    object->SetActive(open);
                screen.isTimeStopper(open);
            }
            for (UiEntity button : buttons_.entities())
                if (engine::SceneObject* object = ui_tools::ObjectOf(button))
                    object->SetActive(!open);
            request.Destroy();
        }
    }
    engine::ecs::WalkedGroup<UiContext> screens_;
    engine::ecs::WalkedGroup<UiContext> buttons_;
};

// A switch's state reaches the feedback entity and is saved under the switch's key.
class VibrationSettingsHandlingSystem final : public ReactiveSystem<UiEntity> {
public:
    VibrationSettingsHandlingSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::VibrationSettingStatus.Added()),
          feedbacks_(game, GameMatcher::VibrationFeedbackActivity) {}

private:
    bool Filter(UiEntity e) const override { return e.hasVibrationSettingStatus(); }
    void Execute(Entities switches) override {
        for (UiEntity e : switches) {
            for (GameEntity feedback : feedbacks_.entities())
                feedback.ReplaceVibrationFeedbackActivity(e.vibrationSettingStatus().IsActive);
            e.systemTriggerUISaveData(true);
        }
    }
    engine::ecs::WalkedGroup<GameContext> feedbacks_;
};

class SoundsSettingsHandlingSystem final : public ReactiveSystem<UiEntity> {
public:
    SoundsSettingsHandlingSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::SoundsSettingStatus.Added()),
          feedbacks_(game, GameMatcher::SoundsFeedbackActivity) {}

private:
    bool Filter(UiEntity e) const override { return e.hasSoundsSettingStatus(); }
    void Execute(Entities switches) override {
        for (UiEntity e : switches) {
            for (GameEntity feedback : feedbacks_.entities())
                feedback.ReplaceSoundsFeedbackActivity(e.soundsSettingStatus().IsActive);
            e.systemTriggerUISaveData(true);
        }
    }
    engine::ecs::WalkedGroup<GameContext> feedbacks_;
};

// Once rated, the settings' rate-us button is switched off for good.
class OffSettingsRateUsButtonReactiveSystem final : public ReactiveSystem<UiEntity> {
public:
    explicit OffSettingsRateUsButtonReactiveSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SettingsDisableButton.Added()),
          buttons_(ui.GetGroup(UiMatcher::SettingsRateUsButton)) {}

private:
    bool Filter(UiEntity) const override { return true; }
    void Execute(Entities) override {
        UiEntity button = engine::ecs::FirstMember(context(), buttons_);
        if (!button.null())
            button.isSettingsButtonActive(false);
    }
    Group& buttons_;
};

// While the rate-us window is marked as opening, the joystick and a free winner flag are held.
class RateUsOpeningReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit RateUsOpeningReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RateUsOpening.AddedOrRemoved()),
          sticks_(game.GetGroup(GameMatcher::Joystick)),
          flags_(game, Matcher::MakeAllOf({GameMatcher::WinnerFlag, GameMatcher::AllVillagerFree})) {}

private:
    bool Filter(GameEntity) const override { return true; }
    void Execute(Entities) override {
        GameContext& game = context();
        GameEntity profile = game.userDataEntity();
        const bool opening = !profile.null() && profile.isRateUsOpening();
        GameEntity stick = engine::ecs::FirstMember(game, sticks_);
        if (!stick.null())
            stick.ReplaceJoystickActive(!opening);
        GameEntity current = game.currentGameEntity();
        const bool cleared = !current.null() && current.hasAliveEnemiesCount() && current.aliveEnemiesCount().value < 1;
        if (!cleared)
            return;
        for (GameEntity flag : flags_.entities())
            flag.ReplaceAvailableWinnerFlag(!opening);
    }
    Group& sticks_;
    engine::ecs::WalkedGroup<GameContext> flags_;
};

}  // namespace

SettingsSystems::SettingsSystems(GameContext& game, UiContext& ui) {
    Add<SettingsScreenFollowingSystem>(ui);
    Add<SettingsButtonFollowingSystem>(ui);
    Add<SettingsScreenActivityHandlingSystem>(ui);
    Add<VibrationSettingsHandlingSystem>(ui, game);
    Add<SoundsSettingsHandlingSystem>(ui, game);
}

RateUsSystems::RateUsSystems(GameContext& game, UiContext& ui) {
    Add<OffSettingsRateUsButtonReactiveSystem>(ui);
    Add<RateUsOpeningReactiveSystem>(game);
}
