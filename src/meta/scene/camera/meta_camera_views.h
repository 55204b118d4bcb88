#pragma once
// The village's cameras and ground: the follow camera that the player pans, the camera of the village's
// interface, and the ground whose box bounds the pan.

#include "meta/scene/meta_views.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

class MetaGameCamera final : public MetaGameElement {
public:
    engine::Ref<engine::VirtualCamera> VirtualCamera;
    engine::Ref<engine::Camera> RenderCamera;

    void Bind(engine::FieldBinder& binder) override;
    void Init(MetaEntity entity) override;
    // The camera that draws the village, or nullptr while none is loaded.
    static engine::Camera* Camera(const engine::World& world);
};

class MetaUiCamera final : public MetaGameElement {
public:
    engine::Ref<engine::Camera> Camera;
    void Bind(engine::FieldBinder& binder) override;
};

class MetaGroundView final : public MetaGameElement {
public:
    void Init(MetaEntity entity) override;

private:
    engine::Bounds WorldBounds() const;
};
