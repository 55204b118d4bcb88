#pragma once
// The searches for the nearest unit within reach. A pass of searches reads where every candidate stands once and
// each searcher looks through that list, rather than walking the group and reading every position again per unit.

#include <vector>

#include "core/common/entity_position.h"
#include "ecs/ecs.h"

namespace units {

// A candidate and where it stood when the pass read it.
struct Placed {
    GameEntity entity;
    engine::Vec3 at;
};

// The group's members in the group's order, each with its scene position, listed into `out` (emptied first), which
// a rule keeps from one pass to the next so that a pass allocates nothing; returns `out`.
std::vector<Placed>& PlacedMembers(const GameGroup& group, std::vector<Placed>& out);

// The nearest candidate within `range` of `origin` on the ground plane, or a null handle; a tie goes to the later
// one, as does anyone in range after a candidate standing exactly on the origin.
GameEntity NearestInReach(const std::vector<Placed>& candidates, engine::Vec3 origin, float range);

}  // namespace units
