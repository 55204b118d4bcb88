#pragma once
// What the allied rules need of the engine besides the contexts: the scaled game clock and the one random source.
// Tests hand in their own.

#include "core/common/game_time.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "game/units/model/unit_services.h"

namespace engine {
class FrameClock;
class Random;
class World;
}  // namespace engine

// Rules keep their own copy: it only refers to services that live as long as the run.
struct AllyServices {
    const engine::FrameClock& clock;
    engine::Random& random;
    engine::World* world = nullptr;  // the scene; rules that make or find scene objects do nothing without it
};

namespace allies {

// The last frame's share of the game time that the time stoppers freeze (`Now(services.clock)` is the time).
float DeltaTime(const AllyServices& services);

// The current-game entity is in play: started and not between stages.
bool InPlay(GameContext& game);

}  // namespace allies
