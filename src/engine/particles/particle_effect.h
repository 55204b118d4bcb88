#pragma once
// A particle effect on a scene object: emits, moves and retires particles, and hands the renderer a plain buffer.
//
// Promises:
// - It is stepped by the ParticleManager of its world on scaled time (or unscaled, when its settings ask), times its
//   simulation speed; it does nothing in the behaviours' own passes. While its object is inactive it is neither
//   stepped nor drawn.
// - Play starts a stopped effect from the start of its cycle; it does nothing to one that is emitting.
// - Stop ends emission and lets the live particles finish; Clear removes the live particles and leaves emission as
//   it is. Each acts on the effects of the object's active children too unless told not to.
// - The stopped callback fires once per play, in the step in which the effect has stopped emitting (after Stop, or
//   at the end of a cycle that does not loop) and its last particle has died.
// - The same seed and the same calls give the same particles.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/particles/particle_settings.h"
#include "engine/scene/behaviour.h"
#include "engine/time/look_random.h"

namespace engine {

class ParticleManager;

// One particle as the renderer draws it, in world space.
struct ParticleVertex {
    Vec3 position{0};
    float size = 0;  // full width in metres
    Color color;
    float rotation = 0;  // radians about the view axis
};

class ParticleEffect final : public Behaviour {
public:
    explicit ParticleEffect(ParticleEffectSettings settings = {});
    ~ParticleEffect() override;

    // Changes take effect for particles emitted from then on. The effect that scene data names is in place from
    // the first call on, so a change made before the object first wakes (on an inactive object) is kept.
    ParticleEffectSettings& settings() {
        TakeBoundSettings();
        return settings_;
    }
    const ParticleEffectSettings& settings() const {
        TakeBoundSettings();
        return settings_;
    }
    float duration() const { return settings().duration; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Stop and Clear together: nothing is left, and the stopped callback follows in the next step.
    void StopAndClear(bool withChildren = true);

    // Emitting, or particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle (the start delay not counted).
    float time() const { return time_; }

    using StoppedCallback = std::function<void()>;
    void SetStoppedCallback(StoppedCallback callback) { onStopped_ = std::move(callback); }

    // Scene fields: "effect" (by name; its settings are copied when the effect wakes), "playOnAwake" (overrides the
    // effect's own when given).
    void Bind(FieldBinder& b) override;

    // Restarts the random sequence.
    void SetSeed(std::uint32_t seed) { random_.Seed(seed); }

    // Advances by `deltaTime` seconds of the effect's clock (before its simulation speed).
    void Step(float deltaTime);
    // The live particles in world space, as of the last step. They are made when first read after a step, so an
    // effect that nothing draws (a headless run) costs no vertices; local-space particles follow the emitter's
    // transform as it stands at that read.
    const std::vector<ParticleVertex>& vertices() const {
        if (verticesStale_) {
            UpdateVertices();
            verticesStale_ = false;
        }
        return vertices_;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class ParticleManager;
    struct Particle {
        Vec3 position{0};  // in the simulation space
        Vec3 velocity{0};
        Color color;
        float startSize = 0;
        float rotation = 0;
        float angularVelocity = 0;
        float age = 0;
        float lifetime = 1;
    };
    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    void Emit(int count);
    void RestartCycle();
    void UpdateVertices() const;
    // Copies the effect scene data named, with its playOnAwake, into the settings once.
    void TakeBoundSettings() const;

    mutable ParticleEffectSettings settings_;
    mutable const ParticleEffectSettings* boundEffect_ = nullptr;  // named by scene data, copied on first use
    int boundPlayOnAwake_ = -1;                                    // -1: as the effect says
    mutable bool boundTaken_ = false;
    std::vector<Particle> particles_;
    mutable std::vector<ParticleVertex> vertices_;
    mutable bool verticesStale_ = false;  // stepped since vertices_ were made
    std::vector<int> burstsDone_;         // repeats of each burst fired in this cycle
    LookRandom random_;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    StoppedCallback onStopped_;
    ParticleManager* manager_ = nullptr;
};

}  // namespace engine
