/*
 * Runs the bonus level's resurrection window from its creation to either of its two outcomes. When
 * the window component appears, the window is hidden and its buttons are wired; an opening event
 * shows it and starts the delay of the restart button. Clicks don't act directly: the handlers
 * create event entities in the UI context, and reactive rules further down handle them. The
 * resurrection path has two steps, first the advert request and then, on
 * ResurrectionButtonActivate, the reward itself. The restart path needs no advert and resets the
 * level at once.
 */
#include "game/levels/bonus/resurrection_window.h"

#include "core/common/game_time.h"
#include "core/views/scene_parts.h"
#include "ecs/ecs.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "services/advertising/rewarded_advert.h"

namespace {

using engine::ecs::Matcher;

constexpr float RestartButtonOpeningDelay = 3;

// Null stands both for a window without the component and for one whose view reference is empty,
// so callers test the result before using it.
ResurrectionWindow* ViewOf(UiEntity window) {
    return window.hasResurrectionWindow() ? window.resurrectionWindow().Value.get() : nullptr;
}

class ResurrectionWindowCreationReactingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit ResurrectionWindowCreationReactingSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::ResurrectionWindow.Added()), ui_(ui) {}

private:
    bool Filter(UiEntity e) const override { return e.hasResurrectionWindow(); }
    void Execute(UiEntities windows) override {
        for (UiEntity window : windows) {
            // The opening rule selects only windows that carry SetActive, so this line hides the
            // window and also makes sure that rule can find it.
            window.ReplaceSetActive(false);
            ResurrectionWindow* view = ViewOf(window);
            if (view == nullptr)
                continue;
            view->ShowRestartButton(false);
            // The handlers stay on the buttons after this run, so they capture the context and a
            // copy of the entity handle instead of this system. The context must outlive the
            // buttons.
            UiContext& ui = ui_;
            if (view->LevelRestartButton)
                view->LevelRestartButton->onClick.push_back([&ui, window] {
                    ui.CreateEntity().isLevelRestartButtonClickEvent(true);
                    window.ReplaceSetActive(false);
                });
            if (view->ResurrectionButton)
                view->ResurrectionButton->onClick.push_back([&ui, window] {
                    // Without a ready reward the click does nothing and the window stays open,
                    // leaving the player the restart button or a later try.
                    if (!OfferRewardReady(window))
                        return;
                    ui.CreateEntity().isResurrectionButtonClickEvent(true);
                    window.ReplaceSetActive(false);
                });
        }
    }
    UiContext& ui_;
};

class ResurrectionWindowOpeningSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    ResurrectionWindowOpeningSystem(UiContext& ui, const engine::FrameClock& clock)
        : ReactiveSystem(ui, UiMatcher::ResurrectionWindowOpeningEvent.Added()), ui_(ui), clock_(clock) {}

private:
    void Execute(UiEntities events) override {
        for (size_t i = 0; i < events.size(); ++i)
            for (UiEntity window :
                 Members(ui_, UiMatcher::AllOf({UiMatcher::ResurrectionWindow, UiMatcher::SetActive}))) {
                // The deadline is an absolute clock time: a window opened at 10 shows its restart
                // button on the first pass at 13 or later. Opening it again overwrites the old
                // deadline.
                window.ReplaceRestartButtonOpeningTime(static_cast<float>(Now(clock_)) + RestartButtonOpeningDelay);
                window.ReplaceSetActive(true);
                // An earlier opening may have left the button visible, so it is hidden again for
                // the new delay.
                if (ResurrectionWindow* view = ViewOf(window))
                    view->ShowRestartButton(false);
            }
    }
    UiContext& ui_;
    const engine::FrameClock& clock_;
};

class LevelRestartButtonOpeningDelayProcessingSystem final : public engine::ecs::IExecuteSystem {
public:
    LevelRestartButtonOpeningDelayProcessingSystem(UiContext& ui, const engine::FrameClock& clock)
        : clock_(clock),
          windows_(ui, UiMatcher::AllOf({UiMatcher::ResurrectionWindow, UiMatcher::RestartButtonOpeningTime})) {}
    void Execute() override {
        for (UiEntity window : Members(windows_))
            if (window.restartButtonOpeningTime().Value <= static_cast<float>(Now(clock_))) {
                // Removing the deadline takes the window out of this system's group, so the button
                // is revealed once per opening and not on every pass.
                window.RemoveRestartButtonOpeningTime();
                if (ResurrectionWindow* view = ViewOf(window))
                    view->ShowRestartButton(true);
            }
    }

private:
    const engine::FrameClock& clock_;
    UiGroup windows_;
};

class ResurrectionButtonClickEventsHandlingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit ResurrectionButtonClickEventsHandlingSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui, UiMatcher::ResurrectionButtonClickEvent.Added()), contexts_(contexts) {}

