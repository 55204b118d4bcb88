#pragma once
// What the allied rules need of the engine besides the contexts: the scaled game clock and the one random source.
// Tests hand in their own.

#include <vector>

#include "ecs/contexts.h"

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

// The game time that the time stoppers freeze, and the last frame's share of it.
double Now(const AllyServices& services);
float DeltaTime(const AllyServices& services);

// The members of a group, copied so that the caller may change them while it walks.
std::vector<GameEntity> Members(GameContext& game, const engine::ecs::Matcher& matcher);
// The first member of the group, or a null handle.
GameEntity First(GameContext& game, const engine::ecs::Matcher& matcher);

// The group member whose HashCode is `hash`, found through the index rather than a walk, or a null handle.
GameEntity FindInGroup(GameContext& game, const engine::ecs::Matcher& matcher, int hash);
// The same over a group the caller holds, for rules that look up every frame.
GameEntity FindInGroup(GameContext& game, const engine::ecs::Group& group, int hash);

// Where a unit stands: its scene transform when it has one, else its Position.
engine::Vec3 ScenePosition(GameEntity unit);

// The current-game entity is in play: started and not between stages.
bool InPlay(GameContext& game);

}  // namespace allies
