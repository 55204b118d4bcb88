#pragma once
// Keeps the game camera for the canvas on its own object, once one exists: a world panel over a building is seen
// through that camera.

#include "engine/scene/behaviour.h"

namespace engine {
class Camera;
}

class CanvasView final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;
};
