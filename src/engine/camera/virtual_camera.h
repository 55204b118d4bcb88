#pragma once
// A virtual camera: a pose and lens that a brain may put its camera at. It can follow a target at an offset and
// aim at another, each with damping.
//
// Promises:
// - Without a follow target its position is its object's; without a look-at target its rotation is its object's.
//   With either, it moves its own object to the pose it computes, so other code can read where it stands.
// - Damping is the time to cover 99% of the way to the wanted pose; 0 keeps the pose exactly on it.
// - Among the enabled virtual cameras a brain sees, the one of highest priority is live; of equal priorities the
//   one enabled or given its priority last wins.
// - It is stepped once a frame at most, by the CameraManager, before the brains blend.

#include <cstdint>
#include <span>

#include "engine/camera/camera_state.h"
#include "engine/scene/behaviour.h"

namespace engine {

class CameraManager;

enum class FollowSpace {
    World,   // the offset is in world axes
    Target,  // the offset turns with the target
};
std::span<const EnumName> EnumNames(FollowSpace);

class VirtualCamera final : public Behaviour {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void SetPriority(int priority);

    void SetFollow(SceneTransform* target) { follow_ = Ref<SceneTransform>(target); }
    void SetLookAt(SceneTransform* target) { lookAt_ = Ref<SceneTransform>(target); }
    SceneTransform* follow() const { return follow_.get(); }
    SceneTransform* lookAt() const { return lookAt_.get(); }

    CameraLens lens;
    Vec3 followOffset{0, 8, -8};
    FollowSpace followSpace = FollowSpace::World;
    float positionDamping = 0;  // seconds
    Vec3 lookAtOffset{0};
    float rotationDamping = 0;  // seconds

    // The pose as of the last step (its object's pose before the first).
    CameraState state() const;
    // Jumps to the wanted pose at once, as after a teleport of the target.
    void SnapToTargets();
    // The next step jumps to the wanted pose as the first one after waking does, for a target that is only placed
    // later in the frame (a new one to follow).
    void SnapAtNextStep() { stepped_ = false; }

    // Order of the last enable or priority change; breaks ties between equal priorities.
    std::uint64_t activationOrder() const { return activationOrder_; }

    void Step(float deltaTime, std::uint64_t frame);

    // Scene fields: "priority", "follow", "lookAt", "lens", "followOffset", "followSpace", "positionDamping",
    // "lookAtOffset", "rotationDamping".
    void Bind(FieldBinder& b) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class CameraManager;
    Vec3 WantedPosition() const;
    Quat WantedRotation(Vec3 from) const;

    int priority_ = 0;
    Ref<SceneTransform> follow_;
    Ref<SceneTransform> lookAt_;
    std::uint64_t activationOrder_ = 0;
    std::uint64_t steppedFrame_ = ~std::uint64_t{0};
    bool stepped_ = false;
    CameraManager* manager_ = nullptr;
};

}  // namespace engine
