#pragma once
// The keyboard as the game may read it. A phone has no keys, so the game sees none unless the application turns
// keys on (the debug switch); then every read passes through to the platform's keyboard.

#include "engine/platform/input.h"

class KeyboardInput {
public:
    explicit KeyboardInput(const engine::InputState& platformInput) : platformInput_(platformInput) {}

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    bool GetKey(engine::Key key) const { return enabled_ && platformInput_.GetKey(key); }
    bool GetKeyDown(engine::Key key) const { return enabled_ && platformInput_.GetKeyDown(key); }
    bool GetKeyUp(engine::Key key) const { return enabled_ && platformInput_.GetKeyUp(key); }

private:
    const engine::InputState& platformInput_;
    bool enabled_ = false;
};
