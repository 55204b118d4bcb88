#pragma once
// The marker under which everything made at run time is parented, with named containers ("-money", "-bots", ...)
// made on first use. The game scene holds one. The cached heap and the containers are the run's (ViewRegistry).

#include <string_view>

#include "engine/scene/behaviour.h"

namespace engine {
class World;
}

class InstanceHeap : public engine::Behaviour {
public:
    // The heap object's transform, found again when the cached one has gone; throws std::runtime_error when the
    // loaded scenes hold no heap.
    static engine::SceneTransform& Parent(engine::World& world);
    // The container of that name under the heap, made at the world origin the first time it is asked for.
    static engine::SceneTransform& ParentInside(engine::World& world, std::string_view name);

protected:
    unsigned hooks() const override { return kNone; }
};
