// The picture tour's report is what it leaves in its folder: every picture it lists is there, and nothing else,
// not even a picture that the bot it plays stages with would take of its own when a stage is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/tour.h"
#include "engine/engine_test_support.h"
#include "root/driver_test_support.h"

namespace {

// The companion's scene has the bot fight its battle out, and win the stage, after its picture.
TEST(TourPictures, TheCompanionsSceneWritesExactlyThePicturesItLists) {
    const std::filesystem::path shots = engine::testing::FreshFolder("tour-pictures");
    playtest::RunSettings settings;
    settings.shotsFolder = shots;
    const playtest::TourReport report =
        playtest::RunTour(settings, driver_test::BootShippedGame, {.scenes = {"animal_companion"}});
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.missed) << ::testing::PrintToString(report.failures);

    std::vector<std::string> listed;
    for (const std::string& shot : report.shots)
        listed.push_back(shot + ".png");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        written.push_back(entry.path().filename().string());
    std::sort(listed.begin(), listed.end());
    std::sort(written.begin(), written.end());
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(written, listed);
}

// The dragon's strike pictures the advert's stand-in first; the sword scene's own strike, which pictures it when
// played alone, must wait on the advert as long after the dragon as alone, and the stand-in is listed once.
TEST(TourPictures, AScenePlaysTheSameAfterAnotherAsAlone) {
    const auto play = [](const std::vector<std::string>& scenes) {
        playtest::RunSettings settings;
        settings.shotsFolder = engine::testing::FreshFolder("tour-scenes");
        playtest::TourReport report = playtest::RunTour(settings, driver_test::BootShippedGame, {.scenes = scenes});
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.missed)
                                 << ::testing::PrintToString(report.failures);
        return report;
    };
    const playtest::TourReport both = play({"air_strikes", "hero_sword_effects"});
    const playtest::TourReport swords = play({"hero_sword_effects"});
    EXPECT_EQ(std::ranges::count(swords.shots, "advert_stand_in"), 1);
    EXPECT_EQ(both.frames, play({"air_strikes"}).frames + swords.frames);
    EXPECT_EQ(std::ranges::count(both.shots, "advert_stand_in"), 1);
}

}  // namespace
