#pragma once
// The warden form's animation behaviour, beside its animator as every fighter's is: arrival, leaving, the smash and
// the run blend of the warden's controller, and the lengths of its clips, which time the form.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"

class WardenAnimation final : public engine::Behaviour {
public:
    void PlaySpawn();
    void PlayDeSpawn();
    void PlayAttack();
    void PlayRunBlend(float value);
    // Seconds of one pass of the controller's clip of that name; 0 when there is none.
    float ClipLength(std::string_view clip) const;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::Ref<engine::Animator> _animator;
};
