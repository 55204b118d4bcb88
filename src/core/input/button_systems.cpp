/*
 * Turns button flags on input entities into marks on the entities that other systems share: a
 * transition on the app state, isGameStarted on the current game, requests on newly created
 * entities, a new activity on panels. Apart from the main menu system, those here ignore the list
 * of presses and answer the pass as a whole. They never call one another and meet only in those
 * shared entities, so when several buttons were pressed before one pass, the order in which the
 * constructor at the end adds them decides whose writes come last.
 */
#include "core/input/button_systems.h"

#include "core/common/current_game.h"
#include "core/common/vendor_panel.h"
#include "core/views/scene_parts.h"
#include "ecs/ecs.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::ecs::Matcher;

// Back to the main menu.
class ButtonOpenMainMenuReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonOpenMainMenuReactSystem(InputContext& input, StateContext& state, GameContext& game)
        : ReactiveSystem(input, InputMatcher::ButtonOpenMainMenu.Added()), _stateContext(state), _gameContext(game) {}

private:
    void Execute(InputEntities presses) override {
        // Handles the presses one by one, but each turn sets the same two flags to the same
        // values, so three presses end in the same state as one.
        for (std::size_t i = 0; i < presses.size(); ++i) {
            _stateContext.appStateEntity().transitionMainMenu(true);
            _gameContext.currentGameEntity().isGameStarted(false);
        }
    }
    StateContext& _stateContext;
    GameContext& _gameContext;
};

// The reward groups whose buttons wait for the tap that starts play.
Matcher RewardGroups(bool withBladeFury) {
    // The two lists differ only in the Blade Fury group. Starting play asks with true and marks
    // all five groups; completing a level asks with false and clears four, so a Blade Fury entity
    // marked at the start is still marked after completion.
    if (withBladeFury)
        return GameMatcher::AnyOf({GameMatcher::TNTAndElitraRewardGroup, GameMatcher::BattleRewardGroup,
                                   GameMatcher::UniversalRewardGroup, GameMatcher::NoMoveRewardGroup,
                                   GameMatcher::BladeFuryRewardGroup});
    return GameMatcher::AnyOf({GameMatcher::TNTAndElitraRewardGroup, GameMatcher::BattleRewardGroup,
                               GameMatcher::UniversalRewardGroup, GameMatcher::NoMoveRewardGroup});
}

// Play starts: the transition, the tap-to-start marks, the level-start analytics, the first tutorial step, the
// interstitial timer and the ability button.
class ButtonStartGameReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    // The groups are built once here and read again at each start, so Execute needs no matcher of
    // its own. The preference store is held by reference and must outlive the system.
    ButtonStartGameReactSystem(InputContext& input, StateContext& state, GameContext& game, UiContext& ui,
                               engine::PreferenceStore& prefs)
        : ReactiveSystem(input, InputMatcher::ButtonStartGame.Added()),
          _stateContext(state),
          _gameContext(game),
          ui_(ui),
          prefs_(prefs),
          _wardenDungeonEntitiesGroup(game, GameMatcher::WardenDungeonButton),
          _rewardGroupEntities(game, RewardGroups(true)) {}

