#pragma once
// The armoury's small scene parts: an ingot of its store, which takes a material of its own so that its heat in
// the furnace colours it alone and carries the look it shines with at its hottest, and a weapon box of its pile.

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

class SilverArmouryView final : public engine::Behaviour {
public:
    // The ingot's hot look, drawn over it once it runs near its hottest and hidden again as it is quenched.
    engine::Ref<engine::SceneObject> glow;

    void Bind(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

class WeaponBox final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};
