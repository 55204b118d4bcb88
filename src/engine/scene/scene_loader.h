#pragma once
// The scene loader: builds scenes and copies of templates from their JSON data.
//
// An object in data:
//     { "name": "Zombie", "id": "body", "layer": "Enemy", "active": true,
//       "position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "behaviours": [ { "type": "UnitView", "id": "view", "enabled": true, "speed": 2.5, "target": "Head" } ],
//       "children": [ ..., { "template": "props/tree", "name": "Tree", "position": [2, 0, 0] } ] }
// A template file is one such object; a scene file is { "objects": [ ... ] }. An object with "template" is a copy of
// that template, with its own name, pose, activity and layer, and the behaviours and children it lists added.
// In a behaviour, "type", "id" and "enabled" are the loader's; every other key is a field its Bind names.
// A reference field holds "#id" (an object or behaviour with that id in the same file) or a path: below the
// template's root in a template ("" or "." for the root itself, "Body/Head"), from a root's name in a scene
// ("Canvas/Panel"). A field of a behaviour type takes the first such behaviour on the object named.
// Files may hold // comments, for the notes of whoever edits them by hand.
//
// Promises:
// - The whole tree is built and every reference set before anything in it wakes; then it wakes in hierarchy order.
//   Instantiate returns after the copy's Awake and OnEnable; its Start comes with the next frame's passes.
// - A reference inside a template points into the same copy, never into the template or another copy.
// - A load that fails throws LoadError (file, path in it, what was expected) and leaves nothing awake behind: what
//   was built is inactive and destroyed at the end of the frame, and a failed scene load adds no scene and
//   unloads none.
// - LoadScene wakes the scene, calls onLoaded, and its behaviours start in the next frame's passes. A single load
//   unloads every other scene, which still lives one more frame (World::UnloadScene).

#include <functional>
#include <string_view>
#include <typeinfo>

#include "engine/core/geometry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"

namespace engine {

class BehaviourRegistry;
class Resources;

enum class SceneLoadMode { Single, Additive };

class SceneLoader {
public:
    SceneLoader(World& world, Resources& resources, const BehaviourRegistry& behaviours);

    // "scenes/<name>.json".
    Scene& LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single,
                     const std::function<void(Scene&)>& onLoaded = {});
    // The same from text, named `displayName` in errors.
    Scene& LoadSceneText(std::string_view text, std::string_view name, std::string_view displayName,
                         SceneLoadMode mode = SceneLoadMode::Single, const std::function<void(Scene&)>& onLoaded = {});
    void UnloadScene(Scene& scene) { world_.UnloadScene(scene); }

    // A copy of the template. With a parent it keeps the template's local pose below it; with a pose it is placed
    // there in world space.
    SceneObject& Instantiate(const SceneTemplate& source, SceneTransform* parent = nullptr);
    SceneObject& Instantiate(const SceneTemplate& source, Vec3 position, Quat rotation,
                             SceneTransform* parent = nullptr);
    // A copy of "templates/<name>.json".
    SceneObject& Instantiate(std::string_view templateName, SceneTransform* parent = nullptr);
    // A copy whose root carries a T, handed back as that behaviour. When the root has none, the copy is destroyed
    // and LoadError names the template.
    template <class T>
    T& InstantiateAs(const SceneTemplate& source, Vec3 position, Quat rotation, SceneTransform* parent = nullptr) {
        SceneObject& copy = Instantiate(source, position, rotation, parent);
        if (T* found = copy.GetBehaviour<T>())
            return *found;
        RefuseCopy(copy, source, typeid(T).name());
    }

    World& world() const { return world_; }
    Resources& resources() const { return resources_; }

private:
    [[noreturn]] void RefuseCopy(SceneObject& copy, const SceneTemplate& source, const char* wanted);
    Scene& Load(const detail::JsonDocument& document, std::string_view name, SceneLoadMode mode,
                const std::function<void(Scene&)>& onLoaded);
    SceneObject& Build(const SceneTemplate& source, SceneTransform* parent, const Vec3* position, const Quat* rotation);

    World& world_;
    Resources& resources_;
    const BehaviourRegistry& behaviours_;
};

}  // namespace engine
