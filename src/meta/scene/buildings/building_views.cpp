/*
 * Connects the village building objects in the scene to their entities. MetaBuildingView sets up
 * the entity and passes it on to its label, then follows level and layer changes by switching its
 * meshes. A click on the label comes back as a request on that same entity to open the info
 * window.
 */
#include "meta/scene/buildings/building_views.h"

#include <bit>

#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

void MetaBuildingInterface::Bind(engine::FieldBinder& binder) {
    binder.Field("NameText", NameText);
    binder.Field("LevelText", LevelText);
    binder.Field("LevelBackgroundImage", LevelBackgroundImage);
    binder.Field("IconBackgroundImage", IconBackgroundImage);
    binder.Field("IconImage", IconImage);
    binder.Field("ExclamationImage", ExclamationImage);
    binder.Field("Canvas", Canvas);
    binder.Field("WorldCamera", WorldCamera);
    binder.Field("IsInteractable", IsInteractable);
}

void MetaBuildingInterface::Init(MetaEntity entity) {
    entity_ = entity;
    entity.AddBuildingInterface(engine::Ref<MetaBuildingInterface>(this));
}

void MetaBuildingInterface::OnPointerClick(const engine::PointerEvent&) {
    Click();
}

void MetaBuildingInterface::Click() {
    // Before Init the entity is not set, and later it may be gone; clicks are ignored in both
    // cases.
    if (!IsInteractable || !entity_.alive())
        return;
    for (const auto& handler : OnClick)
        handler();
    entity_.isMetaBuildingInfoWindowOpenRequest(true);
}

void MetaBuildingView::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("_type", _type);
    binder.Field("_buildingMeshes", _buildingMeshes);
    binder.Field("_interface", _interface);
}

void MetaBuildingView::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.AddLayerMaskChangeRequestListener(*this);
    entity.AddBuildingLevelListener(*this);
    entity.AddBuildingType(_type);
    // A starting value: BuildingInitializationReactingSystem replaces it with the saved level for
    // buildings that have a label.
    entity.AddBuildingLevel(0);
    if (_interface)
        _interface->Init(entity);
}

void MetaBuildingView::OnBuildingLevel(MetaEntity entity, int level) {
    // The index of a mesh is the level it shows: at level 2 mesh 2 is visible and the others are
    // hidden, with mesh 0 for the unbuilt state.
    for (std::size_t i = 0; i < _buildingMeshes.size(); ++i)
        scene_parts::Show(_buildingMeshes[i], static_cast<int>(i) == level);
    if (level >= 0 && level < static_cast<int>(_buildingMeshes.size()))
        entity.ReplaceMeshRenderer(_buildingMeshes[static_cast<std::size_t>(level)]);
}

void MetaBuildingView::OnLayerMaskChangeRequest(MetaEntity, const engine::LayerMask& layer) {
    // An empty mask names no layer, and counting its trailing zeros would give the bit width
    // instead of a layer number.
    if (layer.bits == 0)
        return;
    // Turns the mask into a layer number: 32 has only bit 5 set and gives 5. With several bits set
    // the lowest one is used.
    const int number = std::countr_zero(layer.bits);
    for (const auto& mesh : _buildingMeshes)
        if (mesh)
            mesh->object().SetLayerRecursively(number);
}

void BuildingCamera::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("Camera", Camera);
    binder.Field("Offset", Offset);
}

void BuildingCamera::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.AddBuildingCamera(engine::Ref<BuildingCamera>(this));
}
