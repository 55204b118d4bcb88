/*
 * Computes a marker's zone in world space and binds its two fields.
 */
#include "core/common/detection_area.h"

#include <glm/common.hpp>

#include "engine/scene/field_binder.h"

engine::Bounds DetectionArea::WorldBounds() const {
    // Half the size, kept positive under a mirrored scale: size 4 at scale -2 gives 4.
    return {transform().TransformPoint(center), glm::abs(size * transform().lossyScale()) * 0.5f};
}

void DetectionArea::Bind(engine::FieldBinder& binder) {
    binder.Field("center", center);
    binder.Field("size", size);
}
