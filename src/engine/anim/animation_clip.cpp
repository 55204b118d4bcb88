#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The pair of keys around `time` and the blend between them; both indices equal outside the keyed range.
struct KeySpan {
    std::size_t a = 0, b = 0;
    float t = 0;
};

// `hint` names the pair last found; the pair it names holds `time` when its first key is at or before it and its
// second after it, which is the pair the search finds too.
KeySpan FindSpan(const std::vector<ClipKey>& keys, float time, std::uint32_t& hint) {
    if (time <= keys.front().time)
        return {0, 0, 0};
    if (time >= keys.back().time)
        return {keys.size() - 1, keys.size() - 1, 0};
    std::size_t a = hint;
    if (a + 1 >= keys.size() || !(keys[a].time <= time && time < keys[a + 1].time)) {
        auto upper =
            std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
        a = static_cast<std::size_t>(upper - keys.begin()) - 1;
        hint = static_cast<std::uint32_t>(a);
    }
    const std::size_t b = a + 1;
    float span = keys[b].time - keys[a].time;
    return {a, b, span > 0 ? (time - keys[a].time) / span : 1.0f};
}

}  // namespace

Vec3 ClipTrack::SampleVector(float time) const {
    std::uint32_t hint = 0;
    return SampleVector(time, hint);
}

Vec3 ClipTrack::SampleVector(float time, std::uint32_t& hint) const {
    if (keys.empty())
        return property == ClipProperty::Scale ? Vec3(1) : Vec3(0);
    KeySpan s = FindSpan(keys, time, hint);
    return glm::mix(keys[s.a].value, keys[s.b].value, s.t);
}

// The same steps as glm::slerp, split where the keys alone decide.
KeyTurn KeyTurn::Between(const Quat& from, const Quat& to) {
    KeyTurn turn;
    turn.to = to;
    float cosAngle = glm::dot(from, to);
    // The short way round: one end is turned to the other's side of the sphere.
    if (cosAngle < 0.0f) {
        turn.to = -to;
        cosAngle = -cosAngle;
    }
    turn.straight = cosAngle > 1.0f - glm::epsilon<float>();
    if (!turn.straight) {
        turn.angle = glm::acos(cosAngle);
        turn.sinAngle = glm::sin(turn.angle);
    }
    return turn;
}

Quat KeyTurn::At(const Quat& from, float t) const {
    if (straight)
        return Quat(glm::mix(from.w, to.w, t), glm::mix(from.x, to.x, t), glm::mix(from.y, to.y, t),
                    glm::mix(from.z, to.z, t));
    return (glm::sin((1.0f - t) * angle) * from + glm::sin(t * angle) * to) / sinAngle;
}

Quat ClipTrack::SampleRotation(float time) const {
    std::uint32_t hint = 0;
    return SampleRotation(time, hint);
}

Quat ClipTrack::SampleRotation(float time, std::uint32_t& hint) const {
    if (keys.empty())
        return Quat(1, 0, 0, 0);
    KeySpan s = FindSpan(keys, time, hint);
    const Quat& from = keys[s.a].rotation;
    if (s.a != s.b && turns.size() + 1 == keys.size())
        return turns[s.a].At(from, s.t);
    return KeyTurn::Between(from, keys[s.b].rotation).At(from, s.t);
}

AnimationClip::AnimationClip(std::string name, std::vector<ClipTrack> tracks, std::vector<ClipEvent> events, bool loop,
                             float length)
    : name_(std::move(name)), tracks_(std::move(tracks)), events_(std::move(events)), loop_(loop) {
    float last = 0;
    for (ClipTrack& track : tracks_) {
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const ClipKey& x, const ClipKey& y) { return x.time < y.time; });
        if (!track.keys.empty())
            last = std::max(last, track.keys.back().time);
        track.turns.clear();
        if (track.property == ClipProperty::Rotation)
            for (std::size_t i = 0; i + 1 < track.keys.size(); ++i)
                track.turns.push_back(KeyTurn::Between(track.keys[i].rotation, track.keys[i + 1].rotation));
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ClipEvent& x, const ClipEvent& y) { return x.time < y.time; });
    if (!events_.empty())
        last = std::max(last, events_.back().time);
    length_ = length >= 0 ? length : last;
}

float AnimationClip::LocalTime(float stateTime) const {
    if (length_ <= 0)
        return 0;
    if (!loop_)
        return std::clamp(stateTime, 0.0f, length_);
    float t = std::fmod(stateTime, length_);
    return t < 0 ? t + length_ : t;
}

}  // namespace engine
