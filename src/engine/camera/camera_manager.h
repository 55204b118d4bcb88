#pragma once
// The world's cameras, virtual cameras, brains and impulses, and the late step that moves them.
//
// Promises:
// - LateUpdate runs after the behaviours' late update: it ages the impulses, steps every virtual camera once, then
//   every brain, in the order they became enabled.
// - cameras() lists the enabled cameras in rising depth, ties in the order they were enabled.
// - The display size is what cameras without a render target convert screen points against.
// - As the world's CameraImpulseSink it turns feedback shakes into impulses, felt everywhere.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/camera/impulse.h"
#include "engine/core/geometry.h"
#include "engine/feedback/camera_impulse.h"

namespace engine {

class BehaviourRegistry;
class Camera;
class CameraBrain;
class VirtualCamera;

// Makes "Camera", "VirtualCamera", "CameraBrain" and "ImpulseSource" behaviour types that scenes may name.
void RegisterCameraBehaviours(BehaviourRegistry& registry);

class CameraManager final : public CameraImpulseSink {
public:
    CameraManager() = default;
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;
    // Cameras and brains still registered forget the manager, so either may go first.
    ~CameraManager() override;

    void SetScreenSize(float width, float height) { screenSize_ = Vec2(width, height); }
    Vec2 screenSize() const { return screenSize_; }

    // The frame's scaled and unscaled time; each brain takes the one it runs on.
    void LateUpdate(float scaledDelta, float unscaledDelta);

    std::vector<Camera*> cameras() const;
    // The enabled cameras in the order they were enabled, for a question asked every frame that needs no sorting.
    const std::vector<Camera*>& enabledCameras() const { return cameras_; }
    // Enabled virtual cameras in the order they were enabled; entries may be null while one leaves during a step.
    const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }
    ImpulseField& impulses() { return impulses_; }
    const ImpulseField& impulses() const { return impulses_; }
    // A shake that rises at once and dies away over its duration, mostly up and down.
    void AddCameraImpulse(const CameraImpulse& impulse) override;

private:
    friend class Camera;
    friend class VirtualCamera;
    friend class CameraBrain;
    void Register(Camera& camera) { cameras_.push_back(&camera); }
    void Unregister(Camera& camera);
    void Register(VirtualCamera& camera) { virtualCameras_.push_back(&camera); }
    void Unregister(VirtualCamera& camera);
    void Register(CameraBrain& brain) { brains_.push_back(&brain); }
    void Unregister(CameraBrain& brain);
    std::uint64_t NextActivationOrder() { return ++activations_; }

    Vec2 screenSize_{540, 960};
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<CameraBrain*> brains_;
    ImpulseField impulses_;
    std::uint64_t activations_ = 0;
    std::uint64_t frame_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
