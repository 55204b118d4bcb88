// Audio requests: sounds on the channels in turn, delayed sounds, the main theme, jingles that duck the main track,
// fades, the button click and the ambient channel.
#include <string>

#include "core/audio/audio_systems.h"
#include "core/common/core_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/ecs/members.h"

namespace core_test {
namespace {

// Runs the audio systems against a real world and audio engine with short generated tones.
// Requests are made as entities, a step is one frame, and the tests then look at the channels'
// sources and components.
class AudioTest : public CoreTest {
protected:
    auto Channels(engine::ecs::SlotMatcher kind) { return Members(contexts.audio, kind); }
    AudioTest() {
        config.buttonSound.clip = Clip("click", 0.1f);
        config.buttonSound.volume = 0.5f;
        config.mainThemeMusic = Clip("theme", 30.0f);
        config.winMusic = Clip("win", 1.0f);
        // Half a second gives the 30-frame duck down to 0.2 that the jingle tests count on, while
        // the zero fade-out below brings the main track back without a ramp.
        config.fadeInTime = 0.5f;
        config.fadeInVolume = 0.2f;
        config.fadeOutTime = 0.0f;
        config.fadeOutVolume = 1.0f;
        systems.Add<AudioSystems>(contexts, world, config);
        systems.Initialize();
        // The channels exist only once the systems have been initialised, so these lists cannot be
        // gathered any earlier.
        sounds = Channels(AudioMatcher::SoundChannel);
        music = Channels(AudioMatcher::MusicChannel);
    }

    // Writes a small sound description, a 440 sine as long as the clip, so tests can choose
    // lengths without needing files.
    engine::Ref<engine::AudioClip> Clip(const std::string& name, float seconds) {
        return audio.AddClip(name, "length " + std::to_string(seconds) +
                                       "\nlayer\n  wave sine\n  pitch 440\n  duration " + std::to_string(seconds) +
                                       "\n");
    }
    engine::AudioSource& SoundChannel(int i) { return *sounds.at(i).soundChannel().value; }
    engine::AudioSource& MusicChannel(int i) { return *music.at(i).musicChannel().value; }
    // Music channel 0 carries the main track; the other three are side tracks for jingles.
    AudioEntity mainTrack() { return music.at(0); }
    AudioEntity listener() { return Channels(AudioMatcher::AudioListener).at(0); }
    void Step() { Frame(systems); }
    void Request(const engine::Ref<engine::AudioClip>& clip) {
        contexts.audio.CreateEntity().AddRequestPlaySound(clip);
    }
    // Raises the victory flag and runs the frame that reacts to it, so on return the jingle has
    // started but the main track's fade has not.
    void Win() {
        contexts.state.CreateEntity().transitionVictory(true);
        Step();
    }

