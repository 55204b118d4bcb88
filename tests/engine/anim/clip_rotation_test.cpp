#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/same_bits.h"
#include "engine/core/rotation.h"

using namespace engine;

namespace {

// A clip samples its rotations through turns it works out when it is made; every sample between two keys must be
// the very rotation a blend from scratch gives, or posed parts would drift from what they showed before.
TEST(ClipRotation, SamplesMatchABlendFromScratchToTheBit) {
    struct Pair {
        const char* what;
        Vec3 from, to;  // Euler degrees
    };
    const std::vector<Pair> pairs = {
        {"a swing", {-30, 0, 5}, {30, 0, 5}},
        {"a quarter turn on two axes", {0, 0, 0}, {90, 45, 0}},
        {"past half a turn, taken the short way", {0, -100, 0}, {0, 100, 0}},
        {"a hair apart, blended straight", {10, 0, 0}, {10.00001f, 0, 0}},
        {"the same rotation twice", {0, 0, -4}, {0, 0, -4}},
        {"a big swing", {0, 0, -4}, {-155, 0, -20}},
    };
    for (const Pair& pair : pairs) {
        const Quat a = QuatFromEulerDegrees(pair.from);
        const Quat b = QuatFromEulerDegrees(pair.to);
        ClipTrack track;
        track.property = ClipProperty::Rotation;
        track.keys = {{0.0f, pair.from, a}, {0.5f, pair.to, b}};
        const AnimationClip clip("c", {track}, {}, false);
        const ClipTrack& made = clip.tracks().front();
        ASSERT_EQ(made.turns.size(), 1u) << pair.what;
        for (int i = 0; i <= 64; ++i) {
            const float time = 0.5f * static_cast<float>(i) / 64.0f;
            // On a key the track holds that key.
            const Quat expected = i == 0    ? glm::slerp(a, a, 0.0f)
                                  : i == 64 ? glm::slerp(b, b, 0.0f)
                                            : glm::slerp(a, b, time / 0.5f);
            EXPECT_TRUE(SameBits(made.SampleRotation(time), expected)) << pair.what << " at " << time;
            // A track made by hand, without turns, answers the same.
            EXPECT_TRUE(SameBits(track.SampleRotation(time), made.SampleRotation(time))) << pair.what;
        }
    }
}

}  // namespace

namespace {

// A part remembers the pair of keys it was last sampled between; whatever it remembers, wherever the time goes next
// (on, back, round a loop, onto a key, outside the keys), the sample is the one a fresh search gives.
TEST(ClipRotation, ARememberedPairOfKeysNeverChangesTheSample) {
    ClipTrack turn;
    turn.property = ClipProperty::Rotation;
    ClipTrack move;
    move.property = ClipProperty::Position;
    const std::vector<float> keyTimes = {0.1f, 0.25f, 0.25f, 0.3f, 0.5f, 0.6f};
    for (std::size_t i = 0; i < keyTimes.size(); ++i) {
        const Vec3 v(static_cast<float>(i) * 20.0f - 40.0f, static_cast<float>(i % 2) * 15.0f, 5.0f);
        turn.keys.push_back({keyTimes[i], v, QuatFromEulerDegrees(v)});
        move.keys.push_back({keyTimes[i], v * 0.01f});
    }
    const AnimationClip clip("c", {turn, move}, {}, true);
    const ClipTrack& rotation = clip.tracks()[0];
    const ClipTrack& position = clip.tracks()[1];
    const std::vector<float> times = {0.0f, 0.12f, 0.2f,  0.25f, 0.26f, 0.59f, 0.6f,  0.05f,
                                      0.3f, 0.3f,  0.11f, 0.55f, 0.7f,  0.26f, 0.25f, 0.1f};
    std::uint32_t rotationHint = 0;
    std::uint32_t positionHint = 0;
    for (float time : times) {
        EXPECT_TRUE(SameBits(rotation.SampleRotation(time, rotationHint), rotation.SampleRotation(time))) << time;
        const Vec3 hinted = position.SampleVector(time, positionHint);
        const Vec3 fresh = position.SampleVector(time);
        EXPECT_EQ(std::memcmp(&hinted, &fresh, sizeof(Vec3)), 0) << time;
    }
    // A pair remembered from a track with more keys is searched again, not read past the end.
    std::uint32_t stale = 40;
    EXPECT_TRUE(SameBits(rotation.SampleRotation(0.4f, stale), rotation.SampleRotation(0.4f)));
}

}  // namespace
