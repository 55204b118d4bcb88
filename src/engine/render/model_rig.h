#pragma once
// Gives a box model's parts to the scene: one child object a part, named and nested as in the model, so clips can
// move them by path like any other transform. Before drawing, the rig copies the parts' local poses into the
// renderer's part poses; the model stays one draw.
//
// Promise: the part objects are made once, when the rig wakes on an object with a MeshRenderer that has a model;
// they hold no renderer themselves. Moving a part object moves that part of the drawn model and those below it.
// A part below the rig marks itself when its local pose changes, and only marked parts are read again: most of a
// crowd's parts are scattered in memory, and many stand still in a frame.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Animator;
}

namespace engine::render {

class MeshRenderer;

class ModelRig final : public Behaviour {
public:
    // The scene object that stands for a part, or nullptr.
    SceneTransform* part(int index) const;
    int partCount() const { return static_cast<int>(parts_.size()); }

    // Copies the parts' local poses into the renderer; every rig does it late in each frame, before drawing.
    void ApplyPose();

    ~ModelRig() override;

protected:
    void Awake() override;
    unsigned hooks() const override { return kLateUpdate; }
    void LateUpdate() override { ApplyPose(); }

private:
    // Finds the parts' transforms again from their handles, and marks those below this object to be copied.
    void ReadParts();
    // Takes this rig's marks away from the parts that still live.
    void LetGoOfMarks();

    std::vector<Ref<SceneTransform>> parts_;
    // What the late copy reads of a part that changed, together.
    struct PartSlot {
        // The part's transform, read straight while the shape below this object stays as it was when it was found:
        // a part destroyed or moved away changes that shape first. nullptr for a part found outside this object,
        // read through its handle each time.
        const SceneTransform* held = nullptr;
        Vec3 restOffset{0.0f};
    };
    std::vector<PartSlot> slots_;  // per part
    // Per part: 1 while its local pose changed since the last copy, and always 1 for a part found outside this
    // object, which cannot mark itself. Packed apart from the slots, so a rig with nothing changed reads one short
    // row, and a crowd's parts marking themselves write few cache lines. Sized once, on waking, since the parts hold
    // pointers into it.
    std::vector<std::uint8_t> changed_;
    std::uint64_t heldShape_ = 0;
    std::uint32_t poseResets_ = 0;
    bool partsRead_ = false;
    MeshRenderer* renderer_ = nullptr;
    Ref<Animator> animator_;  // the one that moves these parts, told the drawn extent
};

}  // namespace engine::render
