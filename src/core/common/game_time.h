#pragma once
// The game clock as the rules that keep deadlines read it.

#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"

// Seconds of game time since the run began (the clock's scaled time).
inline float Now(engine::World& world) {
    return static_cast<float>(world.service<engine::FrameClock>().time());
}
