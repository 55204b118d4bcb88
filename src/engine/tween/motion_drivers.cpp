/*
 * Turns tween progress into positions, rotations and colours, written through setter callbacks.
 * For the drivers that start from their target, Capture or Retarget must set the start before
 * Apply runs, since Apply blends from that stored start. The requested end is kept apart from the
 * resolved one, so a relative end can be worked out afresh at each Capture. Apply receives both
 * eased and linear progress, and each driver chooses which to follow: shakes use only the linear
 * one, jumps use both.
 */
#include "engine/tween/motion_drivers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/rotation.h"

namespace engine {

// ---- AxisDriver ---------------------------------------------------------------------------------------------------

AxisDriver::AxisDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, int axis, float end)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      axis_(std::clamp(axis, 0, 2)),
      end_(end),
      requested_(end) {}

void AxisDriver::Capture(bool relative) {
    start_ = getter_()[axis_];
    // Computed from requested_, not from the previous end_, so a second Capture does not add the
    // offset twice. Starting at 3 with a request of 2, a relative tween ends at 5.
    end_ = relative ? start_ + requested_ : requested_;
}

void AxisDriver::Apply(float eased, float) {
    // The whole vector is read again on each step, so changes made elsewhere to the other two axes
    // are kept.
    Vec3 v = getter_();
    v[axis_] = TweenMix(start_, end_, eased);
    setter_(v);
}

bool AxisDriver::Retarget(const std::type_info& type, const void* start, const void* end) {
    if (type != typeid(float))
        return false;
    // A null start reads the target's present value. The end has no such fallback and must point
    // to a float.
    start_ = start != nullptr ? *static_cast<const float*>(start) : getter_()[axis_];
    end_ = requested_ = *static_cast<const float*>(end);
    return true;
}

// ---- RotateDriver -------------------------------------------------------------------------------------------------

RotateDriver::RotateDriver(TweenGetter<Quat> getter, TweenSetter<Quat> setter, Vec3 endDegrees, RotateMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), requested_(endDegrees), mode_(mode) {}

// Keeps the start both as a quaternion and as Euler degrees, because the modes blend in different
// spaces. LocalAdd counts as relative whatever the caller passes.
void RotateDriver::Capture(bool relative) {
    start_ = getter_();
    startEuler_ = EulerDegreesFromQuat(start_);
    relative = relative || mode_ == RotateMode::LocalAdd;
    endEuler_ = relative ? startEuler_ + requested_ : requested_;
    end_ = mode_ == RotateMode::LocalAdd ? start_ * QuatFromEulerDegrees(requested_) : QuatFromEulerDegrees(endEuler_);
}

void RotateDriver::Apply(float eased, float) {
    switch (mode_) {
        case RotateMode::Shortest:
            // Slerp takes the shorter arc, so going from 0 to 350 degrees about one axis turns
            // back by 10.
            setter_(glm::slerp(start_, end_, eased));
            break;
        case RotateMode::BeyondFull:
            // Blending the angles themselves keeps full turns: 0 to 720 degrees spins twice,
            // although both ends are the same orientation.
            setter_(QuatFromEulerDegrees(TweenMix(startEuler_, endEuler_, eased)));
            break;
        case RotateMode::LocalAdd:
            // Multiplying on the right turns about the target's own axes as they were at the
            // start. Scaling the angles before the conversion lets a request of 360 degrees make a
            // whole turn.
            setter_(start_ * QuatFromEulerDegrees(requested_ * eased));
            break;
    }
}

// Takes Euler degrees as Vec3, not quaternions. In LocalAdd mode the new end is still an offset
// from the start.
bool RotateDriver::Retarget(const std::type_info& type, const void* start, const void* end) {
    if (type != typeid(Vec3))
        return false;
    start_ = start != nullptr ? QuatFromEulerDegrees(*static_cast<const Vec3*>(start)) : getter_();
    // A given start keeps its angles as passed, since a trip through the quaternion would lose
    // whole turns that BeyondFull needs.
    startEuler_ = start != nullptr ? *static_cast<const Vec3*>(start) : EulerDegreesFromQuat(start_);
    requested_ = *static_cast<const Vec3*>(end);
    endEuler_ = mode_ == RotateMode::LocalAdd ? startEuler_ + requested_ : requested_;
    end_ = mode_ == RotateMode::LocalAdd ? start_ * QuatFromEulerDegrees(requested_) : QuatFromEulerDegrees(endEuler_);
    return true;
}

