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

// Figures not built like a person wear no person's armour; the plates of their own shape that spiders, lanterns and
// brutes wear fill the same slots, so the armour slots stay optional. Their weapon pieces are of their own shape too
// (caps on the spider's fangs, guards on the brute's fists, horns round the lantern's mouth), and every one of them
// carries its own.
constexpr Unit::Kit kOwnShapeKit{.helmet = false, .armour = false, .weapons = true, .warrior = false};

class EnemyWarrior : public Enemy {};
class EnemyArcher : public EnemyShooter {
public:
    Kit kit() const override { return {.warrior = false}; }
};
// The witch keeps her hat for a helmet; her flask is part of her body, and the fittings on it are her weapon piece.
class EnemyWitch : public EnemyShooter {
public:
    Kit kit() const override { return {.helmet = false, .warrior = false}; }
};
class EnemySpidy : public Enemy {
public:
    Kit kit() const override { return kOwnShapeKit; }
};
class EnemyEnderman : public Enemy {
public:
    Kit kit() const override { return kOwnShapeKit; }
};

class EnemyGhast : public EnemyShooter {
public:
    engine::Ref<engine::SceneTransform> ghastMouth;
    engine::Ref<engine::Animator> DragonFlyAnimator;
    void Bind(engine::FieldBinder& b) override;
    Kit kit() const override { return kOwnShapeKit; }
};
