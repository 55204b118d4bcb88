#pragma once
// The medical centre: a coin-paid building shown by the hero's level, bought in its zone; nothing in it heals or
// spawns. The base does not run it: nothing registers this list and no base view holds a centre.

#include "ecs/contexts.h"

class MedicalCentreSystems final : public engine::ecs::Feature {
public:
    explicit MedicalCentreSystems(Contexts& contexts);
};