// ---- JumpDriver ---------------------------------------------------------------------------------------------------

JumpDriver::JumpDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 end, float power, int jumps)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      requested_(end),
      power_(power),
      jumps_(std::max(1, jumps)) {}

// The follow getter is called once here to give a first end, so it must be callable at creation.
JumpDriver::JumpDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, TweenGetter<Vec3> follow, float power,
                       int jumps)
    : JumpDriver(std::move(getter), std::move(setter), follow(), power, jumps) {
    follow_ = std::move(follow);
}

void JumpDriver::Capture(bool relative) {
    start_ = getter_();
    end_ = relative ? start_ + requested_ : requested_;
}

void JumpDriver::Apply(float eased, float linear) {
    // The ground track follows the ease; each hop is a parabola over an equal share of the time.
    float s = linear * static_cast<float>(jumps_);
    // With 2 jumps, linear 0.25 gives s = 0.5 and f = 0.5, the top of the first hop, where the
    // added height is exactly power_. At the end f is 0, so the target lands on the track.
    float f = linear >= 1 ? 0.0f : s - std::floor(s);
    // A followed target replaces the end on each step, including one set by Capture or Retarget.
    if (follow_)
        end_ = follow_();
    Vec3 p = TweenMix(start_, end_, eased);
    p.y += power_ * 4 * f * (1 - f);
    setter_(p);
}

bool JumpDriver::Retarget(const std::type_info& type, const void* start, const void* end) {
    if (type != typeid(Vec3))
        return false;
    start_ = start != nullptr ? *static_cast<const Vec3*>(start) : getter_();
    end_ = requested_ = *static_cast<const Vec3*>(end);
    return true;
}

// ---- PunchDriver --------------------------------------------------------------------------------------------------

PunchDriver::PunchDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 punch, int vibrato, float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchDriver::Capture(bool) {
    start_ = getter_();
}

void PunchDriver::Apply(float eased, float) {
    // An ease that overshoots 1 would make the fade factor 1 - t negative and flip the swing.
    float t = std::clamp(eased, 0.0f, 1.0f);
    // vibrato_ counts half swings, alternately along the punch and against it. With 3 of them, t =
    // 0.5 gives -1; an elasticity of 0.5 halves that and the fade halves it again, so the offset
    // is -0.25 of the punch.
    float swing = std::sin(t * static_cast<float>(vibrato_) * std::numbers::pi_v<float>);
    if (swing < 0)
        swing *= elasticity_;
    setter_(start_ + punch_ * (swing * (1 - t)));
}

// ---- ShakeDriver --------------------------------------------------------------------------------------------------

ShakeDriver::ShakeDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, Vec3 strength, int vibrato,
                         std::uint32_t seed)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      seed_(seed) {}

void ShakeDriver::Capture(bool) {
    start_ = getter_();
}

// Returns a unit vector for the given step, or straight up when the hashed vector is too short to
// normalise.
Vec3 ShakeDriver::Direction(int index) const {
    // A hash of seed and index, so any step can be recomputed without stored state.
    auto next = [](std::uint32_t& x) {
        x += 0x9E3779B9u;
        std::uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        return static_cast<float>(z) / 4294967295.0f * 2 - 1;
    };
    std::uint32_t state = seed_ ^ (static_cast<std::uint32_t>(index) * 0x27D4EB2Fu);
    Vec3 d(next(state), next(state), next(state));
    float length = glm::length(d);
    return length > 1e-4f ? d / length : Vec3(0, 1, 0);
}

void ShakeDriver::Apply(float, float linear) {
    // Writes the captured position itself, so the shake leaves no offset behind.
    if (linear >= 1) {
        setter_(start_);
        return;
    }
    // With vibrato 10, linear 0.25 gives s = 2.5: halfway between directions 2 and 3, at 0.75 of
    // the strength. The shake is strongest at the start and fades evenly.
    float s = linear * static_cast<float>(vibrato_);
    int k = static_cast<int>(s);
    Vec3 d = TweenMix(Direction(k), Direction(k + 1), s - static_cast<float>(k));
    setter_(start_ + d * strength_ * (1 - linear));
}

// ---- PathDriver ---------------------------------------------------------------------------------------------------

namespace {
// Capture fills the length table at this density and PointAt turns table indices back into
// segments with it, so both must use the same value.
constexpr int kSamplesPerSegment = 16;
}

