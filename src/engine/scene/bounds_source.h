#pragma once
// Bounds that can be read while inactive: renderers and colliders implement BoundsSource, so the extent of a tree
// is known before it is shown (placing a template, sizing a zone from its hidden children).
//
// Promise: worldBounds() depends only on the source's data and its object's pose, never on activity or enabling.

#include <optional>

#include "engine/core/geometry.h"

namespace engine {

class SceneObject;

class BoundsSource {
public:
    virtual ~BoundsSource() = default;
    // The world-space box, or nothing when the source has no extent yet.
    virtual std::optional<Bounds> worldBounds() const = 0;
};

// The box around every BoundsSource behaviour on the object and below it, active or not; nothing when there is none.
std::optional<Bounds> TreeBounds(const SceneObject& root);

}  // namespace engine
