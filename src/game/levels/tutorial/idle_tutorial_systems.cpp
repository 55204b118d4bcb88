/*
 * Holds five tutorial rules, each a small system behind a factory function. The two step rules
 * wait for a flag capture or a hero level-up and mark the profile's step complete, leaving the
 * number itself for IncreaseTutorialStepReactSystem to raise. The others work on state directly:
 * one resets the step of an ended tutorial, one counts timers down and one keeps ability buttons
 * hidden.
 */
#include "game/levels/tutorial/idle_tutorial_systems.h"

#include "core/common/current_game.h"
#include "ecs/ecs.h"
#include "engine/app/runtime.h"
#include "game/levels/tutorial/tutorial_support.h"

namespace idle_tutorial {
namespace {

using namespace tutorial;

// Covers a flag captured on level 2 while step 15 still waits for the elytra flight. The mark
// turns 15 into 16, and the targets are cleared so that no pointer stays on the airport.
class ElytraWasntUsedBypassStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraWasntUsedBypassStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CapturedWinnerFlag.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (!MainTutorialRunning(profile) || GameLevelNumber(game_, kNoLevelNumber) != 2 || MainStep(profile) != 15)
            return;
        profile.isMarkStepAsComplete(true);
        ClearTargets(game_);
    }
    GameContext& game_;
};

// The hero level is compared with exactly 2, so reaching 3 gives no mark.
class PlayerReachedSecondLevelStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerReachedSecondLevelStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerLevelUp.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (MainTutorialRunning(profile) && OnFirstGameLevel(game_) && HeroLevel(game_) == 2)
            profile.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

class SkipTutorialByConfigBlockSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SkipTutorialByConfigBlockSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TutorialEnded.Added()) {}

private:
    // A profile written with false keeps its step.
    bool Filter(GameEntity e) const override { return e.tutorialEnded().value; }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            profile.ReplaceTutorialEnded(true);
            profile.ReplaceTutorialCurrentStep(0);
            profile.systemTriggerSaveData(true);
        }
    }
};

// A counter is tested before it is lowered, so it goes one pass after reaching zero or below. With
// a frame of 0.02, a counter of 0.05 runs 0.03, 0.01, -0.01 and is removed on the fourth pass.
class TutorialTimerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit TutorialTimerExecuteSystem(GameContext& game) : timers_(game, GameMatcher::TutorialTimerCounter) {}
    void Execute() override {
        for (GameEntity timer : Members(timers_)) {
            if (timer.tutorialTimerCounter().value <= 0) {
                timer.RemoveTutorialTimerCounter();
                return;
            }
            timer.ReplaceTutorialTimerCounter(timer.tutorialTimerCounter().value - engine::Runtime::kFrameSeconds);
        }
    }

private:
    GameGroup timers_;
};

// While the bonus tutorial stands at step 1000, a write to one ability button's SetActive makes
// all of them inactive.
class BonusLevelAbilityVisibilityChangeReactingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BonusLevelAbilityVisibilityChangeReactingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SetActive.Added()), game_(game), ui_(ui) {}

private:
    bool Filter(UiEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        return e.hasAbilityButton() && BonusTutorialRunning(profile) && profile.hasBonusTutorialCurrentStep() &&
               profile.bonusTutorialCurrentStep().value == 1000;
    }
    void Execute(UiEntities) override {
        const auto buttons = Members(ui_, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::SetActive}));
        // Writing false raises the same trigger again; the test for true lets that second run find
        // nothing to change, which ends the loop.
        for (UiEntity button : buttons)
            if (button.setActive().value)
                button.ReplaceSetActive(false);
    }
    GameContext& game_;
    UiContext& ui_;
};

}  // namespace

// The system keeps a reference to the context, so the context must outlive the system that the
// caller now owns.
std::unique_ptr<engine::ecs::ISystem> MakeElytraWasntUsedBypassStepSystem(GameContext& game) {
    return std::make_unique<ElytraWasntUsedBypassStepSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakePlayerReachedSecondLevelStepSystem(GameContext& game) {
    return std::make_unique<PlayerReachedSecondLevelStepSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSkipTutorialByConfigBlockSystem(GameContext& game) {
    return std::make_unique<SkipTutorialByConfigBlockSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeTutorialTimerExecuteSystem(GameContext& game) {
    return std::make_unique<TutorialTimerExecuteSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeBonusLevelAbilityVisibilityChangeReactingSystem(GameContext& game,
                                                                                          UiContext& ui) {
    return std::make_unique<BonusLevelAbilityVisibilityChangeReactingSystem>(game, ui);
}

}  // namespace idle_tutorial
