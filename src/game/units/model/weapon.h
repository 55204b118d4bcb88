#pragma once
// One weapon model of a fighter (the hero's sword, a bot's bow). Its look follows the weapon level: one tint a level
// on the renderer's own material, and where sizes are given one size a level, so that a better blade is a bigger one
// and the levels tell apart at a glance. The tint is not the colour a hit flash writes, so a flash never takes the
// look. Nothing happens while hasMesh is off.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace engine::render {
class MeshRenderer;
}

class Weapon : public engine::Behaviour {
public:
    std::vector<engine::Color> materials;
    std::vector<float> sizes;  // the weapon's scale a level, clamped to the list like the tints
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    bool hasMesh = false;

    void Bind(engine::FieldBinder& b) override;
    // Tint and size of that level, clamped to their lists; level 0 is a look too.
    void SetMaterial(int level);
    void HitHighlight(float value);
    void HitColor(engine::Color colour);
    void BuffHighlight(float value, float duration);
    // A new blade shows itself off: drawn grow times its level's size, it shrinks back to that size over seconds,
    // slowly at first, so it stands out beside its bearer for most of that time.
    void Flourish(float grow, float seconds);
    void Initialize();

protected:
    unsigned hooks() const override { return kNone; }

private:
    engine::Tween buffTween_;
    engine::Tween flourishTween_;
};
class WeaponBow : public Weapon {};
class WeaponHand : public Weapon {};
class WeaponSword : public Weapon {};
