#pragma once
// A zone marker: its centre and size, placed by its scene object, become an entity's Bounds.

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

class DetectionArea : public engine::Behaviour {
public:
    // In the object's own space.
    engine::Vec3 center{0.0f};
    engine::Vec3 size{1.0f};

    // The zone in world space: the centre moved with the object, the size scaled by it (not rotated).
    engine::Bounds WorldBounds() const;
    void Bind(engine::FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};
