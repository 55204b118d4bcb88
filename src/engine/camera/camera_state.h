#pragma once
// What a camera looks through and from where: the lens and the pose that virtual cameras produce and blend.

#include "engine/core/geometry.h"

namespace engine {

class FieldBinder;

struct CameraLens {
    bool orthographic = false;
    float fieldOfView = 60;  // vertical, degrees
    // The horizontal angle it keeps at least, degrees (0 for no such bound): on a screen narrower than that the
    // vertical angle widens instead, so that a tall phone sees as far to the sides as the shape it was framed for.
    float minHorizontalFieldOfView = 0;
    // The horizontal angle it keeps at most, degrees (0 for no such bound): on a screen wider than that the vertical
    // angle narrows instead, so that a phone held sideways comes as close as one held upright rather than showing a
    // wide strip of ground around a small hero. The least angle wins where both bind.
    float maxHorizontalFieldOfView = 0;
    float orthographicSize = 5;  // half the view's height, metres
    // Half the view's width it keeps at least, metres (0 for no such bound): on a screen narrower than that the
    // view grows taller instead, so that what is framed by its width is never cut at the sides.
    float orthographicHalfWidth = 0;
    // The share of the screen's height by which the view is moved up without turning the camera: what it looks at
    // shows that much lower, and the picture's lines keep their slant, so a follow camera can leave more room ahead.
    float verticalShift = 0;
    float nearClip = 0.3f;
    float farClip = 1000;
    bool operator==(const CameraLens&) const = default;
    // Half the orthographic view's height, and the perspective view's vertical angle in degrees, on a screen of
    // that width-to-height ratio.
    float OrthographicHalfHeight(float aspect) const;
    float VerticalFieldOfView(float aspect) const;
    void Bind(FieldBinder& b);
};

struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    CameraLens lens;
};

// The state a fraction `t` (0..1) of the way from `a` to `b`; t = 1 gives exactly b.
CameraState Blend(const CameraState& a, const CameraState& b, float t);

// The rotation whose forward (+z) points along `direction` with world up kept up; identity for a zero direction.
Quat LookRotation(Vec3 direction);

}  // namespace engine
