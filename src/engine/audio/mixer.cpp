#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kRampPerSample = 1.0f / 256.0f;  // a full-scale change takes about 6 ms
// The limiter recovers over about a tenth of a second.
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.1f * kSampleRate));

constexpr std::uint64_t kOne = std::uint64_t{1} << Mixer::kFractionBits;
constexpr std::uint64_t kFractionMask = kOne - 1;
constexpr float kFractionScale = 1.0f / static_cast<float>(kOne);

std::uint64_t PitchStep(float pitch) {
    return static_cast<std::uint64_t>(std::llround(static_cast<double>(std::clamp(pitch, 0.01f, 8.0f)) * kOne));
}

// Frames from `position` until it reaches `limit`, moving `step` a frame; 0 when it is there already.
std::uint64_t FramesUntil(std::uint64_t position, std::uint64_t limit, std::uint64_t step) {
    return position >= limit ? 0 : (limit - position + step - 1) / step;
}

// The sample after the last: the first again for a loop, silence for a one-shot.
float AfterTheLast(const std::vector<float>& data, bool loop) {
    return loop ? data[0] : 0.0f;
}

float Resampled(const std::vector<float>& data, std::uint64_t position, float next) {
    const float a = data[position >> Mixer::kFractionBits];
    return a + (next - a) * (static_cast<float>(position & kFractionMask) * kFractionScale);
}

// Adds `count` frames of one voice at a held gain, none of them past the end of its samples.
void MixRun(const std::vector<float>& data, std::uint64_t position, std::uint64_t step, float gain, bool loop,
            float* out, std::size_t count) {
    // Every frame but the last few reads its next sample without a check; only those at the final sample wrap
    // to the first (a loop) or fade towards silence.
    const std::uint64_t lastSample = static_cast<std::uint64_t>(data.size() - 1) << Mixer::kFractionBits;
    const auto inside =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, FramesUntil(position, lastSample, step)));
    for (std::size_t i = 0; i < inside; ++i, position += step)
        out[i] += Resampled(data, position, data[(position >> Mixer::kFractionBits) + 1]) * gain;
    const float after = AfterTheLast(data, loop);
    for (std::size_t i = inside; i < count; ++i, position += step)
        out[i] += Resampled(data, position, after) * gain;
}

}  // namespace

Mixer::Voice* Mixer::Find(VoiceId id) {
    for (Voice& voice : voices_)
        if (voice.id == id)
            return &voice;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const Voice& voice : voices_)
        if (voice.id == id)
            return &voice;
    return nullptr;
}

Mixer::VoiceId Mixer::Play(Samples samples, VoiceSettings settings) {
    if (!samples || samples->empty())
        return 0;
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        // Voices are kept in start order: the first one fading out goes, else the oldest one-shot, else the oldest.
        auto dropped = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stopping; });
        if (dropped == voices_.end())
            dropped = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        voices_.erase(dropped != voices_.end() ? dropped : voices_.begin());
    }
    Voice voice;
    voice.id = nextId_++;
    voice.samples = std::move(samples);
    voice.target = voice.gain = std::max(settings.volume, 0.0f);
    voice.step = PitchStep(settings.pitch);
    voice.loop = settings.loop;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void Mixer::Change(VoiceId id, VoiceSettings settings) {
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    if (voice == nullptr || voice->stopping)
        return;
    voice->target = std::max(settings.volume, 0.0f);
    voice->step = PitchStep(settings.pitch);
    voice->loop = settings.loop;
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->stopping = true;
        voice->target = 0;
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        voice.stopping = true;
        voice.target = 0;
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr && !voice->stopping;
}

double Mixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice == nullptr || voice->stopping ? 0.0 : static_cast<double>(voice->position) / kOne / kSampleRate;
}

int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::max(volume, 0.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

Mixer::LimiterStats Mixer::limiterStats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void Mixer::ResetLimiterStats() {
    std::lock_guard lock(mutex_);
    stats_ = {};
}

template <bool kMix>
void Mixer::StepVoice(Voice& voice, std::size_t first, std::size_t count) {
    const std::vector<float>& data = *voice.samples;
    const std::uint64_t end = static_cast<std::uint64_t>(data.size()) << kFractionBits;
    auto endOfSamples = [&] {
        voice.stopping = true;
        voice.gain = 0;
    };
    std::size_t i = first;
    const std::size_t last = first + count;
    for (; i < last && voice.gain != voice.target; ++i) {
        if (!voice.loop && voice.position >= end)
            return endOfSamples();
        if constexpr (kMix) {
            const std::uint64_t index = voice.position >> kFractionBits;
            const float next = index + 1 < data.size() ? data[index + 1] : AfterTheLast(data, voice.loop);
            mono_[i] += Resampled(data, voice.position, next) * voice.gain;
        }
        if (voice.gain < voice.target)
            voice.gain = std::min(voice.target, voice.gain + kRampPerSample);
        else
            voice.gain = std::max(voice.target, voice.gain - kRampPerSample);
        if (voice.stopping && voice.gain <= 0)
            return;
        voice.position += voice.step;
        if (voice.loop && voice.position >= end)
            voice.position %= end;
    }
    // A stopping voice has reached silence by here unless the frames ran out first; either way it is done.
    if (voice.stopping)
        return;
    while (i < last) {
        if (!voice.loop && voice.position >= end)
            return endOfSamples();
        const auto run =
            static_cast<std::size_t>(std::min<std::uint64_t>(last - i, FramesUntil(voice.position, end, voice.step)));
        if constexpr (kMix)
            if (voice.gain != 0)  // a voice turned all the way down adds nothing
                MixRun(data, voice.position, voice.step, voice.gain, voice.loop, &mono_[i], run);
        voice.position += run * voice.step;
        if (voice.loop && voice.position >= end)
            voice.position %= end;
        i += run;
    }
}

template <bool kMix>
void Mixer::StepVoices(std::size_t count) {
    // In blocks, so that a block's move of a voice cannot overflow its position.
    constexpr std::size_t kBlock = 4096;
    for (Voice& voice : voices_)
        for (std::size_t first = 0; first < count && !(voice.stopping && voice.gain <= 0); first += kBlock)
            StepVoice<kMix>(voice, first, std::min(kBlock, count - first));
    std::erase_if(voices_, [](const Voice& v) { return v.stopping && v.gain <= 0; });
}

void Mixer::Advance(int frames) {
    std::lock_guard lock(mutex_);
    StepVoices<false>(static_cast<std::size_t>(std::max(frames, 0)));
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    auto count = static_cast<std::size_t>(std::max(frames, 0));
    mono_.assign(count, 0.0f);
    StepVoices<true>(count);
    stats_.frames += count;

    for (std::size_t i = 0; i < count; ++i) {
        // Instant attack, slow release: the gain drops at once to keep a peak under the ceiling, then recovers.
        float sample = mono_[i] * master_;
        limiterGain_ += (1.0f - limiterGain_) * kLimiterRelease;
        if (std::abs(sample) * limiterGain_ > kCeiling)
            limiterGain_ = kCeiling / std::abs(sample);
        stats_.peakSum = std::max(stats_.peakSum, std::abs(sample));
        // Within a thousandth of 1 the release has all but ended: the limiter no longer acts.
        if (limiterGain_ < 0.999f)
            ++stats_.limitedFrames;
        stats_.minGain = std::min(stats_.minGain, limiterGain_);
        sample *= limiterGain_;
        out[2 * i] = sample;
        out[2 * i + 1] = sample;
    }
}

}  // namespace engine
