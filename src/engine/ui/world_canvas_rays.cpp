#include "engine/ui/world_canvas_rays.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/ui/ui_event_system.h"

namespace engine {

void UseWorldCameras(UiEventSystem& ui, const CameraManager& cameras) {
    ui.UseCameraRays([&cameras](Vec2 screen, Vec3& origin, Vec3& direction) {
        std::vector<Camera*> list = cameras.cameras();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if ((*it)->targetTexture() != 0 || (*it)->cullingMask.bits == 0)
                continue;  // a camera drawing into a picture, or showing nothing, is not what the finger touches
            Ray ray = (*it)->ScreenPointToRay(screen);
            origin = ray.origin;
            direction = ray.direction;
            return true;
        }
        return false;
    });
}

}  // namespace engine
