#pragma once
// A sound written as text: a few layers of oscillators with envelopes, pitch slides and filters, optionally
// playing a sequence of notes at a tempo. ParseSoundDescription reads the text; RenderSound (synth.h) turns it
// into samples.
//
// Promise: parsing either returns a description whose every value is in range, or throws SoundAssetError naming
// the file, the line and what was expected there.
//
// The format, one setting a line, '#' starts a comment:
//
//   length 0.4            clip settings first: length in seconds, 'loop', 'gain <factor>',
//   loop                  'normalize <peak>', 'tempo <beats a minute>', 'beats <loop length in beats>'
//   layer lead            then one or more layers, each opened by 'layer [name]':
//     wave square         sine | square | saw | triangle | noise
//     duty 0.25           pulse width of a square
//     pitch C5            Hz or a note name (A4 = 440); for noise, the rate of its random steps (unset: white)
//     slide 880 over 0.2  glide exponentially to another pitch (over the whole note when 'over' is left out)
//     envelope attack 0.01 decay 0.1 sustain 0.5 release 0.2
//     volume 0.5
//     start 0.1           when the layer begins, seconds
//     duration 0.3        how long it is held before its release (default: attack + decay)
//     filter lowpass 4000 to 300 q 1.5   lowpass | highpass | bandpass, optionally swept
//     notes C4:1 E4:0.5 -:0.5 G4     notes with lengths in beats (default 1); '-' is a rest, 'x' a noise hit
//     gate 0.8            share of each note's length that it is held
//
// A sound with notes lasts its longest sequence ('beats' sets it instead); in a loop, or with 'beats', shorter
// sequences repeat to fill it. A looped sound is exactly as long as its beats (or its 'length'); a one-shot lasts
// until its last release has died away, or is cut to its 'length' with a short fade.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An error in a sound asset; what() reads "file:line: message" (just "file: message" when no line applies).
class SoundAssetError : public std::runtime_error {
public:
    SoundAssetError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct EnvelopeShape {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

struct FilterShape {
    FilterKind kind = FilterKind::None;
    float from = 1000.0f;
    float to = 1000.0f;  // equal to `from` when the filter does not sweep
    float q = 0.707f;
};

struct NoteEvent {
    float frequency = 0.0f;  // 0 for a rest, below 0 for an unpitched (white) noise hit
    float beats = 1.0f;
};

struct LayerDescription {
    std::string name;
    int line = 0;
    Waveform wave = Waveform::Sine;
    float duty = 0.5f;
    std::optional<float> pitch;  // Hz
    std::optional<float> slideTo;
    std::optional<float> slideTime;
    EnvelopeShape envelope;
    float volume = 1.0f;
    float start = 0.0f;
    std::optional<float> duration;
    FilterShape filter;
    std::vector<NoteEvent> notes;
    float gate = 1.0f;

    bool sequenced() const { return !notes.empty(); }
};

struct SoundDescription {
    std::string file;
    std::optional<float> length;
    bool loop = false;
    float gain = 1.0f;
    std::optional<float> normalize;
    float tempo = 120.0f;
    std::optional<float> beats;
    std::vector<LayerDescription> layers;
};

SoundDescription ParseSoundDescription(std::string_view text, const std::string& file);

// A pitch as Hz ("440", "61.7") or a note name ("A4", "C#5", "Eb2"); nullopt when it is neither.
std::optional<float> ParsePitch(std::string_view token);

}  // namespace engine
