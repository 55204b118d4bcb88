#include "meta/scene/camera/meta_camera_views.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/bounds_source.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"

void MetaGameCamera::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("VirtualCamera", VirtualCamera);
    binder.Field("RenderCamera", RenderCamera);
}

void MetaGameCamera::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    if (!VirtualCamera)
        VirtualCamera = engine::Ref<engine::VirtualCamera>(object().GetBehaviour<engine::VirtualCamera>());
    entity.AddMetaVirtualCamera(VirtualCamera);
}

engine::Camera* MetaGameCamera::Camera(const engine::World& world) {
    MetaGameCamera* view = world.FindBehaviour<MetaGameCamera>(true);
    return view == nullptr ? nullptr : view->RenderCamera.get();
}

void MetaUiCamera::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("Camera", Camera);
}

void MetaGroundView::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.isMetaLevel(true);
    // The ground builds its pieces as it wakes; they are drawn by the village camera only on the village's layer.
    object().SetLayerRecursively(object().layer());
    entity.AddBounds(engine::TreeBounds(object()).value_or(engine::Bounds{}));
}
