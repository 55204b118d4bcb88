#pragma once
// Enemies guard a circle round their post: they chase the nearest ally that enters it, attack whatever ally
// comes within reach, and walk back to the post when the circle is empty.

#include <memory>

#include "ecs/contexts.h"
#include "engine/ecs/systems.h"

class EnemySystems final : public engine::ecs::Feature {
public:
    explicit EnemySystems(GameContext& game);
};

// The older searches the list leaves out: the nearest ally round the post becomes the chase target, the nearest
// within reach the attack target, with no move states, no walk home and no animals. Nothing constructs them in play.
std::unique_ptr<engine::ecs::ISystem> MakeEnemySearchBotInAgroRangeSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeEnemySearchBotInAttackRangeSystem(GameContext& game);
