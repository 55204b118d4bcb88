#pragma once
// What the navigation mesh is built from: solid boxes whose tops are walkable, and obstacles that cut holes in it.

#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// A solid box; its upward faces become walkable ground.
struct NavBox {
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const NavBox&) const = default;
};

// Something agents walk round: a convex outline in (x, z) standing from minY to maxY.
struct NavObstacle {
    std::vector<Vec2> outline;
    float minY = 0.0f;
    float maxY = 1.0f;
    bool operator==(const NavObstacle&) const = default;
};

struct NavGeometry {
    std::vector<NavBox> walkable;
    std::vector<NavObstacle> obstacles;
    bool operator==(const NavGeometry&) const = default;
};

// How finely the mesh is built and for which agent size. Agents larger than `agentRadius` still use it; walls keep
// only `agentRadius` of clearance.
struct NavBuildSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.125f;  // a power of two keeps flat ground exactly at its height
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentClimb = 0.3f;
    float maxSlopeDegrees = 45.0f;
};

}  // namespace engine
