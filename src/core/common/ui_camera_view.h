#pragma once
// Publishes the camera that draws the canvases, for code that maps screen points into canvas space. The published
// camera is the run's (kept in the ViewRegistry); the last such view to wake wins, and none reads as empty.

#include "engine/scene/behaviour.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

class UICameraView : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> _camera;

    // The interface camera of the run; null when no view has published one.
    static engine::Camera* Camera(const engine::World& world);
    static void SetCamera(engine::World& world, engine::Ref<engine::Camera> camera);

    void Bind(engine::FieldBinder& binder) override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};
