#pragma once
// Turns a fighter's or an animal's gameplay callbacks into animator commands on its own scene object. The names are
// the parameters, triggers and states the game's animator controllers hold, hashed once; the views hold no
// gameplay state.

#include "ecs/generated/components.h"
#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"

class UnitAnimation : public engine::Behaviour {
public:
    void PlayMoveBlend(float value);
    void PlayFlyBlend(float value);
    void PlayAttack();
    void PlayAttackWithTwoWeapons();
    void PlayFlyAttack();
    void PlayDie();
    void PlayFlyUpwards();
    void PlayIdle();
    void PlayTurnLeft();
    void PlayTurnRight();
    // Only the given ability's trigger stays set: the others are reset first, consumed or not.
    void SetAbilityAnimationValueByType(AbilityType type);

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Ref<engine::Animator> _animator;
};

// One kind a side, so each template names its own.
class BotAnimation final : public UnitAnimation {};
class EnemyAnimation final : public UnitAnimation {};
class PlayerAnimation final : public UnitAnimation {};

class AnimalAnimation : public engine::Behaviour {
public:
    void PlayMoveBlend(float value);
    void PlayIdle();
    void PlayActivate();
    void PlayAttack();
    void PlayDeath();

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Ref<engine::Animator> _animator;
};
