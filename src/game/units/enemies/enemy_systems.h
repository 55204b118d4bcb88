#pragma once
// Enemies guard a circle round their post: they chase the nearest ally that enters it, attack whatever ally
// comes within reach, and walk back to the post when the circle is empty.

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class EnemySystems final : public engine::ecs::Feature {
public:
    explicit EnemySystems(GameContext& game);
};
