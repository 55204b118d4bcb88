// What a busy battle costs a frame: walking fighters, effects in flight and the camera rig.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_manager.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_manager.h"
#include "engine/camera/virtual_camera.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_manager.h"
#include "engine/particles/particle_presets.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Times three kinds of per-frame motion work, each in a world of its own. The setup builds a scene
// and registers one manager as a world service; the timed loop then steps that manager directly by
// a fixed sixtieth of a second, passed for both time arguments. The world itself is never stepped
// here, so the figures cover little beyond the manager's own call.
constexpr float kFrame = 1.0f / 60.0f;

void AnimatorsWalking(benchmark::State& state) {
    World world;
    AnimatorManager manager;
    world.SetService<AnimatorManager>(&manager);
    AnimationLibrary library;
    library.LoadClip(R"({"name": "idle", "loop": true, "length": 1, "tracks": [
        {"path": "hips/body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0.1, 0]]]}]})",
                     "idle");
    library.LoadClip(R"({"name": "walk", "loop": true, "length": 0.6, "tracks": [
        {"path": "hips/legL", "property": "rotation", "keys": [[0, [30, 0, 0]], [0.3, [-30, 0, 0]], [0.6, [30, 0, 0]]]},
        {"path": "hips/legR", "property": "rotation", "keys": [[0, [-30, 0, 0]], [0.3, [30, 0, 0]], [0.6, [-30, 0, 0]]]},
        {"path": "hips/body/armL", "property": "rotation", "keys": [[0, [-25, 0, 0]], [0.3, [25, 0, 0]]]},
        {"path": "hips/body/armR", "property": "rotation", "keys": [[0, [25, 0, 0]], [0.3, [-25, 0, 0]]]},
        {"path": "hips", "property": "position", "keys": [[0, [0, 0, 0]], [0.3, [0, 0.05, 0]], [0.6, [0, 0, 0]]]}]})",
                     "walk");
    auto controller = library.LoadController(R"({"name": "c", "parameters": [{"name": "Move", "type": "float"}],
        "states": [{"name": "Normal", "blend": {"parameter": "Move", "motions": [["idle", 0], ["walk", 1]]}}]})",
                                             "c");
    for (int i = 0; i < state.range(0); ++i) {
        // Names and nesting have to spell the track paths in the clips, counted from the unit:
        // armL under body under hips is hips/body/armL. A renamed or moved object would no longer
        // match its track.
        SceneObject& unit = world.CreateObject("unit");
        SceneObject& hips = world.CreateObject("hips", &unit.transform());
        SceneObject& body = world.CreateObject("body", &hips.transform());
        for (const char* leg : {"legL", "legR"})
            world.CreateObject(leg, &hips.transform());
        for (const char* arm : {"armL", "armR"})
            world.CreateObject(arm, &body.transform());
        // 0.7 lies between idle at 0 and walk at 1, so the pose mixes both motions; 0 or 1 would
        // sit on a single one.
        unit.AddBehaviour<Animator>(controller).SetFloat("Move", 0.7f);
    }
    for (auto _ : state)
        manager.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimatorsWalking)->Arg(200);

void ParticlesInFlight(benchmark::State& state) {
    World world;
    ParticleManager manager;
    world.SetService<ParticleManager>(&manager);
    for (int i = 0; i < state.range(0); ++i) {
        ParticleEffectSettings s = particle_presets::Heal();  // loops at a steady rate
        world.CreateObject("fx").AddBehaviour<ParticleEffect>(s).Play();
    }
    // Runs 120 / 60 = 2 seconds untimed, so the loop measures effects with particles already out,
    // not the first sparse frames.
    for (int i = 0; i < 120; ++i)
        manager.Update(kFrame, kFrame);
    for (auto _ : state)
        manager.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParticlesInFlight)->Arg(50);

void CameraRig(benchmark::State& state) {
    World world;
    CameraManager manager;
    world.SetService<CameraManager>(&manager);
    SceneObject& hero = world.CreateObject("hero");
    SceneObject& output = world.CreateObject("camera");
    output.AddBehaviour<Camera>();
    output.AddBehaviour<CameraBrain>();
    std::vector<VirtualCamera*> cams;
    for (int i = 0; i < 15; ++i) {
        auto& v = world.CreateObject("vcam").AddBehaviour<VirtualCamera>();
        v.SetFollow(&hero.transform());
        v.SetLookAt(&hero.transform());
        v.positionDamping = 0.4f;
        v.SetPriority(i == 0 ? 1 : 0);
        cams.push_back(&v);
    }
    int frame = 0;
    for (auto _ : state) {
        // x climbs by 0.1 a frame from 0 to 9.9, then jumps back to 0, giving the cameras both a
        // steady walk and a sudden cut to follow.
        hero.transform().SetPosition(Vec3(static_cast<float>(frame % 100) * 0.1f, 0, 0));
        // After 240 frames, or 4 seconds, the higher priority moves to the next camera: frame 240
        // picks index 1, and frame 3600 picks 15 % 15 = 0 again. The rest are set to 0, so one
        // camera leads at a time.
        if (++frame % 240 == 0)
            for (int i = 0; i < 15; ++i)
                cams[static_cast<std::size_t>(i)]->SetPriority(i == (frame / 240) % 15 ? 1 : 0);
        manager.LateUpdate(kFrame, kFrame);
    }
}
BENCHMARK(CameraRig);

}  // namespace
