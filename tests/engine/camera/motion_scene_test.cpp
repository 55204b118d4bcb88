// Cameras, animators and effects written in scene files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_manager.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_manager.h"
#include "engine/camera/impulse.h"
#include "engine/camera/virtual_camera.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Loads scene text into a real world, with the animation, particle and camera behaviours
// registered and a few named assets ready. Members are built in declaration order, so loader has
// to stay below world, resources and registry, which its constructor takes.
class MotionScene : public ::testing::Test {
protected:
    MotionScene() : resources(std::filesystem::temp_directory_path()), loader(world, resources, registry) {
        // The world gets its managers before a scene loads. No frame loop runs here, so a test
        // steps a manager by hand when time has to pass.
        world.SetService<AnimatorManager>(&animators);
        world.SetService<ParticleManager>(&particles);
        world.SetService<CameraManager>(&cameras);
        RegisterAnimationBehaviours(registry);
        RegisterParticleBehaviours(registry);
        RegisterCameraBehaviours(registry);
        // Raises the child named Body from y 0 to y 1 over one second, so its height tells a test
        // how far the clip has played.
        clips.LoadClip(R"({"name": "bob", "loop": true, "length": 1,
            "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})",
                       "bob");
        clips.LoadController(R"({"name": "bobber", "states": [{"name": "Bob", "clip": "bob"}]})", "bobber");
        // Scene data refers to assets by name, so the libraries are registered before a test loads
        // a scene.
        clips.RegisterWith(resources.assets());
        effects.LoadEffect(R"({"name": "puff", "preset": "dust", "duration": 0.5})", "puff");
        effects.RegisterWith(resources.assets());
    }

    World world;
    AnimatorManager animators;
    ParticleManager particles;
    CameraManager cameras;
    BehaviourRegistry registry;
    Resources resources;
    SceneLoader loader;
    AnimationLibrary clips;
    ParticleLibrary effects;
};

}  // namespace

TEST_F(MotionScene, BehavioursTakeTheirFieldsAndAssetsFromSceneData) {
    // The camera's own field of view is 50 and the virtual camera's is 40, so the check after the
    // update shows which of the two won.
    Scene& scene = loader.LoadSceneText(R"({ "objects": [
      { "name": "Hero", "position": [0, 0, 5], "children": [ { "name": "Body" } ],
        "behaviours": [ { "type": "Animator", "controller": "bobber", "speed": 2 },
                        { "type": "ParticleEffect", "effect": "puff", "playOnAwake": true } ] },
      { "name": "Main Camera",
        "behaviours": [ { "type": "Camera", "lens": { "fieldOfView": 50 }, "clearFlags": "DepthOnly", "depth": 1 },
                        { "type": "CameraBrain", "defaultBlend": { "style": "Linear", "duration": 0.5 } } ] },
      { "name": "Game Cam",
        "behaviours": [ { "type": "VirtualCamera", "priority": 1, "follow": "Hero", "lookAt": "Hero",
                          "followOffset": [0, 10, -10], "followSpace": "World", "lens": { "fieldOfView": 40 } } ] },
      { "name": "Shaker", "behaviours": [ { "type": "ImpulseSource", "definition": { "amplitude": 0.5 } } ] }
    ] })",
                                        "Motion", "motion.json");
    SceneObject& hero = *scene.FindRoot("Hero");
    auto* animator = hero.GetBehaviour<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller()->name(), "bobber");
    EXPECT_FLOAT_EQ(animator->speed(), 2);
    auto* effect = hero.GetBehaviour<ParticleEffect>();
    // The scene text gives no duration; 0.5 is the one written in the puff asset.
    EXPECT_FLOAT_EQ(effect->duration(), 0.5f);
    EXPECT_TRUE(effect->isPlaying()) << "played on waking, as the scene asked";

    // At speed 2 a step of 0.25 s moves the clip to 0.5 s, halfway between its two keys, so Body
    // stands at 0.5.
    animators.Update(0.25f, 0.25f);
    EXPECT_NEAR(hero.transform().Find("Body")->localPosition().y, 0.5f, 1e-4f);

    cameras.LateUpdate(1.0f / 60, 1.0f / 60);
    auto* camera = scene.FindRoot("Main Camera")->GetBehaviour<Camera>();
    auto* brain = scene.FindRoot("Main Camera")->GetBehaviour<CameraBrain>();
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::DepthOnly);
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Linear);
    EXPECT_EQ(brain->liveCamera(), scene.FindRoot("Game Cam")->GetBehaviour<VirtualCamera>());
    // Hero at (0, 0, 5) plus the world offset (0, 10, -10) gives (0, 10, -5). One step of 1/60 s
    // is enough to get there, so the first live camera is taken at once and not over the 0.5 s
    // default blend.
    EXPECT_EQ(camera->transform().position(), Vec3(0, 10, -5));
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 40) << "the brain hands the live lens to its camera";
    EXPECT_FLOAT_EQ(scene.FindRoot("Shaker")->GetBehaviour<ImpulseSource>()->definition.amplitude, 0.5f);
}

TEST_F(MotionScene, UnknownAssetsAndNamesStopTheLoad) {
    struct Case {
        const char* behaviour;
        // The tail of the path the error must report. For the blend that is the nested style, not
        // defaultBlend.
        const char* path;
    };
    for (const Case& c : {Case{R"({ "type": "Animator", "controller": "nobody" })", "controller"},
                          Case{R"({ "type": "ParticleEffect", "effect": "nothing" })", "effect"},
                          Case{R"({ "type": "CameraBrain", "defaultBlend": { "style": "Wobbly" } })", "style"}}) {
        std::string text = std::string(R"({ "objects": [ { "name": "A", "behaviours": [ )") + c.behaviour + " ] } ] }";
        try {
            loader.LoadSceneText(text, "Bad", "bad.json");
            // Reached when the load raised nothing. ADD_FAILURE records that without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded " << c.behaviour;
        } catch (const LoadError& e) {
            EXPECT_TRUE(e.path().ends_with(c.path)) << e.what();
        }
    }
}
