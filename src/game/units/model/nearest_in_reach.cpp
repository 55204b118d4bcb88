/*
 * Lists a group's members with their positions, then scans such a list for the closest, so
 * searches sharing one list agree.
 */
#include "game/units/model/nearest_in_reach.h"

#include "core/tools/game_tools_geometry.h"
#include "engine/ecs/members.h"

namespace units {

std::vector<Placed>& PlacedMembers(const GameGroup& group, std::vector<Placed>& out) {
    out.clear();
    for (GameEntity member : Members(group))
        out.push_back({member, ScenePosition(member)});
    return out;
}

GameEntity NearestInReach(const std::vector<Placed>& candidates, engine::Vec3 origin, float range) {
    const Placed* best = nullptr;
    float bestDistance = -1.0f;
    for (const Placed& candidate : candidates) {
        const float d = GameTools::GetFlatSqrDistance(origin, candidate.at);
        // Both sides are squared, so no root is needed: with range 3, squared distances 9, 4, 4
        // all pass and the last 4 wins.
        if (d > range * range || (bestDistance > 0.0f && d > bestDistance))
            continue;
        best = &candidate;
        bestDistance = d;
    }
    return best == nullptr ? GameEntity{} : best->entity;
}

}  // namespace units
