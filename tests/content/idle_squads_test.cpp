// Squads waiting at their posts are not a still life: the shipped idle clip shifts the body, turns the head to look
// about and swings both arms, each by enough to see from the game camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_assets.h"
#include "root/app_test_support.h"

namespace {

// The widest turn, in degrees, between any two moments of one loop of the track.
float WidestTurn(const engine::ClipTrack& track, float length) {
    constexpr int kSamples = 48;
    float widest = 0;
    for (int i = 0; i < kSamples; ++i)
        for (int j = i + 1; j < kSamples; ++j) {
            const engine::Quat a = track.SampleRotation(length * i / kSamples);
            const engine::Quat b = track.SampleRotation(length * j / kSamples);
            const float cosHalf = std::min(1.0f, std::abs(glm::dot(a, b)));
            widest = std::max(widest, glm::degrees(2.0f * std::acos(cosHalf)));
        }
    return widest;
}

TEST(IdleSquads, TheWaitingClipLooksAboutAndSwingsBothArmsVisibly) {
    engine::AnimationLibrary clips;
    clips.LoadFolder(app_test::ShippedAssets() / "clips");
    const auto idle = clips.FindClip("enemy_idle");
    ASSERT_TRUE(idle);
    ASSERT_TRUE(idle->loop());
    struct Part {
        const char* path;
        float degrees;
    };
    for (const Part part :
         {Part{"hips/body/head", 25}, Part{"hips/body/armL", 20}, Part{"hips/body/armR", 20}, Part{"hips/body", 6}}) {
        SCOPED_TRACE(part.path);
        const auto track = std::find_if(idle->tracks().begin(), idle->tracks().end(), [&](const engine::ClipTrack& t) {
            return t.path == part.path && t.property == engine::ClipProperty::Rotation;
        });
        ASSERT_NE(track, idle->tracks().end()) << "the part does not move";
        EXPECT_GE(WidestTurn(*track, idle->length()), part.degrees);
    }
}

}  // namespace
