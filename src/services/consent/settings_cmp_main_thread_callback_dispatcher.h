#pragma once
// Hands a stored callback to the main thread: the callback runs once, from the late pass of the next frame, and
// the dispatcher then removes itself. Meant for answers that may come from outside the frame.

#include <functional>

#include "engine/scene/behaviour.h"

namespace Lumbrel {

class SettingsCMPMainThreadCallbackDispatcher final : public engine::Behaviour {
public:
    void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }

protected:
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override;

private:
    std::function<void()> callback_;
};

}  // namespace Lumbrel
