#pragma once
// Hit tests on world canvases go through the cameras: a screen point becomes a ray from the camera drawn last onto
// the screen (the one on top; a camera that shows no layer draws nothing there), and the ray meets each world
// canvas's plane.

namespace engine {

class CameraManager;
class UiEventSystem;

// The manager must outlive the event system's use of it.
void UseWorldCameras(UiEventSystem& ui, const CameraManager& cameras);

}  // namespace engine
