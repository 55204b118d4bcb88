#pragma once
// How far a short show has got: 0 as it starts, 1 once it is over, and 1 between shows. A linear tween moves it, so
// a graphic that draws each moment of its show from this one number puts its own curves on top.
//
// Promise: Play starts again from 0, also while a show is under way, and without a tween manager the show is over at
// once; Stop ends it at once. The tween is linked to the owner that holds this as a member: it dies with the owner
// and never writes once the owner is gone.

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager;

class OneShotProgress {
public:
    OneShotProgress() = default;
    OneShotProgress(const OneShotProgress&) = delete;
    OneShotProgress& operator=(const OneShotProgress&) = delete;

    // A show of `seconds` (at least a hundredth); an unscaled one goes on while the game's time stands still.
    void Play(TweenManager* tweens, float seconds, Object& owner, bool unscaled);
    void Stop();
    // Ends the tween and leaves the value as it is, for an owner being destroyed.
    void Kill() { tween_.Kill(); }

    float value() const { return progress_; }
    bool running() const { return progress_ < 1.0f; }

private:
    float progress_ = 1.0f;
    Tween tween_;
};

}  // namespace engine
