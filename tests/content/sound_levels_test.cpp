// The sounds the game plays sit at even levels and none hisses: measured over its loudest 50 ms, none is so faint
// that it vanishes under the music nor so loud that it jumps out of the mix, and the energy of none lies mostly in
// the highest, harshest band. At the volumes the game plays them, the effects lie close together and the music
// beneath them; no one-shot starts with a click, and none leans to one side of silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_description.h"
#include "engine/audio/synth.h"
#include "root/app_test_support.h"

namespace {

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

float Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += samples[i] * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

const std::size_t kWindow = engine::kSampleRate / 20;

engine::SoundDescription Describe(const std::filesystem::path& file) {
    return engine::ParseSoundDescription(app_test::ReadFile(file), file.string());
}

// Every sound the game plays by name, with the loudest volume it is played at.
std::map<std::string, float> PlayedSounds(const std::filesystem::path& assets) {
    std::map<std::string, float> sounds;
    auto add = [&](const std::string& name, float volume) { sounds[name] = std::max(sounds[name], volume); };
    const auto feedbacks =
        nlohmann::json::parse(app_test::ReadFile(assets / "templates/ui/Feedbacks.json"), nullptr, true, true);
    for (const nlohmann::json& player : feedbacks["children"])
        for (const nlohmann::json& behaviour : player["behaviours"])
            if (behaviour.value("type", "") == "FeedbackItems" && behaviour.contains("sound"))
                add(behaviour["sound"].get<std::string>(), behaviour.value("volume", 1.0f));
    const auto audio =
        nlohmann::json::parse(app_test::ReadFile(assets / "Configs/Game/AudioConfig.json"), nullptr, true, true);
    add(audio["buttonSound"]["clip"].get<std::string>(), audio["buttonSound"].value("volume", 1.0f));
    // The theme plays at full volume and ducks only under a jingle; the jingles play at full volume.
    add(audio["mainThemeMusic"].get<std::string>(), 1.0f);
    for (const char* jingle : {"winMusic", "failMusic"})
        add(audio[jingle].get<std::string>(), 1.0f);
    return sounds;
}

TEST(SoundLevels, EverySoundTheGamePlaysIsNeitherFaintNorLoudNorHissing) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    const std::map<std::string, float> sounds = PlayedSounds(assets);
    ASSERT_GE(sounds.size(), 40u);

    for (const auto& [sound, volume] : sounds) {
        const auto samples = engine::RenderSound(Describe(assets / "sounds" / (sound + ".sound")));
        const float level = LoudestWindow(samples, kWindow);
        EXPECT_GE(level, 0.15f) << sound << " is too faint";
        EXPECT_LE(level, 0.45f) << sound << " is too loud";
        EXPECT_LT(Brightness(samples), 0.5f) << sound << " hisses";
    }
}

// Levels as heard: each effect's loudest 50 ms times the volume it plays at, against the others' middle, and the
// music's average over its loop times its volume.
TEST(SoundLevels, AsPlayedTheEffectsLieWithinAFewDecibelsAndTheMusicBeneathThem) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    const auto audio =
        nlohmann::json::parse(app_test::ReadFile(assets / "Configs/Game/AudioConfig.json"), nullptr, true, true);
    const std::string theme = audio["mainThemeMusic"].get<std::string>();
    std::map<std::string, float> effects;
    float music = 0;
    for (const auto& [sound, volume] : PlayedSounds(assets)) {
        const engine::SoundDescription description = Describe(assets / "sounds" / (sound + ".sound"));
        const auto samples = engine::RenderSound(description);
        if (sound == theme)
            music = Rms(samples, 0, samples.size()) * volume;
        else if (!description.loop)
            effects[sound] = LoudestWindow(samples, kWindow) * volume;
    }
    std::vector<float> levels;
    for (const auto& [sound, level] : effects)
        levels.push_back(level);
    std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2), levels.end());
    const float middle = levels[levels.size() / 2];
    for (const auto& [sound, level] : effects) {
        // Six decibels either way of the middle.
        EXPECT_GE(level, middle * 0.5f) << sound << " is lost in the mix at " << level << " against " << middle;
        EXPECT_LE(level, middle * 2.0f) << sound << " jumps out of the mix at " << level << " against " << middle;
    }
    EXPECT_LT(music, middle * 0.7f) << "the music drowns the effects";
    EXPECT_GT(music, middle * 0.15f) << "the music is too faint to hear";
}

// A one-shot starts from silence, or its first sample is a click. (Loops are checked at their seams in the engine's
// sound tests.)
TEST(SoundLevels, EveryOneShotStartsFromSilence) {
    int oneShots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app_test::ShippedAssets() / "sounds")) {
        if (entry.path().extension() != ".sound")
            continue;
        const engine::SoundDescription description = Describe(entry.path());
        if (description.loop)
            continue;
        ++oneShots;
        const auto samples = engine::RenderSound(description);
        ASSERT_FALSE(samples.empty()) << entry.path().stem().string();
        EXPECT_LT(std::abs(samples.front()), 0.01f) << entry.path().stem().string() << " starts with a click";
    }
    EXPECT_GE(oneShots, 40);
}

// A sound whose average is not silence pushes everything mixed with it towards full scale and wastes headroom.
TEST(SoundLevels, EverySoundIsCentredOnSilence) {
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app_test::ShippedAssets() / "sounds")) {
        if (entry.path().extension() != ".sound")
            continue;
        ++sounds;
        const auto samples = engine::RenderSound(Describe(entry.path()));
        double sum = 0;
        for (float sample : samples)
            sum += sample;
        const double offset = sum / static_cast<double>(samples.size());
        EXPECT_LT(std::abs(offset), 0.02 * Rms(samples, 0, samples.size()))
            << entry.path().stem().string() << " is off centre by " << offset;
    }
    EXPECT_GE(sounds, 40);
}

}  // namespace