PathDriver::PathDriver(TweenGetter<Vec3> getter, TweenSetter<Vec3> setter, std::vector<Vec3> points,
                       TweenSetter<Quat> orientation, float lookAhead)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      requested_(std::move(points)),
      orientation_(std::move(orientation)),
      lookAhead_(std::clamp(lookAhead, 0.0f, 1.0f)) {}

// Builds the node list, then a table of running arc lengths. The nodes must be complete first,
// because SegmentPoint also reads the neighbours of a segment. Three requested points give 4
// nodes, 3 segments and 49 table entries, the first being 0.
void PathDriver::Capture(bool relative) {
    Vec3 start = getter_();
    nodes_.clear();
    nodes_.push_back(start);
    for (Vec3 p : requested_)
        nodes_.push_back(relative ? start + p : p);
    lengths_.clear();
    lengths_.push_back(0);
    Vec3 previous = start;
    for (std::size_t segment = 0; segment + 1 < nodes_.size(); ++segment)
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            Vec3 p = SegmentPoint(segment, static_cast<float>(i) / kSamplesPerSegment);
            lengths_.push_back(lengths_.back() + glm::length(p - previous));
            previous = p;
        }
}

// Gives nodes_[segment] at t = 0 and the next node at t = 1, so the curve passes through each
// point. It needs at least one node, or last would wrap around.
Vec3 PathDriver::SegmentPoint(std::size_t segment, float t) const {
    // Uniform Catmull-Rom; the ends are mirrored so the curve leaves the first point and reaches the last one
    // heading along the first and last legs.
    const std::size_t last = nodes_.size() - 1;
    Vec3 p1 = nodes_[segment], p2 = nodes_[std::min(segment + 1, last)];
    Vec3 p0 = segment > 0 ? nodes_[segment - 1] : 2.0f * p1 - p2;
    Vec3 p3 = segment + 2 <= last ? nodes_[segment + 2] : 2.0f * p2 - p1;
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Finds the point at a share u of the path's length, not of its parameter, so even progress gives
// nearly even speed however far apart the nodes are.
Vec3 PathDriver::PointAt(float u) const {
    if (nodes_.size() < 2)
        return nodes_.empty() ? Vec3(0) : nodes_.front();
    const float total = lengths_.back();
    // With no length to divide up, all the nodes coincide.
    if (total <= 0)
        return nodes_.back();
    float d = std::clamp(u, 0.0f, 1.0f) * total;
    // Finds the first sample beyond d; the wanted point lies between it and the one before. At the
    // very end there is none, and the last sample is used.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    std::size_t i = it == lengths_.end() ? lengths_.size() - 1 : static_cast<std::size_t>(it - lengths_.begin());
    i = std::max<std::size_t>(i, 1);
    float span = lengths_[i] - lengths_[i - 1];
    float f = span > 0 ? (d - lengths_[i - 1]) / span : 0;
    // Table position back to curve parameter: i = 20 and f = 0.5 give 19.5 / 16 = 1.21875, which
    // is segment 1 at t = 0.21875.
    float s = (static_cast<float>(i - 1) + f) / kSamplesPerSegment;
    // At the end of the path s equals the number of segments, so the cap selects the last one at t
    // = 1.
    std::size_t segment = std::min(static_cast<std::size_t>(s), nodes_.size() - 2);
    return SegmentPoint(segment, s - static_cast<float>(segment));
}

void PathDriver::Apply(float eased, float) {
    Vec3 here = PointAt(eased);
    setter_(here);
    if (!orientation_ || lookAhead_ <= 0)
        return;
    // With a look-ahead of 0.1, eased 0.95 would look to 1.05, so the direction is taken from 0.9
    // to 1 instead.
    float ahead = eased + lookAhead_;
    // Past the end, keep facing along the last bit of the path.
    Vec3 direction = ahead <= 1 ? PointAt(ahead) - here : PointAt(1) - PointAt(std::max(0.0f, 1 - lookAhead_));
    // Too short a step has no usable direction, so the previous orientation is left in place.
    if (glm::length(direction) > 1e-5f)
        orientation_(RotationFacing(direction));
}

// ---- GradientDriver -----------------------------------------------------------------------------------------------

GradientDriver::GradientDriver(std::vector<GradientKey> keys, TweenSetter<Color> setter)
    : gradient_(std::move(keys)), setter_(std::move(setter)) {}

// The colours come from the gradient alone; the target's current colour plays no part.
void GradientDriver::Apply(float eased, float) {
    setter_(gradient_.Evaluate(eased));
}

}  // namespace engine
