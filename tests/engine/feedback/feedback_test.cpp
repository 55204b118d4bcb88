/*
 * Plays feedbacks directly, without a world: each call hands over the services, the time, a
 * position and an intensity. Items turn the call into a voice, a camera impulse or a haptic
 * request, which the tests read back from the mixer, the recording camera and DesktopHaptics.
 * Since the caller supplies the time, cool-downs can be tested without waiting.
 */
#include <gtest/gtest.h>

#include "feedback_test_support.h"

#include "engine/audio/audio_system.h"
#include "engine/feedback/feedback.h"

using namespace engine;

namespace {

using engine::testing::RecordingCamera;

// Order matters here: services takes the addresses of the members above it, and clip is made by
// audio.
struct Rig {
    AudioSystem audio{{.openDevice = false}};
    DesktopHaptics haptics;
    RecordingCamera camera;
    FeedbackServices services{&audio, &haptics, &camera};
    Ref<AudioClip> clip = audio.AddClip("blip", "layer\n wave sine\n pitch 880\n duration 0.2\n");
};

}  // namespace

TEST(Feedback, PlaysEverySwitchedOnItemThroughItsService) {
    Rig rig;
    Feedback feedback("hit");
    auto& sound = feedback.Add<SoundItem>();
    sound.clip = rig.clip;
    auto& shake = feedback.Add<CameraShakeItem>();
    shake.amplitude = 0.4f;
    feedback.Add<HapticPresetItem>().preset = HapticPreset::LightImpact;
    auto& off = feedback.Add<HapticEmphasisItem>();
    off.SetActive(false);

    // The shake's 0.4 times the intensity 0.5 gives an impulse of 0.2.
    EXPECT_TRUE(feedback.Play(rig.services, 0.0, {1, 2, 3}, 0.5f));
    EXPECT_TRUE(sound.isPlaying(rig.services));
    ASSERT_EQ(rig.camera.impulses.size(), 1u);
    EXPECT_EQ(rig.camera.impulses[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(rig.camera.impulses[0].amplitude, 0.2f) << "scaled by the intensity";
    EXPECT_EQ(rig.haptics.playCount(), 1) << "the switched-off item stays quiet";
    EXPECT_EQ(rig.haptics.lastRequest().kind, HapticKind::Preset);
    EXPECT_EQ(rig.haptics.lastRequest().preset, HapticPreset::LightImpact);

    // Without haptics or a camera there is nothing to act on; the sound still plays.
    FeedbackServices soundOnly{&rig.audio, nullptr, nullptr};
    EXPECT_TRUE(feedback.Play(soundOnly, 1.0, {}, 1.0f));
    // The audio was not updated between the plays, so the first voice still sounds beside the
    // second.
    EXPECT_EQ(rig.audio.mixer().voiceCount(), 2);
}

TEST(Feedback, RefusesPlaysWithinItsCooldown) {
    Rig rig;
    Feedback feedback("coin");
    feedback.SetCooldown(0.1f);
    feedback.Add<HapticEmphasisItem>();
    EXPECT_TRUE(feedback.Play(rig.services, 5.0, {}, 1));
    EXPECT_FALSE(feedback.Play(rig.services, 5.05, {}, 1));
    // This is 0.1 s after the accepted play but only 0.05 s after the refused one, so a refused
    // play does not start the cool-down again.
    EXPECT_TRUE(feedback.Play(rig.services, 5.1, {}, 1));
    EXPECT_EQ(rig.haptics.playCount(), 2);
}

// A sound setting switches the first sound item of a feedback; a second sound item keeps playing.
TEST(Feedback, SwitchingTheFirstSoundItemLeavesTheOthers) {
    Rig rig;
    Feedback feedback("level up");
    feedback.Add<CameraShakeItem>();
    auto& first = feedback.Add<SoundItem>();
    first.clip = rig.clip;
    auto& second = feedback.Add<SoundItem>();
    second.clip = rig.clip;
    // The search goes by type, not by place: the shake added earlier is passed over, and a type
    // the feedback lacks gives null.
    ASSERT_EQ(feedback.FirstItem<SoundItem>(), &first);
    EXPECT_EQ(feedback.FirstItem<HapticClipItem>(), nullptr);

    feedback.FirstItem<SoundItem>()->SetActive(false);
    feedback.Play(rig.services, 0, {}, 1);
    EXPECT_FALSE(first.isPlaying(rig.services));
    EXPECT_TRUE(second.isPlaying(rig.services));
    EXPECT_EQ(rig.camera.impulses.size(), 1u);
}

TEST(Feedback, HapticClipDrawsItsLevelAndShiftFromItsRanges) {
    Rig rig;
    Feedback feedback("tnt");
    auto& clip = feedback.Add<HapticClipItem>();
    clip.clip = "explosion";
    clip.fallbackPreset = HapticPreset::LightImpact;
    clip.level = {0.5f, 0.6f};
    clip.frequencyShift = {-0.2f, 0.2f};
    std::vector<float> levels;
    // Twenty plays, one second apart, sample the ranges; each value must lie within its bounds,
    // ends included.
    for (int i = 0; i < 20; ++i) {
        feedback.Play(rig.services, i, {}, 1);
        const HapticRequest& request = rig.haptics.lastRequest();
        EXPECT_EQ(request.clip, "explosion");
        EXPECT_EQ(request.preset, HapticPreset::LightImpact);
        EXPECT_GE(request.level, 0.5f);
        EXPECT_LE(request.level, 0.6f);
        EXPECT_GE(request.frequencyShift, -0.2f);
        EXPECT_LE(request.frequencyShift, 0.2f);
        levels.push_back(request.level);
    }
    EXPECT_NE(levels.front(), levels.back()) << "drawn afresh each play";
    feedback.Play(rig.services, 100, {}, 0.5f);
    // The top of the range, 0.6, times 0.5 gives the limit of 0.3.
    EXPECT_LE(rig.haptics.lastRequest().level, 0.3f) << "scaled by the intensity";

    Feedback again("tnt");
    // The copied item has already played 21 times, yet its first level here equals the first one
    // drawn above. The progress of the draws is therefore not carried over with the item.
    again.Add<HapticClipItem>() = clip;
    again.Play(rig.services, 0, {}, 1);
    EXPECT_EQ(rig.haptics.lastRequest().level, levels.front()) << "the same seed gives the same run";
}

TEST(Feedback, StopEndsItsLoopedSoundsAndHaptics) {
    Rig rig;
    Feedback feedback("village background");
    auto& loop = feedback.Add<SoundItem>();
    loop.clip = rig.clip;
    loop.loop = true;
    feedback.Add<HapticContinuousItem>();
    feedback.Play(rig.services, 0, {}, 1);
    // One second is well past the clip's 0.2 s, so a sound that still plays does so because it
    // loops.
    rig.audio.Update(1.0);
    EXPECT_TRUE(loop.isPlaying(rig.services));
    feedback.Stop(rig.services);
    EXPECT_FALSE(loop.isPlaying(rig.services));
    EXPECT_EQ(rig.audio.mixer().voiceCount(), 0);
    // The stop reaches the haptics as well as the mixer, since the continuous item has to be ended
    // too.
    EXPECT_EQ(rig.haptics.stopCount(), 1);
}

TEST(DesktopHaptics, CountsAndDescribesWhatItIsAsked) {
    std::vector<std::string> lines;
    // The callback gets one line per request: one start, two vibrations and one play make four,
    // with the play last at index 3. Vibrations have their own count and leave playCount at 1.
    DesktopHaptics haptics([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(haptics.platform(), DevicePlatform::Desktop);
    haptics.Initialise();
    haptics.VibrateOnce();
    haptics.VibrateOnce();
    haptics.Play({.kind = HapticKind::Emphasis, .level = 0.5f});
    EXPECT_EQ(haptics.initialiseCount(), 1);
    EXPECT_EQ(haptics.vibrateCount(), 2);
    EXPECT_EQ(haptics.playCount(), 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[3].find("emphasis"), std::string::npos);
}
