#pragma once
// Where an entity stands and faces, and whether its scene object shows: the one way every rule reads them.

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"

// The scene position of the entity's transform, else its Position, else the origin.
inline engine::Vec3 ScenePosition(GameEntity e) {
    if (e.hasTransform())
        if (const engine::SceneTransform* transform = e.transform().value.get())
            return transform->position();
    return e.hasPosition() ? e.position().value : engine::Vec3(0.0f);
}

// The way the entity faces: its transform's forward, else its Rotation turned onto the forward axis, else that
// axis.
inline engine::Vec3 Forward(GameEntity e) {
    const engine::Vec3 ahead(0.0f, 0.0f, 1.0f);
    if (e.hasTransform())
        if (const engine::SceneTransform* transform = e.transform().value.get())
            return transform->forward();
    return e.hasRotation() ? e.rotation().value * ahead : ahead;
}

// The entity's scene object is there and active with all its parents.
inline bool ActiveInHierarchy(GameEntity e) {
    if (e.hasTransform())
        if (const engine::SceneTransform* transform = e.transform().value.get())
            return transform->object().activeInHierarchy();
    return false;
}
