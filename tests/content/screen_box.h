#pragma once
// A box in the world as a camera shows it: the screen rectangle round its eight corners, shared by the tests that
// check where labels stand beside the models they name.

#include <glm/common.hpp>

#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/geometry.h"

namespace screen_box {

inline engine::Rect Around(const engine::Bounds& bounds, const engine::Camera& camera) {
    engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 at =
            bounds.center +
            engine::Vec3{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1} * bounds.extents;
        const engine::Vec2 shown(camera.WorldToScreenPoint(at));
        low = glm::min(low, shown);
        high = glm::max(high, shown);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace screen_box
