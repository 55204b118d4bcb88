#pragma once
// A zone marker: its centre and size, placed by its scene object, become an entity's Bounds. The player-in-zone rule
// that the zone checks share is here too, so every zone treats the player alike.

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

    // Whether the player counts as inside: it enters only standing still, then stays inside, moving or not, until
    // it leaves the flat bounds.
    static bool PlayerInside(bool wasInside, bool insideFlatBounds, bool standingStill) {
        return insideFlatBounds && (wasInside || standingStill);
    }

protected:
    unsigned hooks() const override { return kNone; }
};
