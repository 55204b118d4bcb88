/*
 * Tests particle effects from playing to drawing, and the library that reads them from JSON.
 * Effects live on scene objects and advance only when ParticleManager::Update is called with a
 * scaled and an unscaled time step, so each test controls time exactly. Stopped callbacks fire
 * from within that update and may change which effects it steps. Vertices are read from an effect
 * between updates, and fixed seeds keep the runs repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/asset_reader.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_manager.h"
#include "engine/particles/particle_presets.h"
#include "engine/platform/assets.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Sixty of these make a second, so the loop counts below read directly as time: 30 steps are half
// a second.
constexpr float kTick = 1.0f / 60.0f;

// A one-second effect that bursts ten half-second particles at its start.
ParticleEffectSettings ShortBurst() {
    ParticleEffectSettings s;
    s.duration = 1;
    // Equal ends of the range give every particle the same life, so the whole burst dies together
    // at 0.5 s.
    s.startLifetime = {0.5f, 0.5f};
    s.bursts = {{0, 10, 1, 0.1f}};
    s.seed = 42;
    return s;
}

class ParticleTest : public ::testing::Test {
protected:
    // The manager is registered before any effect is made, so effects find it through the world.
    void SetUp() override { world.SetService<ParticleManager>(&manager); }

    // Settings come in by value, so a test can go on changing its own copy and make further
    // effects without touching earlier ones.
    ParticleEffect& Make(ParticleEffectSettings settings, SceneTransform* parent = nullptr) {
        SceneObject& o = world.CreateObject("fx", parent);
        return o.AddBehaviour<ParticleEffect>(std::move(settings));
    }
    // Steps until the callback fires, and returns the seconds that took (or -1 after `limit`).
    float StepUntilStopped(ParticleEffect& effect, int& calls, float limit = 5) {
        float t = 0;
        // The counter belongs to the test and is raised by its callback. Comparing with the value
        // at entry lets it be used for later plays, when it is no longer 0.
        int before = calls;
        while (t < limit) {
            manager.Update(kTick, kTick);
            t += kTick;
            if (calls != before)
                return t;
            // Until the callback comes the effect must still say it is playing, even when its last
            // particle is already gone.
            EXPECT_TRUE(effect.isPlaying());
        }
        return -1;
    }

    World world;
    ParticleManager manager;
};

}  // namespace

TEST_F(ParticleTest, NonLoopingEffectStopsAtTheEndOfItsDuration) {
    ParticleEffect& fx = Make(ShortBurst());
    int calls = 0;
    fx.SetStoppedCallback([&] { ++calls; });
    EXPECT_FLOAT_EQ(fx.duration(), 1.0f);
    fx.Play();
    // The first update emits the burst set at time 0, so the count can be checked after one step.
    manager.Update(kTick, kTick);
    EXPECT_EQ(fx.particleCount(), 10);
    // The particles are gone at 0.5 s, but the effect lasts its full duration.
    // Counting the first step, the callback comes on the 60th frame: exactly at 1 s.
    float stoppedAt = StepUntilStopped(fx, calls) + kTick;
    // Half a tick of tolerance admits a single frame: ending on the 59th or 61st would be off by a
    // whole tick.
    EXPECT_NEAR(stoppedAt, 1.0f, 0.5f * kTick);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fx.isStopped());
    for (int i = 0; i < 30; ++i)
        manager.Update(kTick, kTick);
    EXPECT_EQ(calls, 1) << "once per play";
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishBeforeTheCallback) {
    ParticleEffectSettings s = ShortBurst();
    // A looping effect does not end by its duration, so only the Stop below can bring the
    // callback.
    s.loop = true;
    s.rate = 120;  // two a frame, so the youngest particle is born in the last step
    ParticleEffect& fx = Make(s);
    int calls = 0;
    fx.SetStoppedCallback([&] { ++calls; });
    fx.Play();
    for (int i = 0; i < 60; ++i)
        manager.Update(kTick, kTick);
    ASSERT_GT(fx.particleCount(), 0);
    // Stop ends emission only. Playing lasts until the live particles have died, and the callback
    // waits for that.
    fx.Stop();
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());
    // The youngest particle lives half a second more.
    float stoppedAt = StepUntilStopped(fx, calls);
    // The youngest particles were born in or near the last step and live 0.5 s. The tolerance
    // allows for where within a step they were born.
    EXPECT_NEAR(stoppedAt, 0.5f, 1.5f * kTick);
    EXPECT_EQ(fx.particleCount(), 0);

    // Stopping with a clear ends in the next step.
    fx.Play();
    // Playing again after a stop must work, and the second end must bring a second callback.
    manager.Update(kTick, kTick);
    fx.StopAndClear();
    manager.Update(kTick, kTick);
    EXPECT_EQ(calls, 2);
}

// A stopped callback may play an effect further on, which then steps in the same update, and let go of another,
// which steps no more; the effects that remain keep their order and play again when asked.
TEST_F(ParticleTest, EffectsPlayedOrLetGoWithinAnUpdateStepFromThenOn) {
    // The order of creation matters: a steps before b and c, so its callback runs while the other
    // two are still to come in the same update.
    ParticleEffect& a = Make(ShortBurst());
    ParticleEffectSettings looping = ShortBurst();
    // Looping keeps b playing when a ends after one second, so there is something to let go of.
    looping.loop = true;
    ParticleEffect& b = Make(looping);
    ParticleEffect& c = Make(ShortBurst());
    int calls = 0;
    a.SetStoppedCallback([&] {
        // Later ends of a are only counted; they must not start c again or touch b.
        if (++calls > 1)
            return;
        c.Play();
        b.object().SetActive(false);
    });
    a.Play();
    b.Play();
    ASSERT_GT(StepUntilStopped(a, calls), 0.0f);
    EXPECT_EQ(c.particleCount(), 10) << "played further on within the update, so stepped in it";
    // Taken after the update in which b was let go. It must stay the same to the end, which shows
    // that b is no longer stepped.
    const int left = b.particleCount();
    // b is out of the list, while a stays in it although it has stopped. The two that remain keep
    // their order.
    EXPECT_EQ(manager.effects(), (std::vector<ParticleEffect*>{&a, &c}));
    a.Play();
    manager.Update(kTick, kTick);
    EXPECT_EQ(a.particleCount(), 10);
    // Half a second on, the burst of the one played within the update has died; the one let go keeps its own.
    for (int i = 0; i < 30; ++i)
        manager.Update(kTick, kTick);
    // c has been stepped about 31 times since its burst, just over the half second its particles
    // live.
    EXPECT_EQ(c.particleCount(), 0);
    EXPECT_EQ(b.particleCount(), left);
}

// Vertices are made when read after a step: a cleared effect draws nothing, and local-space particles stand where
// their emitter stands at the read.
TEST_F(ParticleTest, VerticesAreMadeFromTheEffectAsItStandsWhenRead) {
    ParticleEffectSettings s = ShortBurst();
    s.startSpeed = {0, 0};
    // With radius 0 and no speed, every particle sits exactly on the emitter, so any offset seen
    // below comes from the emitter's move.
    s.shape = {EmitterShapeType::Sphere, 0, 0, {1, 1, 1}, false};
    s.space = SimulationSpace::Local;
    ParticleEffect& fx = Make(s);
    fx.Play();
    manager.Update(kTick, kTick);
    // Moved after the step and before the read: vertices built during the update would still show
    // x = 0.
    fx.transform().SetPosition(Vec3(5, 0, 0));
    ASSERT_EQ(fx.vertices().size(), 10u);
    EXPECT_NEAR(fx.vertices()[0].position.x, 5, 1e-4f) << "moved with the emitter after the step";
    // Clearing must show at once, without another update, and the vertices already read must not
    // be handed out again.
    fx.Clear();
    EXPECT_TRUE(fx.vertices().empty());
    manager.Update(kTick, kTick);
    EXPECT_TRUE(fx.vertices().empty()) << "the burst is spent";
}

TEST_F(ParticleTest, PlayStopAndClearReachActiveChildren) {
    ParticleEffect& parent = Make(ShortBurst());
    ParticleEffect& child = Make(ShortBurst(), &parent.transform());
    ParticleEffect& hidden = Make(ShortBurst(), &parent.transform());
    // Hidden before Play, so playing the parent must skip it.
    hidden.object().SetActive(false);
    parent.Play();
    manager.Update(kTick, kTick);
    EXPECT_TRUE(child.isEmitting());
    EXPECT_FALSE(hidden.isPlaying());
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(child.isEmitting()) << "clear leaves emission on";
    // With false the call stays with the parent; the default would reach the child too.
    parent.Stop(false);
    EXPECT_FALSE(parent.isEmitting());
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    ParticleEffectSettings s = particle_presets::Explosion();
    s.seed = 7;
    ParticleEffect& a = Make(s);
    ParticleEffect& b = Make(s);
    // Changing the seed here affects only c, since a and b already hold their own copies.
    s.seed = 8;
    ParticleEffect& c = Make(s);
    for (ParticleEffect* fx : {&a, &b, &c})
        fx->Play();
    for (int i = 0; i < 10; ++i)
        manager.Update(kTick, kTick);
    // The sizes must match before the loop indexes both lists, and the check for emptiness keeps
    // it from passing without comparing anything.
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    ASSERT_FALSE(a.vertices().empty());
    for (std::size_t i = 0; i < a.vertices().size(); ++i)
        EXPECT_EQ(a.vertices()[i].position, b.vertices()[i].position);
    EXPECT_NE(a.vertices()[0].position, c.vertices()[0].position);
}

TEST_F(ParticleTest, ScaledTimeSimulationSpeedAndUnscaledEffects) {
    ParticleEffectSettings s = ShortBurst();
    ParticleEffect& paused = Make(s);
    s.unscaledTime = true;
    ParticleEffect& ui = Make(s);
    // Set back before the third effect, so that fast differs from paused in its speed alone.
    s.unscaledTime = false;
    s.simulationSpeed = 2;
    ParticleEffect& fast = Make(s);
    for (ParticleEffect* fx : {&paused, &ui, &fast})
        fx->Play();
    // The first argument is scaled time and the second unscaled, as in a paused game whose
    // interface keeps moving.
    manager.Update(0, kTick);  // time scale 0: only the unscaled effect moves
    EXPECT_FLOAT_EQ(paused.time(), 0.0f);
    EXPECT_FLOAT_EQ(ui.time(), kTick);
    manager.Update(0.25f, 0.25f);
    // The first update added nothing, then 0.25 s at speed 2 gives 0.5 s. At speed 1 the paused
    // effect gets 0.25.
    EXPECT_FLOAT_EQ(fast.time(), 0.5f);
    EXPECT_FLOAT_EQ(paused.time(), 0.25f);
}

TEST_F(ParticleTest, ParticlesFollowGravitySizeAndColourOverLife) {
    ParticleEffectSettings s = ShortBurst();
    s.startSpeed = {0, 0};
    s.startSize = {2, 2};
    s.startLifetime = {1, 1};
    s.gravity = 1;
    s.space = SimulationSpace::World;
    s.sizeOverLife = Curve::Linear(0, 1, 1, 0);
    s.colorOverLife = ColorGradient({{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}});
    // A sphere of radius 0 with no start speed puts every particle at the emitter, (3, 10, 0), so
    // any particle can stand for all.
    s.shape = {EmitterShapeType::Sphere, 0, 0, {1, 1, 1}, false};
    ParticleEffect& fx = Make(s);
    fx.transform().SetPosition(Vec3(3, 10, 0));
    fx.Play();
    manager.Update(kTick, kTick);  // born
    // Half of the one-second life in a single step, which puts the curves for size and colour at
    // their middle.
    manager.Update(0.5f, 0.5f);
    ASSERT_EQ(fx.vertices().size(), 10u);
    const ParticleVertex& v = fx.vertices()[0];
    EXPECT_NEAR(v.position.x, 3, 1e-4f);
    // Free fall over 0.5 s is 0.5 * 9.81 * 0.25, about 1.23 m. Nine tenths of it, about 1.10 m, is
    // demanded, which leaves room for how the step is integrated.
    EXPECT_LT(v.position.y, 10 - 0.5f * 9.81f * 0.5f * 0.5f * 0.9f);
    // Start size 2 times the curve's 0.5 gives 1. The tight tolerance also means that the step in
    // which a particle is born adds nothing to its age.
    EXPECT_NEAR(v.size, 1.0f, 1e-4f);
    EXPECT_NEAR(v.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(v.color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleTest, ShapesEmitWithinTheirVolumes) {
    struct Case {
        EmitterShape shape;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{{EmitterShapeType::Sphere, 1, 0, {}, false}, "sphere"},
                                           {{EmitterShapeType::Cone, 0.5f, 20, {}, false}, "cone"},
                                           {{EmitterShapeType::Box, 0, 0, {2, 0, 4}, false}, "box"}}) {
        ParticleEffectSettings s = ShortBurst();
        s.shape = c.shape;
        // Without speed the particles stay where they were born, so their positions show the shape
        // itself.
        s.startSpeed = {0, 0};
        s.bursts = {{0, 200, 1, 0.1f}};
        ParticleEffect& fx = Make(s);
        fx.Play(false);
        manager.Update(kTick, kTick);
        for (const ParticleVertex& v : fx.vertices()) {
            Vec3 p = v.position;
            // The sphere has radius 1. The cone emits from a flat disc of radius 0.5 at y = 0,
            // whatever its angle. The box takes full sizes, so 2 by 0 by 4 means |x| up to 1, y
            // exactly 0 and |z| up to 2.
            if (c.shape.type == EmitterShapeType::Sphere)
                EXPECT_LE(glm::length(p), 1.0001f) << c.name;
            else if (c.shape.type == EmitterShapeType::Cone)
                EXPECT_TRUE(std::abs(p.y) < 1e-5f && glm::length(p) <= 0.5001f) << c.name;
            else
                EXPECT_TRUE(std::abs(p.x) <= 1 && p.y == 0 && std::abs(p.z) <= 2) << c.name;
        }
    }
}

TEST_F(ParticleTest, PresetsAreValidAndFiniteOnesEnd) {
    for (const char* name : {"dust", "sparks", "explosion", "coin_sparkle", "confetti", "heal", "level_up"}) {
        ParticleEffectSettings s;
        // Find reports an unknown name by its return value and fills the settings it is given.
        ASSERT_TRUE(particle_presets::Find(name, s)) << name;
        ParticleEffect& fx = Make(s);
        int calls = 0;
        fx.SetStoppedCallback([&] { ++calls; });
        fx.Play();
        // A looping preset runs into the six-second limit and returns -1. A finite one must end
        // within it and returns a positive time.
        float t = StepUntilStopped(fx, calls, 6);
        if (s.loop)
            EXPECT_LT(t, 0) << name << " loops until stopped";
        else
            EXPECT_GT(t, 0) << name << " ends by itself";
    }
    ParticleEffectSettings none;
    EXPECT_FALSE(particle_presets::Find("fireworks", none));
}

TEST(ParticleAssets, LoadsOverPresetsAndReportsErrors) {
    ParticleLibrary library;
    // The two raw strings are joined into one JSON text. It starts from the dust preset and
    // overrides some of its keys.
    library.LoadEffect(R"({"name": "puff", "preset": "dust", "size": [0.5, 1], "color": [1, 0, 0], "facing": "ground",)"
                       R"("sprite": "blade"})",
                       "puff.json");
    const ParticleEffectSettings* puff = library.Find("puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->startSize, (FloatRange{0.5f, 1}));
    // Three channels are accepted and alpha becomes 1. A single colour also sets the alternative
    // start colour, so no mix with the preset's remains.
    EXPECT_EQ(puff->startColorAlt, (Color{1, 0, 0, 1}));
    EXPECT_EQ(puff->facing, ParticleFacing::Ground);
    EXPECT_EQ(puff->sprite, ParticleSprite::Blade);
    EXPECT_EQ(puff->bursts, particle_presets::Dust().bursts) << "the rest comes from the preset";

    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text has one mistake, and the expected message starts with the path to it in the JSON:
    // "/bursts/0" is the first entry of the bursts list.
    for (const Case& c : std::vector<Case>{
             {R"({"name": "a", "preset": "glitter"})", "/preset: expected a preset"},
             {R"({"name": "a", "size": [2, 1]})", "/size: expected [min, max] with min not above max"},
             {R"({"name": "a", "shape": {"type": "torus"}})", "/shape/type: expected \"sphere\", \"cone\" or \"box\""},
             {R"({"name": "a", "bursts": [{"time": 0}]})", "/bursts/0: expected a key \"count\""},
             {R"({"name": "a", "colour": [1, 1, 1]})", "/colour: expected no such key"},
             {R"({"name": "a", "color": [2, 1, 1]})", "/color: expected colour channels between 0 and 1"},
             {R"({"name": "a", "facing": "sideways"})", "/facing: expected \"upright\" or \"ground\""},
             {R"({"name": "a", "sprite": "star"})",
              "/sprite: expected \"dot\", \"paper\", \"blade\", \"broadsword\", \"claw\" or \"sparkle\""},
         }) {
        try {
            // The load has to throw. Coming back from it is recorded as a failure with the text
            // that was accepted, and the remaining cases still run.
            library.LoadEffect(c.text, "a.effect.json");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const AssetError& e) {
            // The message must name the file, then the path and the reason. It is searched for as
            // a part, so text around it does not matter.
            EXPECT_NE(std::string(e.what()).find(std::string("a.effect.json: ") + c.expected), std::string::npos)
                << e.what();
        }
    }
}

TEST(ParticleAssets, ShippedEffectsLoad) {
    ParticleLibrary library;
    // Three folders up from this source file is the project root. The source tree must therefore
    // be reachable at run time under the path the file was compiled with.
    library.LoadFolder(std::filesystem::path(__FILE__).parent_path() / "../../../assets/effects");
    EXPECT_GT(library.count(), 0);
    EXPECT_NE(library.Find("smoke_bomb"), nullptr);
}

// An effect that scene data names on an inactive object wakes only when the object is first shown; a change made to
// its settings before then (the hero's aura takes its radius that way) is kept, not overwritten by the named effect.
TEST(ParticleAssets, AChangeBeforeTheFirstWakingIsKept) {
    World world;
    ParticleManager manager;
    world.SetService<ParticleManager>(&manager);
    ParticleLibrary library;
    library.LoadEffect(R"({"name": "glow", "size": [1, 1], "loop": true})", "glow.json");
    Resources resources{FindAssetsFolder().value_or(".")};
    // The effect is registered by name, and its behaviour type below, before the scene text is
    // loaded, because the loader has to resolve both "glow" and "ParticleEffect".
    library.RegisterWith(resources.assets());
    BehaviourRegistry registry;
    RegisterParticleBehaviours(registry);
    SceneLoader loader{world, resources, registry};
    Scene& scene = loader.LoadSceneText(
        R"({"objects": [{"name": "Aura", "active": false, "behaviours": [{"type": "ParticleEffect", "effect": "glow"}]}]})",
        "aura", "aura.json");
    SceneObject* aura = scene.FindRoot("Aura");
    ASSERT_NE(aura, nullptr);
    auto* effect = aura->GetBehaviour<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    // Loop comes from the JSON of the named effect, so seeing it here shows that the settings were
    // filled in while the object was still inactive.
    EXPECT_TRUE(effect->settings().loop) << "the named effect is in place before the object wakes";
    effect->settings().startSize = {4, 4};
    // First activation, when the behaviour wakes. Applying the named effect again at this point
    // would put the size back to 1.
    aura->SetActive(true);
    EXPECT_EQ(effect->settings().startSize, (FloatRange{4, 4}));
    EXPECT_TRUE(effect->settings().loop);
}
