#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRampPerSample = 1.0f / 256.0f;  // a full-scale change takes about 6 ms
// The limiter recovers over about a tenth of a second.
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.1f * kSampleRate));

float ClampPitch(float pitch) {
    return std::clamp(pitch, 0.01f, 8.0f);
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
    voice.pitch = ClampPitch(settings.pitch);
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
    voice->pitch = ClampPitch(settings.pitch);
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
    return voice == nullptr || voice->stopping ? 0.0 : voice->position / kSampleRate;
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
void Mixer::StepVoices(std::size_t count) {
    for (Voice& voice : voices_) {
        const std::vector<float>& data = *voice.samples;
        auto size = static_cast<double>(data.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (!voice.loop && voice.position >= size) {
                voice.stopping = true;
                voice.gain = 0;
                break;
            }
            if constexpr (kMix) {
                auto index = static_cast<std::size_t>(voice.position);
                double fraction = voice.position - static_cast<double>(index);
                float a = data[index];
                float b = index + 1 < data.size() ? data[index + 1] : (voice.loop ? data[0] : 0.0f);
                mono_[i] += static_cast<float>(a + (b - a) * fraction) * voice.gain;
            }

            if (voice.gain < voice.target)
                voice.gain = std::min(voice.target, voice.gain + kRampPerSample);
            else if (voice.gain > voice.target)
                voice.gain = std::max(voice.target, voice.gain - kRampPerSample);
            if (voice.stopping && voice.gain <= 0)
                break;
            voice.position += voice.pitch;
            if (voice.loop && voice.position >= size)
                voice.position = std::fmod(voice.position, size);
        }
    }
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
