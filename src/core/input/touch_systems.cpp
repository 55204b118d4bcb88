#include "core/input/touch_systems.h"

#include <cmath>

#include "engine/platform/input.h"

TouchSystem::TouchSystem(InputContext& input, const engine::InputState& platformInput) : platformInput_(platformInput) {
    input.isTouchData(true);
    _inputDataEntity = input.touchDataEntity();
    _inputDataEntity.ReplaceTouchDownPosition({0.0f, 0.0f});
    _inputDataEntity.ReplaceTouchMovePosition({0.0f, 0.0f});
    _inputDataEntity.ReplaceTouchUpPosition({0.0f, 0.0f});
}

void TouchSystem::Execute() {
    if (platformInput_.touchCount() != 1)
        return;
    switch (platformInput_.touch().phase) {
        case engine::TouchPhase::Began:
            Began();
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            Moved();
            break;
        case engine::TouchPhase::Ended:
            Ended();
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
}

// Every step replaces even an unchanged value, so a resting finger wakes the collectors on it every frame.
void TouchSystem::Began() {
    _inputDataEntity.ReplaceTouchPhase(TouchPhase::Began);
    _inputDataEntity.ReplaceTouchDownPosition(platformInput_.pointerPosition());
}

void TouchSystem::Moved() {
    _inputDataEntity.ReplaceTouchPhase(TouchPhase::Moved);
    _inputDataEntity.ReplaceTouchMovePosition(platformInput_.pointerPosition());
}

void TouchSystem::Ended() {
    _inputDataEntity.ReplaceTouchPhase(TouchPhase::Ended);
    _inputDataEntity.ReplaceTouchUpPosition(platformInput_.pointerPosition());
}

SwipeSystem::SwipeSystem(InputContext& input)
    : ReactiveSystem(input, InputMatcher::TouchPhase.Added()), _inputContext(input) {}

bool SwipeSystem::Filter(InputEntity) const {
    InputEntity touch = _inputContext.touchDataEntity();
    return touch.hasTouchPhase() && touch.touchPhase().value == TouchPhase::Ended;
}

void SwipeSystem::Execute(InputEntities) {
    _inputDataEntity = _inputContext.touchDataEntity();
    if (!SwipeDistanceCheckMet())
        return;
    const engine::Vec2 down = _inputDataEntity.touchDownPosition().value;
    const engine::Vec2 up = _inputDataEntity.touchUpPosition().value;
    // Press minus release: a finger moving down the screen is an upward swipe.
    SwipeDirection direction;
    if (IsVerticalSwipe())
        direction = down.y - up.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    else
        direction = down.x - up.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    _inputDataEntity.ReplaceTouchSwipeDirection(direction);
}

bool SwipeSystem::SwipeDistanceCheckMet() const {
    return VerticalMovementDistance() > MinSwipeDist || HorizontalMovementDistance() > MinSwipeDist;
}

bool SwipeSystem::IsVerticalSwipe() const {
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

float SwipeSystem::VerticalMovementDistance() const {
    return std::abs(_inputDataEntity.touchDownPosition().value.y - _inputDataEntity.touchUpPosition().value.y);
}

float SwipeSystem::HorizontalMovementDistance() const {
    return std::abs(_inputDataEntity.touchDownPosition().value.x - _inputDataEntity.touchUpPosition().value.x);
}

TouchDetectSystems::TouchDetectSystems(InputContext& input, const engine::InputState& platformInput) {
    Add<TouchSystem>(input, platformInput);
    Add<SwipeSystem>(input);
}
