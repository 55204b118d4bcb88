/*
 * Sends animator commands for fighters and animals through one helper that tolerates a missing
 * animator. Awake looks up the Animator on the same scene object, and the other methods pass it
 * prehashed names: movement values as floats, some actions as triggers, others as states played
 * directly. Before Awake, or on an object without an Animator, a call does nothing. The two
 * classes work alike, but their controllers use different names.
 */
#include "game/units/animation/unit_animation.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

using engine::AnimatorHash;

// The fighters' controllers.
constexpr std::uint32_t kMove = AnimatorHash("Move");
constexpr std::uint32_t kMoveZ = AnimatorHash("MoveZ");
// The fighters set this name as a trigger, while the animals play it as a state.
constexpr std::uint32_t kAttack = AnimatorHash("Attack");
constexpr std::uint32_t kAttackWithTwoWeapons = AnimatorHash("AttackWithTwoWeapons");
constexpr std::uint32_t kDie = AnimatorHash("Die");
constexpr std::uint32_t kFlyAttack = AnimatorHash("FlyAttack");
constexpr std::uint32_t kFlyUpwards = AnimatorHash("FlyUpwards");
constexpr std::uint32_t kNormal = AnimatorHash("Normal");
constexpr std::uint32_t kTurnLeft = AnimatorHash("TurnLeft");
constexpr std::uint32_t kTurnRight = AnimatorHash("TurnRight");
// None has a trigger of its own, so going back to no ability is also a command to the controller.
// A type that is not in this table ends with both triggers reset and nothing set.
constexpr std::array<std::pair<AbilityType, std::uint32_t>, 2> kAbilityTriggers{
    {{AbilityType::None, AnimatorHash("None")}, {AbilityType::BladeFury, AnimatorHash("BladeFury")}}};

// The animals' controllers.
constexpr std::uint32_t kWalk = AnimatorHash("Walk");
constexpr std::uint32_t kIdle = AnimatorHash("Idle");
constexpr std::uint32_t kActivate = AnimatorHash("Activate");
constexpr std::uint32_t kDeath = AnimatorHash("Death");

// Keeps the null test in one place: the command runs at once with the animator, or not at all.
template <class F>
void With(const engine::Ref<engine::Animator>& animator, F&& command) {
    if (engine::Animator* a = animator.get())
        command(*a);
}

}  // namespace

void UnitAnimation::Awake() {
    _animator = object().GetBehaviour<engine::Animator>();
}

void UnitAnimation::PlayMoveBlend(float value) {
    With(_animator, [&](engine::Animator& a) { a.SetFloat(kMove, value); });
}

void UnitAnimation::PlayFlyBlend(float value) {
    With(_animator, [&](engine::Animator& a) { a.SetFloat(kMoveZ, value); });
}

void UnitAnimation::PlayAttack() {
    With(_animator, [](engine::Animator& a) { a.SetTrigger(kAttack); });
}

void UnitAnimation::PlayAttackWithTwoWeapons() {
    With(_animator, [](engine::Animator& a) { a.SetTrigger(kAttackWithTwoWeapons); });
}

void UnitAnimation::PlayFlyAttack() {
    With(_animator, [](engine::Animator& a) { a.Play(kFlyAttack); });
}

void UnitAnimation::PlayDie() {
    With(_animator, [](engine::Animator& a) { a.SetTrigger(kDie); });
}

void UnitAnimation::PlayFlyUpwards() {
    With(_animator, [](engine::Animator& a) { a.Play(kFlyUpwards); });
}

// The fighters' resting state is called Normal and the animals' Idle, so the two hashes cannot
// stand in for each other.
void UnitAnimation::PlayIdle() {
    With(_animator, [](engine::Animator& a) { a.Play(kNormal); });
}

void UnitAnimation::PlayTurnLeft() {
    With(_animator, [](engine::Animator& a) { a.Play(kTurnLeft); });
}

void UnitAnimation::PlayTurnRight() {
    With(_animator, [](engine::Animator& a) { a.Play(kTurnRight); });
}

void UnitAnimation::SetAbilityAnimationValueByType(AbilityType type) {
    With(_animator, [&](engine::Animator& a) {
        // The reset is a full pass before the set. If BladeFury was set and not yet consumed, a
        // call with None clears it first; otherwise both triggers would be waiting together.
        for (const auto& [ability, hash] : kAbilityTriggers)
            a.ResetTrigger(hash);
        for (const auto& [ability, hash] : kAbilityTriggers)
            if (ability == type)
                a.SetTrigger(hash);
    });
}

void AnimalAnimation::Awake() {
    _animator = object().GetBehaviour<engine::Animator>();
}

// The animals' controllers read the blend from Walk, where the fighters' read it from Move.
void AnimalAnimation::PlayMoveBlend(float value) {
    With(_animator, [&](engine::Animator& a) { a.SetFloat(kWalk, value); });
}

void AnimalAnimation::PlayIdle() {
    With(_animator, [](engine::Animator& a) { a.Play(kIdle); });
}

void AnimalAnimation::PlayActivate() {
    With(_animator, [](engine::Animator& a) { a.Play(kActivate); });
}

void AnimalAnimation::PlayAttack() {
    With(_animator, [](engine::Animator& a) { a.Play(kAttack); });
}

void AnimalAnimation::PlayDeath() {
    With(_animator, [](engine::Animator& a) { a.Play(kDeath); });
}
