/*
 * Connects bot views to their scene parts and effects, and turns entity events into visible
 * changes. Each Bind runs its base class's version first, then adds its own fields. Effects are
 * tested before playing, so an unset one is skipped. Only the golem's death is spread over time,
 * through a tween sequence.
 */
#include "game/units/bots/bot_views.h"

#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

void Bot::Bind(engine::FieldBinder& b) {
    Unit::Bind(b);
    b.Optional("buffVfx", buffVfx, "a buffed bot glows through its body's highlight; no rule plays this effect");
    BindLook(b, "weaponUpgradePS", weaponUpgradePS, kit().weapons);
    BindLook(b, "secondSword", secondSword, kit().weapons);
}

void Bot::OnBuffActivate(GameEntity entity) {
    Unit::OnBuffActivate(entity);
}

void Bot::OnBuffDeactivate(GameEntity entity) {
    Unit::OnBuffDeactivate(entity);
}

void Bot::WeaponLvlParticles() {
    if (engine::ParticleEffect* effect = weaponUpgradePS.get())
        effect->Play(true);
}

// Gaining or losing the second sword only toggles the visibility of a part bound earlier.
void Bot::OnBotWithTwoSwords(GameEntity) {
    scene_parts::Show(secondSword, true);
}

void Bot::OnBotWithTwoSwordsRemoved(GameEntity) {
    scene_parts::Show(secondSword, false);
}

void BotArcher::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Field("accuracy", accuracy);
}

void BotIronGolem::Bind(engine::FieldBinder& b) {
    Bot::Bind(b);
    b.Field("deathParticlesSystem", deathParticlesSystem);
    b.Field("smashParticlesSystem", smashParticlesSystem);
}

void BotIronGolem::OnAttack(GameEntity) {
    if (engine::ParticleEffect* effect = smashParticlesSystem.get())
        effect->Play(true);
}

// The rubble bursts a moment after the fall, and the sequence ends once the burst has played out.
void BotIronGolem::OnDeath(GameEntity entity) {
    Bot::OnDeath(entity);
    auto* tweens = world().TryService<engine::TweenManager>();
    if (tweens == nullptr)
        return;
    if (!sequence_)
        sequence_ = tweens->CreateSequence();
    // With no effect the wait is zero; a 1.5 second burst starts at 0.4 and the sequence is killed
    // at 1.9.
    const float burst = deathParticlesSystem.get() != nullptr ? deathParticlesSystem->duration() : 0.0f;
    engine::Ref<engine::ParticleEffect> effect = deathParticlesSystem;
    engine::Sequence self = *sequence_;
    sequence_->AppendInterval(0.4f);
    // Captures the reference, not the view, and tests it again because this runs after the delay.
    sequence_->AppendCallback([effect] {
        if (engine::ParticleEffect* e = effect.get())
            e->Play(true);
    });
    sequence_->AppendInterval(burst);
    sequence_->AppendCallback([self]() mutable { self.Kill(); });
}
