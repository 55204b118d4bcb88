#pragma once
// The path-finding bridge. Gameplay never steers an agent: it writes requests on the unit entity (go to a point,
// stop, go on, widen) and hears two one-frame events back (reached, left). Every 0.2 s of game time the bridge also
// sends fighting bots, enemies and animal companions after their chase targets. It runs last in the units feature,
// so requests raised earlier in a frame reach the agents in that frame.

#include "ecs/contexts.h"
#include "game/units/pathfinding/ally_services.h"

class AiPathfindingSystems final : public engine::ecs::Feature {
public:
    AiPathfindingSystems(Contexts& contexts, const AllyServices& services);
};

// The simple agent kind's twin of the rich list; registered nowhere, as no unit uses that kind in play.
class AIPathSystems final : public engine::ecs::Feature {
public:
    explicit AIPathSystems(GameContext& game);
};
