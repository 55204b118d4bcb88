// One step of the agents: follow the path's corners, give way to neighbours, keep to the area.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_world_impl.h"

namespace engine {
namespace {

constexpr int kMaxCorners = 3;
constexpr float kQueryRangeFactor = 12.0f;  // how far, in radii, an agent looks for neighbours and walls
constexpr float kSeparationWeight = 1.5f;
constexpr float kAvoidanceHorizon = 1.0f;  // seconds of travel within which a neighbour is worth sampling for
// A cell is passed over only when it lies this much further than needed, which covers the rounding of the cell a
// position falls in and of the distances compared.
constexpr float kCellMargin = 1e-3f;

Vec2 Flat(Vec3 v) {
    return Vec2(v.x, v.z);
}

float FlatLengthSq(Vec3 v) {
    return v.x * v.x + v.z * v.z;
}

dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

bool Moves(const NavAgent& agent) {
    const NavAgentState& st = agent.state;
    return st.enabled && st.onMesh && !st.stopped;
}

}  // namespace

void NavWorld::Impl::StepAgents(float dt) {
    if (!hasArea())
        return;
    static const dtObstacleAvoidanceParams kAvoid = AvoidanceParams();

    std::vector<NavAgent*>& active = activeAgents;
    active.clear();
    for (NavAgent* agent : agents)
        if (agent->state.enabled && agent->state.onMesh)
            active.push_back(agent);

    // Plans waiting for an area.
    for (NavAgent* a : active)
        if (a->needsPlan && a->state.hasDestination)
            Plan(*a);

    // Neighbours by the avoidance layers, found through a coarse grid over the active agents.
    float maxRadius = 0.0f;
    Vec2 lo(1e30f), hi(-1e30f);
    for (NavAgent* a : active) {
        maxRadius = std::max(maxRadius, a->params.radius);
        lo = glm::min(lo, Flat(a->state.position));
        hi = glm::max(hi, Flat(a->state.position));
    }
    // Cells a third of the furthest reach wide: the cells within three of an agent's own hold all its neighbours,
    // and those near it are looked through first, so that a far cell is passed over once the nearest few are
    // known to lie closer than anything in it.
    constexpr int kSpan = 3;
    const float reachMax = std::max(maxRadius * (kQueryRangeFactor + 1.0f), 0.5f);
    const float cell = reachMax / static_cast<float>(kSpan);
    const int columns = active.empty() ? 0 : static_cast<int>((hi.x - lo.x) / cell) + 1;
    const int rows = active.empty() ? 0 : static_cast<int>((hi.y - lo.y) / cell) + 1;
    auto cellOf = [&](Vec3 p) { return Vec2(std::floor((p.x - lo.x) / cell), std::floor((p.z - lo.y) / cell)); };
    // The agents sorted by cell, each with what the search reads of it side by side, so that looking through a
    // cell reads one run of memory.
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    auto cellIndex = [&](Vec3 p) {
        Vec2 c = cellOf(p);
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c.x);
    };
    // The grid's size follows how far the agents spread; it takes room to spare when it grows, so that a battle
    // whose lines move back and forth stops growing it.
    if (cellStart.capacity() < cells + 1) {
        cellStart.reserve(2 * (cells + 1));
        cellFill.reserve(2 * (cells + 1));
    }
    cellStart.assign(cells + 1, 0);
    for (NavAgent* a : active)
        ++cellStart[cellIndex(a->state.position) + 1];
    for (std::size_t c = 0; c < cells; ++c)
        cellStart[c + 1] += cellStart[c];
    candidates.resize(active.size());
    cellFill.assign(cellStart.begin(), cellStart.end() - 1);
    for (NavAgent* a : active)
        candidates[cellFill[cellIndex(a->state.position)]++] = {Flat(a->state.position), a->params.radius,
                                                                a->params.layer, a->id, a};
    for (NavAgent* a : active) {
        a->neighbours.clear();
        if (!Moves(*a))
            continue;
        const float range = a->params.radius * kQueryRangeFactor;
        const Vec2 at2 = Flat(a->state.position);
        const std::uint32_t mask = a->params.avoidMask;
        struct Found {
            float distSq;
            NavAgentId id;
            NavAgent* agent;
        };
        Found found[kMaxNeighbours];
        int count = 0;
        const Vec2 c = cellOf(a->state.position);
        const int ownColumn = static_cast<int>(c.x), ownRow = static_cast<int>(c.y);
        // Cells further than this (squared) hold nothing worth keeping: beyond the reach, or once the nearest few
        // are known, beyond the furthest of them.
        auto beyond = [](float distance) { return (distance + kCellMargin) * (distance + kCellMargin); };
        const float outOfReach = beyond(range + maxRadius);
        float skipBeyond = outOfReach;
        for (int ring = 0; ring <= kSpan; ++ring) {
            // Every cell of this ring lies at least ring - 1 cells away.
            const float ringGap = static_cast<float>(std::max(ring - 1, 0)) * cell;
            if (ringGap * ringGap > skipBeyond)
                break;
            for (int row = std::max(0, ownRow - ring); row <= std::min(rows - 1, ownRow + ring); ++row)
                for (int col = std::max(0, ownColumn - ring); col <= std::min(columns - 1, ownColumn + ring); ++col) {
                    if (std::max(std::abs(row - ownRow), std::abs(col - ownColumn)) != ring)
                        continue;  // an inner ring's, already looked through
                    // How near the cell comes to the agent.
                    const float x0 = lo.x + static_cast<float>(col) * cell, z0 = lo.y + static_cast<float>(row) * cell;
                    const float gapX = std::max({0.0f, x0 - at2.x, at2.x - (x0 + cell)});
                    const float gapZ = std::max({0.0f, z0 - at2.y, at2.y - (z0 + cell)});
                    if (gapX * gapX + gapZ * gapZ > skipBeyond)
                        continue;
                    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                           static_cast<std::size_t>(col);
                    for (std::uint32_t k = cellStart[at]; k < cellStart[at + 1]; ++k) {
                        const Candidate& b = candidates[k];
                        if (b.agent == a || (b.layer & mask) == 0)
                            continue;
                        Vec2 d = b.position - at2;
                        float distSq = glm::dot(d, d);
                        float reach = range + b.radius;
                        if (distSq > reach * reach)
                            continue;
                        // Keep the nearest few, ties going to the earlier agent, so the result never depends on
                        // the order the grid is walked in.
                        int place = count;
                        while (place > 0 && (found[place - 1].distSq > distSq ||
                                             (found[place - 1].distSq == distSq && found[place - 1].id > b.id)))
                            --place;
                        if (place >= kMaxNeighbours)
                            continue;
                        int end = std::min(count, kMaxNeighbours - 1);
                        for (int i = end; i > place; --i)
                            found[i] = found[i - 1];
                        found[place] = {distSq, b.id, b.agent};
                        count = std::min(count + 1, kMaxNeighbours);
                        if (count == kMaxNeighbours)
                            skipBeyond = std::min(outOfReach, beyond(std::sqrt(found[count - 1].distSq)));
                    }
                }
        }
        for (int i = 0; i < count; ++i)
            a->neighbours.push_back(found[i].agent);
    }

