#include "engine/render/lighting.h"

#include <glm/geometric.hpp>

#include "engine/render/render_camera.h"

namespace engine::render {

Lighting PortraitLighting(const RenderCamera& camera) {
    // The view's rows are the camera's right and forward in world space; the sun comes from above and a little
    // from the viewer's right, so the seen side has some modelling.
    const Vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    const Vec3 forward(camera.view[0][2], camera.view[1][2], camera.view[2][2]);
    Lighting lighting;
    lighting.shadows = false;
    lighting.sunDirection = glm::normalize(glm::normalize(forward) - 0.6f * glm::normalize(right) + Vec3(0, -0.8f, 0));
    lighting.ambientIntensity = 0.9f;
    return lighting;
}

}  // namespace engine::render
