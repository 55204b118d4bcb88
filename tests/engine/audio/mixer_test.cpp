/*
 * Drives a Mixer by hand, with no audio device: voices are started with Play, and sound is pulled
 * through the Render helper one block at a time. What was heard is checked in the returned
 * samples, and what became of the voices through IsPlaying, Position, voiceCount and limiterStats.
 * Time passes only through Render or Advance, so each expected position follows from the frames
 * asked for and the voice's pitch. Output is interleaved, two floats a frame, which is why the
 * loops over it step by two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/mixer.h"

using namespace engine;

namespace {

// A sine that starts at zero and takes about 126 samples a cycle (2π / 0.05), so a clip needs some
// 31 samples before it reaches its level. Tones made by separate calls are in phase with one
// another.
Mixer::Samples Tone(int frames, float level) {
    auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        (*samples)[static_cast<std::size_t>(i)] = level * static_cast<float>(std::sin(i * 0.05));
    return samples;
}

std::vector<float> Render(Mixer& mixer, int frames) {
    // Two floats a frame, so frame i has its first channel at out[2 * i].
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

}  // namespace

TEST(Mixer, AVoiceEndsWithItsSamplesUnlessItLoops) {
    Mixer mixer;
    Mixer::VoiceId once = mixer.Play(Tone(1000, 0.5f), {});
    Mixer::VoiceId looped = mixer.Play(Tone(1000, 0.5f), {.loop = true});
    Mixer::VoiceId fast = mixer.Play(Tone(1000, 0.5f), {.pitch = 2});
    // At pitch 2 the third voice needs 1200 samples for these 600 frames and has only 1000, so it
    // ends inside the block; the first stands at sample 600.
    Render(mixer, 600);
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_FALSE(mixer.IsPlaying(fast)) << "twice the pitch, half the time";
    EXPECT_NEAR(mixer.Position(once), 600.0 / 44100, 1e-9);
    // 1100 frames in all: past the end of the one-shot, while the loop stands at 1100 - 1000 =
    // 100.
    Render(mixer, 500);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Position(looped), 100.0 / 44100, 1e-9) << "wraps round to the start";
    EXPECT_EQ(mixer.voiceCount(), 1);
    // An empty clip starts no voice, and Play answers 0 in place of an id.
    EXPECT_EQ(mixer.Play(std::make_shared<std::vector<float>>(), {}), 0u) << "nothing to play";
}

TEST(Mixer, StopFadesOutInsteadOfCutting) {
    Mixer mixer;
    // A constant level has no steps of its own, so any step found in the output below comes from
    // the way the voice is stopped.
    auto held = std::make_shared<std::vector<float>>(44100, 0.5f);
    Mixer::VoiceId voice = mixer.Play(held, {});
    Render(mixer, 100);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped at once as far as the game is concerned";
    std::vector<float> out = Render(mixer, 1000);
    float largestStep = 0;
    // Compares each frame with the one before on the same channel. A plain cut would show one step
    // of 0.5, fifty times the limit checked below; keeping under 0.01 a frame spreads the fade
    // over more than 50 frames.
    for (std::size_t i = 2; i < out.size(); i += 2)
        largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_EQ(out[out.size() - 2], 0.0f) << "silent once faded";
    // The voice holds its place while it fades, and must have given it up by the end of the block.
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, LimiterKeepsAPileOfVoicesBelowFullScale) {
    Mixer mixer;
    // Twenty tones in phase add up to a peak of 18, far above full scale.
    for (int i = 0; i < 20; ++i)
        mixer.Play(Tone(20000, 0.9f), {});
    std::vector<float> out = Render(mixer, 20000);
    float peak = 0;
    for (float sample : out)
        peak = std::max(peak, std::abs(sample));
    // The small allowance is for rounding. The check after it is the other half: a limiter that
    // turned everything down too far would pass this one alone.
    EXPECT_LE(peak, Mixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.9f);
}

TEST(Mixer, VolumeAndPitchChangeAPlayingVoice) {
    Mixer mixer;
    auto held = std::make_shared<std::vector<float>>(44100, 0.5f);
    Mixer::VoiceId voice = mixer.Play(held, {});
    // Both changes come before any frame is rendered. The last sample then shows 0.5 * 0.5 = 0.25,
    // and the tolerance on the position, about 44 samples, leaves room for the pitch to glide to
    // its new value.
    mixer.Change(voice, {.volume = 0.5f, .pitch = 2.0f});
    std::vector<float> out = Render(mixer, 1000);
    EXPECT_NEAR(out.back(), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.Position(voice), 2000.0 / 44100, 1e-3);
}

// Beyond the cap the oldest one-shot gives way; a loop (the music) only when nothing but loops plays.
TEST(Mixer, TheOldestOneShotGivesWayBeyondTheLimitAndALoopPlaysOn) {
    Mixer mixer;
    auto held = std::make_shared<std::vector<float>>(44100, 0.1f);
    Mixer::VoiceId music = mixer.Play(held, {.loop = true});
    Mixer::VoiceId first = mixer.Play(held, {});
    Mixer::VoiceId second = mixer.Play(held, {});
    // Starts at 3 for the voices already playing, so the loop fills the mixer exactly to its cap
    // and the next Play is the first that has to push one out.
    for (int i = 3; i < Mixer::kMaxVoices; ++i)
        mixer.Play(held, {});
    Mixer::VoiceId extra = mixer.Play(held, {});
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);

    // With nothing but loops there is no one-shot to give way, so the oldest loop does, even for a
    // newcomer that is a one-shot.
    Mixer loops;
    Mixer::VoiceId oldest = loops.Play(held, {.loop = true});
    for (int i = 1; i < Mixer::kMaxVoices; ++i)
        loops.Play(held, {.loop = true});
    loops.Play(held, {});
    EXPECT_FALSE(loops.IsPlaying(oldest));
    EXPECT_EQ(loops.voiceCount(), Mixer::kMaxVoices);
}

// The limiter's counts: idle under a quiet sum, acting in every frame of a sum above the ceiling.
TEST(Mixer, CountsTheFramesInWhichTheLimiterActs) {
    Mixer quiet;
    quiet.Play(Tone(440, 0.5f), {});
    Render(quiet, 4000);
    Mixer::LimiterStats idle = quiet.limiterStats();
    // The tone ends after 440 frames, yet all 4000 are counted: frames go on counting when no
    // voice plays.
    EXPECT_EQ(idle.frames, 4000u);
    EXPECT_EQ(idle.limitedFrames, 0u);
    EXPECT_FLOAT_EQ(idle.minGain, 1.0f);
    EXPECT_NEAR(idle.peakSum, 0.5f, 0.01f);

    Mixer loud;
    // Two constant voices of 0.6 sum to 1.2 from the first frame to the last, so no frame passes
    // below the ceiling and the least gain is the ceiling divided by 1.2.
    auto held = std::make_shared<std::vector<float>>(44100, 0.6f);
    loud.Play(held, {});
    loud.Play(held, {});
    Render(loud, 4000);
    Mixer::LimiterStats acting = loud.limiterStats();
    EXPECT_EQ(acting.limitedFrames, 4000u);
    EXPECT_NEAR(acting.minGain, Mixer::kCeiling / 1.2f, 0.01f);
    EXPECT_NEAR(acting.peakSum, 1.2f, 0.01f);
    loud.ResetLimiterStats();
    EXPECT_EQ(loud.limiterStats().frames, 0u);
}

// Without an output device the voices are only moved on; they must end, wrap and fade exactly as when mixed.
TEST(Mixer, AdvancingWithoutOutputMovesTheVoicesAsRenderingDoes) {
    // Both mixers get the same three voices in the same order: voices[0] to [2] belong to the
    // rendered one and [3] to [5] to the advanced one, so voice v pairs with v + 3.
    Mixer rendered, advanced;
    std::vector<Mixer::VoiceId> voices;
    for (Mixer* mixer : {&rendered, &advanced}) {
        voices.push_back(mixer->Play(Tone(1000, 0.5f), {}));
        voices.push_back(mixer->Play(Tone(700, 0.5f), {.pitch = 1.5f, .loop = true}));
        voices.push_back(mixer->Play(Tone(5000, 0.5f), {.volume = 0.2f}));
    }
    // The blocks put each event inside one of them: the loop, 700 samples at pitch 1.5, first
    // wraps after about 467 frames, in the block of 450; the first voice runs out at frame 1000,
    // in the last. A block of 0 must change nothing.
    for (int frames : {300, 1, 450, 0, 700}) {
        Render(rendered, frames);
        advanced.Advance(frames);
        if (frames == 450) {
            rendered.Stop(voices[2]);
            advanced.Stop(voices[5]);
        }
        for (std::size_t v = 0; v < 3; ++v) {
            EXPECT_EQ(rendered.IsPlaying(voices[v]), advanced.IsPlaying(voices[v + 3])) << "voice " << v;
            // Compared exactly: both ways of moving on must do the same arithmetic, not merely
            // come close.
            EXPECT_EQ(rendered.Position(voices[v]), advanced.Position(voices[v + 3])) << "voice " << v;
        }
        EXPECT_EQ(rendered.voiceCount(), advanced.voiceCount());
    }
    EXPECT_FALSE(advanced.IsPlaying(voices[3])) << "the first voice ran out of samples";
    EXPECT_TRUE(advanced.IsPlaying(voices[4])) << "the looped voice wrapped round";
}

// Between two samples a voice reads the straight line joining them; a loop's last sample joins its first, and a
// one-shot's last one fades towards silence before the voice ends.
TEST(Mixer, ReadsBetweenSamplesAndJoinsALoopsEndToItsStart) {
    auto ramp = std::make_shared<std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
    struct Case {
        bool loop;
        std::vector<float> heard;
    };
    // At half pitch frame i reads position i / 2. Frame 7 reads 3.5: the loop gives (0.4 + 0.1) /
    // 2 = 0.25, the one-shot (0.4 + 0) / 2 = 0.2. At frame 8 the loop is back at 0.1 and the
    // one-shot is over.
    for (const Case& c : {Case{true, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.25f, 0.1f, 0.15f}},
                          Case{false, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0, 0}}}) {
        Mixer mixer;
        Mixer::VoiceId voice = mixer.Play(ramp, {.pitch = 0.5f, .loop = c.loop});
        std::vector<float> out = Render(mixer, static_cast<int>(c.heard.size()));
        for (std::size_t i = 0; i < c.heard.size(); ++i)
            EXPECT_NEAR(out[2 * i], c.heard[i], 1e-6f) << (c.loop ? "loop" : "one-shot") << ", frame " << i;
        EXPECT_EQ(mixer.IsPlaying(voice), c.loop);
    }
}

// However the device cuts the output into blocks, every voice sounds the same: ramps, ends and loops that fall
// across a block's edge included.
TEST(Mixer, TheSoundDoesNotDependOnTheBlockSize) {
    auto play = [](int block) {
        Mixer mixer;
        mixer.Play(Tone(3001, 0.3f), {.pitch = 1.7f});
        mixer.Play(Tone(997, 0.2f), {.volume = 0.5f, .pitch = 0.61f, .loop = true});
        Mixer::VoiceId changed = mixer.Play(Tone(40000, 0.2f), {});
        // Five samples at pitch 3 wrap about every other frame, so small blocks and large ones
        // alike have wraps at their edges and within.
        mixer.Play(Tone(5, 0.2f), {.pitch = 3.0f, .loop = true});
        std::vector<float> heard;
        for (int done = 0; done < 6000; done += block) {
            // True for one block in a run, the one starting at frame 1000. The block sizes used
            // all divide 1000, so the change, and the stop at 4000, fall on the same frame
            // whatever the size; a size that did not would compare different sounds.
            if (done >= 1000 && done < 1000 + block)
                mixer.Change(changed, {.volume = 0.3f, .pitch = 1.2f});
            if (done >= 4000 && done < 4000 + block)
                mixer.Stop(changed);
            std::vector<float> out = Render(mixer, block);
            heard.insert(heard.end(), out.begin(), out.end());
        }
        return heard;
    };
    const std::vector<float> whole = play(1000);
    for (int block : {1, 8, 40, 250}) {
        std::vector<float> cut = play(block);
        ASSERT_EQ(cut.size(), whole.size());
        // Exact equality of every sample: a position or ramp worked out afresh for each block
        // would round differently and fail here.
        EXPECT_EQ(cut, whole) << "blocks of " << block;
    }
}
