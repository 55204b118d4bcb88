/*
 * Turns the warden form's animation calls into parameters of the animator that Awake finds on the
 * same object: triggers for single moves, a float for the run blend. Without an animator the play
 * calls do nothing and clip lengths read 0.
 */
#include "game/player/warden/warden_animation.h"

#include <cstdint>

#include "engine/anim/animation_clip.h"
#include "engine/scene/scene_object.h"

namespace {
// Hashed at compile time; each string must match the controller's parameter name exactly.
constexpr std::uint32_t kRun = engine::AnimatorHash("Run");
constexpr std::uint32_t kSpawn = engine::AnimatorHash("Spawn");
constexpr std::uint32_t kDeSpawn = engine::AnimatorHash("DeSpawn");
constexpr std::uint32_t kAttack = engine::AnimatorHash("Attack");
}  // namespace

void WardenAnimation::Awake() {
    _animator = object().GetBehaviour<engine::Animator>();
}

void WardenAnimation::PlaySpawn() {
    if (_animator)
        _animator->SetTrigger(kSpawn);
}

void WardenAnimation::PlayDeSpawn() {
    if (_animator)
        _animator->SetTrigger(kDeSpawn);
}

void WardenAnimation::PlayAttack() {
    if (_animator)
        _animator->SetTrigger(kAttack);
}

void WardenAnimation::PlayRunBlend(float value) {
    if (_animator)
        _animator->SetFloat(kRun, value);
}

float WardenAnimation::ClipLength(std::string_view clip) const {
    const engine::AnimationClip* found = _animator && !clip.empty() ? _animator->FindClip(clip) : nullptr;
    return found == nullptr ? 0.0f : found->length();
}
