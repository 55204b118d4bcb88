/*
 * Stores the view's bound camera in the world's ViewRegistry as the view wakes, and hands it out
 * from there as a non-owning pointer.
 */
#include "core/common/ui_camera_view.h"

#include "core/views/view_registry.h"
#include "engine/camera/camera.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"

engine::Camera* UICameraView::Camera(const engine::World& world) {
    const ViewRegistry* views = world.TryService<ViewRegistry>();
    return views == nullptr ? nullptr : views->uiCamera.get();
}

void UICameraView::SetCamera(engine::World& world, engine::Ref<engine::Camera> camera) {
    world.service<ViewRegistry>().uiCamera = std::move(camera);
}

// Needs _camera bound already, since it publishes whatever the field holds now.
void UICameraView::Awake() {
    SetCamera(world(), _camera);
}

void UICameraView::Bind(engine::FieldBinder& binder) {
    binder.Field("_camera", _camera);
}
