#include "engine/nav/navigation.h"

#include <algorithm>

#include "engine/nav/path_agent.h"
#include "engine/physics/physics_scene.h"

namespace engine {

Navigation::Navigation(PhysicsScene& physics, LayerMask walkableLayers, LayerMask obstacleLayers,
                       NavWorldSettings settings)
    : physics_(physics), walkable_(walkableLayers), obstacles_(obstacleLayers), nav_(settings) {}

void Navigation::Register(PathAgent& agent) {
    agents_.emplace_back(&agent);
    agentIds_.push_back(agent.agentId());
    ticked_.reserve(agents_.capacity());  // so that a tick never grows it
}

bool Navigation::SyncGeometry() {
    physics_.Sync();
    const PhysicsWorld& world = physics_.world();
    std::uint64_t revision = world.revision(walkable_) + world.revision(obstacles_);
    if (revision == geometryRevision_)
        return false;
    geometryRevision_ = revision;

    geometry_.walkable.clear();
    world.ForEach(walkable_, [&](ColliderId, const ColliderDesc& collider, const Bounds& b) {
        if (const auto* box = std::get_if<BoxShape>(&collider.placed.shape)) {
            geometry_.walkable.push_back(NavBox{collider.placed.center, box->halfExtents, collider.placed.rotation});
        } else {
            geometry_.walkable.push_back(NavBox{b.center, b.extents});
        }
    });
    // Obstacles are written over those of the last read, outlines and all.
    std::size_t obstacles = 0;
    world.ForEach(obstacles_, [&](ColliderId, const ColliderDesc& collider, const Bounds& b) {
        Vec2 corners[8];
        int count = Footprint(collider.placed, corners);
        if (obstacles == geometry_.obstacles.size())
            geometry_.obstacles.emplace_back();
        NavObstacle& obstacle = geometry_.obstacles[obstacles++];
        obstacle.outline.assign(corners, corners + count);
        obstacle.minY = b.min().y;
        obstacle.maxY = b.max().y;
    });
    geometry_.obstacles.resize(obstacles);
    return nav_.SetGeometry(geometry_);
}

void Navigation::Tick(float dt) {
    // Ground is busy when its last two builds came close together and the wait since the last is not over. The
    // revision is then left unread, so a change made meanwhile is seen once the wait is over.
    const bool busy = ticksBetweenLastBuilds_ <= kTicksBetweenBuilds && ticksSinceBuild_ < kTicksBetweenBuilds;
    if (busy) {
        physics_.Sync();
    } else if (SyncGeometry()) {
        ticksBetweenLastBuilds_ = ticksSinceBuild_;
        ticksSinceBuild_ = 0;
    }
    ticksSinceBuild_ = std::min(ticksSinceBuild_ + 1, kQuiet);
    // One walk over the agents: those whose world went without their hooks leave only a dead handle, and their
    // navigation agents go; the living take what game code wrote to their transforms. The ones read are listed, so
    // that writing their poses back after the step reaches neither their handles nor their objects' activity again
    // (nothing but the navigation world runs in between).
    ticked_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        PathAgent* agent = agents_[i].get();
        if (agent == nullptr) {
            if (nav_.Contains(agentIds_[i]))
                nav_.RemoveAgent(agentIds_[i]);
            continue;
        }
        // A handle moves down only past a dead one: copied onto itself, it cost two shared-count updates a tick.
        if (kept != i) {
            agents_[kept] = std::move(agents_[i]);
            agentIds_[kept] = agentIds_[i];
        }
        ++kept;
        if (agent->agentId() != 0 && agent->isActiveAndEnabled()) {
            agent->PullFromScene();
            ticked_.push_back(agent);
        }
    }
    agents_.resize(kept);
    agentIds_.resize(kept);

    nav_.Step(dt);
    for (PathAgent* agent : ticked_)
        agent->PushToScene();
}

}  // namespace engine
