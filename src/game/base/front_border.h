#pragma once
// The line across the level behind which the base lies; the hero is beyond it once its z passes the line. It is a
// marker only: the base makes an entity with the line's z, and nothing stops the hero at it.

#include "engine/scene/behaviour.h"

class FrontBorder final : public engine::Behaviour {
public:
    engine::Vec3 Position() const { return transform().position(); }
    float BorderLine() const { return Position().z; }

protected:
    unsigned hooks() const override { return kNone; }
};
