/*
 * Parses the text of a sound description into a SoundDescription, one setting a line, and throws
 * SoundAssetError at the first thing it cannot accept. ParseSoundDescription wraps each line in a
 * Line, which hands out its words in order, and passes it to the clip settings until the first
 * 'layer' line, then to the settings of the latest layer. Values are range-checked as they are
 * read; rules that span several lines wait until a layer or the whole text is complete.
 */
#include "engine/audio/sound_description.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

// A line of 0 stands for the file as a whole and is left out of the text. The base class is built
// first, so file is still intact when the message is formatted and is moved only afterwards.
SoundAssetError::SoundAssetError(std::string file, int line, const std::string& message)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file, line, message)
                                  : fmt::format("{}: {}", file, message)),
      file_(std::move(file)),
      line_(line) {}

// Tries a plain number first, then a note name. Zero, negative and unreadable tokens give nothing,
// but there is no upper bound ('inf' reads as a number), so callers check the range.
std::optional<float> ParsePitch(std::string_view token) {
    if (token.empty())
        return std::nullopt;
    float hz = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), hz);
    if (error == std::errc() && end == token.data() + token.size())
        return hz > 0 ? std::optional<float>(hz) : std::nullopt;

    // Note names: letter, optional sharp or flat, octave (-1 to 9).
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
    // Clearing bit 0x20 turns lower case into upper, so c4 and C4 are the same note. The check
    // below keeps the table index within A to G.
    char letter = static_cast<char>(token[0] & ~0x20);
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    std::size_t at = 1;
    if (at < token.size() && (token[at] == '#' || token[at] == 'b')) {
        // May leave the range 0 to 11 and still land right: Cb4 gives -1, then 5 * 12 - 1 = 59,
        // the same as B3.
        semitone += token[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    auto [octaveEnd, octaveError] = std::from_chars(token.data() + at, token.data() + token.size(), octave);
    if (at == token.size() || octaveError != std::errc() || octaveEnd != token.data() + token.size() || octave < -1 ||
        octave > 9)
        return std::nullopt;
    // MIDI numbering, where A4 is 69 at 440 Hz. Bb2 is 3 * 12 + 10 = 46, which is 23 semitones
    // lower, so about 116.5 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {

// The words of one line, with the means to complain about them.
class Line {
public:
    // Splits at any white space, so the carriage return of a CRLF line vanishes too. The words are
    // views into text and file is kept by reference, so both must outlive the Line.
    Line(const std::string& file, int number, std::string_view text) : file_(file), number_(number) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            std::size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            if (i > start)
                words_.push_back(text.substr(start, i - start));
        }
    }

    bool empty() const { return words_.empty(); }
    int number() const { return number_; }
    std::string_view key() const { return words_.front(); }
    bool more() const { return next_ < words_.size(); }
    std::string_view Peek() const { return more() ? words_[next_] : std::string_view(); }

    // Takes the next word or fails, naming the word before it: a bare 'wave' gives "expected a
    // wave after 'wave'". Where a word may be absent, callers ask more() first.
    std::string_view Word(std::string_view expected) {
        if (!more())
            Fail(fmt::format("expected {} after '{}'", expected, words_[next_ - 1]));
        return words_[next_++];
    }

    float Number(std::string_view what, float lo, float hi) {
        std::string_view word = Word(what);
        float value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size())
            Fail(fmt::format("expected {} (a number), found '{}'", what, word));
        // Negated so that a NaN, which from_chars can read and which fails both comparisons, is
        // refused as well.
        if (!(value >= lo && value <= hi))
            Fail(fmt::format("expected {} from {} to {}, found {}", what, lo, hi, word));
        return value;
    }

    float Pitch() {
        std::string_view word = Word("a pitch");
        std::optional<float> hz = ParsePitch(word);
        if (!hz || *hz < 1.0f || *hz > 20000.0f)
            Fail(fmt::format("expected a pitch in Hz (1 to 20000) or a note like C4, F#3 or Bb2, found '{}'", word));
        return *hz;
    }

    void End() {
        if (more())
            Fail(fmt::format("expected the end of the line after '{}', found '{}'", key(), Peek()));
    }

    [[noreturn]] void Fail(const std::string& message) const { throw SoundAssetError(file_, number_, message); }

private:
    const std::string& file_;
    int number_;
    std::vector<std::string_view> words_;
    // Word 0 is the key, so reading starts after it; that also gives Word() a word to look back at
    // on its first call.
    std::size_t next_ = 1;
};

// Caps each time on its own, not their sum: a start of 60 and a duration of 60 both pass.
constexpr float kMaxSeconds = 60.0f;

Waveform ParseWave(Line& line) {
    std::string_view word = line.Word("a wave");
    if (word == "sine")
        return Waveform::Sine;
    if (word == "square")
        return Waveform::Square;
    if (word == "saw")
        return Waveform::Saw;
    if (word == "triangle")
        return Waveform::Triangle;
    if (word == "noise")
        return Waveform::Noise;
    line.Fail(fmt::format("expected a wave (sine, square, saw, triangle or noise), found '{}'", word));
}

