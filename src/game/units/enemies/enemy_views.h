#pragma once
// The enemy kinds: each guards a circle around its post; shooters carry their miss-chance curve.

#include "engine/core/curve.h"
#include "game/units/model/unit.h"

namespace engine {
class Animator;
}

class Enemy : public Unit {
public:
    float defenseArea = 10;
    void Bind(engine::FieldBinder& b) override;
};

// A shooter's default: it misses always up close and three times in four at full range.
class EnemyShooter : public Enemy {
public:
    engine::Curve accuracy = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.75f);
    void Bind(engine::FieldBinder& b) override;
    const engine::Curve* Accuracy() const override { return &accuracy; }
};

// Figures not built like a person carry no weapon piece and wear no person's armour; the plates of their own shape
// that spiders, lanterns and brutes wear fill the same slots, so the slots stay optional.
constexpr Unit::Kit kNoKit{.helmet = false, .armour = false, .weapons = false, .warrior = false};

class EnemyWarrior : public Enemy {};
class EnemyArcher : public EnemyShooter {
public:
    Kit kit() const override { return {.warrior = false}; }
};
// The witch keeps her hat for a helmet, and her flask is part of her body.
class EnemyWitch : public EnemyShooter {
public:
    Kit kit() const override { return {.helmet = false, .weapons = false, .warrior = false}; }
};
class EnemySpidy : public Enemy {
public:
    Kit kit() const override { return kNoKit; }
};
class EnemyEnderman : public Enemy {
public:
    Kit kit() const override { return kNoKit; }
};

class EnemyGhast : public EnemyShooter {
public:
    engine::Ref<engine::SceneTransform> ghastMouth;
    engine::Ref<engine::Animator> DragonFlyAnimator;
    void Bind(engine::FieldBinder& b) override;
    Kit kit() const override { return kNoKit; }
};
