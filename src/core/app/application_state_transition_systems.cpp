/*
 * Moves the application between phases with reactive systems that answer flags on the
 * application-state entity and pass work along as short-lived Game entities. A Loading or
 * EnterGame flag becomes a check request, then a loading timer, and at its end the main menu; a
 * Transition flag becomes a transition timer and at its end play. The remaining systems answer
 * play, win, loss, restart and completion by marking the current game or raising the next phase.
 * The constructor's order decides which of these steps fit into one pass.
 */
#include "core/app/application_state_transition_systems.h"

#include <utility>
#include <vector>

#include "core/common/current_game.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "engine/ecs/rule.h"
#include "engine/time/frame_clock.h"

using engine::ecs::Rule;

namespace {

// Makes the current-game entity and the application-state entity.
class ApplicationInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    ApplicationInitializeSystem(StateContext& state, GameContext& game) : state_(state), game_(game) {}
    void Initialize() override {
        game_.isStaticCurrentGame(true);
        // The timers and listeners below look this entity up without a null check, so it must
        // exist before they run.
        state_.isStaticAppState(true);
    }

private:
    StateContext& state_;
    GameContext& game_;
};

// A loading screen was asked for: one check request for each raise.
class TransitionLoadingReactiveSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    TransitionLoadingReactiveSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, std::vector{StateMatcher::Loading.Added(), StateMatcher::EnterGame.Added()}),
          game_(game) {}

private:
    void Execute(StateEntities entities) override {
        // The request carries false, meaning it does not wait for the loading advert, so
        // LoadingScreenHandlingSystem gives it the full duration even when an advert is ready.
        for (std::size_t i = 0; i < entities.size(); ++i)
            game_.CreateEntity().AddLoadingScreenCheckRequest(false);
    }
    GameContext& game_;
};

// Starts the loading-screen timer: at once when the loading advert is ready, else for the screen's duration,
// which is the bonus exit's when a won bonus level is being left.
class LoadingScreenHandlingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    LoadingScreenHandlingSystem(GameContext& game, const GameConfig& config, const BonusLevelSettingsConfig& bonus)
        : ReactiveSystem(game, GameMatcher::LoadingScreenCheckRequest.Added()),
          game_(game),
          config_(config),
          bonus_(bonus) {}

private:
    // An entity may lose its component between being collected and this turn; the check drops it
    // before Execute reads the value.
    bool Filter(GameEntity e) const override { return e.hasLoadingScreenCheckRequest(); }
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests) {
            GameEntity interstitial = game_.interstitialEntity();
            // The null test comes first, so a missing interstitial entity counts as an advert that
            // is not ready.
            bool advertReady = !interstitial.null() && interstitial.isInterstitialReady();
            float duration = 0;
            if (!(request.loadingScreenCheckRequest().IsWaitingForLoadingInter && advertReady))
                duration = Duration();
            game_.CreateEntity().AddLoadTransitionTimer(duration);
            // The request is used up here, which leaves one timer for each request.
            request.Destroy();
        }
    }
    float Duration() const {
        GameEntity profile = game_.userDataEntity();
        // A pending change to Main is the sign that a bonus level is being left. It must still be
        // on the profile at this point; LevelTypeChangeRequestRemovingSystem takes it off only
        // once the main menu opens.
        if (!profile.null() && profile.hasUserDataLevelTypeChangeRequest() &&
            profile.userDataLevelTypeChangeRequest().Value == LevelType::Main)
            return bonus_.ExitTransitionDuration;
        return config_.screenTimeDuration;
    }

    GameContext& game_;
    const GameConfig& config_;
    const BonusLevelSettingsConfig& bonus_;
};

// A transition starts its timer. The duration is noted the moment Transition is added: a raise from a later
// system is cleaned up before this system's next turn, and the timer must still get its length.
class TransitionHandlingSystem final : public engine::ecs::ReactiveSystem<StateEntity>,
                                       private engine::ecs::GroupObserver {
public:
    TransitionHandlingSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, StateMatcher::Transition.Added()),
          game_(game),
          group_(state.GetGroup(StateMatcher::Transition)) {
        group_.AddObserver(this, true, false);
    }
    // The group holds a plain pointer to this system, so it must be withdrawn before the system
    // dies, and the group has to outlive it.
    ~TransitionHandlingSystem() override { group_.RemoveObserver(this); }

