#pragma once
// A village building: one mesh per level (level 0 is the unbuilt plot), shown by its level; its floating label
// with name, level badge and icon, which opens the building's window when tapped; and the close-up camera that
// the building window looks through.

#include <functional>
#include <vector>

#include "engine/ui/pointer.h"
#include "meta/scene/meta_views.h"

namespace engine {
class Camera;
class Canvas;
class UiImage;
class UiText;
namespace render {
class MeshRenderer;
}
}  // namespace engine

class MetaBuildingInterface final : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::UiText> NameText;
    engine::Ref<engine::UiText> LevelText;
    engine::Ref<engine::UiImage> LevelBackgroundImage;
    engine::Ref<engine::UiImage> IconBackgroundImage;
    engine::Ref<engine::UiImage> IconImage;
    engine::Ref<engine::UiImage> ExclamationImage;
    engine::Ref<engine::Canvas> Canvas;
    // The camera the label turns to face: the village's own.
    engine::Ref<engine::Camera> WorldCamera;
    bool IsInteractable = true;
    std::vector<std::function<void()>> OnClick;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity);
    MetaEntity entity() const { return entity_; }
    void OnPointerClick(const engine::PointerEvent& event) override;
    // The click as a tap would make it.
    void Click();

protected:
    unsigned hooks() const override { return kNone; }

private:
    MetaEntity entity_;
};

class MetaBuildingView final : public MetaGameElement,
                               public IBuildingLevelListener,
                               public ILayerMaskChangeRequestListener {
public:
    BuildingType _type = BuildingType::Bank;
    std::vector<engine::Ref<engine::render::MeshRenderer>> _buildingMeshes;
    engine::Ref<MetaBuildingInterface> _interface;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    void OnBuildingLevel(MetaEntity entity, int level) override;
    void OnLayerMaskChangeRequest(MetaEntity entity, const engine::LayerMask& layer) override;
};

class BuildingCamera final : public MetaGameElement {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Vec3 Offset{};

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
};
