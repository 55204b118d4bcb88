#pragma once
// The hero's fighting numbers as the designer sets them on its view: one record for the melee hero, one for the
// archer, whose accuracy curve gives the chance to miss over the squared share of the range.

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "game/units/model/weapon.h"

struct PlayerCombatProperties {
    // The weapon's model: its look follows the weapon level and it flashes on hits; may be empty.
    engine::Ref<Weapon> weapon;
    float attackRange = 2.5f;
    float attackRate = 1.0f;
    float attackDuration = 0.25f;

    void Bind(engine::FieldBinder& b) {
        b.Field("weapon", weapon);
        b.Field("attackRange", attackRange);
        b.Field("attackRate", attackRate);
        b.Field("attackDuration", attackDuration);
    }
};

struct PlayerRangeCombatProperties : PlayerCombatProperties {
    engine::Curve accuracy = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.75f);

    void Bind(engine::FieldBinder& b) {
        PlayerCombatProperties::Bind(b);
        b.Field("accuracy", accuracy);
    }
};
