/*
 * Hands entity changes to the engine's cameras and makes the renderer camera reachable from the
 * world. A virtual camera's view hears priority, follow and look-at changes as a listener and
 * passes each straight on, keeping no copy. The other view registers itself as a world service on
 * waking, and the static lookup reads that service before it falls back to a scene search.
 */
#include "game/levels/camera/game_camera_view.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"

engine::VirtualCamera* VirtualCameraView::virtualCamera() const {
    return object().GetBehaviour<engine::VirtualCamera>();
}

void VirtualCameraView::OnVirtualCameraPriority(GameEntity, int value) {
    if (engine::VirtualCamera* camera = virtualCamera())
        camera->SetPriority(value);
}

void VirtualCameraView::OnVirtualCameraFollowTarget(GameEntity, const engine::Ref<engine::SceneTransform>& value) {
    if (engine::VirtualCamera* camera = virtualCamera())
        camera->SetFollow(value.get());
}

void VirtualCameraView::OnVirtualCameraLookAtTarget(GameEntity, const engine::Ref<engine::SceneTransform>& value) {
    if (engine::VirtualCamera* camera = virtualCamera())
        camera->SetLookAt(value.get());
}

void GameCameraView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("_camera", _camera);
    b.Field("virtualCameras", virtualCameras);
}

void GameCameraView::Awake() {
    if (world().TryService<GameCameraView>() == nullptr)
        world().SetService<GameCameraView>(this);
}

void GameCameraView::OnDestroy() {
    // Only the registered view clears the service, so destroying a second one leaves the first
    // reachable.
    if (world().TryService<GameCameraView>() == this)
        world().SetService<GameCameraView>(nullptr);
    MonoBehAdvGame::OnDestroy();
}

engine::Camera* GameCameraView::Camera(const engine::World& world) {
    const GameCameraView* view = world.TryService<GameCameraView>();
    // One that never woke (an inactive scene object) is still found.
    if (view == nullptr)
        view = world.FindBehaviour<GameCameraView>(true);
    return view == nullptr ? nullptr : view->_camera.get();
}
