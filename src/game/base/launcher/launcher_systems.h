#pragma once
// The TNT launcher: shown from the second game level once the first building's purchase state is written, ready
// when its reload timer is at zero, it throws a TNT block at the enemy area nearest the base (or a fuller one not
// much farther) and everything alive close to the landing point dies. The camera follows the block meanwhile.

#include <optional>
#include <vector>

#include "ecs/contexts.h"

namespace engine {
class World;
}

struct LauncherSettings {
    int reloadSeconds = 0;        // GameConfig._launchTimerSec
    float explosionDistance = 0;  // GameConfig._explosionDistance
};

class LauncherSystems final : public engine::ecs::Feature {
public:
    LauncherSystems(Contexts& contexts, engine::World& world, LauncherSettings settings);
};

// An enemy area as the target choice sees it: where it is, how far from the base (squared, flat) and how many live.
struct LauncherTargetArea {
    engine::Vec3 position;
    float flatSqrDistance;
    int alive;
};
// The nearest area, unless one of the next three nearest holds more units and lies less than 350 further in
// squared distance; the last such wins. The list is sorted here.
engine::Vec3 ChooseLauncherTarget(std::vector<LauncherTargetArea> areas);
// The areas a throw chooses among: those of the squads still living. The launcher's rules hold this group from
// start-up, so it keeps its members in the order they joined, which settles a tie in distance.
engine::ecs::Matcher LauncherTargetAreas();
// Where a throw made now would land, measured from a base standing at `base`: the choice above among the target
// areas; nothing when none lives.
std::optional<engine::Vec3> LauncherTargetNow(GameContext& game, const engine::Vec3& base);

// The block's flight along a curve, which the throw sequence does instead. No list of the game builds it.
class LauncherCurveFlightSystems final : public engine::ecs::Feature {
public:
    explicit LauncherCurveFlightSystems(Contexts& contexts);
};
