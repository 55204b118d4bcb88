#pragma once
// The navigation service: keeps the walkable area in step with the scene's colliders and moves the path agents.
//
// The owner of a run creates one beside the physics scene and registers both as world services before objects
// wake, then calls Tick once a frame after the behaviours' Update. A tick:
// 1. rebuilds the area when a collider on the walkable or obstacle layers was added, removed, switched on or off,
//    moved or reshaped since the last tick (once, however many changed); ground that keeps moving, such as blocks
//    bobbing in a wave, is rebuilt about every kTicksBetweenBuilds ticks, and its last place always;
// 2. takes positions and rotations that game code wrote to agents' transforms as teleports;
// 3. steps the agents and writes their new poses to their transforms.
//
// Walkable colliders give their upward faces as ground; obstacle colliders cut their ground-plane outline out of it.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/nav/nav_world.h"

namespace engine {

class PathAgent;
class PhysicsScene;

class Navigation {
public:
    Navigation(PhysicsScene& physics, LayerMask walkableLayers, LayerMask obstacleLayers,
               NavWorldSettings settings = {});

    NavWorld& world() { return nav_; }
    const NavWorld& world() const { return nav_; }
    LayerMask walkableLayers() const { return walkable_; }
    LayerMask obstacleLayers() const { return obstacles_; }

    // dt is the scaled frame time: with the game clock stopped, agents stand.
    void Tick(float dt);
    // Step 1 of a tick alone, for callers that need the area before the first tick; true when the area's geometry
    // changed.
    bool SyncGeometry();

    // Once two builds came this close together, a further change waits for the rest of these ticks: a rebuild
    // every frame costs far more than a walkable area a few frames late. A change after a quiet spell, and the
    // second of a pair (a level that goes and the next that comes), is built at the next tick.
    static constexpr int kTicksBetweenBuilds = 15;

private:
    friend class PathAgent;
    void Register(PathAgent& agent);

    PhysicsScene& physics_;
    LayerMask walkable_;
    LayerMask obstacles_;
    NavWorld nav_;
    std::uint64_t geometryRevision_ = ~0ull;
    NavGeometry geometry_;  // the geometry last read, filled again in place so that a rebuild takes little memory
    // Tick counts held at kQuiet, which stands for "long ago".
    static constexpr int kQuiet = 1 << 20;
    int ticksSinceBuild_ = kQuiet;
    int ticksBetweenLastBuilds_ = kQuiet;
    std::vector<Ref<PathAgent>> agents_;  // registration order
    std::vector<NavAgentId> agentIds_;    // same order, kept for agents whose behaviour is gone
    std::vector<PathAgent*> ticked_;      // the tick's active agents, read before the step and written after it
};

}  // namespace engine
