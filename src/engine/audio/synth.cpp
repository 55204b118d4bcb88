/*
 * Renders a sound description into one mono buffer. Each layer is expanded into timed events,
 * which are rendered through an oscillator and envelope into the layer's own buffer, then filtered
 * and scaled by its volume. A loop folds or cross-fades what runs past its end back onto its
 * start, while a one-shot cuts it off. The finished mix loses its offset, a one-shot is faded out,
 * and the gain and peak limits come last, because the earlier steps change the peak.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/synth_parts.h"

namespace engine {

namespace {

constexpr double kMinEdge = 0.001;   // shortest attack and release, so no note starts or ends on a step
constexpr double kCrossfade = 0.05;  // seam cross-fade for layers that sustain through a loop
constexpr double kOneShotFadeOut = 0.005;
constexpr double kFilterRingOut = 0.05;
constexpr double kOffsetCutoff = 20.0;  // Hz: the one-shots' offset-removing high-pass

struct Event {
    double start = 0;  // seconds
    double hold = 0;   // seconds held before the release
    float frequency = 0;
    std::uint32_t note = 0;  // place in the layer's notes: a repeat of the sequence repeats its noise too
};

double SecondsPerBeat(const SoundDescription& sound) {
    return 60.0 / sound.tempo;
}

double SequenceBeats(const LayerDescription& layer) {
    double beats = 0;
    for (const NoteEvent& note : layer.notes)
        beats += note.beats;
    return beats;
}

double LoopBeats(const SoundDescription& sound) {
    if (sound.beats)
        return *sound.beats;
    double beats = 0;
    for (const LayerDescription& layer : sound.layers)
        beats = std::max(beats, SequenceBeats(layer));
    return beats;
}

// The floor also keeps EnvelopeLevel from dividing by a zero release.
double Release(const LayerDescription& layer) {
    return std::max<double>(layer.envelope.release, kMinEdge);
}

double Attack(const LayerDescription& layer) {
    return std::max<double>(layer.envelope.attack, kMinEdge);
}

// A free layer in a loop keeps sounding through the seam, where it is cross-faded with its own beginning.
bool SustainsThroughSeam(const SoundDescription& sound, const LayerDescription& layer) {
    return sound.loop && !layer.sequenced() && !layer.duration;
}

// Capped at a quarter of the loop so that short loops keep most of their length unblended: 0.1 s
// gives a fade of 0.025 s.
double CrossfadeSeconds(double length) {
    return std::min(kCrossfade, length / 4);
}

std::vector<Event> Events(const SoundDescription& sound, const LayerDescription& layer, double length) {
    std::vector<Event> events;
    if (!layer.sequenced()) {
        double hold = layer.duration ? *layer.duration : Attack(layer) + layer.envelope.decay;
        // Held past the end by the length of the cross-fade, because AddLooped needs those extra
        // samples to blend over the head. A 2 s loop starting at 0 holds for 2.05 s. A layer that
        // would start later than that holds for 0.
        if (SustainsThroughSeam(sound, layer))
            hold = std::max(0.0, length + CrossfadeSeconds(length) - layer.start);
        events.push_back({layer.start, hold, layer.pitch.value_or(0.0f), 0});
        return events;
    }
    double secondsPerBeat = SecondsPerBeat(sound);
    // Without a loop or set beats, a layer plays its own sequence once, however long the other
    // layers are.
    double total = sound.beats || sound.loop ? LoopBeats(sound) : SequenceBeats(layer);
    double cursor = 0;
    // Shorter sequences repeat to fill the clip.
    while (cursor < total - 1e-9) {
        // The small tolerance stops rounding in the summed beats from letting in one more note at
        // the very end. A note that begins before the total keeps its full length, even past the
        // end. The notes must add up to more than 0 beats, or the cursor would never reach the
        // total.
        for (std::size_t i = 0; i < layer.notes.size() && cursor < total - 1e-9; ++i) {
            const NoteEvent& note = layer.notes[i];
            // A rest makes no event but still moves the cursor on.
            if (note.frequency != 0)
                events.push_back({cursor * secondsPerBeat, note.beats * secondsPerBeat * layer.gate, note.frequency,
                                  static_cast<std::uint32_t>(i)});
            cursor += note.beats;
        }
    }
    return events;
}

double LayerEnd(const SoundDescription& sound, const LayerDescription& layer, double length) {
    double end = 0;
    for (const Event& event : Events(sound, layer, length))
        end = std::max(end, event.start + event.hold + Release(layer));
    return end;
}

// The length before tails: what a loop repeats, or what a one-shot needs at least.
double BaseLength(const SoundDescription& sound) {
    if (sound.length)
        return *sound.length;
    bool sequenced = std::any_of(sound.layers.begin(), sound.layers.end(),
                                 [](const LayerDescription& layer) { return layer.sequenced(); });
    return sequenced ? LoopBeats(sound) * SecondsPerBeat(sound) : 0.0;
}

// The release scales whatever level the note had reached when its hold ended, so a note let go
// during its attack fades from there without a jump. With attack 0.1, hold 0.05 and release 0.2,
// the level at 0.15 s is 0.5 * 0.5 = 0.25. A decay of 0 never reaches the division, since its
// range is then empty.
float EnvelopeLevel(const LayerDescription& layer, double t, double hold) {
    const EnvelopeShape& shape = layer.envelope;
    auto beforeRelease = [&](double at) {
        double attack = Attack(layer);
        if (at < attack)
            return at / attack;
        if (at < attack + shape.decay)
            return 1.0 - (1.0 - shape.sustain) * (at - attack) / shape.decay;
        return static_cast<double>(shape.sustain);
    };
    if (t < hold)
        return static_cast<float>(beforeRelease(t));
    double released = 1.0 - (t - hold) / Release(layer);
    return released <= 0 ? 0.0f : static_cast<float>(beforeRelease(hold) * released);
}

void RenderEvent(const LayerDescription& layer, const Event& event, std::uint32_t seed, std::vector<float>& out) {
    auto first = static_cast<std::size_t>(std::llround(event.start * kSampleRate));
    double span = event.hold + Release(layer);
    auto count = static_cast<std::size_t>(std::ceil(span * kSampleRate));
    // The buffer only grows, and samples are added to it, so a release may overlap the next note.
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);

    Oscillator oscillator(layer.wave, layer.duty, seed);
    double slideTime = layer.slideTime ? *layer.slideTime : span;
    // The slide multiplies the frequency by equal ratios in equal times: from 440 to 880 Hz the
    // ratio is 2, and halfway through the pitch is about 622 Hz. White noise has no pitch to slide
    // from and keeps a ratio of 1.
    double ratio = layer.slideTo && event.frequency > 0 ? *layer.slideTo / event.frequency : 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double frequency = event.frequency;
        if (ratio != 1.0)
            frequency *= std::pow(ratio, std::min(t / slideTime, 1.0));
        float sample = oscillator.Next(frequency / kSampleRate);  // a step of 0 or below: white noise
        out[first + i] += sample * EnvelopeLevel(layer, t, event.hold);
    }
}

void ApplyFilter(const FilterShape& shape, std::size_t from, std::size_t to, std::vector<float>& samples) {
    if (shape.kind == FilterKind::None)
        return;
    Biquad filter;
    bool sweeps = shape.from != shape.to;
    double span = static_cast<double>(std::max<std::size_t>(to - from, 1));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sweep recomputes the coefficients every 32 samples rather than each one, which saves
        // the trigonometry. Set leaves the filter's state alone, so the signal runs on through
        // each change.
        if (i == 0 || (sweeps && i % 32 == 0)) {
            double progress = std::clamp((static_cast<double>(i) - static_cast<double>(from)) / span, 0.0, 1.0);
            // Sweeps exponentially, as pitch slides do: from 4000 to 250 Hz the halfway cutoff is
            // 1000 Hz. Before the first event, progress is clamped to 0 and the cutoff stays at
            // its starting value.
            double cutoff = shape.from * std::pow(static_cast<double>(shape.to) / shape.from, progress);
            filter.Set(shape.kind, cutoff / kSampleRate, shape.q);
        }
        samples[i] = filter.Process(samples[i]);
    }
}

std::vector<float> RenderLayer(const SoundDescription& sound, const LayerDescription& layer, std::size_t index,
                               double length) {
    std::vector<float> samples;
    std::vector<Event> events = Events(sound, layer, length);
    auto seed = static_cast<std::uint32_t>(0x9E3779B9u * (index + 1));
    for (const Event& event : events)
        RenderEvent(layer, event, seed + event.note, samples);
    if (!events.empty()) {
        if (layer.filter.kind != FilterKind::None)  // room for the filter to ring out
            samples.resize(samples.size() + static_cast<std::size_t>(kFilterRingOut * kSampleRate), 0.0f);
        // Events are in time order, so the front one marks where the layer begins and the sweep
        // starts.
        auto first = static_cast<std::size_t>(std::llround(events.front().start * kSampleRate));
        ApplyFilter(layer.filter, first, samples.size(), samples);
    }
    for (float& sample : samples)
        sample *= layer.volume;
    return samples;
}

// Adds a layer into a loop of `count` samples.
void AddLooped(const SoundDescription& sound, const LayerDescription& layer, const std::vector<float>& samples,
               std::vector<float>& mix) {
    std::size_t count = mix.size();
    if (SustainsThroughSeam(sound, layer)) {
        auto fade = static_cast<std::size_t>(CrossfadeSeconds(static_cast<double>(count) / kSampleRate) * kSampleRate);
        for (std::size_t i = 0; i < count && i < samples.size(); ++i) {
            float sample = samples[i];
            // At i = 0 the head has weight 0 and the overrun weight 1, so the loop's first sample
            // is the one that directly followed its last, and the seam has no step.
            if (i < fade && count + i < samples.size()) {
                // Equal power: the head comes in as the sound that ran past the end goes out.
                double w = static_cast<double>(i) / static_cast<double>(fade) * std::numbers::pi / 2;
                sample = static_cast<float>(samples[i] * std::sin(w) + samples[count + i] * std::cos(w));
            }
            mix[i] += sample;
        }
        return;
    }
    // Tails wrap onto the start, more than once if they outlast the loop: in a loop of 44100
    // samples, sample 44150 lands on 50.
    for (std::size_t i = 0; i < samples.size(); ++i)
        mix[i % count] += samples[i];
}

// A sound that leans to one side (a thud's first half-wave, noise stepping slowly) pushes every voice it is mixed
// with towards the ceiling and wastes headroom. A loop loses its average, which keeps its seam; a one-shot goes
// through a gentle high-pass far below anything heard, which keeps its start at silence.
void RemoveOffset(bool loop, std::vector<float>& mix) {
    if (loop) {
        double sum = 0;
        for (float sample : mix)
            sum += sample;
        // The mix has at least one sample, as RenderSound sees to, so this does not divide by 0.
        const auto mean = static_cast<float>(sum / static_cast<double>(mix.size()));
        for (float& sample : mix)
            sample -= mean;
        return;
    }
    // The pole comes to about 0.997. The filter passes on changes between samples and lets a
    // constant level decay towards 0.
    const double pole = std::exp(-2 * std::numbers::pi * kOffsetCutoff / kSampleRate);
    double input = 0, output = 0;
    for (float& sample : mix) {
        output = sample - input + pole * output;
        input = sample;
        sample = static_cast<float>(output);
    }
}

}  // namespace

double RenderedLength(const SoundDescription& sound) {
    double base = BaseLength(sound);
    if (sound.loop || sound.length)
        return base;
    // A one-shot without a set length grows to hold the longest release. A layer without notes
    // counts here too, even when other layers set the base length.
    double end = base;
    for (const LayerDescription& layer : sound.layers)
        end = std::max(end, LayerEnd(sound, layer, base));
    return end;
}

std::vector<float> RenderSound(const SoundDescription& sound) {
    double length = RenderedLength(sound);
    auto count = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(length * kSampleRate)));
    std::vector<float> mix(count, 0.0f);
    for (std::size_t index = 0; index < sound.layers.size(); ++index) {
        const LayerDescription& layer = sound.layers[index];
        std::vector<float> samples = RenderLayer(sound, layer, index, length);
        if (sound.loop) {
            AddLooped(sound, layer, samples, mix);
        } else {
            for (std::size_t i = 0; i < count && i < samples.size(); ++i)
                mix[i] += samples[i];
        }
    }
    // Must come before the fade and the peak measurement: it shifts samples, so running it later
    // could lift the silent ending and change the peak.
    RemoveOffset(sound.loop, mix);
    if (!sound.loop) {
        // Counts back from the end, so the last sample is multiplied by 0. Clips under four
        // samples get a fade of 0 and skip the loop, with no division by 0.
        auto fade = std::min(count / 4, static_cast<std::size_t>(kOneShotFadeOut * kSampleRate));
        for (std::size_t i = 0; i < fade; ++i)
            mix[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }

    float peak = 0;
    for (float& sample : mix) {
        sample *= sound.gain;
        peak = std::max(peak, std::abs(sample));
    }
    float scale = 1.0f;
    if (sound.normalize && peak > 0)
        scale = *sound.normalize / peak;
    // The ceiling wins over normalize: a peak of 0.5 normalized to 1.0 would be scaled by 2, but
    // is held to 1.9 so that it ends at 0.95. A silent clip keeps a scale of 1.
    if (peak * scale > kSynthCeiling)
        scale = kSynthCeiling / peak;
    if (scale != 1.0f)
        for (float& sample : mix)
            sample *= scale;
    return mix;
}

}  // namespace engine
