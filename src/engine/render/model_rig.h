#pragma once
// Gives a box model's parts to the scene: one child object a part, named and nested as in the model, so clips can
// move them by path like any other transform. Before drawing, the rig copies the parts' local poses into the
// renderer's part poses; the model stays one draw.
//
// Promise: the part objects are made once, when the rig wakes on an object with a MeshRenderer that has a model;
// they hold no renderer themselves. Moving a part object moves that part of the drawn model and those below it.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class MeshRenderer;

class ModelRig final : public Behaviour {
public:
    // The scene object that stands for a part, or nullptr.
    SceneTransform* part(int index) const;
    int partCount() const { return static_cast<int>(parts_.size()); }

    // Copies the parts' local poses into the renderer (the presenter calls it for every rig before drawing).
    void ApplyPose();

protected:
    void Awake() override;
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override { ApplyPose(); }

private:
    std::vector<Ref<SceneTransform>> parts_;
    std::vector<Vec3> restOffsets_;
    MeshRenderer* renderer_ = nullptr;
};

}  // namespace engine::render
