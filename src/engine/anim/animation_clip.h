#pragma once
// A keyframed clip: position, rotation and scale tracks on parts named by their path below the animated object.
//
// Promises:
// - length() is the given length, or the time of the last key or event when none was given; it is never negative.
// - Sampling between keys is linear for positions and scales and spherical for rotations; before the first key a
//   track holds its first value, after the last key its last.
// - A position track holds offsets from where the part rests; rotation and scale tracks hold the part's own values.
// - A looping clip samples its time modulo its length; a clip that does not loop holds its last pose.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class ClipProperty { Position, Rotation, Scale };

struct ClipKey {
    float time = 0;
    Vec3 value{0};  // a rotation is held as a quaternion in `rotation`
    Quat rotation{1, 0, 0, 0};
};

// The spherical blend from one rotation to another, worked out once for a pair of keys: the arc's angle and its sine
// are kept, so a sample between the two costs two sines where a blend from scratch costs an arc cosine and three.
// At() answers the same to the bit as glm::slerp.
struct KeyTurn {
    Quat to{1, 0, 0, 0};  // the second rotation, on the first one's side of the sphere
    float angle = 0;
    float sinAngle = 0;
    bool straight = true;  // the two are too close for an arc, so they are blended straight

    static KeyTurn Between(const Quat& from, const Quat& to);
    Quat At(const Quat& from, float t) const;
};

struct ClipTrack {
    std::string path;  // slash-separated from the animated object; empty for the object itself
    ClipProperty property = ClipProperty::Position;
    std::vector<ClipKey> keys;  // sorted by time
    // For a rotation track, the turn from each key to the next; the clip that holds the track works them out. A track
    // without them turns from scratch.
    std::vector<KeyTurn> turns;

    Vec3 SampleVector(float time) const;
    Quat SampleRotation(float time) const;
    // The same, starting the search for the keys around `time` at the pair `hint` names, and leaving there the pair
    // found: a part sampled once a frame mostly stays between the same two keys.
    Vec3 SampleVector(float time, std::uint32_t& hint) const;
    Quat SampleRotation(float time, std::uint32_t& hint) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, std::vector<ClipTrack> tracks, std::vector<ClipEvent> events, bool loop,
                  float length = -1);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    const std::vector<ClipEvent>& events() const { return events_; }

    // The time inside the clip that `stateTime` seconds of playing reach: wrapped when looping, clamped otherwise.
    float LocalTime(float stateTime) const;

private:
    std::string name_;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;  // sorted by time
    bool loop_ = false;
    float length_ = 0;
};

}  // namespace engine
