#pragma once
// A level's own distance for the player's camera. The open stages are framed for a squad fight across wide ground;
// a bonus room is a few walls apart, and there the same camera shows a small hero, a band of bare floor and the
// ground beyond the walls. A level that carries this behaviour brings the player's camera to its own offset (and
// lens bound) while it is loaded and hands the camera its old ones back when it goes.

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
    // The widest horizontal angle of the camera's lens in this level, degrees, 0 to keep the camera's own. A phone
    // held sideways is framed by that bound: a closer camera wants a wider one there, or the view would come so
    // close that what lies a few steps ahead leaves the screen.
    float maxHorizontalFieldOfView = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::VirtualCamera* PlayerCamera() const;

    engine::Vec3 ownOffset_{0};
    float ownMaxHorizontalFieldOfView_ = 0;
    bool applied_ = false;
};
