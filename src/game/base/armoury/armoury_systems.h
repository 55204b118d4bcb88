#pragma once
// The armoury's rules: its lock board, the hero's coin tick (0.1 s while unbought, 0.3 s feeding silver once
// bought), the purchase that brings 10 silver, the full and empty marks, the weapon factory switched by them, the
// counters that the making sequence's requests move, and the weapon claims of new bots. Every new warrior bot asks
// here first: it is sent for a weapon when one is free and to its wait point otherwise.

#include "ecs/contexts.h"

class ArmourySystems final : public engine::ecs::Feature {
public:
    explicit ArmourySystems(Contexts& contexts);
};

// The armoury's own availability by the hero's level. No list of the game builds it: the base's shared building
// rules decide when the armoury shows.
class ArmouryAvailabilitySystems final : public engine::ecs::Feature {
public:
    explicit ArmouryAvailabilitySystems(Contexts& contexts);
};
