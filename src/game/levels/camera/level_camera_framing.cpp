/*
 * Swaps a level's framing into the player's virtual camera when the behaviour is enabled and puts
 * the camera's former values back when it is disabled. Both ends look the camera up afresh instead
 * of holding a pointer, and the applied flag pairs them: nothing is restored that was not first
 * saved.
 */
#include "game/levels/camera/level_camera_framing.h"

#include "engine/camera/virtual_camera.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/levels/camera/game_cameras.h"

void LevelCameraFraming::Bind(engine::FieldBinder& b) {
    b.Field("followOffset", followOffset);
    b.Field("maxHorizontalFieldOfView", maxHorizontalFieldOfView);
}

engine::VirtualCamera* LevelCameraFraming::PlayerCamera() const {
    const GameCameraView* view = world().TryService<GameCameraView>();
    // A level built before the game camera woke finds the camera by searching.
    if (view == nullptr)
        view = world().FindBehaviour<GameCameraView>(true);
    if (view == nullptr || static_cast<int>(view->VirtualCameras().size()) <= game_cameras::kPlayer)
        return nullptr;
    const VirtualCameraView* player = view->VirtualCameras()[game_cameras::kPlayer].get();
    return player == nullptr ? nullptr : player->virtualCamera();
}

void LevelCameraFraming::OnEnable() {
    engine::VirtualCamera* camera = PlayerCamera();
    // Applying twice would save the level's own offset as the camera's old one, and disabling
    // could then no longer bring the original back.
    if (camera == nullptr || applied_)
        return;
    ownOffset_ = camera->followOffset;
    ownMaxHorizontalFieldOfView_ = camera->lens.maxHorizontalFieldOfView;
    camera->followOffset = followOffset;
    if (maxHorizontalFieldOfView > 0)
        camera->lens.maxHorizontalFieldOfView = maxHorizontalFieldOfView;
    applied_ = true;
}

void LevelCameraFraming::OnDisable() {
    if (!applied_)
        return;
    applied_ = false;
    // The camera may already be gone when the whole game shuts down.
    if (engine::VirtualCamera* camera = PlayerCamera()) {
        camera->followOffset = ownOffset_;
        camera->lens.maxHorizontalFieldOfView = ownMaxHorizontalFieldOfView_;
    }
}
