#include "engine/render/model_icon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list.h"

namespace engine::render {

void RenderModelIcon(Renderer& renderer, const ModelAsset& model, const Material& material, RenderTexture& target,
                     const IconView& view) {
    Bounds bounds = model.bounds();
    float radius = glm::length(bounds.extents);
    float yaw = glm::radians(view.yawDegrees), pitch = glm::radians(view.pitchDegrees);
    // The model faces +z; the camera stands in front of it, turned by yaw, raised by pitch.
    Vec3 direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    Vec3 eye = bounds.center + direction * (radius * 4.0f);
    float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
    // Framed by the box's corners as the camera sees them, not by the sphere around it, so a tall figure or a long
    // animal fills its picture rather than sitting small in the middle of it.
    RenderCamera camera = RenderCamera::Orthographic(eye, bounds.center, radius, aspect, 0.01f, radius * 8.0f);
    const Vec3 middle = Vec3(camera.view * Vec4(bounds.center, 1.0f));
    float halfWide = 0.0f, halfTall = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vec3 seen = Vec3(camera.view * Vec4(bounds.center + bounds.extents * sign, 1.0f)) - middle;
        halfWide = std::max(halfWide, std::abs(seen.x));
        halfTall = std::max(halfTall, std::abs(seen.y));
    }
    const float fitted = std::max({halfTall, halfWide / aspect, 1e-4f});
    const float halfHeight = fitted / (1.0f - 2.0f * std::clamp(view.margin, 0.0f, 0.4f));
    camera = RenderCamera::Orthographic(eye, bounds.center, halfHeight, aspect, 0.01f, radius * 8.0f);
    camera.clearColor = {0, 0, 0, 0};
    camera.vignette = 0;

    DrawList list;
    list.AddModel(model, material, glm::mat4(1.0f));
    renderer.Render(list, camera, PortraitLighting(camera), target);
}

}  // namespace engine::render
