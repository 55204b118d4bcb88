/*
 * Keeps agents on a Detour navigation mesh: it places them, plans their paths and measures how far
 * they have left to go. New geometry is only stored and marked dirty; the next rebuild updates the
 * mesh, puts back agents whose polygon is gone and searches paths again. Placing empties an
 * agent's corridor, so whoever places an agent with a destination must plan afterwards. Planning
 * runs through one shared query and one scratch buffer, so agents are handled one after another. A
 * step rebuilds first and moves agents second, so that they walk on the current geometry.
 */
#include "engine/nav/nav_world.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/nav/nav_world_impl.h"

namespace engine {
namespace {

// Search nodes the query may use at once; a search that runs out of them ends with a partial path.
constexpr int kQueryNodes = 4096;
constexpr float kRetargetReuseDistance = 2.0f;  // a destination this close to the last one slides the path's end
// A teleport this short (a knock-back moves a unit a few centimetres a frame) slides the path's start.
constexpr float kTeleportSlideDistance = 0.5f;

// Height is left out, so a slope counts by its ground length only.
float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

// Yaw 0 faces +z. From there, direction (1, 0, 0) gives a goal of 90 degrees; with maxDegrees 30
// the slerp goes a third of the way.
void TurnTowards(Quat& rotation, Vec3 direction, float maxDegrees) {
    Vec2 flat(direction.x, direction.z);
    // A zero or purely vertical direction has no heading, so the rotation stays as it is.
    if (glm::dot(flat, flat) < 1e-12f)
        return;
    Quat goal = glm::angleAxis(std::atan2(flat.x, flat.y), Vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding above 1 from making acos return NaN.
    float cosHalf = std::min(1.0f, std::abs(glm::dot(rotation, goal)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    // The second test also keeps a tiny angle out of the division below.
    if (angle <= maxDegrees || angle < 1e-4f)
        rotation = goal;
    else
        rotation = glm::normalize(glm::slerp(rotation, goal, maxDegrees / angle));
}

NavWorld::Impl::Impl(NavWorldSettings s) : settings(s), builder(s.build) {
    query.reset(dtAllocNavMeshQuery());
    // The query keeps a pointer to the mesh. The builder changes tiles inside that one mesh
    // object, so a rebuild needs no second init.
    if (!query || dtStatusFailed(query->init(&builder.mesh(), kQueryNodes)))
        throw std::runtime_error("navigation query could not be set up");
    // Detour passes a polygon only if it shares a flag with this mask, so one whose flags are all
    // zero is still refused.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    pathScratch.resize(static_cast<std::size_t>(settings.maxPathPolygons));
    avoidance.reset(dtAllocObstacleAvoidanceQuery());
    // Room for eight circles and eight wall segments per sampling; Detour ignores those added
    // beyond that.
    if (!avoidance || !avoidance->init(8, 8))
        throw std::bad_alloc();
}

// The id is the index into byId. A removed agent leaves a null slot, so its old id throws here
// instead of reaching another agent.
NavAgent& NavWorld::Impl::Get(NavAgentId id) const {
    if (id >= byId.size() || !byId[id])
        throw std::out_of_range("unknown navigation agent " + std::to_string(id));
    return *byId[id];
}

void NavWorld::Impl::Rebuild() {
    // If this throws, geometryDirty stays set and the next RebuildIfNeeded tries again.
    builder.Update(geometry);
    geometryDirty = false;
    ++buildCount;
    // Rebuilt tiles have new polygons, and an opened door may offer a shorter way: agents standing on rebuilt tiles
    // are put back, and every path is searched again (a few hundred searches cost well under a millisecond).
    for (NavAgent* agent : agents) {
        // Detour references carry a salt that changes when their tile is removed, so a corridor
        // that starts on a replaced tile fails the validity check.
        dtPolyRef first = agent->corridor.getFirstPoly();
        if (!agent->state.onMesh || first == 0 || !query->isValidPolyRef(first, &filter))
            Place(*agent);
        // Reuse is off because sliding the end of the old corridor would keep its old route and
        // miss a shorter one.
        if (agent->state.hasDestination)
            Plan(*agent, false);
    }
}

// Finds the highest surface at or just below the point. With point.y 20 and snap.y 2 the column
// runs from 22 down to -980; of a bridge at 8 and ground at 0, the bridge is returned.
std::optional<Vec3> NavWorld::Impl::Under(Vec3 point) const {
    const Impl& m = *this;
    if (!m.hasArea())
        return std::nullopt;
    // The column reaches this far down; a flyer is never higher than this over its ground.
    constexpr float kColumnDepth = 1000.0f;
    const Vec3 snap = m.settings.snapExtents;
    const float top = point.y + snap.y, bottom = point.y - kColumnDepth;
    const Vec3 centre(point.x, 0.5f * (top + bottom), point.z);
    const Vec3 narrow(0.05f, 0.5f * (top - bottom), 0.05f);
    constexpr int kMaxPolys = 32;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    m.query->queryPolygons(&centre.x, &narrow.x, &m.filter, polys, &count, kMaxPolys);
    std::optional<Vec3> best;
    for (int i = 0; i < count; ++i) {
        // The query selects polygons by their bounds, so some do not lie under the point;
        // getPolyHeight fails for those.
        float height = 0.0f;
        if (dtStatusFailed(m.query->getPolyHeight(polys[i], &point.x, &height)) || height > top)
            continue;
        if (!best || height > best->y)
            best = Vec3(point.x, height, point.z);
    }
    if (best)
        return best;
    // Over a gap or beyond an edge: the nearest area within the snap width of the column.
    const Vec3 wide(snap.x, narrow.y, snap.z);
    dtPolyRef ref = 0;
    Vec3 nearest = point;
    m.query->findNearestPoly(&centre.x, &wide.x, &m.filter, &ref, &nearest.x);
    if (ref == 0)
        return std::nullopt;
    return nearest;
}

// Works from state.position and drops any path. An agent with no area near keeps its position with
// onMesh false, and each rebuild tries to place it again.
void NavWorld::Impl::Place(NavAgent& agent) {
    // The cached walls belong to the old spot; clearing them makes the step collect new ones
    // before it samples.
    agent.boundary.reset();
    agent.state.hasPath = false;
    agent.pathComplete = false;
    dtPolyRef ref = 0;
    Vec3 from = agent.state.position;
    if (agent.params.flies)
        from = Under(from).value_or(from);
    Vec3 nearest = from;
    if (hasArea())
        query->findNearestPoly(&from.x, &settings.snapExtents.x, &filter, &ref, &nearest.x);
    // Finding nothing is no error to Detour: ref simply stays 0.
    agent.state.onMesh = ref != 0;
    if (ref != 0)
        agent.state.position = nearest;
    agent.corridor.reset(ref, &agent.state.position.x);
}

bool NavWorld::Impl::SlideTo(NavAgent& agent, Vec3 target) {
    NavAgentState& st = agent.state;
    // Needs a complete path, since only the corridor's start is moved. The distance ignores
    // height, which is checked after the move.
    if (!hasArea() || !st.onMesh || !st.hasPath || !agent.pathComplete ||
        FlatDistance(st.position, target) > kTeleportSlideDistance)
        return false;
    // Walked over the surface, the corridor's start lands where placing would put the agent when nothing stands
    // between; a wall in the way stops it short, and the agent is then placed anew. What this leaves in the
    // corridor may be changed: a failed slide is followed by a placement, which resets it.
    Vec3 moved = target;
    if (!agent.corridor.movePosition(&moved.x, query.get(), &filter))
        return false;
    const float* pos = agent.corridor.getPos();
    // The limit is squared: landing more than 0.0001 off the target means that something stopped
    // the walk.
    if (dtVdist2DSqr(pos, &target.x) > 1e-8f || std::abs(pos[1] - target.y) > settings.snapExtents.y)
        return false;
    st.position = Vec3(pos[0], pos[1], pos[2]);
    UpdateProgress(agent);
    return true;
}

// Snaps the destination to the mesh, then slides the old path's end or searches a new path. Each
// way out sets hasPath and pathComplete to match the corridor and refreshes the progress.
void NavWorld::Impl::Plan(NavAgent& agent, bool mayReusePath) {
    NavAgentState& st = agent.state;
    agent.needsPlan = false;
    if (!hasArea() || !st.onMesh) {
        // StepAgents plans again once the agent is enabled and on the mesh.
        agent.needsPlan = true;
        st.hasPath = false;
        agent.pathComplete = false;
        UpdateProgress(agent);
        return;
    }
    dtPolyRef targetRef = 0;
    Vec3 target = st.destination;
    query->findNearestPoly(&st.destination.x, &settings.snapExtents.x, &filter, &targetRef, &target.x);
    // No area near the destination: needsPlan stays false, so the step does not repeat the
    // attempt. A new destination, a teleport or a rebuild does.
    if (targetRef == 0) {
        st.hasPath = false;
        agent.pathComplete = false;
        agent.corridor.reset(agent.corridor.getFirstPoly(), &st.position.x);
        UpdateProgress(agent);
        return;
    }
    // The snapped point replaces the requested one, so distances are measured to a place on the
    // mesh, and later plans start from it.
    st.destination = target;

    // A nearby new destination only slides the end of a complete path, which is much cheaper than a search.
    if (mayReusePath && st.hasPath && agent.pathComplete &&
        FlatDistance(Vec3(agent.corridor.getTarget()[0], 0, agent.corridor.getTarget()[2]),
                     Vec3(target.x, 0, target.z)) < kRetargetReuseDistance &&
        agent.corridor.moveTargetPosition(&target.x, query.get(), &filter) &&
        dtVdist2DSqr(agent.corridor.getTarget(), &target.x) < 1e-4f && agent.corridor.getLastPoly() == targetRef) {
        // Reached only if the slid end lies within 0.01 of the target and on its polygon.
        // Otherwise the search below replaces or resets the corridor that the slide has changed.
        UpdateProgress(agent);
        return;
    }

    int count = 0;
    dtPolyRef startRef = agent.corridor.getFirstPoly();
    dtStatus status = query->findPath(startRef, targetRef, &st.position.x, &target.x, &filter, pathScratch.data(),
                                      &count, static_cast<int>(pathScratch.size()));
    if (dtStatusFailed(status) || count == 0) {
        st.hasPath = false;
        agent.pathComplete = false;
        agent.corridor.reset(startRef, &st.position.x);
        UpdateProgress(agent);
        return;
    }
    Vec3 end = target;
    // Detour also succeeds with a path that stops short, when the target cannot be reached or the
    // nodes or buffer run out. Only the last polygon tells; the end is then moved to the nearest
    // point on it.
    agent.pathComplete = pathScratch[static_cast<std::size_t>(count - 1)] == targetRef;
    if (!agent.pathComplete)
        query->closestPointOnPoly(pathScratch[static_cast<std::size_t>(count - 1)], &target.x, &end.x, nullptr);
    // The corridor copies the polygons, so the next agent can reuse pathScratch.
    agent.corridor.setCorridor(&end.x, pathScratch.data(), count);
    st.hasPath = true;
    UpdateProgress(agent);
}

void NavWorld::Impl::UpdateProgress(NavAgent& agent) {
    NavAgentState& st = agent.state;
    if (!st.hasDestination) {
        st.reached = false;
        // Infinity keeps an agent without a destination from looking close to one.
        st.remainingDistance = std::numeric_limits<float>::infinity();
        return;
    }
    if (!st.hasPath) {
        // With no path only an agent already standing at its destination has arrived.
        float straight = FlatDistance(st.position, st.destination);
        st.remainingDistance = straight;
        st.reached = straight <= agent.params.stoppingDistance;
        return;
    }
    constexpr int kMaxCorners = 4;
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = agent.corridor.findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
    ProgressFromCorners(agent, corners, n, n > 0 ? flags[n - 1] : 0);
}

// StepAgents passes the corners it found before the move, which saves a second corner search; the
// distance still starts from the new position. From (0, 0) through (3, 0) to an end at (3, 4) it
// is 3 + 4 = 7.
void NavWorld::Impl::ProgressFromCorners(NavAgent& agent, const float* corners, int count, unsigned char lastFlags) {
    NavAgentState& st = agent.state;
    float distance = 0.0f;
    Vec3 from = st.position;
    for (int i = 0; i < count; ++i) {
        Vec3 corner(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        distance += FlatDistance(from, corner);
        from = corner;
    }
    // The end is not among the corners, because there are more of them or it is too close to count
    // as one. The rest is taken as a straight line, so the result can be too short on a winding
    // path.
    if (count == 0 || (lastFlags & DT_STRAIGHTPATH_END) == 0) {
        const float* end = agent.corridor.getTarget();
        distance += FlatDistance(from, Vec3(end[0], end[1], end[2]));
    }
    st.remainingDistance = distance;
    // Standing at the end of a partial path does not count as arrival.
    st.reached = agent.pathComplete && distance <= agent.params.stoppingDistance;
}

NavWorld::NavWorld(NavWorldSettings settings) : impl_(std::make_unique<Impl>(settings)) {}
NavWorld::~NavWorld() = default;

bool NavWorld::SetGeometry(const NavGeometry& geometry) {
    // The first geometry is accepted even if it equals the empty one held at the start, so that a
    // build takes place.
    if (geometry == impl_->geometry && impl_->buildCount > 0)
        return false;
    // Copied over the held one, which keeps its memory where it can.
    impl_->geometry = geometry;
    // Several changes before the next step cost one rebuild; until then queries answer from the
    // old mesh.
    impl_->geometryDirty = true;
    return true;
}

const NavGeometry& NavWorld::geometry() const {
    return impl_->geometry;
}

void NavWorld::RebuildIfNeeded() {
    if (impl_->geometryDirty)
        impl_->Rebuild();
}

bool NavWorld::hasMesh() const {
    return impl_->hasArea();
}
int NavWorld::buildCount() const {
    return impl_->buildCount;
}
std::optional<Vec3> NavWorld::Snap(Vec3 point) const {
    if (!impl_->hasArea())
        return std::nullopt;
    dtPolyRef ref = 0;
    Vec3 nearest = point;
    impl_->query->findNearestPoly(&point.x, &impl_->settings.snapExtents.x, &impl_->filter, &ref, &nearest.x);
    if (ref == 0)
        return std::nullopt;
    return nearest;
}

std::optional<Vec3> NavWorld::Below(Vec3 point) const {
    return impl_->Under(point);
}

// Empty when either end has no area near or the search fails. If the goal cannot be reached, the
// path leads to the closest point on the last polygon found, so compare the last point with the
// goal.
std::vector<Vec3> NavWorld::FindPath(Vec3 from, Vec3 to) const {
    std::vector<Vec3> result;
    Impl& m = *impl_;
    if (!m.hasArea())
        return result;
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start = from, end = to;
    m.query->findNearestPoly(&from.x, &m.settings.snapExtents.x, &m.filter, &startRef, &start.x);
    m.query->findNearestPoly(&to.x, &m.settings.snapExtents.x, &m.filter, &endRef, &end.x);
    if (startRef == 0 || endRef == 0)
        return result;
    int count = 0;
    std::vector<dtPolyRef> polys(static_cast<std::size_t>(m.settings.maxPathPolygons));
    if (dtStatusFailed(m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, polys.data(), &count,
                                         static_cast<int>(polys.size()))) ||
        count == 0)
        return result;
    if (polys[static_cast<std::size_t>(count - 1)] != endRef)
        m.query->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], &to.x, &end.x, nullptr);
    // Three floats per corner, with room for as many corners as the path may have polygons.
    std::vector<float> straight(polys.size() * 3);
    int corners = 0;
    m.query->findStraightPath(&start.x, &end.x, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                              static_cast<int>(polys.size()));
    for (int i = 0; i < corners; ++i)
        result.emplace_back(straight[static_cast<std::size_t>(i * 3)], straight[static_cast<std::size_t>(i * 3 + 1)],
                            straight[static_cast<std::size_t>(i * 3 + 2)]);
    return result;
}

NavAgentId NavWorld::AddAgent(Vec3 position, Quat rotation, const NavAgentParams& params) {
    auto agent = std::make_unique<NavAgent>();
    agent->id = impl_->nextId++;
    agent->params = params;
    agent->state.position = position;
    agent->state.rotation = rotation;
    // Throws before any list knows the agent; only its id is used up.
    if (!agent->corridor.init(impl_->settings.maxPathPolygons))
        throw std::bad_alloc();
    impl_->Place(*agent);
    // The step's lists keep room for every agent, so that a step never grows them.
    agent->neighbours.reserve(kMaxNeighbours);
    NavAgentId id = agent->id;
    // Ids only grow, so the newest agent steps last.
    impl_->agents.push_back(agent.get());
    impl_->activeAgents.reserve(impl_->agents.size());
    impl_->candidates.reserve(impl_->agents.size());
    // byId owns the agents and the other lists hold plain pointers. Growing byId moves the owners,
    // not the agents, so those pointers stay valid.
    if (impl_->byId.size() <= id)
        impl_->byId.resize(id + 1);
    impl_->byId[id] = std::move(agent);
    return id;
}

void NavWorld::RemoveAgent(NavAgentId id) {
    if (!Contains(id))
        return;
    auto& agents = impl_->agents;
    // The binary search relies on agents being sorted by id. The entry must go before the agent is
    // freed, as the comparison reads the agents.
    agents.erase(std::lower_bound(agents.begin(), agents.end(), id,
                                  [](const NavAgent* a, NavAgentId wanted) { return a->id < wanted; }));
    impl_->byId[id].reset();
}

bool NavWorld::Contains(NavAgentId id) const {
    return id < impl_->byId.size() && impl_->byId[id] != nullptr;
}

int NavWorld::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}

NavAgentParams& NavWorld::params(NavAgentId id) {
    return impl_->Get(id).params;
}

const NavAgentState& NavWorld::state(NavAgentId id) const {
    return impl_->Get(id).state;
}

void NavWorld::SetDestination(NavAgentId id, Vec3 destination) {
    NavAgent& agent = impl_->Get(id);
    agent.state.destination = destination;
    agent.state.hasDestination = true;
    impl_->Plan(agent);
}

// Destination and path are kept, so the agent goes on when released. Meanwhile it stays on the
// others' neighbour lists and takes no share of a push.
void NavWorld::SetStopped(NavAgentId id, bool stopped) {
    NavAgent& agent = impl_->Get(id);
    agent.state.stopped = stopped;
    if (stopped)
        agent.state.velocity = Vec3(0.0f);
}

// Unlike a stopped agent, a disabled one is left out of the step's neighbour search, so others
// walk through it.
void NavWorld::SetEnabled(NavAgentId id, bool enabled) {
    NavAgent& agent = impl_->Get(id);
    agent.state.enabled = enabled;
    if (!enabled)
        agent.state.velocity = Vec3(0.0f);
}

void NavWorld::Teleport(NavAgentId id, Vec3 position) {
    NavAgent& agent = impl_->Get(id);
    agent.state.velocity = Vec3(0.0f);
    // A flyer is tracked by the ground beneath it, so the slide compares ground with ground.
    if (agent.params.flies)
        position = impl_->Under(position).value_or(position);
    if (impl_->SlideTo(agent, position))
        return;
    agent.state.position = position;
    impl_->Place(agent);
    // Place has cleared hasPath, so this is a full search.
    if (agent.state.hasDestination)
        impl_->Plan(agent);
}

void NavWorld::SetRotation(NavAgentId id, Quat rotation) {
    // TurnTowards reads a dot product as a cosine, which holds only for unit quaternions.
    impl_->Get(id).state.rotation = glm::normalize(rotation);
}

void NavWorld::RotateTowards(NavAgentId id, Vec3 direction, float maxDegrees) {
    TurnTowards(impl_->Get(id).state.rotation, direction, maxDegrees);
}

void NavWorld::Step(float dt) {
    RebuildIfNeeded();
    // StepAgents divides by dt, so a zero or negative step only rebuilds.
    if (dt > 0.0f)
        impl_->StepAgents(dt);
}

}  // namespace engine