    // Desired velocity along the path.
    ++stepCount;
    for (NavAgent* a : active) {
        NavAgentState& st = a->state;
        a->desiredVelocity = Vec3(0.0f);
        a->cornerCount = -1;
        if (!Moves(*a) || !st.hasPath)
            continue;
        float* corners = a->corners;
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        int n = a->corridor.findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
        a->cornerCount = n;
        a->lastCornerFlags = n > 0 ? flags[n - 1] : 0;
        if (n == 0)
            continue;
        const float* far = &corners[std::min(1, n - 1) * 3];
        // Straighten the path towards the furthest corner in view; the gain shows from the next step on. Each
        // agent does it every fourth step, the agents taking turns.
        if ((stepCount + a->id) % 4 == 0 && dtVdist2DSqr(far, &st.position.x) > 0.0001f)
            a->corridor.optimizePathVisibility(far, a->params.radius * 30.0f, query.get(), &filter);
        Vec3 corner(corners[0], corners[1], corners[2]);
        Vec3 toCorner = corner - st.position;
        toCorner.y = 0.0f;
        float cornerDist = glm::length(toCorner);
        if (cornerDist < 1e-5f)
            continue;
        float speed = a->params.maxSpeed;
        bool lastLeg = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        if (lastLeg) {
            // Brake in time to stop on the end, and never overshoot it within one step.
            float toEnd = st.remainingDistance;
            speed = std::min({speed, std::sqrt(2.0f * std::max(a->params.acceleration, 0.01f) * toEnd), toEnd / dt});
        }
        a->desiredVelocity = toCorner / cornerDist * speed;
    }