    AudioConfig config;
    engine::ecs::Systems systems;
    engine::ecs::MemberList<AudioEntity> sounds, music;
};

TEST_F(AudioTest, TheChannelsAreMadeOnceUnderOneListener) {
    EXPECT_EQ(sounds.size(), 16u);
    ASSERT_EQ(music.size(), 4u);
    EXPECT_TRUE(music[0].isMainTrackMusic());
    EXPECT_TRUE(music[3].isSideTrackMusic());
    EXPECT_TRUE(Channels(AudioMatcher::AmbientChannel).at(0).ambientChannel().value->loop());
    engine::SceneObject* root = world.FindObject("[AudioChannels]");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetBehaviour<engine::AudioListener>(), nullptr);
    EXPECT_EQ(listener().soundChannelIndex().value, 0);
    // Side tracks are counted from 1, because 0 is the main track.
    EXPECT_EQ(listener().sideMusicChannelIndex().value, 1);
}

TEST_F(AudioTest, SeventeenSoundsTakeTheChannelsInTurnAndTheLastCutsTheOldest) {
    std::vector<engine::Ref<engine::AudioClip>> clips;
    for (int i = 0; i < 17; ++i) {
        clips.push_back(Clip("sound" + std::to_string(i), 1.0f));
        Request(clips.back());
    }
    Step();
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(SoundChannel(i).clip(), clips[static_cast<std::size_t>(i)]) << i;
    // The seventeenth sound wraps round, 16 % 16 = 0, and replaces the first although that one
    // still had time to play. The next index is then 1.
    EXPECT_EQ(SoundChannel(0).clip(), clips[16]);
    EXPECT_TRUE(SoundChannel(0).isPlaying());
    EXPECT_EQ(listener().soundChannelIndex().value, 1);
    EXPECT_EQ(MemberCount(contexts.audio, AudioMatcher::RequestPlaySound), 0);
}

TEST_F(AudioTest, ASoundWithoutVolumeOrPitchPlaysAtOne) {
    contexts.audio.CreateEntity().AddRequestPlaySound(config.buttonSound.clip);
    Step();
    EXPECT_EQ(SoundChannel(0).volume(), 1.0f);
    EXPECT_EQ(SoundChannel(0).pitch(), 1.0f);
}

TEST_F(AudioTest, ADelayedSoundWaitsForGameTime) {
    // Lets the clock take a first step before the delay is measured from its current time.
    Step();
    AudioConfig::CreateSound(contexts.audio, config.buttonSound, 0.1f, clock.time());
    // Five frames are about 0.083 s, short of the 0.1 s delay; three more make about 0.133 s,
    // which is past it.
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_FALSE(SoundChannel(0).isPlaying());
    for (int frame = 0; frame < 3; ++frame)
        Step();
    EXPECT_TRUE(SoundChannel(0).isPlaying());
    EXPECT_EQ(SoundChannel(0).volume(), 0.5f);
}

TEST_F(AudioTest, TheStartButtonClicksInTheNextPass) {
    contexts.input.CreateEntity().isButtonStartGame(true);
    Step();
    EXPECT_FALSE(SoundChannel(0).isPlaying());
    // The click is itself a sound request, raised too late in the first pass to be played there,
    // so it is heard one frame later.
    Step();
    EXPECT_EQ(SoundChannel(0).clip(), config.buttonSound.clip);
    EXPECT_TRUE(SoundChannel(0).isPlaying());
}

TEST_F(AudioTest, TheMainMenuThemeIsNotRestartedWhilePlaying) {
    contexts.state.CreateEntity().transitionMainMenu(true);
    Step();
    ASSERT_TRUE(MusicChannel(0).isPlaying());
    EXPECT_EQ(MusicChannel(0).clip(), config.mainThemeMusic);
    EXPECT_TRUE(MusicChannel(0).loop());
    // An odd volume and the playing position act as markers: a restart would reset them, so
    // finding both kept shows that the second main menu left the theme alone.
    MusicChannel(0).SetVolume(0.3f);  // as a duck would leave it
    const float played = MusicChannel(0).time();
    audio.Update(0.5);
    contexts.state.CreateEntity().transitionMainMenu(true);
    Step();
    EXPECT_EQ(MusicChannel(0).volume(), 0.3f);
    EXPECT_GT(MusicChannel(0).time(), played);
}

TEST_F(AudioTest, AJingleDucksTheMainTrackAndItComesBackWhenTheJingleEnds) {
    Win();
    EXPECT_EQ(MusicChannel(1).clip(), config.winMusic);
    EXPECT_TRUE(MusicChannel(1).isPlaying());
    EXPECT_FLOAT_EQ(music[1].clipLength().value, 1.0f);
    EXPECT_EQ(listener().sideMusicChannelIndex().value, 2);
    Step();  // the request becomes a fade of 30 frames (a 31st takes up the rounding)
    ASSERT_TRUE(mainTrack().hasFadeVolume());
    // The step is the whole change shared over the frames: -0.8 / 30, about -0.027 a frame.
    EXPECT_FLOAT_EQ(mainTrack().fadeVolume().step, (0.2f - 1.0f) / 30.0f);
    for (int frame = 0; frame < 31; ++frame)
        Step();
    EXPECT_FALSE(mainTrack().hasFadeVolume());
    EXPECT_FLOAT_EQ(mainTrack().volume().value, 0.2f);
    // The first jingle began 33 frames earlier, so its one second runs out about halfway through
    // the sixty frames below.
    Win();  // a second jingle while the first still counts down takes the next channel
    EXPECT_TRUE(MusicChannel(2).isPlaying());
    for (int frame = 0; frame < 60; ++frame)
        Step();
    EXPECT_FALSE(music[1].hasClipLength());
    EXPECT_FLOAT_EQ(mainTrack().volume().value, 1.0f);  // the first to end already brings it back
}

TEST_F(AudioTest, StoppedTimeHoldsTheJingleCountdown) {
    Win();
    // Stopped after the jingle has started but before its duck request has become a fade, so the
    // fade is worked out with no time passing.
    clock.SetTimeScale(0.0f);
    for (int frame = 0; frame < 120; ++frame)
        Step();
    // The countdown runs on game time, so 120 frames with no time in them leave the full second.
    EXPECT_FLOAT_EQ(music[1].clipLength().value, 1.0f);
    EXPECT_FLOAT_EQ(mainTrack().volume().value, 0.2f);  // a downward fade of step 0 ends at once
}

TEST_F(AudioTest, AJingleStartingAsAnotherEndsLeavesTheLaterDuck) {
    Win();
    // Stops one frame short: the next step will take the remaining length to zero or below.
    while (music[1].clipLength().value - kFrame > 0)
        Step();
    contexts.state.CreateEntity().transitionVictory(true);  // starts in the frame the first runs out
    Step();
    EXPECT_FALSE(music[1].hasClipLength());
    // The previous frame asked both for the main track to come back and for a new duck. This step
    // turns the request that won into a fade.
    Step();
    ASSERT_TRUE(mainTrack().hasFadeVolume());
    // The fade's value is its target: 0.2 means the duck won, where 1.0 would have the main track
    // playing loudly over the new jingle.
    EXPECT_FLOAT_EQ(mainTrack().fadeVolume().value, config.fadeInVolume);
}

TEST_F(AudioTest, AmbientPlaysTheFirstRequestOfAPassAndStopsOnItsClip) {
    auto wind = Clip("wind", 2.0f), rain = Clip("rain", 2.0f);
    engine::AudioSource& ambient = *Channels(AudioMatcher::AmbientChannel).at(0).ambientChannel().value;
    contexts.audio.CreateEntity().AddRequestPlayAmbient(wind);
    contexts.audio.CreateEntity().AddRequestPlayAmbient(rain);
    Step();
    EXPECT_EQ(ambient.clip(), wind);
    EXPECT_TRUE(ambient.isPlaying());
    EXPECT_EQ(MemberCount(contexts.audio, AudioMatcher::RequestPlayAmbient), 0);  // gone at cleanup
    // A stop names the clip it is meant for. Rain was never started, so this request must not
    // silence the wind.
    contexts.audio.CreateEntity().AddRequestStopPlayAmbient(rain);
    Step();
    EXPECT_TRUE(ambient.isPlaying());
    contexts.audio.CreateEntity().AddRequestStopPlayAmbient(wind);
    Step();
    EXPECT_FALSE(ambient.isPlaying());
}

}  // namespace
}  // namespace core_test
