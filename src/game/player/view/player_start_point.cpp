#include "game/player/view/player_start_point.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

// Looked up on every call: it is asked for only at start, respawn and level loads, and a freshly loaded scene's
// marker is then always the one found.
engine::Vec3 PlayerStartPoint::Position(engine::World& world) {
    std::vector<PlayerStartPoint*> markers;
    world.FindBehaviours(markers, true);
    for (PlayerStartPoint* marker : markers)
        if (!marker->object().destroyed())
            return marker->transform().position();
    throw std::runtime_error("PlayerStartPoint was not found at current scene!");
}
