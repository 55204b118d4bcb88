#pragma once
// What the unit rules need of the engine besides the contexts: the scaled game clock, the one random source, the
// keyboard for the developer keys and the scene for the views they place. Tests hand in their own.

#include "core/common/entity_position.h"
#include "core/common/game_time.h"
#include "ecs/ecs.h"

namespace engine {
class FrameClock;
class Random;
class InputState;
class World;
}  // namespace engine
class GameConfig;

struct UnitServices {
    const engine::FrameClock& clock;
    engine::Random& random;
    const GameConfig& config;
    engine::World* world = nullptr;            // the scene; rules that place objects do nothing without it
    const engine::InputState* keys = nullptr;  // absent on a phone
};

namespace units {

// The last frame's share of the game time that the time stoppers freeze (`Now(services.clock)` is the time).
float DeltaTime(const UnitServices& services);

// The living enemy units: the one way to ask for them, with `.AllOf(...)` for a narrower question.
const engine::ecs::Matcher& LivingEnemies();
// Alive units of either side and the hero; an area blow strikes only these.
const engine::ecs::Matcher& AliveFighters();
// Those and the animal companions: every unit an attack search may name. A shot and a turn look their target up
// here, so an enemy told to attack a companion faces it and shoots rather than standing idle.
const engine::ecs::Matcher& AttackTargets();

}  // namespace units
