/*
 * Measures real time as seconds since construction: the constructor stores a steady-clock reading
 * that Seconds subtracts from the current one.
 */
#include "engine/time/real_clock.h"

#include <chrono>

namespace engine {
namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MonotonicClock::MonotonicClock() : origin_(SteadySeconds()) {}

double MonotonicClock::Seconds() const {
    return SteadySeconds() - origin_;
}

}  // namespace engine