    // Give way: push apart from close neighbours, and sample for a safe velocity only when a neighbour is near enough
    // to matter; sampling is the costly part of a step.
    for (NavAgent* a : active) {
        NavAgentState& st = a->state;
        a->planVelocity = a->desiredVelocity;
        if (!Moves(*a) || a->neighbours.empty())
            continue;
        float desiredSpeed = glm::length(Flat(a->desiredVelocity));
        Vec3 separation(0.0f);
        bool near = false;
        for (NavAgent* b : a->neighbours) {
            Vec3 d = st.position - b->state.position;
            d.y = 0.0f;
            float dist = std::sqrt(FlatLengthSq(d));
            float touch = a->params.radius + b->params.radius;
            float gap = dist - touch;
            // Only a neighbour that this agent means to close in on soon is worth sampling for; walking with one the
            // same way at the same pace is left to separation.
            if (dist > 1e-4f) {
                float approach = glm::dot(Flat(a->desiredVelocity - b->desiredVelocity), Flat(-d) / dist);
                if (gap < 0.05f || (approach > 0.0f && gap < approach * kAvoidanceHorizon))
                    near = true;
            }
            float separationRange = touch * 1.5f;
            if (dist < separationRange && dist > 1e-4f) {
                float w = 1.0f - dist / separationRange;
                separation += d / dist * (w * w);
            }
        }
        if (desiredSpeed > 0.0f) {
            a->planVelocity += separation * (kSeparationWeight * desiredSpeed);
            float speed = glm::length(Flat(a->planVelocity));
            if (speed > a->params.maxSpeed)
                a->planVelocity *= a->params.maxSpeed / speed;
        }
        if (!near || desiredSpeed <= 0.01f)
            continue;

        float range = a->params.radius * kQueryRangeFactor;
        if (dtVdist2DSqr(&st.position.x, a->boundary.getCenter()) > range * range * 0.0625f ||
            !a->boundary.isValid(query.get(), &filter))
            a->boundary.update(a->corridor.getFirstPoly(), &st.position.x, range, query.get(), &filter);
        avoidance->reset();
        for (NavAgent* b : a->neighbours)
            avoidance->addCircle(&b->state.position.x, b->params.radius, &b->state.velocity.x, &b->desiredVelocity.x);
        for (int i = 0; i < a->boundary.getSegmentCount(); ++i) {
            const float* s = a->boundary.getSegment(i);
            if (dtTriArea2D(&st.position.x, s, s + 3) < 0.0f)
                continue;
            avoidance->addSegment(s, s + 3);
        }
        Vec3 chosen(0.0f);
        avoidance->sampleVelocityAdaptive(&st.position.x, a->params.radius, a->params.maxSpeed, &st.velocity.x,
                                          &a->planVelocity.x, &chosen.x, &kAvoid);
        a->planVelocity = chosen;
    }

    // Accelerate and integrate.
    for (NavAgent* a : active) {
        NavAgentState& st = a->state;
        a->next = st.position;
        if (!Moves(*a))
            continue;
        Vec3 change = a->planVelocity - st.velocity;
        change.y = 0.0f;
        float limit = a->params.acceleration * dt;
        float changeLength = glm::length(change);
        if (changeLength > limit && changeLength > 0.0f)
            change *= limit / changeLength;
        Vec3 velocity = st.velocity + change;
        velocity.y = 0.0f;
        a->next = st.position + velocity * dt;
    }

    // Overlapping agents part; each moves only for the neighbours it gives way to.
    for (int iteration = 0; iteration < 4; ++iteration) {
        for (NavAgent* a : active) {
            if (!Moves(*a))
                continue;
            Vec3 push(0.0f);
            float weight = 0.0f;
            for (NavAgent* b : a->neighbours) {
                Vec3 d = a->next - b->next;
                d.y = 0.0f;
                float distSq = FlatLengthSq(d);
                float touch = a->params.radius + b->params.radius;
                if (distSq > touch * touch)
                    continue;
                float dist = std::sqrt(distSq);
                float overlap = touch - dist;
                // One who stands still, or does not give way back, is a wall: this agent takes the whole push.
                bool sharedPush = Moves(*b) && (a->params.layer & b->params.avoidMask) != 0;
                float share = sharedPush ? 0.5f : 1.0f;
                Vec3 away = dist > 1e-4f ? d / dist : (a->id < b->id ? Vec3(1, 0, 0) : Vec3(-1, 0, 0));
                push += away * (overlap * share);
                weight += 1.0f;
            }
            if (weight > 0.0f)
                a->next += push / weight;
        }
    }

    // Keep to the area, measure the real movement, turn towards it and see how far is left.
    for (NavAgent* a : active) {
        NavAgentState& st = a->state;
        if (!Moves(*a)) {
            st.velocity = Vec3(0.0f);
            continue;
        }
        Vec3 before = st.position;
        a->corridor.movePosition(&a->next.x, query.get(), &filter);
        const float* pos = a->corridor.getPos();
        st.position = Vec3(pos[0], pos[1], pos[2]);
        st.velocity = (st.position - before) / dt;
        st.velocity.y = 0.0f;
        if (FlatLengthSq(st.velocity) < 1e-6f)
            st.velocity = Vec3(0.0f);
        if (FlatLengthSq(st.velocity) > 1e-4f)
            TurnTowards(st.rotation, st.velocity, a->params.turnRate * dt);
        if (a->cornerCount >= 0)
            ProgressFromCorners(*a, a->corners, a->cornerCount, a->lastCornerFlags);
        else
            UpdateProgress(*a);
    }
}

}  // namespace engine
