/*
 * Simulates the particles of one emitter and turns them into world-space vertices. Scene data
 * comes in through Bind and waits until TakeBoundSettings copies it into settings_; Awake then
 * reserves memory and seeds the random sequence. OnEnable registers with the world's
 * ParticleManager, if there is one, which calls Step while the effect plays. Step moves the live
 * particles, has Emit add new ones, marks the vertices stale and reports the stop. Two flags carry
 * the state: emitting_ while new particles may still come, playing_ until a step finds emission
 * over and no particle left.
 */
#include "engine/particles/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_manager.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// In m/s², multiplied by the effect's gravity setting: 0.1 gives a fall of 0.981.
constexpr float kGravity = 9.81f;

// The most particles the effect can hold at once: what a cycle emits, times the cycles a particle's longest life
// spans (played again as soon as it stops, or looping), within its cap.
int PeakParticles(const ParticleEffectSettings& settings) {
    int perCycle = static_cast<int>(std::ceil(std::max(0.0f, settings.rate) * std::max(0.0f, settings.duration)));
    for (const ParticleBurst& burst : settings.bursts)
        perCycle += std::max(0, burst.count) * std::max(1, burst.cycles);
    const float life = std::max(settings.startLifetime.min, settings.startLifetime.max);
    // One cycle is added because a particle can be born late in its cycle. Rate 10, duration 1 and
    // life 1.5 give 10 per cycle times 2 + 1 cycles, so 30. Simulation speed plays no part, as it
    // scales life and cycle alike.
    const int cycles = settings.duration > 0 ? static_cast<int>(std::ceil(life / settings.duration)) + 1 : 1;
    return std::clamp(perCycle * cycles, 0, std::max(0, settings.maxParticles));
}

// A direction within `degrees` of +y, and a start point on the cone's base disc.
Vec3 ConeDirection(LookRandom& random, float degrees) {
    float maxAngle = glm::radians(std::clamp(degrees, 0.0f, 90.0f));
    // Uniform over the spherical cap.
    float cosTheta = 1 - random.Value() * (1 - std::cos(maxAngle));
    // Rounding can push the difference just below 0, where the square root would give NaN.
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = random.Range(0, glm::two_pi<float>());
    return Vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
}

}  // namespace

ParticleEffect::ParticleEffect(ParticleEffectSettings settings) : settings_(std::move(settings)) {}

ParticleEffect::~ParticleEffect() {
    if (manager_ != nullptr)
        manager_->Unregister(*this);
}

// Only records what the scene gives; settings_ is not changed here. boundPlayOnAwake_ stays at -1
// when the field is missing, so the effect's own value can be told from an explicit false.
void ParticleEffect::Bind(FieldBinder& b) {
    b.Field("effect", boundEffect_);
    bool playOnAwake = settings_.playOnAwake;
    if (b.EnterField("playOnAwake")) {
        b.Value(playOnAwake);
        b.LeaveField();
        boundPlayOnAwake_ = playOnAwake ? 1 : 0;
    }
}

void ParticleEffect::TakeBoundSettings() const {
    if (boundTaken_)
        return;
    // Set on the first call, so later calls cannot overwrite changes the caller has made through
    // settings().
    boundTaken_ = true;
    if (boundEffect_ != nullptr)
        settings_ = *boundEffect_;
    boundEffect_ = nullptr;
    // Has to follow the copy above, which would otherwise wipe out the scene's override.
    if (boundPlayOnAwake_ >= 0)
        settings_.playOnAwake = boundPlayOnAwake_ == 1;
}

void ParticleEffect::Awake() {
    TakeBoundSettings();
    // Room for every particle the effect can hold, so that playing it (a unit's first hit) takes no memory.
    const auto peak = static_cast<std::size_t>(PeakParticles(settings_));
    particles_.reserve(peak);
    vertices_.reserve(peak);
    burstsDone_.reserve(settings_.bursts.size());
    if (!seeded_) {
        ParticleManager* manager = world().TryService<ParticleManager>();
        std::uint32_t seed = settings_.seed;
        // Seed 0 means none was chosen: the manager's sequence supplies one, or the behaviour's id
        // where the world has no manager.
        if (seed == 0)
            seed = manager != nullptr ? manager->NextSeed() : static_cast<std::uint32_t>(id());
        random_.Seed(seed);
        seeded_ = true;
    }
}

