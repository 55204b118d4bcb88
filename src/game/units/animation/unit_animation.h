#pragma once
// Turns a fighter's or an animal's gameplay callbacks into animator commands on its own scene object. The names are
// the parameters, triggers and states the game's animator controllers hold; the views hold no gameplay state.

#include <cstdint>
#include <map>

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
    void PlayDafault() {}
    void PlayIdle();
    void PlayTurnLeft();
    void PlayTurnRight();
    // Only the given ability's trigger stays set: the others are reset first, consumed or not.
    void SetAbilityAnimationValueByType(AbilityType type);

    engine::Animator* animator() const { return _animator.get(); }

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Ref<engine::Animator> _animator;
    std::map<AbilityType, std::uint32_t> _abilityAnimationHashes;
    std::uint32_t _blendValue = engine::AnimatorHash("Move");
    std::uint32_t _moveZParametr = engine::AnimatorHash("MoveZ");
    std::uint32_t _flyAttackState = engine::AnimatorHash("FlyAttack");
    std::uint32_t _flyUpwardsState = engine::AnimatorHash("FlyUpwards");
    std::uint32_t _idleState = engine::AnimatorHash("Normal");
    std::uint32_t _turnLeftState = engine::AnimatorHash("TurnLeft");
    std::uint32_t _turnRightState = engine::AnimatorHash("TurnRight");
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

    engine::Animator* animator() const { return _animator.get(); }

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Ref<engine::Animator> _animator;
    std::uint32_t _blendValue = engine::AnimatorHash("Walk");
    std::uint32_t _idleState = engine::AnimatorHash("Idle");
    std::uint32_t _activateState = engine::AnimatorHash("Activate");
    std::uint32_t _attackState = engine::AnimatorHash("Attack");
    std::uint32_t _deathState = engine::AnimatorHash("Death");
};
