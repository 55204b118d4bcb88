/*
 * Turns raised impulses into one displacement for a listener. A source passes its position, a
 * velocity and its definition to the field reached through the CameraManager. Step ages the
 * entries and drops the finished ones; SignalAt sums envelope, distance fade and noise over the
 * rest without changing them, so several listeners can be asked between two steps.
 */
#include "engine/camera/impulse.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_manager.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// A value in [-1, 1] for an integer knot, from a small integer hash.
float Knot(std::uint32_t seed, std::int64_t knot) {
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(knot) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result runs from -1 to just below 1: 0 gives -1
    // and 8388608 gives 0.
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Smooth noise along time: knots eased into each other.
float Noise(std::uint32_t seed, float x) {
    float f = std::floor(x);
    float t = x - f;
    // The eased t has zero slope at both ends, so spans join at the knots without a kink; 0.25
    // becomes 0.15625.
    t = t * t * (3 - 2 * t);
    auto k = static_cast<std::int64_t>(f);
    return glm::mix(Knot(seed, k), Knot(seed, k + 1), t);
}

// With the default times, age 0.37 lies 0.25 s into the decay, so t is 0.5 and the result 0.25. An
// attack or decay of 0 returns before its division is reached.
float Envelope(const ImpulseDefinition& d, float age) {
    if (age < 0)
        return 0;
    if (age < d.attack)
        return age / d.attack;
    age -= d.attack;
    if (age <= d.sustain)
        return 1;
    age -= d.sustain;
    if (age >= d.decay)
        return 0;
    float t = 1 - age / d.decay;
    return t * t;
}

}  // namespace

void ImpulseDefinition::Bind(FieldBinder& b) {
    b.Field("amplitude", amplitude);
    b.Field("frequency", frequency);
    b.Field("attack", attack);
    b.Field("sustain", sustain);
    b.Field("decay", decay);
    b.Field("radius", radius);
}

void ImpulseSource::Bind(FieldBinder& b) {
    b.Field("definition", definition);
    b.Field("velocity", defaultVelocity);
}

void ImpulseField::Add(Vec3 origin, Vec3 velocity, const ImpulseDefinition& definition) {
    impulses_.push_back({origin, velocity, definition, 0, nextSeed_++});
}

void ImpulseField::Step(float deltaTime) {
    for (Impulse& i : impulses_)
        i.age += deltaTime;
    std::erase_if(impulses_, [](const Impulse& i) {
        const ImpulseDefinition& d = i.definition;
        // Envelope is already 0 from this age on, so removal causes no jump.
        return i.age >= d.attack + d.sustain + d.decay;
    });
}

Vec3 ImpulseField::SignalAt(Vec3 listener) const {
    Vec3 sum(0);
    for (const Impulse& i : impulses_) {
        const ImpulseDefinition& d = i.definition;
        float strength = Envelope(d, i.age) * d.amplitude;
        if (d.radius > 0)
            strength *= std::max(0.0f, 1 - glm::length(listener - i.origin) / d.radius);
        if (strength <= 0)
            continue;
        float x = i.age * d.frequency;
        // Mostly along the impulse's direction, with some wobble across it.
        float along = Noise(i.seed, x);
        // Separate seeds give each axis its own noise; a shared one would confine the wobble to a
        // diagonal.
        Vec3 wobble(Noise(i.seed + 101, x), Noise(i.seed + 202, x), Noise(i.seed + 303, x));
        sum += strength * (i.velocity * along + wobble * (0.35f * glm::length(i.velocity)));
    }
    return sum;
}

void ImpulseSource::GenerateImpulse(Vec3 velocity) {
    CameraManager& manager = world().service<CameraManager>();
    manager.impulses().Add(transform().position(), velocity, definition);
}

}  // namespace engine
