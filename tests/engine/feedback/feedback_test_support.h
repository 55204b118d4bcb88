#pragma once
// What the feedback tests share: a camera that records the impulses it is given.

#include <vector>

#include "engine/feedback/camera_impulse.h"

namespace engine::testing {

class RecordingCamera final : public CameraImpulseSink {
public:
    void AddCameraImpulse(const CameraImpulse& impulse) override { impulses.push_back(impulse); }
    std::vector<CameraImpulse> impulses;
};

}  // namespace engine::testing
