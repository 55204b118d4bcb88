/*
 * Samples the platform's touch once per pass and records it on the single touch-data entity, from
 * which swipes are then derived. TouchSystem is the writer of phase and positions; SwipeSystem
 * wakes on the phase, compares the press and release points and writes a direction back to the
 * same entity. The press point must survive until the release, so it is written only at
 * construction and on Began.
 */
#include "core/input/touch_systems.h"

#include <cmath>

#include "engine/platform/input.h"

namespace {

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

TouchSystem::TouchSystem(InputContext& input, const engine::InputState& platformInput) : platformInput_(platformInput) {
    input.isTouchData(true);
    // The flag has to be set first, since it is what makes the entity exist. The zero positions
    // let later reads succeed before any touch, while the phase stays absent, so readers must
    // check hasTouchPhase.
    _inputDataEntity = input.touchDataEntity();
    _inputDataEntity.ReplaceTouchDownPosition({0.0f, 0.0f});
    _inputDataEntity.ReplaceTouchMovePosition({0.0f, 0.0f});
    _inputDataEntity.ReplaceTouchUpPosition({0.0f, 0.0f});
}

void TouchSystem::Execute() {
    // The last phase and positions stay on the entity when this returns. If a second finger comes
    // and goes, the first carries on as Moved with its old press point.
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
    // The move position is not updated on release and keeps the last held point.
    _inputDataEntity.ReplaceTouchPhase(TouchPhase::Ended);
    _inputDataEntity.ReplaceTouchUpPosition(platformInput_.pointerPosition());
}

SwipeSystem::SwipeSystem(InputContext& input)
    : ReactiveSystem(input, InputMatcher::TouchPhase.Added()), _inputContext(input) {}

bool SwipeSystem::Filter(InputEntity) const {
    // The trigger fires for every phase written, so this lets only the release through.
    InputEntity touch = _inputContext.touchDataEntity();
    return touch.hasTouchPhase() && touch.touchPhase().value == TouchPhase::Ended;
}

void SwipeSystem::Execute(InputEntities) {
    // The distance helpers read this member, so it must be set before the first check.
    _inputDataEntity = _inputContext.touchDataEntity();
    if (!SwipeDistanceCheckMet())
        return;
    const engine::Vec2 down = _inputDataEntity.touchDownPosition().value;
    const engine::Vec2 up = _inputDataEntity.touchUpPosition().value;
    // Press minus release: a finger moving down the screen is an upward swipe.
    SwipeDirection direction;
    // A press at y 500 released at y 380 leaves 120, so Up.
    if (IsVerticalSwipe())
        direction = down.y - up.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    else
        direction = down.x - up.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    _inputDataEntity.ReplaceTouchSwipeDirection(direction);
}

bool SwipeSystem::SwipeDistanceCheckMet() const {
    // Each axis is tested alone and strictly: exactly 100 pixels, or 90 along both axes, is no
    // swipe, and the previously written direction then stays.
    return VerticalMovementDistance() > MinSwipeDist || HorizontalMovementDistance() > MinSwipeDist;
}

bool SwipeSystem::IsVerticalSwipe() const {
    // Equal distances count as horizontal.
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

float SwipeSystem::VerticalMovementDistance() const {
    return std::abs(_inputDataEntity.touchDownPosition().value.y - _inputDataEntity.touchUpPosition().value.y);
}

float SwipeSystem::HorizontalMovementDistance() const {
    return std::abs(_inputDataEntity.touchDownPosition().value.x - _inputDataEntity.touchUpPosition().value.x);
}

}  // namespace

TouchDetectSystems::TouchDetectSystems(InputContext& input, const engine::InputState& platformInput) {
    // TouchSystem goes first so that a release is judged in the pass that records it.
    Add<TouchSystem>(input, platformInput);
    Add<SwipeSystem>(input);
}
