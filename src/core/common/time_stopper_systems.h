#pragma once
// The time stoppers: while any Game or Ui entity carries TimeStopper, game time stands still (the frame clock's
// time scale is 0); when the last one goes it runs again (1). A change among the Ui stoppers also hands the
// joystick back only when no stopper is left in either context. These are the only systems that set the time scale.

#include "ecs/ecs.h"

namespace engine {
class FrameClock;
}

class GameTimeStopperProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    GameTimeStopperProcessingSystem(GameContext& gameContext, UiContext& uiContext, engine::FrameClock& clock);

private:
    void Execute(GameEntities entities) override;

    GameGroup _gameTimeStopperEntityGroup;
    UiGroup _uiTimeStopperEntityGroup;
    engine::FrameClock& clock_;
};

class UiTimeStopperProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UiTimeStopperProcessingSystem(UiContext& uiContext, GameContext& gameContext, engine::FrameClock& clock);

private:
    void Execute(UiEntities entities) override;

    UiGroup _uiTimeStopperEntityGroup;
    GameGroup _gameTimeStopperEntityGroup;
    GameGroup _joystickEntityGroup;
    engine::FrameClock& clock_;
};
