#pragma once
// A piece of the consent flow that waits between frames: called once a frame with the real time since the last call,
// it answers true once it is done. Whatever a step does at once happens before its task is handed back.

#include <functional>

namespace Lumbrel {

using ConsentTask = std::function<bool(float unscaledDelta)>;

// A task that is done on its first call.
inline ConsentTask DoneTask() {
    return [](float) { return true; };
}

}  // namespace Lumbrel
