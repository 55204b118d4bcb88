#pragma once
// Touch input as Input-context state: one touch-data entity carries the phase of the current touch and where it went
// down, where it is now and where it was lifted, in screen pixels (y up). On release a swipe direction is derived
// when the finger travelled far enough. Everything that reacts to the finger reads that entity.

#include "ecs/contexts.h"

namespace engine {
class InputState;
}

// Turns the platform's touch of this frame into the touch-data entity. Frames with no touch, or with more than one,
// write nothing; a cancelled touch writes nothing either.
class TouchSystem final : public engine::ecs::IExecuteSystem {
public:
    TouchSystem(InputContext& input, const engine::InputState& platformInput);
    void Execute() override;

private:
    void Began();
    void Moved();
    void Ended();

    InputEntity _inputDataEntity;
    const engine::InputState& platformInput_;
};

// On release, writes the swipe direction when the finger moved more than MinSwipeDist pixels along an axis.
class SwipeSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    static constexpr float MinSwipeDist = 100.0f;

    explicit SwipeSystem(InputContext& input);

private:
    bool Filter(InputEntity entity) const override;
    void Execute(InputEntities entities) override;

    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;

    InputContext& _inputContext;
    InputEntity _inputDataEntity;
};

class TouchDetectSystems final : public engine::ecs::Systems {
public:
    TouchDetectSystems(InputContext& input, const engine::InputState& platformInput);
};