// Parts may come in any order. Those left out keep the values already in envelope, and a repeated
// one takes the last value.
void ParseEnvelope(Line& line, EnvelopeShape& envelope) {
    if (!line.more())
        line.Fail("expected envelope parts: attack, decay, sustain or release, each with a value");
    while (line.more()) {
        std::string_view part = line.Word("an envelope part");
        if (part == "attack")
            envelope.attack = line.Number("an attack time in seconds", 0, kMaxSeconds);
        else if (part == "decay")
            envelope.decay = line.Number("a decay time in seconds", 0, kMaxSeconds);
        else if (part == "sustain")
            envelope.sustain = line.Number("a sustain level", 0, 1);
        else if (part == "release")
            envelope.release = line.Number("a release time in seconds", 0, kMaxSeconds);
        else
            line.Fail(fmt::format("expected attack, decay, sustain or release, found '{}'", part));
    }
}

void ParseFilter(Line& line, FilterShape& filter) {
    std::string_view kind = line.Word("a filter kind");
    if (kind == "lowpass")
        filter.kind = FilterKind::LowPass;
    else if (kind == "highpass")
        filter.kind = FilterKind::HighPass;
    else if (kind == "bandpass")
        filter.kind = FilterKind::BandPass;
    else
        line.Fail(fmt::format("expected a filter kind (lowpass, highpass or bandpass), found '{}'", kind));
    // Both ends start equal and only 'to' parts them: 'lowpass 8000 to 500' leaves from at 8000
    // and to at 500.
    filter.from = filter.to = line.Number("a cutoff in Hz", 10, 20000);
    while (line.more()) {
        std::string_view option = line.Word("a filter option");
        if (option == "to")
            filter.to = line.Number("a cutoff in Hz", 10, 20000);
        else if (option == "q")
            filter.q = line.Number("a resonance q", 0.1f, 20);
        else
            line.Fail(fmt::format("expected 'to <cutoff>' or 'q <resonance>', found '{}'", option));
    }
}

// Appends, so several 'notes' lines in one layer make a single sequence. C4:0.5 splits at the
// colon into the pitch C4 and 0.5 beats.
void ParseNotes(Line& line, std::vector<NoteEvent>& notes) {
    if (!line.more())
        line.Fail("expected notes such as C4:1 E4:0.5 -:0.5");
    while (line.more()) {
        std::string_view token = line.Word("a note");
        std::string_view name = token, length;
        if (auto colon = token.find(':'); colon != std::string_view::npos) {
            name = token.substr(0, colon);
            length = token.substr(colon + 1);
        }
        NoteEvent note;
        if (name == "x") {
            // A negative frequency marks a hit without pitch; CheckLayer looks for it.
            note.frequency = -1;
        } else if (name != "-") {
            std::optional<float> hz = ParsePitch(name);
            if (!hz || *hz < 1.0f || *hz > 20000.0f)
                line.Fail(fmt::format(
                    "expected a note like C4, F#3 or Bb2, '-' for a rest or 'x' for a noise hit, found '{}'", token));
            note.frequency = *hz;
        }
        // Without a length the note keeps the beats it starts with. The test for above 0 is
        // negated so that a NaN fails too.
        if (!length.empty()) {
            auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), note.beats);
            if (error != std::errc() || end != length.data() + length.size() || !(note.beats > 0) || note.beats > 64)
                line.Fail(
                    fmt::format("expected a note length in beats (above 0, at most 64) after ':', found '{}'", token));
        }
        notes.push_back(note);
    }
}

// Writes one setting into the given layer. A value given again replaces the earlier one, while
// notes add up. Words left over are for the caller's End() to refuse.
void ParseLayerSetting(Line& line, LayerDescription& layer) {
    std::string_view key = line.key();
    if (key == "wave") {
        layer.wave = ParseWave(line);
    } else if (key == "duty") {
        layer.duty = line.Number("a duty cycle", 0.01f, 0.99f);
    } else if (key == "pitch") {
        layer.pitch = line.Pitch();
    } else if (key == "slide") {
        layer.slideTo = line.Pitch();
        // The time is optional: 'slide 200 over 0.5' sets both values, 'slide 200' leaves
        // slideTime as it was.
        if (line.more()) {
            if (line.Word("'over'") != "over")
                line.Fail("expected 'over <seconds>' after the slide's pitch");
            layer.slideTime = line.Number("a slide time in seconds", 0.001f, kMaxSeconds);
        }
    } else if (key == "envelope") {
        ParseEnvelope(line, layer.envelope);
    } else if (key == "volume") {
        layer.volume = line.Number("a volume", 0, 4);
    } else if (key == "start") {
        layer.start = line.Number("a start time in seconds", 0, kMaxSeconds);
    } else if (key == "duration") {
        layer.duration = line.Number("a duration in seconds", 0, kMaxSeconds);
    } else if (key == "filter") {
        ParseFilter(line, layer.filter);
    } else if (key == "notes") {
        ParseNotes(line, layer.notes);
    } else if (key == "gate") {
        layer.gate = line.Number("a gate share", 0.01f, 1);
    } else if (key == "length" || key == "loop" || key == "gain" || key == "normalize" || key == "tempo" ||
               key == "beats") {
        // A key added to ParseClipSetting belongs in this condition too, or below a 'layer' line
        // it is reported as an unknown layer setting.
        line.Fail(fmt::format("expected a layer setting; '{}' is a clip setting and goes before the first layer", key));
    } else {
        line.Fail(fmt::format(
            "expected a layer setting (wave, duty, pitch, slide, envelope, volume, start, duration, filter, notes or "
            "gate), found '{}'",
            key));
    }
}

