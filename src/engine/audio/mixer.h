#pragma once
// The mixer: every playing voice, summed into stereo output at 44.1 kHz.
//
// Promises:
// - Thread-safe: the game changes voices while the output device pulls samples on its own thread.
// - Voice ids are never reused; asking about a finished or stopped voice is safe and answers "not playing".
// - Nothing grates: volume changes and stops are ramped over a few milliseconds, and a limiter holds the sum
//   below full scale however many voices pile up. How often it had to act is counted (limiterStats).
// - At the voice cap a new voice takes the place of one already fading out, or else of the oldest one-shot: a loop
//   (the music) gives way only when every voice is a loop.
// - Time moves only as samples are rendered, or advanced without output; nothing here reads the game's (scaled)
//   clock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/sample_rate.h"

namespace engine {

class Mixer {
public:
    static constexpr int kChannels = 2;
    // Beyond this many voices a new one takes the place of another (see above).
    static constexpr int kMaxVoices = 64;
    static constexpr float kCeiling = 0.98f;
    // Voices count their place in the samples in fixed point with this many bits below the point, so that a run
    // of frames moves a voice by one multiplication and moving on without output lands exactly where mixing would.
    static constexpr int kFractionBits = 32;

    using VoiceId = std::uint64_t;
    using Samples = std::shared_ptr<const std::vector<float>>;

    // With room for every voice it may hold, so that starting one takes no memory.
    Mixer() { voices_.reserve(kMaxVoices); }

    struct VoiceSettings {
        float volume = 1.0f;  // 0 and up
        float pitch = 1.0f;   // playback speed; kept between 0.01 and 8
        bool loop = false;
    };

    // Starts a voice at the beginning of the samples; 0 (no voice) when there is nothing to play.
    VoiceId Play(Samples samples, VoiceSettings settings);
    void Change(VoiceId voice, VoiceSettings settings);
    // Fades the voice out; it stops counting as playing at once.
    void Stop(VoiceId voice);
    void StopAll();

    bool IsPlaying(VoiceId voice) const;
    // Seconds into the samples, 0 for a voice that is not playing.
    double Position(VoiceId voice) const;
    int voiceCount() const;

    void SetMasterVolume(float volume);
    float masterVolume() const;

    // What the limiter did over the frames rendered since the last reset.
    struct LimiterStats {
        std::uint64_t frames = 0;
        std::uint64_t limitedFrames = 0;  // frames whose gain was held below 1
        float minGain = 1.0f;
        float peakSum = 0.0f;  // the loudest sum of the voices before the limiter
    };
    LimiterStats limiterStats() const;
    void ResetLimiterStats();

    // Writes `frames` interleaved stereo frames and moves every voice on by that much.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` as Render would, writing nothing: for a run without an output device.
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id;
        Samples samples;
        std::uint64_t position = 0;                  // in samples, fixed point
        std::uint64_t step = 1ull << kFractionBits;  // samples a frame, fixed point: the pitch
        float gain = 0;                              // ramps towards target
        float target = 1;
        bool loop = false;
        bool stopping = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves the voices on by `count` frames, summing them into mono_ when mixing; drops the voices that ended.
    template <bool kMix>
    void StepVoices(std::size_t count);
    // One voice over `count` frames from mono_[first]: frame by frame while its gain ramps, then in runs at a held
    // gain up to where its samples end or wrap.
    template <bool kMix>
    void StepVoice(Voice& voice, std::size_t first, std::size_t count);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> mono_;
    VoiceId nextId_ = 1;
    float master_ = 1.0f;
    float limiterGain_ = 1.0f;
    LimiterStats stats_;
};

}  // namespace engine
