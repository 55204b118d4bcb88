#pragma once
// What a particle effect emits and how its particles live: plain values that presets, assets and gameplay code set.
//
// Emitter shapes work in the effect object's local space: a sphere throws particles outwards from its centre, a cone
// opens around local +y (up) from a disc of its radius, a box emits from inside its volume along local +y.

#include <cstdint>
#include <vector>

#include "engine/core/color_gradient.h"
#include "engine/core/curve.h"
#include "engine/core/float_range.h"
#include "engine/core/geometry.h"

namespace engine {

struct ParticleBurst {
    float time = 0;         // seconds into each cycle of the effect
    int count = 10;         // particles a burst
    int cycles = 1;         // how many times it repeats within one cycle of the effect
    float interval = 0.1f;  // seconds between repeats
    bool operator==(const ParticleBurst&) const = default;
};

enum class EmitterShapeType { Sphere, Cone, Box };

struct EmitterShape {
    EmitterShapeType type = EmitterShapeType::Cone;
    float radius = 0.25f;      // sphere and cone
    float angle = 25;          // cone: degrees from its axis
    Vec3 boxSize{1, 0, 1};     // box: full size
    bool fromSurface = false;  // sphere: from its shell only; cone: from the rim of its base, a ring
    bool operator==(const EmitterShape&) const = default;
};

enum class SimulationSpace { Local, World };

// Which way a particle's square lies: upright across the world's x and y, or flat on the ground across x and z, so a
// particle as wide as an area marks that area underfoot.
enum class ParticleFacing { Upright, Ground };

// What a particle is drawn as: a soft round dot, a crisp scrap of paper, twice as wide as it is tall, that
// narrows and widens as it spins, as if turning over in the air (confetti), or a small sword, four times as long as
// it is wide, with a grip, a guard and a pointed steel edge, so that a whirl of them reads as blades and not mist; a
// broadsword, under three times as long as it is wide, with a groove down its blade, for a few great swords that
// must not be taken for the small ones; a claw mark, three bright curved scratches side by side across the
// square, so that a single one reads as a swipe; or a sparkle, a four-pointed star with a white-hot heart and short
// glints between its points, so that a shower of them reads as a glitter of reward and not as flying chips.
enum class ParticleSprite { Dot, Paper, Blade, Broadsword, Claw, Sparkle };

struct ParticleEffectSettings {
    float duration = 1;  // seconds of one cycle of emission
    bool loop = false;
    bool playOnAwake = false;  // plays each time the object becomes active
    float startDelay = 0;

    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{1, 1};
    FloatRange startSize{0.2f, 0.2f};
    FloatRange startRotation{0, 0};    // degrees
    FloatRange angularVelocity{0, 0};  // degrees a second
    Color startColor;
    Color startColorAlt;  // each particle takes a colour at random between the two
    float gravity = 0;    // multiplier of the world's 9.81 m/s2 downwards
    float drag = 0;       // fraction of velocity lost a second

    Curve sizeOverLife;           // multiplier over normalised age; empty for 1
    ColorGradient colorOverLife;  // multiplier over normalised age; empty for white

    float rate = 0;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    EmitterShape shape;
    SimulationSpace space = SimulationSpace::Local;
    ParticleFacing facing = ParticleFacing::Upright;
    ParticleSprite sprite = ParticleSprite::Dot;

    float simulationSpeed = 1;
    bool unscaledTime = false;  // runs on while the game is paused
    int maxParticles = 500;
    std::uint32_t seed = 0;  // 0: the manager hands one out, in the order effects wake

    bool operator==(const ParticleEffectSettings&) const = default;
};

}  // namespace engine
