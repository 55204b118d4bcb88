// The sounds the game plays sit at even levels and none hisses: measured over its loudest 50 ms, none is so faint
// that it vanishes under the music nor so loud that it jumps out of the mix, and the energy of none lies mostly in
// the highest, harshest band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_description.h"
#include "engine/audio/synth.h"
#include "root/app_test_support.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Root mean square over the loudest window of the given length.
float LoudestWindow(const std::vector<float>& samples, std::size_t window) {
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        if (i >= window)
            sum -= samples[i - window] * samples[i - window];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(window)));
}

// How much the sound changes from one sample to the next against its level: about 0.5 for a sine at 3.5 kHz,
// 1.4 for white noise, far lower for warm sounds.
float Brightness(const std::vector<float>& samples) {
    double steps = 0, level = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double step = samples[i] - samples[i - 1];
        steps += step * step;
        level += samples[i] * samples[i];
    }
    return static_cast<float>(std::sqrt(steps / level));
}

TEST(SoundLevels, EverySoundTheGamePlaysIsNeitherFaintNorLoudNorHissing) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    std::set<std::string> sounds;
    const auto feedbacks = nlohmann::json::parse(Read(assets / "templates/ui/Feedbacks.json"), nullptr, true, true);
    for (const nlohmann::json& player : feedbacks["children"])
        for (const nlohmann::json& behaviour : player["behaviours"])
            if (behaviour.value("type", "") == "FeedbackItems" && behaviour.contains("sound"))
                sounds.insert(behaviour["sound"].get<std::string>());
    const auto audio = nlohmann::json::parse(Read(assets / "Configs/Game/AudioConfig.json"), nullptr, true, true);
    sounds.insert(audio["buttonSound"]["clip"].get<std::string>());
    sounds.insert(audio["mainThemeMusic"].get<std::string>());
    ASSERT_GE(sounds.size(), 40u);

    const std::size_t window = engine::kSampleRate / 20;
    for (const std::string& sound : sounds) {
        const std::filesystem::path file = assets / "sounds" / (sound + ".sound");
        const auto samples = engine::RenderSound(engine::ParseSoundDescription(Read(file), file.string()));
        const float level = LoudestWindow(samples, window);
        EXPECT_GE(level, 0.15f) << sound << " is too faint";
        EXPECT_LE(level, 0.45f) << sound << " is too loud";
        EXPECT_LT(Brightness(samples), 0.5f) << sound << " hisses";
    }
}

}  // namespace
