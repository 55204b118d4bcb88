/*
 * Drives the audio system by hand, mostly with no device opened, so time passes only by the
 * seconds given to Update and the results do not depend on the machine. Clips belong to the system
 * and sources refer to both, so the tests also cover a source with no clip, with no system, and
 * one that outlives its system. The last tests reach the same playback through a behaviour in a
 * world, which finds the system as a service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sample_rate.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Half a second of sound with no silence after it; the times checked below are worked out from
// this length.
constexpr const char* kBeep = "length 0.5\nlayer\n wave sine\n pitch 440\n duration 0.5\n";

struct HeadlessAudio {
    AudioSystem audio{{.openDevice = false}};
    // Must stay below `audio`, which has to be built before a clip can be added to it.
    Ref<AudioClip> beep = audio.AddClip("beep", kBeep);
};

std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    // The unnamed stream closes at the end of the statement, so the file is complete before its
    // path is used.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(AudioSystem, LoadsEachFileOnceAndNamesTheFileOfAnError) {
    AudioSystem audio({.openDevice = false});
    auto path = WriteFile("flagstead_beep.sound", kBeep);
    Ref<AudioClip> clip = audio.LoadClip(path);
    // The second load gives back the same clip, and the count of one below shows that no copy was
    // added.
    EXPECT_EQ(audio.LoadClip(path), clip);
    EXPECT_EQ(clip->name(), "flagstead_beep");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(audio.clipCount(), 1);

    auto broken = WriteFile("flagstead_broken.sound", "layer\n  wave sine\n  pitch high\n");
    try {
        audio.LoadClip(broken);
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const SoundAssetError& error) {
        // Lines count from one, and the bad pitch is on the third.
        EXPECT_EQ(error.line(), 3);
        EXPECT_NE(std::string(error.what()).find("flagstead_broken.sound:3: expected a pitch"), std::string::npos);
    }
    try {
        audio.LoadClip(std::filesystem::temp_directory_path() / "flagstead_missing.sound");
        ADD_FAILURE();
    } catch (const SoundAssetError& error) {
        // A file that cannot be read has no line to name, so the message follows straight after
        // the file name.
        EXPECT_NE(std::string(error.what()).find("flagstead_missing.sound: expected a readable"), std::string::npos);
    }
}

TEST(AudioSystem, WithoutADeviceIsSilentButNotBroken) {
    // Whatever this machine has, asking for a device never throws; without one the system says why.
    AudioSystem audio;
    // Exactly one holds: there is a device, or there is a reason for having none.
    EXPECT_EQ(audio.hasDevice(), audio.deviceFailure().empty());
    Ref<AudioClip> clip = audio.AddClip("beep", kBeep);
    SoundSource source(audio);
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

// Without a device a capture hears the mix as a device would: every frame of the time passed, the sound while it
// plays and silence after; without one the voices still move on.
TEST(AudioSystem, ACaptureHearsTheMixWhereNoDeviceIs) {
    HeadlessAudio h;
    std::vector<float> heard;
    h.audio.SetCapture([&](const float* frames, int count) {
        // `count` is in frames, and each frame holds one sample for each channel, hence the
        // product.
        heard.insert(heard.end(), frames, frames + static_cast<std::ptrdiff_t>(count) * Mixer::kChannels);
    });
    SoundSource source(h.audio);
    source.SetClip(h.beep);
    source.Play();
    for (int frame = 0; frame < 60; ++frame)
        h.audio.Update(1.0 / 60);
    // Sixty updates make one second. One frame of slack allows for rounding.
    ASSERT_NEAR(static_cast<double>(heard.size()), kSampleRate * Mixer::kChannels, Mixer::kChannels);
    auto loudest = [&](std::size_t from, std::size_t to) {
        float peak = 0;
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, std::abs(heard[i]));
        return peak;
    };
    const std::size_t half = heard.size() / 2;
    // The beep ends at the middle of the second. Keeping 2000 samples away on either side leaves
    // the ending itself out of both checks.
    EXPECT_GT(loudest(0, half - 2000), 0.3f) << "the beep is heard while it plays";
    EXPECT_LT(loudest(half + 2000, heard.size()), 1e-4f) << "and silence after it";

    // An empty function takes the capture away, so `heard` must not grow in the update below.
    h.audio.SetCapture({});
    source.Play();
    // Longer than the whole clip, so a single update has to carry the voice past its end.
    h.audio.Update(0.6);
    EXPECT_FALSE(source.isPlaying()) << "without the capture the voices still move on";
    EXPECT_NEAR(static_cast<double>(heard.size()), kSampleRate * Mixer::kChannels, Mixer::kChannels);
}

// Sound runs on the unscaled seconds it is given, so a clip plays out in its own length however the game's clock
// is scaled; a rule that waits for a clip can use its length.
TEST(SoundSource, PlaysForTheClipsLengthOnRealTime) {
    HeadlessAudio h;
    SoundSource source(h.audio);
    source.SetClip(h.beep);
    source.Play();
    // 29 frames are 0.483 s, just short of the clip's half second.
    for (int frame = 0; frame < 29; ++frame)
        h.audio.Update(1.0 / 60);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29.0 / 60, 1e-3);
    // The extra millisecond takes the total to 0.501 s, so the end does not hang on how thirty
    // sixtieths add up.
    h.audio.Update(1.0 / 60 + 0.001);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(h.audio.time(), 0.501, 1e-6);
}

TEST(SoundSource, RestartsOnPlayStopsOnAClipChangeAndLoopsOnRequest) {
    HeadlessAudio h;
    SoundSource source(h.audio);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, no sound";
    source.SetClip(h.beep);
    source.SetLoop(true);
    source.Play();
    h.audio.Update(0.3);
    source.Play();
    EXPECT_NEAR(source.time(), 0.0, 1e-6) << "Play starts over";
    h.audio.Update(0.7);
    EXPECT_TRUE(source.isPlaying()) << "looping";
    // Counted from the second Play, 0.7 s is one full loop of 0.5 and 0.2 more. Had Play not
    // started over, the time would be back near 0.
    EXPECT_NEAR(source.time(), 0.2, 1e-3);
    // The text is the same but the clip is another, and that alone stops the sound and frees its
    // voice.
    source.SetClip(h.audio.AddClip("other", kBeep));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(h.audio.mixer().voiceCount(), 0);

    SoundSource unbound;
    // With no system at all Play throws, whereas a bound source without a clip just stays silent.
    EXPECT_THROW(unbound.Play(), std::logic_error);
}

TEST(SoundSource, OutlivingItsSystemGoesQuiet) {
    // Held by pointer so that the system can be destroyed while the source lives on.
    auto audio = std::make_unique<AudioSystem>(AudioSystem::Options{.openDevice = false});
    SoundSource source(*audio);
    source.SetClip(audio->AddClip("beep", kBeep));
    source.Play();
    audio.reset();
    EXPECT_FALSE(source.clip()) << "the clip went with its system";
    EXPECT_FALSE(source.isPlaying());
    // Nothing is checked after these calls; they only have to return although the system is gone.
    source.SetVolume(0.5f);
    source.Stop();
}

TEST(AudioSourceBehaviour, PlaysOnAwakeAndStopsWhenDisabled) {
    HeadlessAudio h;
    World world;
    world.SetService(&h.audio);
    SceneObject& object = world.CreateObject("-music");
    // Inactive while it is set up, so that the sources wake with their clips and settings already
    // in place.
    object.SetActive(false);
    auto& playing = object.AddBehaviour<AudioSource>();
    playing.SetClip(h.beep);
    playing.SetLoop(true);
    auto& quiet = object.AddBehaviour<AudioSource>();
    quiet.SetClip(h.beep);
    quiet.SetPlayOnAwake(false);
    quiet.Play();
    EXPECT_FALSE(quiet.isPlaying()) << "an inactive source does not play";

    object.SetActive(true);
    EXPECT_TRUE(playing.isPlaying());
    // The Play made while inactive was dropped, not kept for later.
    EXPECT_FALSE(quiet.isPlaying());
    quiet.Play();
    EXPECT_TRUE(quiet.isPlaying());

    playing.SetEnabled(false);
    EXPECT_FALSE(playing.isPlaying());
    // `quiet` is still playing here, so the count of zero shows that destroying its object frees
    // the voice too.
    world.Destroy(object);
    world.EndFrame();
    EXPECT_EQ(h.audio.mixer().voiceCount(), 0);
}

TEST(AudioSourceBehaviour, AWorldWithoutAnAudioSystemIsReported) {
    World world;
    std::vector<std::string> errors;
    world.SetErrorHandler([&](const std::exception& error, const Behaviour&, const char* hook) {
        errors.push_back(std::string(hook) + ": " + error.what());
    });
    // The object is active, so Awake runs, and its error is reported, before this call returns.
    auto& source = world.CreateObject("x").AddBehaviour<AudioSource>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Awake"), std::string::npos);
    // Unlike an unbound SoundSource, the behaviour does not throw here but stays silent.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}