// An effect disabled in mid-play keeps its particles and flags, and Register reads playing_, so it
// carries on from where it stood. playOnAwake applies on every enable, not just the first; it
// plays this effect alone, since others run their own OnEnable.
void ParticleEffect::OnEnable() {
    if (manager_ == nullptr) {
        manager_ = world().TryService<ParticleManager>();
        if (manager_ != nullptr)
            manager_->Register(*this);
    }
    if (settings_.playOnAwake)
        Play(false);
}

void ParticleEffect::OnDisable() {
    if (manager_ != nullptr) {
        manager_->Unregister(*this);
        manager_ = nullptr;
    }
}

namespace {

// Hands every effect on the object and below it, depth first, to `fn`; an inactive object is passed over with what
// hangs below it.
template <class Fn>
void VisitEffects(const SceneObject& object, Fn& fn) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& behaviour : object.behaviours())
        if (auto* effect = dynamic_cast<ParticleEffect*>(behaviour.get()))
            fn(*effect);
    const SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        VisitEffects(t.child(i).object(), fn);
}

}  // namespace

// With children, this covers every effect on the object itself, not just this one, and then those
// below it.
template <class Fn>
void ParticleEffect::ForEach(bool withChildren, Fn&& fn) {
    // An effect on an inactive object is still reached itself, as when it is asked alone.
    if (!withChildren || !object().activeInHierarchy()) {
        fn(*this);
        return;
    }
    VisitEffects(object(), fn);
}

// Drops the unspent fraction of a particle and sizes burstsDone_ to the burst list, which Step
// indexes alongside it. Live particles are left alone.
void ParticleEffect::RestartCycle() {
    time_ = 0;
    rateCarry_ = 0;
    burstsDone_.assign(settings_.bursts.size(), 0);
}

void ParticleEffect::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& e) {
        // Tests emitting_, not playing_, so an effect that was stopped but still has live
        // particles starts a new cycle among them.
        if (e.emitting_)
            return;
        e.RestartCycle();
        e.delayLeft_ = std::max(0.0f, e.settings_.startDelay);
        e.emitting_ = true;
        // Set even while a start delay is pending, because Step returns early without it and the
        // delay would not run down.
        e.playing_ = true;
        if (e.manager_ != nullptr)
            e.manager_->MarkPlaying(e);
    });
}

void ParticleEffect::Stop(bool withChildren) {
    // playing_ stays set, so Step goes on moving the remaining particles and can notice when they
    // are gone.
    ForEach(withChildren, [](ParticleEffect& e) { e.emitting_ = false; });
}

void ParticleEffect::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& e) {
        e.particles_.clear();
        e.vertices_.clear();
        // The emptied buffer already matches the emptied particle list, so nothing needs
        // rebuilding.
        e.verticesStale_ = false;
    });
}

void ParticleEffect::StopAndClear(bool withChildren) {
    Stop(withChildren);
    Clear(withChildren);
}

void ParticleEffect::Emit(int count) {
    const SceneTransform& t = transform();
    bool world = settings_.space == SimulationSpace::World;
    const EmitterShape& shape = settings_.shape;
    // Particles beyond the cap are dropped, not held back for later. The order of random draws in
    // this loop is part of what a seed means: adding or moving one changes the look of seeded
    // effects.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
        Vec3 position(0), direction(0, 1, 0);
        switch (shape.type) {
            case EmitterShapeType::Sphere: {
                direction = random_.OnUnitSphere();
                // Volume grows with the cube of the radius, so the cube root spreads points
                // evenly: a draw of 0.125 lands at half the radius, which encloses an eighth of
                // the volume.
                float r = shape.fromSurface ? shape.radius : shape.radius * std::cbrt(random_.Value());
                position = direction * r;
                break;
            }
            case EmitterShapeType::Cone: {
                direction = ConeDirection(random_, shape.angle);
                // From the rim of the base only, a ring, or anywhere on the base disc.
                float r = shape.fromSurface ? shape.radius : shape.radius * std::sqrt(random_.Value());
                float phi = random_.Range(0, glm::two_pi<float>());
                position = Vec3(r * std::cos(phi), 0, r * std::sin(phi));
                break;
            }
            // The direction stays +y, so particles from a box set off in parallel.
            case EmitterShapeType::Box:
                position = Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
                           shape.boxSize;
                break;
        }
        Particle p;
        float speed = random_.Range(settings_.startSpeed.min, settings_.startSpeed.max);
        p.position = world ? t.TransformPoint(position) : position;
        p.velocity = (world ? t.TransformDirection(direction) : direction) * speed;
        // The floor keeps the age / lifetime division in UpdateVertices away from zero.
        p.lifetime = std::max(1e-4f, random_.Range(settings_.startLifetime.min, settings_.startLifetime.max));
        p.startSize = random_.Range(settings_.startSize.min, settings_.startSize.max);
        p.rotation = glm::radians(random_.Range(settings_.startRotation.min, settings_.startRotation.max));
        p.angularVelocity = glm::radians(random_.Range(settings_.angularVelocity.min, settings_.angularVelocity.max));
        p.color = Lerp(settings_.startColor, settings_.startColorAlt, random_.Value());
        particles_.push_back(p);
    }
}

