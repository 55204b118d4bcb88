#pragma once
// The allied unit views. Every bot shows its second sword while it carries the armoury's weapon and plays its
// upgrade sparkle when a weapon level above 0 is applied; the golem smashes instead of slashing and bursts into
// rubble shortly after it falls.

#include <optional>

#include "engine/core/curve.h"
#include "engine/tween/tween.h"
#include "game/units/model/unit.h"
#include "game/units/model/unit_pool.h"

namespace engine {
class ParticleEffect;
}

class Bot : public Unit {
public:
    engine::Ref<engine::ParticleEffect> buffVfx;
    engine::Ref<engine::ParticleEffect> weaponUpgradePS;
    engine::Ref<engine::SceneObject> secondSword;

    void Bind(engine::FieldBinder& b) override;
    void OnBuffActivate(GameEntity entity) override;
    void OnBuffDeactivate(GameEntity entity) override;
    void WeaponLvlParticles() override;
    void OnBotWithTwoSwords(GameEntity entity) override;
    void OnBotWithTwoSwordsRemoved(GameEntity entity) override;
};

class BotWarrior : public Bot {};

class BotArcher : public Bot {
public:
    engine::Curve accuracy = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.75f);
    void Bind(engine::FieldBinder& b) override;
    const engine::Curve* Accuracy() const override { return &accuracy; }
    Kit kit() const override { return {.warrior = false}; }
};

class BotIronGolem : public Bot {
public:
    Kit kit() const override { return {.helmet = false, .armour = false, .weapons = false, .warrior = false}; }
    engine::Ref<engine::ParticleEffect> deathParticlesSystem;
    engine::Ref<engine::ParticleEffect> smashParticlesSystem;

    void Bind(engine::FieldBinder& b) override;
    void OnAttack(GameEntity entity) override;
    void OnDeath(GameEntity entity) override;

private:
    std::optional<engine::Sequence> sequence_;
};
