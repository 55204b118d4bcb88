#pragma once
// Draws a world's scenes for a camera: every active and enabled MeshRenderer on an active object whose layer the
// camera's mask holds, at its object's world matrix. Objects under an inactive parent are skipped whole.

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace engine::render {

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

    // Adds the world's visible renderers to `list` (which the caller may also fill with sprites and text).
    void Collect(const World& world, const RenderCamera& camera, DrawList& list) const;

    void Render(const World& world, const RenderCamera& camera, const Lighting& lighting, int viewportWidth,
                int viewportHeight);
    void Render(const World& world, const RenderCamera& camera, const Lighting& lighting, RenderTexture& target);

    const DrawList& lastList() const { return list_; }

private:
    void CollectObject(const SceneObject& object, const RenderCamera& camera, DrawList& list) const;

    Renderer& renderer_;
    DrawList list_;
};

}  // namespace engine::render
