#pragma once
// The pig the hero rides while a speed effect runs. Its children are the pig's model, hidden until the effect
// starts; each switch also swaps the hero animator's controller and plays the activation burst.

#include "core/views/mono_beh_adv.h"

namespace engine {
class Animator;
class AnimatorController;
class ParticleEffect;
}  // namespace engine

class PlayerView;

class PigTransportView final : public MonoBehAdvGame, public ISpeedEffectListener {
public:
    engine::Ref<PlayerView> playerView;
    engine::Ref<engine::Animator> zerirAnimator;
    const engine::AnimatorController* zerirOnPigController = nullptr;
    const engine::AnimatorController* defaultZerirController = nullptr;
    engine::Ref<engine::ParticleEffect> activationParticle;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnSpeedEffect(GameEntity entity, bool value) override;

private:
    void ShowModel(bool shown);
};
