#pragma once
// Camera shake: impulse sources raise impulses, each a burst of smooth noise under an envelope that rises, holds
// and dies away; brains add the sum of the live impulses to their camera's position.
//
// Promises:
// - An impulse's signal is exactly zero once its envelope has ended, and the field then forgets it.
// - The noise is seeded from the impulse's order, so the same run shakes the same way.
// - With a radius above 0 an impulse fades linearly to nothing at that distance from where it was raised.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

struct ImpulseDefinition {
    float amplitude = 0.3f;  // metres of shake per unit of velocity
    float frequency = 14;    // noise changes a second
    float attack = 0.02f;    // seconds to full strength
    float sustain = 0.1f;    // seconds at full strength
    float decay = 0.5f;      // seconds to die away
    float radius = 0;        // 0: felt everywhere
    void Bind(FieldBinder& b);
};

class ImpulseField {
public:
    // Room for a few shakes at once, so that a hit's shake takes no memory.
    ImpulseField() { impulses_.reserve(kFirstRoom); }
    void Add(Vec3 origin, Vec3 velocity, const ImpulseDefinition& definition);
    void Step(float deltaTime);
    // The displacement felt at `listener` now.
    Vec3 SignalAt(Vec3 listener) const;
    int activeCount() const { return static_cast<int>(impulses_.size()); }
    void Clear() { impulses_.clear(); }

private:
    struct Impulse {
        Vec3 origin;
        Vec3 velocity;
        ImpulseDefinition definition;
        float age = 0;
        std::uint32_t seed = 0;
    };
    static constexpr std::size_t kFirstRoom = 16;
    std::vector<Impulse> impulses_;
    std::uint32_t nextSeed_ = 1;
};

// A behaviour that raises impulses at its object's position into the world's CameraManager.
class ImpulseSource final : public Behaviour {
public:
    ImpulseDefinition definition;
    Vec3 defaultVelocity{0, -1, 0};

    void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
    void GenerateImpulse(Vec3 velocity);

    // Scene fields: "definition" {"amplitude", "frequency", "attack", "sustain", "decay", "radius"}, "velocity".
    void Bind(FieldBinder& b) override;

protected:
    unsigned hooks() const override { return kNone; }
};

}  // namespace engine
