#pragma once
// Steps every enabled animator of a world once a frame, after the behaviours' update.
//
// Promise: animators are stepped in the order they were enabled; one enabled or disabled during a step is taken
// in or left out from the next step on. The owner registers the manager as a world service before animators wake.
// An exception from a clip-event handler goes to the error handler (the log when none is set), and the other
// animators still step.

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

namespace engine {

class Animator;

class AnimatorManager {
public:
    AnimatorManager() = default;
    AnimatorManager(const AnimatorManager&) = delete;
    AnimatorManager& operator=(const AnimatorManager&) = delete;
    // Animators still registered forget the manager, so either may go first.
    ~AnimatorManager();

    // The frame's scaled and unscaled time; each animator takes the one it runs on.
    void Update(float scaledDelta, float unscaledDelta);
    int count() const { return static_cast<int>(animators_.size() - holes_); }

    using ErrorHandler = std::function<void(const std::exception& error, const Animator& where)>;
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    std::vector<Animator*> animators_;  // null where one left
    std::size_t holes_ = 0;
    bool updating_ = false;
    ErrorHandler onError_;
};

}  // namespace engine
