#pragma once
// The game clock as the rules that keep deadlines read it.

#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"

// Seconds of game time since the run began (the clock's scaled time), unrounded, for a rule handed the clock.
inline double Now(const engine::FrameClock& clock) {
    return clock.time();
}

// The same from the scene's clock, as the deadlines kept in components hold it.
inline float Now(engine::World& world) {
    return static_cast<float>(Now(world.service<engine::FrameClock>()));
}
