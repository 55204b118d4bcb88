/*
 * Drives feedback players as behaviours on scene objects, with the services they use set on the
 * world. A play goes from the player to its feedback's items, and its effect is read from the
 * recording camera, the haptics counter or the mixer's voice count. The audio device stays closed,
 * so the audio clock moves when a test calls Update.
 */
#include <gtest/gtest.h>

#include "feedback_test_support.h"

#include "engine/audio/audio_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

using engine::testing::RecordingCamera;

// The clip comes from audio, so audio has to be declared above it. The world holds pointers to the
// other members, which live as long as the stage.
struct Stage {
    AudioSystem audio{{.openDevice = false}};
    DesktopHaptics haptics;
    RecordingCamera camera;
    World world;
    Ref<AudioClip> clip = audio.AddClip("hum", "length 1\nloop\nlayer\n wave sine\n pitch 220\n");

    Stage() {
        world.SetService(&audio);
        world.SetService<HapticsHook>(&haptics);
        world.SetService<CameraImpulseSink>(&camera);
    }
};

}  // namespace

TEST(FeedbackPlayer, PlaysAtItsObjectWithItsDefaultsOrWhereItIsTold) {
    Stage s;
    SceneObject& object = s.world.CreateObject("Feedbacks");
    object.transform().SetPosition({4, 0, 2});
    auto& player = object.AddBehaviour<FeedbackPlayer>("explosion");
    player.feedback().Add<CameraShakeItem>().amplitude = 1.0f;
    player.feedback().Add<HapticPresetItem>();

    EXPECT_TRUE(player.PlayFeedbacks());
    // A given position replaces the object's own, and the intensity scales the shake: 1.0 times
    // 0.25 gives 0.25.
    EXPECT_TRUE(player.PlayFeedbacks({0, 0, 9}, 0.25f));
    ASSERT_EQ(s.camera.impulses.size(), 2u);
    EXPECT_EQ(s.camera.impulses[0].position, Vec3(4, 0, 2));
    EXPECT_FLOAT_EQ(s.camera.impulses[0].amplitude, 1.0f);
    EXPECT_EQ(s.camera.impulses[1].position, Vec3(0, 0, 9));
    EXPECT_FLOAT_EQ(s.camera.impulses[1].amplitude, 0.25f);
    EXPECT_EQ(s.haptics.playCount(), 2);
}

// The cool-down counts real time, so it runs out during a pause, when the game's clock stands still.
TEST(FeedbackPlayer, CooldownRunsOnTheAudioClock) {
    Stage s;
    auto& player = s.world.CreateObject("Feedbacks").AddBehaviour<FeedbackPlayer>("coin");
    player.feedback().SetCooldown(0.2f);
    player.feedback().Add<HapticEmphasisItem>();
    EXPECT_TRUE(player.PlayFeedbacks());
    s.audio.Update(0.1);
    EXPECT_FALSE(player.PlayFeedbacks());
    // The second step brings the clock to 0.2 s, the full cool-down, and a play at that moment is
    // accepted.
    s.audio.Update(0.1);
    EXPECT_TRUE(player.PlayFeedbacks());
}

TEST(FeedbackPlayer, InactivePlayersStayQuietAndDisablingStopsTheirSound) {
    Stage s;
    SceneObject& object = s.world.CreateObject("Feedbacks");
    auto& player = object.AddBehaviour<FeedbackPlayer>("background");
    auto& sound = player.feedback().Add<SoundItem>();
    sound.clip = s.clip;
    // A looped sound does not run out by itself, so the voice count can drop only because the
    // object was switched off.
    sound.loop = true;

    EXPECT_TRUE(player.PlayFeedbacks());
    EXPECT_EQ(s.audio.mixer().voiceCount(), 1);
    object.SetActive(false);
    EXPECT_EQ(s.audio.mixer().voiceCount(), 0);
    EXPECT_FALSE(player.PlayFeedbacks());
    EXPECT_EQ(s.audio.mixer().voiceCount(), 0);

    // Found below their view like any behaviour, inactive ones included.
    std::vector<FeedbackPlayer*> found;
    object.GetBehavioursInChildren(found, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->FirstItem<SoundItem>(), &sound);
}

TEST(FeedbackPlayer, NeedsAnAudioSystemButNotHapticsOrACamera) {
    AudioSystem audio({.openDevice = false});
    World world;
    auto& player = world.CreateObject("Feedbacks").AddBehaviour<FeedbackPlayer>("hit");
    player.feedback().Add<CameraShakeItem>();
    EXPECT_THROW(player.PlayFeedbacks(), std::exception);
    // The service arrives after the player was added and after a failed play, yet the next play
    // finds it: it is looked up when playing.
    world.SetService(&audio);
    EXPECT_TRUE(player.PlayFeedbacks());
}