void ParticleEffect::Step(float deltaTime) {
    if (!playing_)
        return;
    float dt = std::max(0.0f, deltaTime * settings_.simulationSpeed);

    // Age and move what lives.
    Vec3 gravity(0, -kGravity * settings_.gravity, 0);
    // Local particles move in the emitter's axes, so gravity is turned into them at each step and
    // still pulls down in the world when the emitter rotates.
    if (settings_.space == SimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    // Exponential decay makes the drag factor independent of frame rate: two half steps multiply
    // to the same factor as one whole step.
    float keep = settings_.drag > 0 ? std::exp(-settings_.drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // A particle due to die within 0.1 ms has died, so summed frame times do not keep it a frame too long.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-4f; });

    // Emit for this step.
    if (emitting_) {
        float step = dt;
        // A delay that ends inside a step leaves the rest for the cycle: with 0.05 s left and a
        // step of 0.08 s, the cycle advances 0.03 s.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        if (delayLeft_ <= 0 && step > 0) {
            float before = time_;
            time_ += step;
            // Time past the end of the cycle earns no particles: from 0.95 with a step of 0.1 and
            // duration 1, the rate counts 0.05 s.
            float cycleEnd = std::min(time_, settings_.duration);
            rateCarry_ += settings_.rate * std::max(0.0f, cycleEnd - before);
            // Whole particles are emitted and the fraction waits. At rate 10 and steps of 0.04 s
            // the carry goes 0.4, 0.8, 1.2: the third step emits one and keeps 0.2.
            int fromRate = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(fromRate);
            Emit(fromRate);
            for (std::size_t b = 0; b < settings_.bursts.size(); ++b) {
                const ParticleBurst& burst = settings_.bursts[b];
                // A loop, since one long step can cover several repeats: time 0, interval 0.1 and
                // 3 cycles all fire in a step that reaches 0.25.
                while (burstsDone_[b] < burst.cycles &&
                       burst.time + static_cast<float>(burstsDone_[b]) * burst.interval <= cycleEnd &&
                       burst.time + static_cast<float>(burstsDone_[b]) * burst.interval <= settings_.duration) {
                    Emit(burst.count);
                    ++burstsDone_[b];
                }
            }
            // Summed frame times fall a hair short of round durations: a cycle due within 0.1 ms has ended.
            if (time_ >= settings_.duration - 1e-4f) {
                if (settings_.loop && settings_.duration > 0) {
                    // Must be read before RestartCycle sets time_ to 0. The excess moves into the
                    // new cycle: duration 0.5 and time 1.2 leave 0.7 over, which wraps to 0.2.
                    float over = std::max(0.0f, time_ - settings_.duration);
                    RestartCycle();
                    time_ = std::fmod(over, settings_.duration);
                } else {
                    time_ = settings_.duration;
                    emitting_ = false;
                }
            }
        }
    }
    verticesStale_ = true;

    if (!emitting_ && particles_.empty()) {
        // Cleared before the callback, so a callback that plays the effect again is not undone
        // here.
        playing_ = false;
        if (onStopped_)
            onStopped_();
    }
}

// Called by vertices() when the buffer is stale. Step has removed expired particles by then and
// new ones start at age 0, so `life` stays from 0 to below 1.
void ParticleEffect::UpdateVertices() const {
    vertices_.resize(particles_.size());
    bool local = settings_.space == SimulationSpace::Local;
    const glm::mat4* toWorld = local ? &transform().localToWorld() : nullptr;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        float life = p.age / p.lifetime;
        ParticleVertex& v = vertices_[i];
        v.position = local ? Vec3(*toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        // An empty curve means no change over life, so the start size is used as it is; the colour
        // below follows the same rule.
        v.size = p.startSize * (settings_.sizeOverLife.empty() ? 1.0f : settings_.sizeOverLife.Evaluate(life));
        v.color = settings_.colorOverLife.empty() ? p.color : Multiply(p.color, settings_.colorOverLife.Evaluate(life));
        v.rotation = p.rotation;
    }
}

}  // namespace engine
