#pragma once
// A scripted finger and keyboard for headless runs and tests. It feeds the same InputState as the window does, so
// the game cannot tell the two apart.

#include "engine/platform/input.h"

namespace engine {

class SimulatedInput {
public:
    explicit SimulatedInput(InputState& input) : input_(input) {}

    void Press(Vec2 position) {
        position_ = position;
        input_.PushPointerDown(position);
    }
    void MoveTo(Vec2 position) {
        position_ = position;
        input_.PushPointerMove(position);
    }
    // Lifts the finger where it last was.
    void Release() { input_.PushPointerUp(position_); }
    void Cancel() { input_.PushPointerCancel(); }
    void PressKey(Key key) { input_.PushKeyDown(key); }
    void ReleaseKey(Key key) { input_.PushKeyUp(key); }

private:
    InputState& input_;
    Vec2 position_{0};
};

}  // namespace engine
