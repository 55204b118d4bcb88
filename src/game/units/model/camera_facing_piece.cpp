#include "game/units/model/camera_facing_piece.h"

void CameraFacingPiece::Face(const engine::Quat& camera) {
    facing_ = camera;
    transform().SetRotation(camera);
}

void CameraFacingPiece::SetShown(bool shown) {
    shown_ = shown;
    SetEnabled(shown);
}

// Started with its unit, so that the late turn runs from the very frame the piece first shows.
void CameraFacingPiece::Start() {
    SetEnabled(shown_);
}

void CameraFacingPiece::LateUpdate() {
    if (facing_)
        transform().SetRotation(*facing_);
}