private:
    void Execute(InputEntities) override {
        _stateContext.appStateEntity().transitionGame(true);
        for (GameEntity e : Members(_wardenDungeonEntitiesGroup))
            e.isWardenDungeonPressTapToStart(true);
        for (GameEntity e : Members(_rewardGroupEntities))
            e.isButtonTapToStartPress(true);
        GameEntity profile = _gameContext.userDataEntity();
        // Exactly one of the two analytics marks is raised per start: the bonus level reports as a
        // bonus start and not as an ordinary one as well.
        if (OnBonusLevel(_gameContext))
            profile.isUserDataSendAnalyticEventStartBonus(true);
        else
            profile.isUserDataSendAnalyticEventStartGame(true);
        SendTutorialStep(profile);
        _gameContext.interstitialEntity().requestInterstitialTapToStart(true);
        // The request is created whether or not enemies are left, and the answer travels inside
        // it: with none left it carries false, so the ability button is told of both cases.
        const bool enemiesLeft = EnemiesLeft(_gameContext);
        ui_.CreateEntity().AddAbilityButtonVisibilityChangeRequest(enemiesLeft);
    }

    // The first start after installation hands both tutorial steps to the tutorial again.
    void SendTutorialStep(GameEntity profile) {
        // Any stored text counts as already sent, not just "true"; only an empty answer lets the
        // steps through.
        if (!prefs_.GetString(UIButtonsInputSystems::kFirstTutorialStepSent).empty())
            return;
        // Each step is replaced by its own value, so the number stays as it was; the replacement
        // itself is what hands the step over. A profile may have one step, both or neither, hence
        // the separate checks.
        if (profile.hasTutorialCurrentStep())
            profile.ReplaceTutorialCurrentStep(profile.tutorialCurrentStep().value);
        if (profile.hasBonusTutorialCurrentStep())
            profile.ReplaceBonusTutorialCurrentStep(profile.bonusTutorialCurrentStep().value);
        // Written even when the profile had neither step, so the hand-over is tried at one start
        // only and later starts return early above.
        prefs_.SetString(UIButtonsInputSystems::kFirstTutorialStepSent, "true");
    }

    StateContext& _stateContext;
    GameContext& _gameContext;
    UiContext& ui_;
    engine::PreferenceStore& prefs_;
    GameGroup _wardenDungeonEntitiesGroup;
    GameGroup _rewardGroupEntities;
};

// Restart: reload the level.
class ButtonRestartGameReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonRestartGameReactSystem(GameContext& game, InputContext& input, StateContext& state)
        : ReactiveSystem(input, InputMatcher::ButtonRestartGame.Added()), _gameContext(game), _stateContext(state) {}

private:
    void Execute(InputEntities) override {
        // The load request goes on an entity of its own, while the transition and the cleared
        // start flag go on the shared ones. The reward groups' tap-to-start marks are not touched
        // here, unlike on completion.
        _gameContext.CreateEntity().eventLoadNextGameLevel(true);
        _stateContext.appStateEntity().transitionRestart(true);
        _gameContext.currentGameEntity().isGameStarted(false);
    }
    GameContext& _gameContext;
    StateContext& _stateContext;
};

// Complete the level; the Blade Fury reward keeps its tap-to-start mark.
class ButtonCompleteGameReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonCompleteGameReactSystem(InputContext& input, StateContext& state, GameContext& game)
        : ReactiveSystem(input, InputMatcher::ButtonCompleteGame.Added()),
          _stateContext(state),
          _gameContext(game),
          _rewardGroupEntities(game, RewardGroups(false)) {}

private:
    void Execute(InputEntities) override {
        _stateContext.appStateEntity().transitionCompleteLevel(true);
        _gameContext.currentGameEntity().isGameStarted(false);
        // Undoes what the start system set on these groups, so their buttons wait for the next tap
        // that starts play.
        for (GameEntity e : Members(_rewardGroupEntities))
            e.isButtonTapToStartPress(false);
    }
    StateContext& _stateContext;
    GameContext& _gameContext;
    GameGroup _rewardGroupEntities;
};

// The testers' button that opens the advertising service's debugger, once a pass.
class ButtonAdvDebugReactiveSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonAdvDebugReactiveSystem(InputContext& input, UIButtonsInputSystems::OpenAdvertDebugger open)
        : ReactiveSystem(input, InputMatcher::ButtonAdvDebug.Added()), open_(std::move(open)) {}

private:
    void Execute(InputEntities) override {
        // The callback is empty when the feature was built without one, and calling an empty
        // std::function throws. The log line is written either way.
        if (open_)
            open_();
        engine::Log::Info("MediationDebugger");
    }
    UIButtonsInputSystems::OpenAdvertDebugger open_;
};

