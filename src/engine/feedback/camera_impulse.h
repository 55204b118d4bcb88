#pragma once
// The hook through which feedback shakes the camera. The camera layer implements the sink and registers it as a
// world service; feedback only describes the impulse.

#include "engine/core/geometry.h"

namespace engine {

struct CameraImpulse {
    Vec3 position{0.0f};      // where it happened, in world space
    float amplitude = 0.1f;   // metres of displacement at its strongest
    float frequency = 20.0f;  // shakes a second
    float duration = 0.2f;    // seconds until it has died away
};

class CameraImpulseSink {
public:
    virtual ~CameraImpulseSink() = default;
    virtual void AddCameraImpulse(const CameraImpulse& impulse) = 0;
};

}  // namespace engine
