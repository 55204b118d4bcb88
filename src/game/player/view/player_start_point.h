#pragma once
// The scene's marker of where the hero starts and comes back to. Position() takes the marker of the scenes loaded
// now, so a newly loaded level's own marker counts at once.

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {
class World;
}

class PlayerStartPoint : public engine::Behaviour {
public:
    // Throws std::runtime_error when the loaded scenes hold no marker.
    static engine::Vec3 Position(engine::World& world);

protected:
    unsigned hooks() const override { return kNone; }
};
