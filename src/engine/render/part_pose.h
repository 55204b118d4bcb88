#pragma once
// How far a box model's part has moved from its rest place, about its pivot: what a pose is made of.

#include "engine/core/geometry.h"

namespace engine::render {

struct PartPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

}  // namespace engine::render
