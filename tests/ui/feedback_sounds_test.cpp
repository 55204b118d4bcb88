// Every feedback event of the shipped game has a player with a sound of its own, and the sounds stay below full
// scale.
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_description.h"
#include "engine/audio/sound_measure.h"
#include "engine/audio/synth.h"
#include "root/app_test_support.h"

namespace {

// The last two arguments make the parser throw on malformed input and skip comments, so a broken
// file fails the test at once.
nlohmann::json ReadJsonWithComments(const std::filesystem::path& file) {
    return nlohmann::json::parse(app_test::ReadFile(file), nullptr, true, true);
}

TEST(FeedbackSounds, EveryEventPlaysASoundOfItsOwnThatDoesNotClip) {
    const std::filesystem::path assets = app_test::ShippedAssets();
    const nlohmann::json feedbacks = ReadJsonWithComments(assets / "templates/ui/Feedbacks.json");
    // The first behaviour is the view. Its fields, apart from "type", map an event to the name of
    // a child player.
    const nlohmann::json& view = feedbacks["behaviours"][0];
    std::map<std::string, std::string> soundOfPlayer;
    for (const nlohmann::json& player : feedbacks["children"])
        for (const nlohmann::json& behaviour : player["behaviours"])
            if (behaviour["type"] == "FeedbackItems")
                soundOfPlayer[player["name"]] = behaviour.value("sound", "");
    std::set<std::string> sounds;
    int players = 0;
    for (const auto& [field, value] : view.items()) {
        if (field == "type")
            continue;
        ++players;
        // Indexing the map yields an empty string for an unknown player, so a wrong name and a
        // player without a sound stop at the same assertion.
        const std::string& sound = soundOfPlayer[value.get<std::string>()];
        ASSERT_FALSE(sound.empty()) << field << " has no sound";
        // Inserting into a set reports false for a value already there, which is how a sound used
        // by two events is caught.
        EXPECT_TRUE(sounds.insert(sound).second) << field << " shares " << sound;
    }
    // Adding or removing a view field changes this total.
    EXPECT_EQ(players, 50) << "49 events and the village's background";
    for (const std::string& sound : sounds) {
        const std::filesystem::path file = assets / "sounds" / (sound + ".sound");
        const engine::SoundDescription description =
            engine::ParseSoundDescription(app_test::ReadFile(file), file.string());
        // Samples are rendered in memory and measured directly, so nothing has to be played.
        const std::vector<float> samples = engine::RenderSound(description);
        const engine::SoundMeasure measure = engine::MeasureSound(samples);
        EXPECT_EQ(measure.clipped, 0u) << sound;
        EXPECT_GT(measure.peak, 0.05f) << sound << " is nearly silent";
    }
}

}  // namespace
