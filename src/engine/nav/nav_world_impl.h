#pragma once
// NavWorld's insides, shared by its sources. Internal to the engine: it names library types.

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/nav_mesh_build.h"
#include "engine/nav/nav_world.h"

namespace engine {

// Turns `rotation` towards facing `direction` on the ground plane by at most maxDegrees; yaw a faces
// (sin a, 0, cos a).
void TurnTowards(Quat& rotation, Vec3 direction, float maxDegrees);

// The nearest neighbours an agent gives way to in a step.
constexpr int kMaxNeighbours = 6;

struct NavAgent {
    NavAgentId id = 0;
    NavAgentParams params;
    NavAgentState state;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    bool pathComplete = false;  // the path ends at the destination, not at the nearest reachable point
    bool needsPlan = false;     // a destination waits for an area to search on

    // Per step scratch.
    Vec3 desiredVelocity{0.0f};
    Vec3 planVelocity{0.0f};  // after avoidance
    Vec3 next{0.0f};          // integrated position before it is kept on the area
    float corners[3 * 3] = {};
    unsigned char lastCornerFlags = 0;
    int cornerCount = -1;  // -1: no corners looked up this step
    std::vector<NavAgent*> neighbours;
};

struct NavWorld::Impl {
    explicit Impl(NavWorldSettings s);

    NavWorldSettings settings;
    NavGeometry geometry;
    bool geometryDirty = false;
    int buildCount = 0;

    NavMeshBuilder builder;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, dtFreeNavMeshQuery};
    dtQueryFilter filter;
    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidance{
        nullptr, dtFreeObstacleAvoidanceQuery};
    std::vector<dtPolyRef> pathScratch;
    // Neighbour search scratch: the active agents sorted by grid cell, and where each cell's run starts.
    struct Candidate {
        Vec2 position;
        float radius;
        std::uint32_t layer;
        NavAgentId id;
        NavAgent* agent;
    };
    std::vector<Candidate> candidates;
    std::vector<NavAgent*> activeAgents;  // the step's agents on the area, listed again by each step
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> cellFill;

    // Agents by id (empty where one was removed), found without a search, and the living ones in order of id:
    // the stepping order.
    std::vector<std::unique_ptr<NavAgent>> byId;
    std::vector<NavAgent*> agents;
    NavAgentId nextId = 1;
    std::uint64_t stepCount = 0;

    NavAgent& Get(NavAgentId id) const;
    void Rebuild();
    bool hasArea() const { return builder.tileCount() > 0; }
    // Puts the agent on the nearest walkable point of the area, a flyer on the one under it (or marks it off the
    // area).
    void Place(NavAgent& agent);
    // The walkable point straight under `point`; see NavWorld::Below.
    std::optional<Vec3> Under(Vec3 point) const;
    // Moves an agent with a complete path a short way over the area to `target`, keeping its path; false (the
    // agent then wants placing anew) when the move is long or the way there is blocked.
    bool SlideTo(NavAgent& agent, Vec3 target);
    // Searches the agent's path to its destination now, when there is an area. A destination close to the last one
    // may only move the end of the current path, unless the path must be searched afresh.
    void Plan(NavAgent& agent, bool mayReusePath = true);
    // Refreshes remainingDistance and reached from the agent's path.
    void UpdateProgress(NavAgent& agent);
    // The same from corners already looked up: the distance from the agent through them to the path's end.
    void ProgressFromCorners(NavAgent& agent, const float* corners, int count, unsigned char lastFlags);
    void StepAgents(float dt);
};

}  // namespace engine