void ParseClipSetting(Line& line, SoundDescription& sound) {
    std::string_view key = line.key();
    if (key == "length")
        sound.length = line.Number("a length in seconds", 0.001f, kMaxSeconds);
    else if (key == "loop")
        sound.loop = true;
    else if (key == "gain")
        sound.gain = line.Number("a gain", 0, 16);
    else if (key == "normalize")
        sound.normalize = line.Number("a peak level", 0.01f, 0.95f);
    else if (key == "tempo")
        sound.tempo = line.Number("a tempo in beats a minute", 20, 400);
    else if (key == "beats")
        sound.beats = line.Number("a loop length in beats", 0.25f, 1024);
    else
        line.Fail(fmt::format(
            "expected a clip setting (length, loop, gain, normalize, tempo, beats) or 'layer', found '{}'", key));
}

// Checks that need the whole layer.
void CheckLayer(const std::string& file, const LayerDescription& layer) {
    // These wait until the layer is closed because its settings may come in any order.
    if (layer.sequenced() && layer.slideTo)
        throw SoundAssetError(file, layer.line, "expected either 'notes' or 'slide' in a layer, not both");
    if (layer.sequenced() && layer.pitch)
        throw SoundAssetError(file, layer.line, "expected either 'notes' or 'pitch' in a layer, not both");
    if (layer.sequenced() && (layer.duration || layer.start > 0))
        throw SoundAssetError(file, layer.line, "expected no 'start' or 'duration' in a layer of notes");
    bool unpitchedHit =
        std::any_of(layer.notes.begin(), layer.notes.end(), [](const NoteEvent& n) { return n.frequency < 0; });
    if (unpitchedHit && layer.wave != Waveform::Noise)
        throw SoundAssetError(file, layer.line, "expected pitched notes: 'x' hits are for noise layers only");
    if (layer.wave != Waveform::Noise && !layer.sequenced() && !layer.pitch)
        throw SoundAssetError(file, layer.line, "expected a 'pitch' or 'notes' in a layer that is not noise");
    // Only a noise layer without notes can get here with a slide and no pitch; the checks above
    // stop the others.
    if (layer.slideTo && !layer.pitch)
        throw SoundAssetError(file, layer.line, "expected a 'pitch' to slide from");
}

}  // namespace

SoundDescription ParseSoundDescription(std::string_view text, const std::string& file) {
    SoundDescription sound;
    sound.file = file;
    int number = 0;
    // Remembered for the checks after the loop, which need all the layers but should point at the
    // line that asked.
    int loopLine = 0;
    int beatsLine = 0;
    std::size_t at = 0;
    // With <= an empty text still gets one pass, and a final newline yields one more, empty, line;
    // at then moves past the size and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (auto hash = raw.find('#'); hash != std::string_view::npos)
            raw = raw.substr(0, hash);
        Line line(file, number, raw);
        if (line.empty())
            continue;
        if (line.key() == "layer") {
            // A new 'layer' line closes the one before it; the last layer has no follower and is
            // checked after the loop.
            if (!sound.layers.empty())
                CheckLayer(file, sound.layers.back());
            LayerDescription& layer = sound.layers.emplace_back();
            layer.line = number;
            if (line.more())
                layer.name = line.Word("a layer name");
        } else if (sound.layers.empty()) {
            if (line.key() == "loop")
                loopLine = number;
            if (line.key() == "beats")
                beatsLine = number;
            ParseClipSetting(line, sound);
        } else {
            ParseLayerSetting(line, sound.layers.back());
        }
        // Shared by all settings: whatever the parsers left unread is an error, so 'loop yes'
        // fails here.
        line.End();
    }
    if (sound.layers.empty())
        throw SoundAssetError(file, number, "expected at least one 'layer'");
    CheckLayer(file, sound.layers.back());
    // One layer of notes is enough for the whole clip: 'loop' then needs no 'length', and 'beats'
    // is allowed.
    bool anySequenced = false;
    for (const LayerDescription& layer : sound.layers)
        anySequenced = anySequenced || layer.sequenced();
    if (sound.loop && !sound.length && !anySequenced)
        throw SoundAssetError(file, loopLine, "expected a 'length' (or a layer of notes) to loop over");
    if (sound.beats && !anySequenced)
        throw SoundAssetError(file, beatsLine, "expected a layer of notes for 'beats' to count");
    return sound;
}

}  // namespace engine