// Fold or unfold the vendor buff list.
class ButtonCloseUIVendorBuffsReactiveSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonCloseUIVendorBuffsReactiveSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, InputMatcher::ButtonCloseUIVendorBuffs.Added()), _gameContext(game) {}

private:
    // The request carries no direction: it says only that the fold button was clicked, not whether
    // the list should now be open or closed.
    void Execute(InputEntities) override { _gameContext.CreateEntity().isClicklOnUnwrapUIvendorBuff(true); }
    GameContext& _gameContext;
};

// Close the vendor panels; the joystick comes back through the panels' activity.
class ButtonCloseVendorUIPanelReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    ButtonCloseVendorUIPanelReactSystem(InputContext& input, UiContext& ui)
        : ReactiveSystem(input, InputMatcher::ButtonCloseVendorUIPanel.Added()), vendors_(ui, UiMatcher::VendorUI) {}

private:
    void Execute(InputEntities) override {
        // Sends false to all vendor panels without asking which is open, so a panel that was
        // already closed gets its activity replaced too.
        for (UiEntity e : Members(vendors_))
            e.ReplaceVendorUIActivity(false);
    }
    UiGroup vendors_;
};

// Close the skin shop: the open panels close (the fast offer lets time run again) and the shop buttons come back.
class SkinUIVendorCloseReactSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    SkinUIVendorCloseReactSystem(UiContext& ui, InputContext& input)
        : ReactiveSystem(input, InputMatcher::CloseSkinUIVendorPanel.Added()),
          panels_(ui, UiMatcher::AnyOf({UiMatcher::SkinUiVendor, UiMatcher::SkinFastOfferVendor})),
          _skinShopButtonEntityGroup(ui, UiMatcher::SkinShopButton) {}

private:
    void Execute(InputEntities) override {
        for (UiEntity e : Members(panels_)) {
            // Closed panels are left alone. With the skin shop open and the fast offer closed, the
            // shop alone gets the new activity, and the fast offer's time-stopper mark is not
            // touched.
            if (!VendorPanelOpen(e))
                continue;
            // Only the fast offer gives up its time-stopper mark; closing the skin shop panel
            // changes nothing about time.
            if (e.isSkinFastOfferVendor())
                e.isTimeStopper(false);
            e.ReplaceVendorUIActivity(false);
        }
        // Runs even if no panel was open, so the shop buttons are shown after any close press. A
        // button entity without a rect has nothing to show and is skipped.
        for (UiEntity e : Members(_skinShopButtonEntityGroup))
            if (e.hasRectTransform())
                scene_parts::Show(e.rectTransform().value, true);
    }
    UiGroup panels_;
    UiGroup _skinShopButtonEntityGroup;
};

}  // namespace

UIButtonsInputSystems::UIButtonsInputSystems(GameContext& game, UiContext& ui, InputContext& input, StateContext& state,
                                             engine::PreferenceStore& prefs, OpenAdvertDebugger openAdvertDebugger,
                                             const MakeFeatureButtonSystem& makeCloseBonusLevelMessage) {
    Add<ButtonOpenMainMenuReactSystem>(input, state, game);
    Add<ButtonStartGameReactSystem>(input, state, game, ui, prefs);
    Add<ButtonRestartGameReactSystem>(game, input, state);
    Add<ButtonCompleteGameReactSystem>(input, state, game);
    Add<ButtonAdvDebugReactiveSystem>(input, std::move(openAdvertDebugger));
    Add<ButtonCloseUIVendorBuffsReactiveSystem>(input, game);
    Add<ButtonCloseVendorUIPanelReactSystem>(input, ui);
    Add<SkinUIVendorCloseReactSystem>(ui, input);
    // An empty factory means no feature owns such a button, and nothing is added. Otherwise the
    // factory is called once, here, and the system it makes is handed over to this feature.
    if (makeCloseBonusLevelMessage)
        Add(makeCloseBonusLevelMessage());
}
