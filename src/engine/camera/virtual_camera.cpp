/*
 * Moves a camera's own object towards the pose its targets ask for, and keeps its registration
 * with the CameraManager. Enabling registers it and takes an activation number; disabling or
 * destroying it unregisters it. Step works from the transform as it stands, so damping needs no
 * second stored pose, while the first step with a target after enabling or SnapAtNextStep jumps.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/camera_manager.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// How much of the remaining way to cover in `dt` so that 99% is covered in `damping` seconds.
float DampFactor(float damping, float dt) {
    // The power makes damping independent of the frame rate: with damping 1, a step of 0.5 s
    // covers 0.9 of the way, and a second one leaves 0.1 * 0.1, the same 1% as a single step of 1
    // s.
    if (damping <= 0)
        return 1;
    return 1 - std::pow(0.01f, dt / damping);
}

}  // namespace

std::span<const EnumName> EnumNames(FollowSpace) {
    static constexpr EnumName kNames[] = {{"World", static_cast<int>(FollowSpace::World)},
                                          {"Target", static_cast<int>(FollowSpace::Target)}};
    return kNames;
}

VirtualCamera::VirtualCamera() = default;

void VirtualCamera::Bind(FieldBinder& b) {
    b.Field("priority", priority_);
    b.Optional("follow", follow_, "the game camera's view gives it its target in play");
    b.Optional("lookAt", lookAt_, "the game camera's view gives it its target in play");
    b.Field("lens", lens);
    b.Field("followOffset", followOffset);
    b.Field("followSpace", followSpace);
    b.Field("positionDamping", positionDamping);
    b.Field("lookAtOffset", lookAtOffset);
    b.Field("rotationDamping", rotationDamping);
}

VirtualCamera::~VirtualCamera() {
    // OnDisable clears manager_, so a camera that was disabled first is not unregistered twice.
    if (manager_ != nullptr)
        manager_->Unregister(*this);
}

void VirtualCamera::OnEnable() {
    if (manager_ == nullptr) {
        manager_ = world().TryService<CameraManager>();
        if (manager_ != nullptr)
            manager_->Register(*this);
    }
    if (manager_ != nullptr)
        activationOrder_ = manager_->NextActivationOrder();
    stepped_ = false;
}

void VirtualCamera::OnDisable() {
    if (manager_ != nullptr) {
        manager_->Unregister(*this);
        manager_ = nullptr;
    }
}

void VirtualCamera::SetPriority(int priority) {
    // Setting the same priority again must not renew the order, or the camera would move ahead of
    // its equals.
    if (priority == priority_)
        return;
    priority_ = priority;
    if (manager_ != nullptr)
        activationOrder_ = manager_->NextActivationOrder();
}

CameraState VirtualCamera::state() const {
    return {transform().position(), transform().rotation(), lens};
}

Vec3 VirtualCamera::WantedPosition() const {
    const SceneTransform* target = follow_.get();
    if (target == nullptr)
        return transform().position();
    Vec3 offset = followSpace == FollowSpace::Target ? target->rotation() * followOffset : followOffset;
    return target->position() + offset;
}

Quat VirtualCamera::WantedRotation(Vec3 from) const {
    const SceneTransform* target = lookAt_.get();
    if (target == nullptr)
        return transform().rotation();
    Vec3 d = target->position() + lookAtOffset - from;
    // Closer than about a micrometre there is no usable direction to look along, so the current
    // rotation stays.
    return glm::dot(d, d) < 1e-12f ? transform().rotation() : LookRotation(d);
}

void VirtualCamera::SnapToTargets() {
    Vec3 position = WantedPosition();
    transform().SetPositionAndRotation(position, WantedRotation(position));
    stepped_ = true;
}

void VirtualCamera::Step(float deltaTime, std::uint64_t frame) {
    // steppedFrame_ starts at the largest value, so frame 0 is not mistaken for one already done.
    if (frame == steppedFrame_)
        return;
    steppedFrame_ = frame;
    // This leaves stepped_ alone, so a camera that woke without targets still jumps to the first
    // one it gets.
    if (!follow_ && !lookAt_)
        return;
    if (!stepped_) {
        // The first pose after waking is exact; damping only smooths what follows.
        SnapToTargets();
        return;
    }
    SceneTransform& t = transform();
    Vec3 position = glm::mix(t.position(), WantedPosition(), DampFactor(positionDamping, deltaTime));
    // Aims from the damped position, not the wanted one, so the view points at the target from
    // where the camera really stands.
    Quat rotation = glm::slerp(t.rotation(), WantedRotation(position), DampFactor(rotationDamping, deltaTime));
    t.SetPositionAndRotation(position, rotation);
}

}  // namespace engine
