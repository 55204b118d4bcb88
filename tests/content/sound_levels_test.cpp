// The sounds the game plays sit at even levels: measured over its loudest 50 ms, none is so faint that it vanishes
// under the music nor so loud that it jumps out of the mix.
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

TEST(SoundLevels, EverySoundTheGamePlaysIsNeitherFaintNorLoud) {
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
    }
}

}  // namespace
