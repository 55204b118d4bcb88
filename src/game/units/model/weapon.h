#pragma once
// One weapon model of a fighter (the hero's sword, a bot's bow). Its look follows the weapon level: one tint a level
// on the renderer's own material. The tint is not the colour a hit flash writes, so a flash never takes the look.
// Nothing happens while hasMesh is off.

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
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    bool hasMesh = false;

    void Bind(engine::FieldBinder& b) override;
    // Material of that level, clamped to the list; level 0 is a look too.
    void SetMaterial(int level);
    void HitHighlight(float value);
    void HitColor(engine::Color colour);
    void BuffHighlight(float value, float duration);
    void Initialize();

protected:
    unsigned hooks() const override { return kNone; }

private:
    engine::Tween buffTween_;
};
class WeaponBow : public Weapon {};
class WeaponHand : public Weapon {};
class WeaponSword : public Weapon {};
