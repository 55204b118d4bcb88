#include "game/units/animation/unit_animation.h"

namespace {
template <class F>
void With(const engine::Ref<engine::Animator>& animator, F&& command) {
    if (engine::Animator* a = animator.get())
        command(*a);
}
}  // namespace

void UnitAnimation::Awake() {
    _animator = object().GetBehaviour<engine::Animator>();
    _abilityAnimationHashes = {{AbilityType::None, engine::AnimatorHash("None")},
                               {AbilityType::BladeFury, engine::AnimatorHash("BladeFury")}};
}

void UnitAnimation::PlayMoveBlend(float value) {
    With(_animator, [&](engine::Animator& a) { a.SetFloat(_blendValue, value); });
}

void UnitAnimation::PlayFlyBlend(float value) {
    With(_animator, [&](engine::Animator& a) { a.SetFloat(_moveZParametr, value); });
}

void UnitAnimation::PlayAttack() {
    With(_animator, [](engine::Animator& a) { a.SetTrigger("Attack"); });
}

void UnitAnimation::PlayAttackWithTwoWeapons() {
    With(_animator, [](engine::Animator& a) { a.SetTrigger("AttackWithTwoWeapons"); });
}

void UnitAnimation::PlayFlyAttack() {
    With(_animator, [&](engine::Animator& a) { a.Play(_flyAttackState); });
}

void UnitAnimation::PlayDie() {
    With(_animator, [](engine::Animator& a) { a.SetTrigger("Die"); });
}

void UnitAnimation::PlayFlyUpwards() {
    With(_animator, [&](engine::Animator& a) { a.Play(_flyUpwardsState); });
}

void UnitAnimation::PlayIdle() {
    With(_animator, [&](engine::Animator& a) { a.Play(_idleState); });
}

void UnitAnimation::PlayTurnLeft() {
    With(_animator, [&](engine::Animator& a) { a.Play(_turnLeftState); });
}

void UnitAnimation::PlayTurnRight() {
    With(_animator, [&](engine::Animator& a) { a.Play(_turnRightState); });
}

void UnitAnimation::SetAbilityAnimationValueByType(AbilityType type) {
    With(_animator, [&](engine::Animator& a) {
        for (const auto& [ability, hash] : _abilityAnimationHashes)
            a.ResetTrigger(hash);
        if (auto it = _abilityAnimationHashes.find(type); it != _abilityAnimationHashes.end())
            a.SetTrigger(it->second);
    });
}

void AnimalAnimation::Awake() {
    _animator = object().GetBehaviour<engine::Animator>();
}

void AnimalAnimation::PlayMoveBlend(float value) {
    With(_animator, [&](engine::Animator& a) { a.SetFloat(_blendValue, value); });
}

void AnimalAnimation::PlayIdle() {
    With(_animator, [&](engine::Animator& a) { a.Play(_idleState); });
}

void AnimalAnimation::PlayActivate() {
    With(_animator, [&](engine::Animator& a) { a.Play(_activateState); });
}

void AnimalAnimation::PlayAttack() {
    With(_animator, [&](engine::Animator& a) { a.Play(_attackState); });
}

void AnimalAnimation::PlayDeath() {
    With(_animator, [&](engine::Animator& a) { a.Play(_deathState); });
}
