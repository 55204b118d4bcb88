#pragma once
// The air strike from the elytra airport, in running order: availability after a load, activation, the return of
// control, the end and the landing, showing the airport, steering the target cross, the strike requests and the
// reload relay, the elytra level and its bombs, the over-the-cross mark, the bombs themselves (clock, targets,
// shot, ground contact, damage, explosion), the ends by bombs used up or enemies gone, the mirror into the offers
// and the dance feedback near the airport.

#include <vector>

#include "ecs/contexts.h"

namespace engine {
class FrameClock;
class SceneTemplate;
class World;
}  // namespace engine

struct ElytraWingsSettings {
    int reloadSeconds = 0;                             // GameConfig.elytraTimerSec
    const engine::SceneTemplate* explosion = nullptr;  // GameConfig.vfxExplosion
    std::vector<int> ammoCount;                        // the vendor's elytra offer: bombs per strike by level
};

class ElytraWingsSystems final : public engine::ecs::Feature {
public:
    ElytraWingsSystems(Contexts& contexts, engine::World& world, const engine::FrameClock& clock,
                       const ElytraWingsSettings& settings);
};

// Bombs per strike at an elytra level: 10 before the first level, else the offer's entry (its last past the end).
int ElytraBombsPerStrike(const std::vector<int>& ammoCount, int level);

// A cross that lights up again as it arrives home, and a glider that steers after the cross by its records rather
// than its view. No list of the game builds them.
class ElytraCrossHomeSystems final : public engine::ecs::Feature {
public:
    ElytraCrossHomeSystems(Contexts& contexts, const engine::FrameClock& clock);
};
