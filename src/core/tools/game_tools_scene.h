#pragma once
// Searches for behaviours below a scene object, active or not.

#include <vector>

#include "engine/scene/scene_object.h"

namespace GameTools {

// Appends, for each object below `transform`, the first behaviour of type T it has: depth first, each child before
// its own descendants. `transform` itself is not examined, and `components` is not cleared first.
template <class T>
void FindComponentsInParent(const engine::SceneTransform& transform, std::vector<T*>& components) {
    for (int i = 0; i < transform.childCount(); ++i) {
        const engine::SceneTransform& child = transform.child(i);
        if (T* found = child.object().template GetBehaviour<T>())
            components.push_back(found);
        if (child.childCount() > 0)
            FindComponentsInParent(child, components);
    }
}

// The first T on `transform`'s own object or, depth first, below it. False, with `component` null, when there is
// none.
template <class T>
bool GetFirstComponent(const engine::SceneTransform& transform, T*& component) {
    component = transform.object().template GetBehaviourInChildren<T>(/*includeInactive=*/true);
    return component != nullptr;
}

}  // namespace GameTools