private:
    void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId entity, engine::ecs::GroupEvent) override {
        StateEntity e = context().Wrap(entity);
        // The value is copied out now, because the component may be gone by the time Execute runs.
        if (e.hasTransition())
            noted_.emplace_back(entity, e.transition().Duration);
    }
    void Execute(StateEntities entities) override {
        for (StateEntity e : entities) {
            float duration = 0;
            // The loop has no early exit, so later notes overwrite earlier ones: with 1.5 and then
            // 2 noted for the same entity, the timer gets 2. An entity without a note gets 0,
            // which starts play on the timer's first turn.
            for (const auto& [id, noted] : noted_)
                if (id == e.id())
                    duration = noted;  // the latest raise counts
            game_.CreateEntity().AddTransitionTimer(duration);
        }
        // Notes left behind would be matched against the same entity's next transition.
        noted_.clear();
    }

    GameContext& game_;
    engine::ecs::Group& group_;
    std::vector<std::pair<engine::ecs::EntityId, float>> noted_;
};

// Counts a transition down; once it has run out, play begins. The test comes before the subtraction.
class TransitionTimerHandlingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TransitionTimerHandlingSystem(GameContext& game, StateContext& state, const engine::FrameClock& clock)
        : ReactiveSystem(game, GameMatcher::TransitionTimer.Added()), state_(state), clock_(clock) {}

private:
    bool Filter(GameEntity e) const override { return e.hasTransitionTimer(); }
    void Execute(GameEntities timers) override {
        for (GameEntity timer : timers) {
            float left = timer.transitionTimer().Value;
            // With 0.03 left and frames of 0.02, the turns see 0.03, 0.01 and -0.01, so play
            // begins on the third.
            if (left <= 0) {
                state_.appStateEntity().transitionGame(true);
                timer.Destroy();
            } else {
                // Replacing the component triggers this system again for its next turn; that is
                // what keeps the countdown going. At a frame time of zero the value stands still
                // but the timer stays alive.
                timer.ReplaceTransitionTimer(left - clock_.deltaTime());
            }
        }
    }
    StateContext& state_;
    const engine::FrameClock& clock_;
};

// Counts the loading screen down; at its end the main menu opens and the timer goes at the frame's end.
class LoadTransitionTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    LoadTransitionTimerReactiveSystem(GameContext& game, StateContext& state, const engine::FrameClock& clock)
        : ReactiveSystem(game, GameMatcher::LoadTransitionTimer.Added()), state_(state), clock_(clock) {}

private:
    bool Filter(GameEntity e) const override { return e.hasLoadTransitionTimer(); }
    void Execute(GameEntities timers) override {
        for (GameEntity timer : timers) {
            // Here the subtraction comes before the test, unlike in the transition timer: with
            // 0.03 left and frames of 0.02 the menu opens on the second turn, and a duration of 0
            // opens it on the first.
            float left = timer.loadTransitionTimer().value - clock_.deltaTime();
            timer.ReplaceLoadTransitionTimer(left);
            if (left <= 0) {
                state_.appStateEntity().transitionMainMenu(true);
                // The replacement above has already triggered another turn, so a timer that stayed
                // would open the main menu again.
                timer.destroyLoadTransitionTimerEnd(true);
            }
        }
    }
    StateContext& state_;
    const engine::FrameClock& clock_;
};

// Play begins: the level counts as started and the tutorial hears its step again.
class StartGameTransitionListenerSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    StartGameTransitionListenerSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, StateMatcher::Game.Added()), game_(game) {}

