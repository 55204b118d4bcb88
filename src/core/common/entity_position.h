#pragma once
// Where an entity stands and faces, and whether its scene object shows: the one way every rule reads them.

#include "ecs/contexts.h"
#include "engine/scene/scene_object.h"

// The transform of the entity's view, or nullptr before a view links to it (game and village entities).
template <class Entity>
engine::SceneTransform* TransformOf(Entity e) {
    return e.hasTransform() ? e.transform().value.get() : nullptr;
}

// The scene position of the entity's transform, else its Position, else the origin.
inline engine::Vec3 ScenePosition(GameEntity e) {
    if (e.hasTransform())
        if (const engine::SceneTransform* transform = e.transform().value.get())
            return transform->position();
    return e.hasPosition() ? e.position().value : engine::Vec3(0.0f);
}

// Where the rules last put the entity, its Position, else ScenePosition. A view moves its scene object to a new
// Position by itself and a tween may still be carrying it there, so a rule that saves a spot, or aims from the spot
// a move was asked for, reads this rather than where the scene object happens to be on the way.
inline engine::Vec3 PlacedPosition(GameEntity e) {
    return e.hasPosition() ? e.position().value : ScenePosition(e);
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
