#pragma once
// Where an entity stands, the one way every rule reads it.

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"

// The scene position of the entity's transform, else its Position, else the origin.
inline engine::Vec3 ScenePosition(GameEntity e) {
    if (e.hasTransform())
        if (const engine::SceneTransform* transform = e.transform().value.get())
            return transform->position();
    return e.hasPosition() ? e.position().value : engine::Vec3(0.0f);
}
