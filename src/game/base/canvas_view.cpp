/*
 * Looks for the game camera after each update until one is found, then keeps it.
 */
#include "game/base/canvas_view.h"

#include "engine/camera/camera.h"
#include "engine/scene/world.h"
#include "game/levels/camera/game_camera_view.h"

void CanvasView::LateUpdate() {
    if (camera_)
        return;
    if (engine::Camera* camera = GameCameraView::Camera(world()))
        camera_ = camera;
}
