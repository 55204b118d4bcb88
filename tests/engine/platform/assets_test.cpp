/*
 * These tests check how the assets folder is located, how text files are read, and how errors name
 * a file and a place in it. They work on a real folder tree under the system's temporary
 * directory, built before each test and removed after it.
 */
#include "engine/platform/assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running side by side apart. Leftovers under the
// same name are cleared first, so each test starts with just the empty build folders.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("flagstead_assets_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "build" / "release");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// Candidates are added from the least to the most preferred, so each new folder must win over
// those already there. The fallback counts only if it exists.
TEST_F(AssetsTest, FoundNextToTheExecutableOrAboveItOrAtTheFallback) {
    fs::path exe = root_ / "build" / "release";
    fs::create_directories(root_ / "source" / "assets");
    EXPECT_EQ(FindAssetsFolder(exe, root_ / "source" / "assets"), root_ / "source" / "assets");
    EXPECT_EQ(FindAssetsFolder(exe, root_ / "nowhere"), std::nullopt);

    // Two levels above the executable's folder, so the search has to climb past build.
    fs::create_directories(root_ / "assets");
    EXPECT_EQ(FindAssetsFolder(exe, root_ / "source" / "assets"), root_ / "assets");
    fs::create_directories(exe / "assets");
    EXPECT_EQ(FindAssetsFolder(exe), exe / "assets");

    // A file called assets is not the folder.
    fs::remove_all(exe / "assets");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup. The search must pass over it and go on upwards.
    std::ofstream(exe / "assets") << "x";
    EXPECT_EQ(FindAssetsFolder(exe), root_ / "assets");
}

TEST_F(AssetsTest, ReadsTextAndNamesWhatIsMissing) {
    fs::path file = root_ / "level.json";
    std::ofstream(file) << "{\n  \"a\": 1\n}\n";
    EXPECT_EQ(ReadTextFile(file), "{\n  \"a\": 1\n}\n");

    try {
        ReadTextFile(root_ / "missing.json");
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), root_ / "missing.json");
        EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos);
    }
    EXPECT_THROW(ReadTextFile(root_), AssetError);  // a folder is not a file
}

TEST_F(AssetsTest, ErrorAtAnOffsetGivesLineAndColumn) {
    // The x is at offset 9 and its line starts at offset 2, so counting from one gives column 8.
    // An offset beyond the text is held to its end, 12; the last line starts at 11, hence column
    // 2.
    std::string text = "{\n  \"a\": x\n}";
    AssetError error = AssetError::AtOffset("assets/level.json", text, text.find('x'), "a number");
    EXPECT_STREQ(error.what(), "assets/level.json: line 2, column 8: expected a number");
    EXPECT_EQ(error.place(), "line 2, column 8");
    EXPECT_EQ(AssetError::AtOffset("f", text, 999, "more").place(), "line 3, column 2");
}

}  // namespace
}  // namespace engine
