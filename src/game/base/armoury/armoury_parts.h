#pragma once
// The armoury's small scene parts: an ingot of its store, which takes a material of its own so that its glow in
// the furnace colours it alone, and a weapon box of its pile.

#include "engine/scene/behaviour.h"

class SilverArmouryView final : public engine::Behaviour {
protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

class WeaponBox final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};
