// The particle callback holder hears its effect stop. (Its own file: the particle and tween headers both define a
// gradient key.)
#include "core/common/core_test_support.h"
#include "core/views/particle_system_callback_holder.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_manager.h"

namespace core_test {
namespace {

using ParticleHolderTest = CoreTest;

TEST_F(ParticleHolderTest, AStoppedParticleEffectCallsItsHolderOnce) {
    engine::ParticleManager particles;
    world.SetService<engine::ParticleManager>(&particles);
    engine::SceneObject& object = world.CreateObject("sparks");
    engine::ParticleEffectSettings settings;
    settings.duration = 0.1f;
    auto& effect = object.AddBehaviour<engine::ParticleEffect>(settings);
    auto& holder = object.AddBehaviour<ParticleSystemCallbackHolder>();
    int heard = 0;
    holder.AddCallback([&] { ++heard; });
    effect.Play();
    for (int frame = 0; frame < 600 && heard == 0; ++frame)
        particles.Update(kFrame, kFrame);
    for (int frame = 0; frame < 60; ++frame)
        particles.Update(kFrame, kFrame);
    EXPECT_EQ(heard, 1);
    world.SetService<engine::ParticleManager>(nullptr);
}

}  // namespace
}  // namespace core_test
