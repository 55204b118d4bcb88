#pragma once
// A flat piece over a unit (the aura's mark, a health bar) that keeps turned to the camera. The rules hand the
// camera's turn to the unit's view, which passes it on here, but the unit's path agent turns the body later in the
// frame and the piece, hung on the body, would turn with it: so the piece takes the camera's turn again in its late
// update. The late turn runs only while the piece shows; a hidden piece costs the frame nothing.

#include <optional>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Tween;
}

class CameraFacingPiece : public engine::Behaviour {
public:
    // The camera's turn, kept until the next one comes.
    void Face(const engine::Quat& camera);
    // Switched on as the piece comes into sight, off once it is gone from it.
    void SetShown(bool shown);
    // Goes out of sight by playing `grow`, the tween that grew it, backwards: its rewind switches the piece off. A
    // tween that has not yet stepped since it was started has nothing to run back and never rewinds, so then the
    // piece goes off at once: shown and hidden in one frame, it ends hidden.
    void ShrinkAway(engine::Tween& grow);

protected:
    unsigned hooks() const override { return kLateUpdate; }
    void Start() override;
    void LateUpdate() override;

private:
    std::optional<engine::Quat> facing_;
    bool shown_ = false;
};
