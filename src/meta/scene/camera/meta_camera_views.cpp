#include "meta/scene/camera/meta_camera_views.h"

#include <algorithm>
#include <vector>
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"

#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "game/levels/look/level_look.h"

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

// The ground's block map spans its rows and columns from its origin; its cliff goes down below the floor.
engine::Bounds MetaGroundView::WorldBounds() const {
    const LevelGround* ground = object().GetBehaviour<LevelGround>();
    if (ground == nullptr || ground->map.empty())
        return engine::Bounds{};
    std::size_t columns = 0;
    for (const std::string& row : ground->map)
        columns = std::max(columns, row.size());
    const engine::Vec3 size{static_cast<float>(columns) * ground->cell,
                            static_cast<float>(ground->depth) * ground->cell,
                            static_cast<float>(ground->map.size()) * ground->cell};
    const engine::Vec3 low = ground->origin - engine::Vec3{0, size.y, 0};
    return engine::Bounds{low + size * 0.5f, size * 0.5f};
}

void MetaGroundView::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.isMetaLevel(true);
    // The ground builds its pieces as it wakes; they are drawn by the village camera only on the village's layer.
    object().SetLayerRecursively(object().layer());
    entity.AddBounds(WorldBounds());
}