private:
    void Execute(UiEntities) override {
        for (UiEntity window : Members(contexts_.ui, UiMatcher::ResurrectionWindow)) {
            // Readiness is checked again because the click arrives as a separate event, handled
            // after the button's own check.
            if (!OfferRewardReady(window))
                continue;
            // The waiting mark is set before the request, so it is already in place however soon
            // the advert answers.
            window.isWaitAdvResult(true);
            RequestRewardedAdvert(contexts_.analytic, contexts_.adv, "resurrection_window");
        }
    }
    Contexts& contexts_;
};

// Pays out the granted resurrection. Each grant resets the heroes' abilities, adds one to the
// saved count of continues, asks for a respawn and asks for the ability buttons to be shown again.
class ResurrectionButtonActivateReactSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    ResurrectionButtonActivateReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::ResurrectionButtonActivate.Added()), game_(game), ui_(ui) {}

private:
    void Execute(UiEntities granted) override {
        for (size_t i = 0; i < granted.size(); ++i) {
            for (GameEntity hero : Members(game_, GameMatcher::Player))
                hero.ReplaceAbilityResetting(true);
            GameEntity profile = game_.userDataEntity();
            // A profile without the counter counts as 0, so the first continue stores 1 and a
            // stored 2 becomes 3.
            const int bought =
                profile.hasUserDataBonusLevelContinueForAd() ? profile.userDataBonusLevelContinueForAd().value : 0;
            profile.ReplaceUserDataBonusLevelContinueForAd(bought + 1);
            // The save is triggered after the counter is replaced, so the new value is the one
            // that gets saved.
            profile.systemTriggerSaveData(true);
            game_.CreateEntity().isPlayerRespawnEvent(true);
            ui_.CreateEntity().AddAbilityButtonVisibilityChangeRequest(true);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// Starts the level over: progress bars go to zero, then the reset, the saved-money cleanup and the
// level load are requested as separate event entities. The counter of continues bought with
// adverts is left alone.
class LevelRestartButtonClickEventsHandlingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    LevelRestartButtonClickEventsHandlingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::LevelRestartButtonClickEvent.Added()), game_(game), ui_(ui) {}

private:
    void Execute(UiEntities clicks) override {
        for (size_t i = 0; i < clicks.size(); ++i) {
            for (UiEntity bar : Members(ui_, UiMatcher::UIProgressBar))
                bar.ReplaceUIProgressBarValue(0);
            game_.CreateEntity().isLevelResetEvent(true);
            game_.CreateEntity().isSavedMoneyCleanupEvent(true);
            game_.CreateEntity().eventLoadNextGameLevel(true);
            for (GameEntity hero : Members(game_, GameMatcher::Player)) {
                hero.ReplaceAbilityResetting(true);
                // Health is refilled only for a hero with a known maximum: 0 of 120 becomes 120,
                // while a hero without one keeps his current health.
                if (hero.hasMaxHealth())
                    hero.ReplaceHealth(hero.maxHealth().value);
                hero.systemTriggerSaveData(true);
            }
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

}  // namespace

void ResurrectionWindow::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("ResurrectionButton", ResurrectionButton);
    b.Field("LevelRestartButton", LevelRestartButton);
    b.Field("LevelRestartImage", LevelRestartImage);
    b.Field("EnableRewardButton", EnableRewardButton);
    b.Field("DisableRewardButton", DisableRewardButton);
}

void ResurrectionWindow::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUiSetActiveListener(*this);
    entity.AddUIRewardReadyListener(*this);
    // This component wakes the creation rule, so it is added after the listeners; the first hiding
    // of the window then finds them registered.
    entity.AddResurrectionWindow(engine::Ref<ResurrectionWindow>(this));
}

void ResurrectionWindow::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

// Only the image's colour follows the reward here; refusing a click without a reward is left to
// the click handler.
void ResurrectionWindow::OnUIRewardReady(UiEntity, bool value) {
    if (engine::UiImage* image = LevelRestartImage.get())
        image->color = value ? EnableRewardButton : DisableRewardButton;
}

void ResurrectionWindow::ShowRestartButton(bool shown) {
    scene_parts::Show(LevelRestartButton, shown);
}

ResurrectionWindowSystems::ResurrectionWindowSystems(Contexts& contexts, const engine::FrameClock& clock) {
    // Creation has to run before opening. If a window appeared and was asked to open in the same
    // pass, the reverse order would hide it right after showing it.
    Add<ResurrectionWindowCreationReactingSystem>(contexts.ui);
    Add<ResurrectionWindowOpeningSystem>(contexts.ui, clock);
    Add<LevelRestartButtonOpeningDelayProcessingSystem>(contexts.ui, clock);
    Add<ResurrectionButtonClickEventsHandlingSystem>(contexts);
    Add<ResurrectionButtonActivateReactSystem>(contexts.game, contexts.ui);
    Add<LevelRestartButtonClickEventsHandlingSystem>(contexts.game, contexts.ui);
}
