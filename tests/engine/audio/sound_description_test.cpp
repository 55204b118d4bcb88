/*
 * Feeds short texts to ParseSoundDescription and single tokens to ParsePitch, and checks the
 * structures, frequencies or error messages that come back. The texts are string literals; the
 * file name passed beside them serves to label errors. Good input is checked field by field, bad
 * input by the whole message of the SoundAssetError thrown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sound_description.h"

using namespace engine;

TEST(SoundDescription, ReadsClipAndLayerSettings) {
    SoundDescription sound = ParseSoundDescription(R"(# a comment line
tempo 90
loop
layer lead   # trailing comment
  wave noise
  duty 0.25
  envelope attack 0.01 sustain 0.5
  filter lowpass 4000 to 300 q 2
  notes C4:1 -:0.5 x:0.5
  notes A4
layer hum
  wave saw
  pitch 110
  slide A1 over 0.5
)",
                                                   "test.sound");
    EXPECT_TRUE(sound.loop);
    EXPECT_FLOAT_EQ(sound.tempo, 90);
    ASSERT_EQ(sound.layers.size(), 2u);
    const LayerDescription& lead = sound.layers[0];
    EXPECT_EQ(lead.name, "lead");
    // The line of the 'layer' keyword, counted from 1 with the comment line included; errors about
    // a layer as a whole point here.
    EXPECT_EQ(lead.line, 4);
    EXPECT_EQ(lead.wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(lead.duty, 0.25f);
    EXPECT_FLOAT_EQ(lead.envelope.attack, 0.01f);
    EXPECT_FLOAT_EQ(lead.envelope.sustain, 0.5f);
    EXPECT_EQ(lead.filter.kind, FilterKind::LowPass);
    EXPECT_FLOAT_EQ(lead.filter.to, 300);
    EXPECT_FLOAT_EQ(lead.filter.q, 2);
    // Notes from several lines join up; a note without a length lasts a beat.
    ASSERT_EQ(lead.notes.size(), 4u);
    // A note's kind is told by its frequency: above 0 a pitch, exactly 0 a rest ('-'), below 0 a
    // noise hit ('x'). C4 lies nine semitones under A4: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(lead.notes[0].frequency, 261.63f, 0.01f);
    EXPECT_EQ(lead.notes[1].frequency, 0.0f);
    EXPECT_LT(lead.notes[2].frequency, 0.0f);
    EXPECT_FLOAT_EQ(lead.notes[3].frequency, 440.0f);
    EXPECT_FLOAT_EQ(lead.notes[3].beats, 1.0f);
    // A slide target may be a note name as well: A1 is three octaves under A4, 440 / 8 = 55.
    EXPECT_NEAR(*sound.layers[1].slideTo, 55.0f, 1e-3f);
    EXPECT_FLOAT_EQ(*sound.layers[1].slideTime, 0.5f);
}

TEST(SoundDescription, ReadsPitchesAsHertzOrNoteNames) {
    struct Case {
        const char* token;
        float hz;  // 0: not a pitch
    };
    // C#5 and Db5 are one pitch, four semitones above A4: 440 * 2^(4/12) = 554.37. In B-1 the
    // minus belongs to the octave, while -20 is a negative frequency and refused. A letter without
    // an octave, an octave of 10 and trailing characters are refused too.
    for (Case c : {Case{"A4", 440.0f}, Case{"A5", 880.0f}, Case{"C#5", 554.37f}, Case{"Db5", 554.37f},
                   Case{"c4", 261.63f}, Case{"B-1", 15.43f}, Case{"61.5", 61.5f}, Case{"H4", 0}, Case{"A10", 0},
                   Case{"A", 0}, Case{"0", 0}, Case{"-20", 0}, Case{"A4x", 0}}) {
        std::optional<float> hz = ParsePitch(c.token);
        // The -1 stands in for a missing result, so a pitch wrongly refused fails the comparison
        // instead of reading an empty optional.
        if (c.hz == 0)
            EXPECT_FALSE(hz) << c.token;
        else
            EXPECT_NEAR(hz.value_or(-1), c.hz, 0.01f) << c.token;
    }
}

// Each error names the file and line, and says what was expected.
TEST(SoundDescription, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"layer\n  wave sqare\n", "bad.sound:2: expected a wave (sine, square, saw, triangle or noise), found 'sqare'"},
        {"layer\n  pitch 440\n  volume loud\n", "bad.sound:3: expected a volume (a number), found 'loud'"},
        {"layer\n  pitch 440\n  duty 1.5\n", "bad.sound:3: expected a duty cycle from 0.01 to 0.99, found 1.5"},
        {"layer\n  notes C4 H4:1\n",
         "bad.sound:2: expected a note like C4, F#3 or Bb2, '-' for a rest or 'x' for a "
         "noise hit, found 'H4:1'"},
        {"layer\n  notes C4:0\n",
         "bad.sound:2: expected a note length in beats (above 0, at most 64) after ':', "
         "found 'C4:0'"},
        {"layer\n  pitch 440\n  envelope attack\n", "bad.sound:3: expected an attack time in seconds after 'attack'"},
        {"layer\n  pitch 440\n  filter lowpass 800 q\n", "bad.sound:3: expected a resonance q after 'q'"},
        {"layer\n  pitch 440 880\n", "bad.sound:2: expected the end of the line after 'pitch', found '880'"},
        {"layer\n  pitch 440\n  loop\n",
         "bad.sound:3: expected a layer setting; 'loop' is a clip setting and goes before the first layer"},
        {"lenght 2\n",
         "bad.sound:1: expected a clip setting (length, loop, gain, normalize, tempo, beats) or "
         "'layer', found 'lenght'"},
        {"# nothing\n\n", "bad.sound:3: expected at least one 'layer'"},
        {"layer a\n  wave sine\nlayer b\n  wave noise\n",
         "bad.sound:1: expected a 'pitch' or 'notes' in a layer that is not noise"},
        {"layer\n  wave sine\n  notes x\n", "bad.sound:1: expected pitched notes: 'x' hits are for noise layers only"},
        {"\nloop\nlayer\n  wave noise\n", "bad.sound:2: expected a 'length' (or a layer of notes) to loop over"},
    };
    for (const Case& c : cases) {
        try {
            ParseSoundDescription(c.text, "bad.sound");
            // Reached only when the parser throws nothing; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SoundAssetError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
            EXPECT_EQ(error.file(), "bad.sound");
        }
    }
}
