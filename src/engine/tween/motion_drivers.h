#pragma once
// Drivers for the shaped tweens: one axis of a vector, rotations, jumps, punches, shakes, paths and gradients.
// Each reads its start through the getter at first play, like every tween.

#include <cstdint>
#include <vector>

#include "engine/core/color_gradient.h"
#include "engine/core/geometry.h"
#include "engine/tween/value_driver.h"

namespace engine {

enum class RotateMode {
    Shortest,    // the short way round to the end rotation
    BeyondFull,  // through the Euler angles, so 0 to 720 turns twice
    LocalAdd,    // adds the angles about the object's own axes, from wherever it stands
};

// Only one component of a vector moves; the others are read afresh every step, so other tweens may move them.
class AxisDriver final : public TweenDriver {
public:
    AxisDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, int axis, float end);
    void Capture(bool relative) override;
    void Apply(float eased, float linear) override;
    bool Retarget(const std::type_info& type, const void* start, const void* end) override;

private:
    TweenGetter<Vec3> getter_;
    TweenSetter<Vec3> setter_;
    int axis_;
    float start_ = 0, end_, requested_;
};

class RotateDriver final : public TweenDriver {
public:
    RotateDriver(TweenGetter<Quat> getter, TweenSetter<Quat> setter, Vec3 endDegrees, RotateMode mode);
    void Capture(bool relative) override;
    void Apply(float eased, float linear) override;
    bool Retarget(const std::type_info& type, const void* start, const void* end) override;

private:
    TweenGetter<Quat> getter_;
    TweenSetter<Quat> setter_;
    Vec3 requested_;
    RotateMode mode_;
    Quat start_{1, 0, 0, 0}, end_{1, 0, 0, 0};
    Vec3 startEuler_{0}, endEuler_{0};
};

// Travels to the end while hopping `jumps` times, each hop `power` high over the straight line.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 end, float power, int jumps);
    // Lands on wherever `follow` says at each step, for a jump at something that moves.
    JumpDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, TweenGetter<Vec3> follow, float power, int jumps);
    void Capture(bool relative) override;
    void Apply(float eased, float linear) override;
    bool Retarget(const std::type_info& type, const void* start, const void* end) override;

private:
    TweenGetter<Vec3> getter_;
    TweenSetter<Vec3> setter_;
    TweenGetter<Vec3> follow_;
    Vec3 start_{0}, end_, requested_;
    float power_;
    int jumps_;
};

// Swings out by `punch` and back, `vibrato` swings in all, each smaller; ends where it started. elasticity (0..1)
// scales the swings past the start.
class PunchDriver final : public TweenDriver {
public:
    PunchDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 punch, int vibrato, float elasticity);
    void Capture(bool relative) override;
    void Apply(float eased, float linear) override;

private:
    TweenGetter<Vec3> getter_;
    TweenSetter<Vec3> setter_;
    Vec3 start_{0}, punch_;
    int vibrato_;
    float elasticity_;
};

// Jitters around the start within `strength`, changing direction `vibrato` times, fading out to the start. The
// directions come from `seed`, so a shake is the same on every run.
class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 strength, int vibrato, std::uint32_t seed);
    void Capture(bool relative) override;
    void Apply(float eased, float linear) override;

private:
    Vec3 Direction(int index) const;

    TweenGetter<Vec3> getter_;
    TweenSetter<Vec3> setter_;
    Vec3 start_{0}, strength_;
    int vibrato_;
    std::uint32_t seed_;
};

// Along a Catmull-Rom curve from the start through the points at even speed. With an orientation setter the object
// faces `lookAhead` (a fraction of the path) ahead of itself.
class PathDriver final : public TweenDriver {
public:
    PathDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, std::vector<Vec3> points,
               TweenSetter<Quat> orientation, float lookAhead);
    void Capture(bool relative) override;
    void Apply(float eased, float linear) override;
    // The point at fraction u (0..1) of the path's length.
    Vec3 PointAt(float u) const;

private:
    Vec3 SegmentPoint(std::size_t segment, float t) const;

    TweenGetter<Vec3> getter_;
    TweenSetter<Vec3> setter_;
    std::vector<Vec3> requested_;
    std::vector<Vec3> nodes_;     // start, then the points
    std::vector<float> lengths_;  // running length at each sample
    TweenSetter<Quat> orientation_;
    float lookAhead_;
};

// Writes the gradient's colour at the eased progress.
class GradientDriver final : public TweenDriver {
public:
    GradientDriver(std::vector<GradientKey> keys, TweenSetter<Color> setter);
    void Apply(float eased, float linear) override;

private:
    ColorGradient gradient_;
    TweenSetter<Color> setter_;
};

}  // namespace engine
