#pragma once
// The brain: puts its object (normally the one with the output Camera) at the pose of the live virtual camera, and
// blends when the live camera changes.
//
// Promises:
// - It runs in the late part of the frame: the CameraManager steps it after the behaviours' late update.
// - It sees the virtual cameras whose object layer is in its Camera's culling mask (all of them without a Camera).
// - The first live camera is taken at once. A change of live camera starts a blend over the duration found for the
//   pair (the default blend unless one was set for it); a blend that is interrupted, or whose live camera is
//   destroyed, continues from where the camera then was. When the blend's time is up the pose is exactly that of
//   the live camera.
// - The lens of the output Camera follows the blend.
// - Impulses are added on top of the pose, scaled by impulseGain; they never change which camera is live.

#include <span>
#include <string>
#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/scene/behaviour.h"

namespace engine {

class CameraManager;
class VirtualCamera;

enum class BlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };
std::span<const EnumName> EnumNames(BlendStyle);

struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float duration = 2;  // seconds
    void Bind(FieldBinder& b);
};

// The eased share (0..1) of a blend `t` (0..1) of the way through.
float EaseBlend(BlendStyle style, float t);

class CameraBrain final : public Behaviour {
public:
    CameraBrain();
    ~CameraBrain() override;

    CameraBlendDefinition defaultBlend;
    // A blend for one pair of cameras, named by their objects; "*" stands for any camera.
    void SetBlend(std::string from, std::string to, CameraBlendDefinition blend);
    bool ignoreTimeScale = false;
    float impulseGain = 1;

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blendDuration_ > 0; }
    // The camera the blend left, null when none runs or it has gone.
    VirtualCamera* blendSource() const { return isBlending() ? from_.get() : nullptr; }
    float blendProgress() const { return isBlending() ? blendElapsed_ / blendDuration_ : 0.0f; }
    float blendDuration() const { return blendDuration_; }
    // The pose of the last step, without impulses.
    const CameraState& outputState() const { return output_; }

    void Step(float deltaTime);

    // Scene fields: "defaultBlend" {"style", "duration"}, "ignoreTimeScale", "impulseGain".
    void Bind(FieldBinder& b) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class CameraManager;
    struct PairBlend {
        std::string from, to;
        CameraBlendDefinition blend;
    };
    CameraBlendDefinition FindBlend(const VirtualCamera* from, const VirtualCamera& to) const;
    VirtualCamera* PickLive() const;
    void Apply(const CameraState& state);

    std::vector<PairBlend> pairBlends_;
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;
    CameraState fromSnapshot_;
    bool fromIsSnapshot_ = false;
    CameraBlendDefinition blend_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    CameraState output_;
    bool hasOutput_ = false;
    CameraManager* manager_ = nullptr;
};

}  // namespace engine
