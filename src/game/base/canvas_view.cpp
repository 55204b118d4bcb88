#include "game/base/canvas_view.h"

#include "engine/camera/camera.h"
#include "engine/scene/world.h"

void CanvasView::LateUpdate() {
    if (camera_)
        return;
    if (engine::Camera* camera = world().FindBehaviour<engine::Camera>())
        camera_ = camera;
}

engine::Camera* CanvasView::worldCamera() const {
    return camera_.get();
}
