#include "game/units/model/camera_facing_piece.h"

#include "engine/tween/tween.h"

void CameraFacingPiece::Face(const engine::Quat& camera) {
    facing_ = camera;
    transform().SetRotation(camera);
}

void CameraFacingPiece::SetShown(bool shown) {
    shown_ = shown;
    SetEnabled(shown);
}

void CameraFacingPiece::ShrinkAway(engine::Tween& grow) {
    grow.PlayBackwards();
    // Neither running back nor at its end: it stands at its start already (or is gone), and no rewind will come.
    if (!grow.IsPlaying() && !grow.IsComplete())
        SetShown(false);
}

// Started with its unit, so that the late turn runs from the very frame the piece first shows.
void CameraFacingPiece::Start() {
    SetEnabled(shown_);
}

void CameraFacingPiece::LateUpdate() {
    if (facing_)
        transform().SetRotation(*facing_);
}
