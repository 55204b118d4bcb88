#pragma once
// A level's own distance for the player's camera. The open stages are framed for a squad fight across wide ground;
// a bonus room is a few walls apart, and there the same camera shows a small hero, a band of bare floor and the
// ground beyond the walls. A level that carries this behaviour brings the player's camera to its own offset while
// it is loaded and hands the camera its old offset back when it goes.

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {
class VirtualCamera;
}

class LevelCameraFraming final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    // Where the player's camera stands from the hero in this level, world axes.
    engine::Vec3 followOffset{0, 13.1f, -10.6f};

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::VirtualCamera* PlayerCamera() const;

    engine::Vec3 ownOffset_{0};
    bool applied_ = false;
};
