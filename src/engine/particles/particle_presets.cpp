/*
 * Builds each effect from default ParticleEffectSettings and sets only the fields that differ, so
 * a change to the defaults in the settings header reaches these presets too. Two helpers supply
 * size and colour curves that several presets share; both multiply a particle's start values. Find
 * maps an asset name to its builder and runs just that one, so the caller gets a fresh copy to
 * adjust.
 */
#include "engine/particles/particle_presets.h"

namespace engine::particle_presets {

namespace {

// Multiplies the start size: 0.4 at birth, 1 at 30% of life, 0 at death. An explosion particle of
// start size 1.2 appears at 0.48, peaks at 1.2 and shrinks to nothing.
Curve GrowThenShrink() {
    return Curve({{0, 0.4f, 0, 3}, {0.3f, 1, 0, 0}, {1, 0, -1.5f, 0}});
}

// Holds the colour for 70% of life, then fades. The last key keeps the red, green and blue of c
// and drops only alpha; a plain zero colour would darken the particle as well.
ColorGradient FadeOut(Color c) {
    Color clear = c;
    clear.a = 0;
    return ColorGradient({{0, c}, {0.7f, c}, {1, clear}});
}

}  // namespace

ParticleEffectSettings Dust() {
    ParticleEffectSettings s;
    s.duration = 0.3f;
    s.startLifetime = {0.4f, 0.7f};
    s.startSpeed = {0.6f, 1.2f};
    s.startSize = {0.25f, 0.45f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-90, 90};
    s.startColor = {0.62f, 0.55f, 0.45f, 0.8f};
    s.startColorAlt = {0.75f, 0.7f, 0.62f, 0.8f};
    // Negative gravity lifts: 0.05 of 9.81 is about 0.5 m/s2 upwards, so the puff hangs in the
    // air.
    s.gravity = -0.05f;
    s.drag = 3;
    s.sizeOverLife = Curve::Linear(0, 0.6f, 1, 1.4f);
    s.colorOverLife = FadeOut(Color{1, 1, 1, 1});
    s.bursts = {{0, 8, 1, 0.1f}};
    s.shape = {EmitterShapeType::Cone, 0.3f, 80, {1, 0, 1}, false};
    s.space = SimulationSpace::World;
    return s;
}

ParticleEffectSettings Sparks() {
    ParticleEffectSettings s;
    s.duration = 0.2f;
    s.startLifetime = {0.25f, 0.5f};
    s.startSpeed = {4, 7};
    s.startSize = {0.06f, 0.12f};
    s.startColor = {1, 0.95f, 0.5f, 1};
    s.startColorAlt = {1, 0.7f, 0.2f, 1};
    s.gravity = 1.5f;
    s.sizeOverLife = Curve::Linear(0, 1, 1, 0.2f);
    s.colorOverLife = ColorGradient({{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0.3f, 0}}});
    s.bursts = {{0, 14, 1, 0.1f}};
    s.shape = {EmitterShapeType::Sphere, 0.05f, 0, {1, 1, 1}, false};
    s.space = SimulationSpace::World;
    return s;
}

ParticleEffectSettings Explosion() {
    ParticleEffectSettings s;
    s.duration = 0.5f;
    s.startLifetime = {0.6f, 1.1f};
    s.startSpeed = {3, 6};
    s.startSize = {0.6f, 1.2f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-60, 60};
    s.startColor = {1, 0.85f, 0.3f, 1};
    s.startColorAlt = {1, 0.45f, 0.1f, 1};
    s.gravity = -0.2f;
    s.drag = 4;
    s.sizeOverLife = GrowThenShrink();
    // The keys multiply the start colour, so the fire stays tinted: at a quarter of life (1, 0.85,
    // 0.3) becomes (1, 0.51, 0.09).
    s.colorOverLife = ColorGradient({{0, {1, 1, 1, 1}},
                                     {0.25f, {1, 0.6f, 0.3f, 1}},
                                     {0.5f, {0.35f, 0.33f, 0.32f, 0.9f}},
                                     {1, {0.3f, 0.3f, 0.3f, 0}}});
    s.bursts = {{0, 30, 1, 0.1f}, {0.08f, 12, 1, 0.1f}};
    s.shape = {EmitterShapeType::Sphere, 0.4f, 0, {1, 1, 1}, false};
    s.space = SimulationSpace::World;
    s.maxParticles = 80;
    return s;
}

