#pragma once
// The navigation world: a walkable area built from boxes and obstacles, and the agents that walk it.
//
// Promises:
// - Geometry handed in with SetGeometry takes effect at the next Step, once, however often it changed in between.
//   After a rebuild every agent is put back on the area and its path searched again.
// - A destination is snapped to the nearest walkable point; the path is searched at once, so hasPath, reached and
//   remainingDistance describe the new destination right after SetDestination returns. A destination that cannot be
//   reached in full gets a path to the nearest reachable point and never counts as reached.
// - velocity is the agent's real movement in the last step: an agent that is stopped, disabled or blocked reports
//   zero.
// - Agent A gives way to agent B only when B's layer bits meet A's avoid mask. A disabled agent neither moves nor is
//   avoided.
// - Agents step in the order they were added; the same inputs give the same positions.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

using NavAgentId = std::uint32_t;  // 0 is never an agent

struct NavAgentParams {
    float radius = 0.3f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float acceleration = 8.0f;      // metres per second squared
    float turnRate = 360.0f;        // degrees per second
    float stoppingDistance = 0.2f;  // reached within this distance of the destination
    std::uint32_t layer = 1;        // avoidance layer bits; bit 0 is the default layer
    std::uint32_t avoidMask = ~0u;  // the layers this agent gives way to
    bool flies = false;             // stands on the area straight under the point it is put at, however high
};

struct NavAgentState {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity{0.0f};
    Vec3 destination{0.0f};  // snapped to the area when a path exists
    bool hasDestination = false;
    bool hasPath = false;
    bool reached = false;
    float remainingDistance = std::numeric_limits<float>::infinity();
    bool stopped = false;
    bool enabled = true;
    bool onMesh = false;
};

struct NavWorldSettings {
    NavBuildSettings build;
    Vec3 snapExtents{4.0f, 4.0f, 4.0f};  // how far a point may lie from the area and still be snapped to it
    int maxPathPolygons = 256;
};

class NavWorld {
public:
    explicit NavWorld(NavWorldSettings settings = {});
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Geometry.
    // False when the geometry is the one already built or waiting to be.
    bool SetGeometry(const NavGeometry& geometry);
    const NavGeometry& geometry() const;
    void RebuildIfNeeded();  // Step does this first
    bool hasMesh() const;
    int buildCount() const;

    // Queries on the current area.
    std::optional<Vec3> Snap(Vec3 point) const;
    // The walkable point straight under `point`, however high it is: the highest area below it (or within the snap
    // height above), else the nearest area in that column; nothing when the column holds no area.
    std::optional<Vec3> Below(Vec3 point) const;
    // The corners of the shortest path, start and end included; empty when either end is off the area. When the
    // end cannot be reached the path stops at the nearest reachable point.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

    // Agents.
    NavAgentId AddAgent(Vec3 position, Quat rotation, const NavAgentParams& params = {});
    // An agent that a path agent made is removed by that path agent alone, which keeps the agent's state.
    void RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int agentCount() const;
    // A live agent's parameters and state stay where they are until it is removed, so a holder may keep them.
    NavAgentParams& params(NavAgentId id);
    const NavAgentState& state(NavAgentId id) const;

    void SetDestination(NavAgentId id, Vec3 destination);
    void SetStopped(NavAgentId id, bool stopped);
    void SetEnabled(NavAgentId id, bool enabled);
    // Snapped to the area, and the path searched again; a short move over open ground keeps the path instead.
    void Teleport(NavAgentId id, Vec3 position);
    void SetRotation(NavAgentId id, Quat rotation);
    void RotateTowards(NavAgentId id, Vec3 direction, float maxDegrees);

    // Rebuilds if needed, then moves every agent by dt seconds.
    void Step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
