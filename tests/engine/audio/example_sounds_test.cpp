#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/sound_measure.h"
#include "engine/audio/synth.h"
#include "engine/engine_test_support.h"

using namespace engine;

namespace {

std::filesystem::path SoundsFolder() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../assets/sounds";
}

SoundDescription Load(const std::filesystem::path& file) {
    return ParseSoundDescription(engine::testing::ReadFile(file), file.filename().string());
}

}  // namespace

// Every shipped sound is audible, stays clear of full scale, and a looped one joins its end to its start cleanly.
TEST(ExampleSounds, AreAudibleUnclippedAndLoopWithoutAClick) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
        if (entry.path().extension() != ".sound")
            continue;
        ++count;
        SCOPED_TRACE(entry.path().filename().string());
        SoundDescription description = Load(entry.path());
        std::vector<float> samples = RenderSound(description);
        SoundMeasure measure = MeasureSound(samples);
        EXPECT_GT(measure.peak, 0.2f);
        EXPECT_GT(measure.rms, 0.02f);
        EXPECT_LE(measure.peak, kSynthCeiling);
        EXPECT_EQ(measure.clipped, 0u);
        if (description.loop) {
            EXPECT_LT(measure.seamDiscontinuity(), 1.5f) << "seam step " << measure.seamStep;
        } else {
            EXPECT_LT(std::abs(samples.back()), 1e-3f) << "a one-shot ends on silence";
        }
    }
    EXPECT_GE(count, 5);
}

// The theme played round its loop sounds exactly like the same music written out twice, so its seam is the music
// continuing and nothing else.
TEST(ExampleSounds, TheThemeLoopsAsIfItWentOn) {
    SoundDescription theme = Load(SoundsFolder() / "theme.sound");
    ASSERT_TRUE(theme.loop);
    std::vector<float> once = RenderSound(theme);
    ASSERT_EQ(once.size(), static_cast<std::size_t>(8 * kSampleRate)) << "four bars of four beats at 120 a minute";
    theme.beats = 32;
    std::vector<float> twice = RenderSound(theme);
    ASSERT_EQ(twice.size(), 2 * once.size());
    std::size_t n = once.size();
    float worst = 0;
    for (std::size_t i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(once[i] - twice[n + i]));
    EXPECT_LT(worst, 1e-4f);
}
