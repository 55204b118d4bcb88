#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sound_measure.h"
#include "engine/audio/synth.h"

using namespace engine;

namespace {

std::vector<float> Render(const char* text) {
    return RenderSound(ParseSoundDescription(text, "test.sound"));
}

// Upward zero crossings a second, as a rough pitch.
double Frequency(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    return crossings * static_cast<double>(kSampleRate) / static_cast<double>(to - from);
}

}  // namespace

TEST(Synth, PlaysThePitchAndSlideItIsGiven) {
    std::vector<float> steady = Render("layer\n wave sine\n pitch A4\n duration 1\n");
    EXPECT_NEAR(Frequency(steady, 4410, 39690), 440.0, 3.0);

    std::vector<float> slide = Render("layer\n wave triangle\n pitch 200\n slide 800 over 0.5\n duration 1\n");
    EXPECT_NEAR(Frequency(slide, 0, 2205), 200.0, 30.0);
    EXPECT_NEAR(Frequency(slide, 26460, 39690), 800.0, 10.0) << "holds the target after the slide";
}

TEST(Synth, OneShotLengthCoversEveryLayerAndItsRelease) {
    SoundDescription sound = ParseSoundDescription(
        "layer\n wave sine\n pitch 300\n duration 0.2\n envelope release 0.1\n"
        "layer\n wave noise\n start 0.25\n duration 0.1\n envelope release 0.15\n",
        "test.sound");
    EXPECT_NEAR(RenderedLength(sound), 0.5, 1e-6);
    std::vector<float> samples = RenderSound(sound);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.5 * kSampleRate));
    EXPECT_EQ(samples.back(), 0.0f);
    EXPECT_EQ(RenderSound(sound), samples) << "renders are repeatable";

    SoundDescription fixed = ParseSoundDescription("length 0.1\nlayer\n wave noise\n duration 1\n", "test.sound");
    EXPECT_EQ(RenderSound(fixed).size(), static_cast<std::size_t>(0.1 * kSampleRate));
}

TEST(Synth, ScalesALoudClipBelowTheCeilingAndNormalisesOnRequest) {
    SoundMeasure loud = MeasureSound(Render("gain 16\nlayer\n wave square\n pitch 220\n duration 0.3\n"));
    EXPECT_NEAR(loud.peak, kSynthCeiling, 1e-4f);
    SoundMeasure soft =
        MeasureSound(Render("normalize 0.5\nlayer\n wave sine\n pitch 220\n duration 0.3\n volume 0.01\n"));
    EXPECT_NEAR(soft.peak, 0.5f, 1e-4f);
}

// Both ways a loop is joined, each of which would click if the clip were simply cut: a sequence whose last note
// rings past the end, and a tone that sustains through the seam at a pitch whose cycles do not fit the length.
TEST(Synth, LoopsJoinWithoutAStep) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (Case c : {Case{"folded tail",
                        "tempo 120\nloop\nlayer\n wave triangle\n envelope release 0.3\n"
                        " notes C4 E4 G4 C5\n"},
                   Case{"cross-faded", "length 0.5\nloop\nlayer\n wave sine\n pitch 457.7\n"}}) {
        SCOPED_TRACE(c.name);
        SoundMeasure measure = MeasureSound(Render(c.text));
        EXPECT_GT(measure.rms, 0.1f);
        EXPECT_LT(measure.seamDiscontinuity(), 1.5f);
    }
}

// A loop played twice sounds like the same music written out twice: the join matches the natural continuation,
// the ringing of the filter included.
TEST(Synth, AFoldedLoopContinuesAsTheMusicWould) {
    const char* layer = "layer\n wave saw\n envelope release 0.3\n filter lowpass 900 q 2\n notes C4 E4 G4 C5\n";
    std::vector<float> once = Render((std::string("tempo 120\nloop\n") + layer).c_str());
    std::vector<float> twice = Render((std::string("tempo 120\nloop\nbeats 8\n") + layer).c_str());
    ASSERT_EQ(once.size(), static_cast<std::size_t>(2 * kSampleRate)) << "exactly four beats at 120 a minute";
    ASSERT_EQ(twice.size(), 2 * once.size());
    std::size_t n = once.size();
    float worst = 0;
    for (std::size_t i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(once[i] - twice[(n + i) % twice.size()]));
    EXPECT_LT(worst, 1e-4f);
}

TEST(Synth, ShortSequencesRepeatToFillTheLoop) {
    std::vector<float> samples = Render(
        "tempo 120\nloop\nlayer long\n wave sine\n volume 0\n notes C4:8\n"
        "layer hits\n wave noise\n envelope decay 0.05 sustain 0\n notes x:1\n");
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(4 * kSampleRate));
    // A hit on every beat, also in the last one.
    for (int beat = 0; beat < 8; ++beat) {
        auto at = static_cast<std::size_t>(beat * kSampleRate / 2);
        float loudest = 0;
        for (std::size_t i = at; i < at + 1000; ++i)
            loudest = std::max(loudest, std::abs(samples[i]));
        EXPECT_GT(loudest, 0.1f) << "beat " << beat;
    }
}

TEST(SoundMeasure, TellsAClickFromASmoothSeam) {
    std::vector<float> whole(44100), cut(44100 + 25);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        float value = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 441.0 * i / 44100));
        if (i < whole.size())
            whole[i] = value;
        cut[i] = value;
    }
    SoundMeasure smooth = MeasureSound(whole);
    EXPECT_NEAR(smooth.peak, 0.5f, 1e-3f);
    EXPECT_NEAR(smooth.rms, 0.5f / std::sqrt(2.0f), 1e-3f);
    EXPECT_LT(smooth.seamDiscontinuity(), 1.5f);
    // 441 Hz over one second and a quarter cycle: the loop jumps from a peak back to zero.
    EXPECT_GT(MeasureSound(cut).seamDiscontinuity(), 10.0f);

    std::vector<float> hot = {0.2f, 1.0f, -1.2f, 0.3f};
    EXPECT_EQ(MeasureSound(hot).clipped, 2u);
}
