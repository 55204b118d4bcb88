/*
 * Sets the frame clock's time scale from two groups of TimeStopper entities, one in each context.
 * Each system wakes on changes in its own context but tests both groups, so either reaches the
 * same scale and their order does not matter for it. The Ui system also writes the joystick
 * switch.
 */
#include "core/common/time_stopper_systems.h"

#include "engine/ecs/members.h"
#include "engine/time/frame_clock.h"

GameTimeStopperProcessingSystem::GameTimeStopperProcessingSystem(GameContext& gameContext, UiContext& uiContext,
                                                                 engine::FrameClock& clock)
    : ReactiveSystem(gameContext, GameMatcher::TimeStopper.AddedOrRemoved()),
      _gameTimeStopperEntityGroup(gameContext, GameMatcher::TimeStopper),
      _uiTimeStopperEntityGroup(uiContext, UiMatcher::TimeStopper),
      clock_(clock) {}

void GameTimeStopperProcessingSystem::Execute(GameEntities) {
    // The rule reads the groups, not the entities gathered, so one pass gives one answer however many changed.
    const bool stopped = !_gameTimeStopperEntityGroup.empty() || !_uiTimeStopperEntityGroup.empty();
    clock_.SetTimeScale(stopped ? 0.0f : 1.0f);
}

UiTimeStopperProcessingSystem::UiTimeStopperProcessingSystem(UiContext& uiContext, GameContext& gameContext,
                                                             engine::FrameClock& clock)
    : ReactiveSystem(uiContext, UiMatcher::TimeStopper.AddedOrRemoved()),
      _uiTimeStopperEntityGroup(uiContext, UiMatcher::TimeStopper),
      _gameTimeStopperEntityGroup(gameContext, GameMatcher::TimeStopper),
      _joystickEntityGroup(gameContext, GameMatcher::JoystickActive),
      clock_(clock) {}

void UiTimeStopperProcessingSystem::Execute(UiEntities) {
    // If the last Ui stopper goes while a Game one remains, this is still true: the scale stays 0
    // and the joystick is written as inactive.
    const bool stopped = !_gameTimeStopperEntityGroup.empty() || !_uiTimeStopperEntityGroup.empty();
    clock_.SetTimeScale(stopped ? 0.0f : 1.0f);
    for (GameEntity joystick : Members(_joystickEntityGroup))
        joystick.ReplaceJoystickActive(!stopped);
}