ParticleEffectSettings CoinSparkle() {
    ParticleEffectSettings s;
    s.duration = 1;
    s.loop = true;
    s.playOnAwake = true;
    s.startLifetime = {0.35f, 0.6f};
    s.startSpeed = {0.05f, 0.2f};
    s.startSize = {0.12f, 0.22f};
    s.startRotation = {0, 90};
    s.startColor = {1, 0.92f, 0.45f, 1};
    s.startColorAlt = {1, 1, 0.85f, 1};
    s.sizeOverLife = Curve({{0, 0, 0, 6}, {0.3f, 1, 0, 0}, {1, 0, 0, 0}});
    // With lives of at most 0.6 s, 6 a second keeps no more than about four glints alive at once.
    s.rate = 6;
    s.shape = {EmitterShapeType::Sphere, 0.45f, 0, {1, 1, 1}, true};
    return s;
}

ParticleEffectSettings Confetti() {
    ParticleEffectSettings s;
    s.duration = 0.4f;
    s.startLifetime = {2, 3};
    s.startSpeed = {6, 10};
    s.startSize = {0.1f, 0.18f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-400, 400};
    s.startColor = {0.95f, 0.25f, 0.45f, 1};
    s.startColorAlt = {0.2f, 0.6f, 1, 1};
    s.gravity = 0.35f;
    s.drag = 1.5f;
    s.colorOverLife = FadeOut(Color{1, 1, 1, 1});
    s.bursts = {{0, 50, 1, 0.1f}, {0.2f, 30, 1, 0.1f}};
    s.shape = {EmitterShapeType::Cone, 0.3f, 30, {1, 0, 1}, false};
    s.space = SimulationSpace::World;
    s.sprite = ParticleSprite::Paper;
    return s;
}

ParticleEffectSettings Heal() {
    ParticleEffectSettings s;
    s.duration = 1;
    s.loop = true;
    s.startLifetime = {0.8f, 1.2f};
    s.startSpeed = {0.6f, 1.0f};
    s.startSize = {0.12f, 0.2f};
    s.startColor = {0.4f, 1, 0.45f, 1};
    s.startColorAlt = {0.75f, 1, 0.6f, 1};
    s.sizeOverLife = GrowThenShrink();
    s.colorOverLife = FadeOut(Color{1, 1, 1, 1});
    s.rate = 14;
    s.shape = {EmitterShapeType::Box, 0, 0, {1.0f, 0.1f, 1.0f}, false};
    return s;
}

ParticleEffectSettings LevelUp() {
    ParticleEffectSettings s;
    s.duration = 0.8f;
    s.startLifetime = {0.8f, 1.3f};
    s.startSpeed = {2.5f, 4};
    s.startSize = {0.15f, 0.3f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-180, 180};
    s.startColor = {1, 0.85f, 0.25f, 1};
    s.startColorAlt = {1, 1, 0.7f, 1};
    s.gravity = 0.3f;
    s.drag = 1;
    s.sizeOverLife = GrowThenShrink();
    s.colorOverLife = FadeOut(Color{1, 1, 1, 1});
    // Comes on top of the burst: 30 a second for 0.8 s adds about 24 particles to the opening 36.
    s.rate = 30;
    s.bursts = {{0, 36, 1, 0.1f}};
    s.shape = {EmitterShapeType::Cone, 0.8f, 15, {1, 0, 1}, false};
    return s;
}

// The name must match exactly, case included. A hit overwrites the whole of out, so adjustments
// belong after the call; a miss leaves out as it was.
bool Find(std::string_view name, ParticleEffectSettings& out) {
    struct Entry {
        std::string_view name;
        ParticleEffectSettings (*make)();
    };
    // Holds function pointers, not settings, so no preset is built until its name matches. A new
    // preset needs an entry here to be found by name.
    static constexpr Entry kPresets[] = {
        {"dust", Dust},         {"sparks", Sparks}, {"explosion", Explosion}, {"coin_sparkle", CoinSparkle},
        {"confetti", Confetti}, {"heal", Heal},     {"level_up", LevelUp}};
    for (const Entry& e : kPresets)
        if (e.name == name) {
            out = e.make();
            return true;
        }
    return false;
}

}  // namespace engine::particle_presets
