/*
 * Walks each scene's object trees depth first and turns their mesh renderers into draw list
 * entries, which the renderer then draws in one pass. Both Render overloads refill the same member
 * list, so it describes the latest call until the next one clears it. Collect itself clears
 * nothing and only appends, so entries a caller has already put in its own list stay.
 */
#include "engine/render/scene_renderer.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace engine::render {

void SceneRenderer::Collect(const World& world, const RenderCamera& camera, DrawList& list) const {
    for (int s = 0; s < world.sceneCount(); ++s) {
        const Scene& scene = world.scene(s);
        for (int r = 0; r < scene.rootCount(); ++r)
            CollectObject(scene.root(r), camera, list);
    }
}

void SceneRenderer::CollectObject(const SceneObject& object, const RenderCamera& camera, DrawList& list) const {
    // Returning here also leaves out everything below the object, since children are reached only
    // through the loop at the end.
    if (!object.activeInHierarchy() || object.destroyed())
        return;
    // The mask decides only on this object's own renderers; its children are still visited,
    // because each is tested by its own layer.
    if (camera.cullingMask.Contains(object.layer())) {
        for (const auto& behaviour : object.behaviours()) {
            const auto* renderer = BehaviourAs<MeshRenderer>(behaviour.get());
            if (renderer == nullptr || !renderer->enabled() || renderer->drawnMaterial() == nullptr)
                continue;
            const glm::mat4& world = object.transform().localToWorld();
            // A model takes precedence over a mesh, and only a model carries a pose; a renderer
            // with neither adds nothing.
            if (renderer->model())
                list.AddModel(*renderer->model(), *renderer->drawnMaterial(), world, renderer->pose(), object.layer(),
                              renderer->castShadows());
            else if (renderer->mesh())
                list.AddMesh(*renderer->mesh(), *renderer->drawnMaterial(), world, object.layer(),
                             renderer->castShadows());
        }
    }
    const SceneTransform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        CollectObject(transform.child(i).object(), camera, list);
}

void SceneRenderer::Render(const World& world, const RenderCamera& camera, const Lighting& lighting, int viewportWidth,
                           int viewportHeight) {
    list_.Clear();
    Collect(world, camera, list_);
    renderer_.Render(list_, camera, lighting, viewportWidth, viewportHeight);
}

void SceneRenderer::Render(const World& world, const RenderCamera& camera, const Lighting& lighting,
                           RenderTexture& target) {
    list_.Clear();
    Collect(world, camera, list_);
    renderer_.Render(list_, camera, lighting, target);
}

}  // namespace engine::render