private:
    void Execute(StateEntities entities) override {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            GameEntity current = game_.currentGameEntity();
            if (!current.null())
                current.isGameStarted(true);
            // The profile is looked up after the game is marked started, so a missing profile
            // skips only the tutorial part.
            GameEntity profile = game_.userDataEntity();
            if (profile.null())
                continue;
            if (OnBonusLevel(game_)) {
                // Writing the same value back raises the change event without moving the tutorial
                // on. On a bonus level without a bonus step nothing is raised, and the main
                // tutorial is left alone.
                if (profile.hasBonusTutorialCurrentStep())
                    profile.ReplaceBonusTutorialCurrentStep(profile.bonusTutorialCurrentStep().value);
            } else if (profile.hasTutorialCurrentStep()) {
                profile.ReplaceTutorialCurrentStep(profile.tutorialCurrentStep().value);
            }
        }
    }
    GameContext& game_;
};

// A restart goes straight to the main menu phase, with no loading screen or timer between. An
// entity destroyed since it was collected is passed over.
class RestartLevelTransitionListenerSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    explicit RestartLevelTransitionListenerSystem(StateContext& state)
        : ReactiveSystem(state, StateMatcher::Restart.Added()) {}

private:
    void Execute(StateEntities entities) override {
        for (StateEntity e : entities)
            if (e.alive())
                e.transitionMainMenu(true);
    }
};

// A finished level asks for the next one behind the loading screen.
class CompleteLevelTransitionListenerSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    CompleteLevelTransitionListenerSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, StateMatcher::CompleteLevel.Added()), game_(game) {}

private:
    void Execute(StateEntities entities) override {
        for (StateEntity e : entities) {
            // The load event is a separate Game entity, so it is made even when the state entity
            // is no longer alive.
            game_.CreateEntity().eventLoadNextGameLevel(true);
            if (e.alive())
                e.transitionLoading(true);
        }
    }
    GameContext& game_;
};

// The main menu ends a pending change of level type.
class LevelTypeChangeRequestRemovingSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    LevelTypeChangeRequestRemovingSystem(StateContext& state, GameContext& game)
        : ReactiveSystem(state, StateMatcher::MainMenu.Added()), game_(game) {}

private:
    void Execute(StateEntities) override {
        GameEntity profile = game_.userDataEntity();
        // Most visits to the menu have no change pending, and removal needs the component to be
        // there.
        if (!profile.null() && profile.hasUserDataLevelTypeChangeRequest())
            profile.RemoveUserDataLevelTypeChangeRequest();
    }
    GameContext& game_;
};

}  // namespace

// Order matters: a loading raise made before this list runs can pass through request, timer and
// first countdown step in one pass, since each system stands after the one that feeds it.
// CompleteLevelTransitionListenerSystem stands after the loading system, so its raise is taken up
// on the following pass.
ApplicationStateTransitionSystems::ApplicationStateTransitionSystems(StateContext& state, GameContext& game,
                                                                     const ApplicationStateSettings& settings) {
    Add<ApplicationInitializeSystem>(state, game);
    // Calling an empty std::function would throw, so the optional member is tested first.
    if (settings.makeMetaStateProcessing)
        Add(settings.makeMetaStateProcessing());
    Add<TransitionLoadingReactiveSystem>(state, game);
    // The systems keep references to the configs and the clock behind the settings, not to the
    // settings object; those must outlive this list.
    Add<LoadingScreenHandlingSystem>(game, settings.game, settings.bonusLevels);
    Add<TransitionHandlingSystem>(state, game);
    Add<TransitionTimerHandlingSystem>(game, state, settings.clock);
    Add<LoadTransitionTimerReactiveSystem>(game, state, settings.clock);
    Add<StartGameTransitionListenerSystem>(state, game);
    // A won or lost level is no longer being played.
    auto endOfPlay = [&game](StateEntities) {
        GameEntity current = game.currentGameEntity();
        if (!current.null())
            current.isGameStarted(false);
    };
    // Both rules get a copy of the lambda, which refers to the Game context, so that context must
    // outlive them.
    Add<Rule<StateEntity>>("VictoryTransitionListenerSystem", state, StateMatcher::Victory.Added(), nullptr, endOfPlay);
    Add<Rule<StateEntity>>("DefeatTransitionListenerSystem", state, StateMatcher::Defeat.Added(), nullptr, endOfPlay);
    Add<RestartLevelTransitionListenerSystem>(state);
    Add<CompleteLevelTransitionListenerSystem>(state, game);
    Add<LevelTypeChangeRequestRemovingSystem>(state, game);
}
