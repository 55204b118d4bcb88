#pragma once
// A manager, a float to move and a log of callbacks, shared by the tween tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace engine::test {

class TweenTest : public ::testing::Test {
protected:
    TweenManager tweens;
    float value = 0;
    std::vector<std::string> log;

    // A linear float tween of `value` to `end`.
    Tween Move(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration, Ease::Linear);
    }

    // Records every callback of `tween` under `name`.
    void Trace(Tween tween, const std::string& name) {
        tween.OnStart([this, name] { log.push_back(name + ":start"); })
            .OnUpdate([this, name] { log.push_back(name + ":update"); })
            .OnStepComplete([this, name] { log.push_back(name + ":step"); })
            .OnComplete([this, name] { log.push_back(name + ":complete"); })
            .OnRewind([this, name] { log.push_back(name + ":rewind"); })
            .OnKill([this, name] { log.push_back(name + ":kill"); });
    }

    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i)
            tweens.Update(delta, delta);
    }

    using Log = std::vector<std::string>;
};

}  // namespace engine::test
