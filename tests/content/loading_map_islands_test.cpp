// The loading map between levels: each island is drawn from a model of its own level's look, and every portrait the
// interface asks for gets a cell of the sheet, so none is left blank when more are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/ui/portrait_sprites.h"
#include "level_map.h"
#include "template_json.h"

namespace {

using content_test::FindNamedObject;
using content_test::ReadTemplate;
using nlohmann::json;

// An island is a child of MapPanel whose name starts with "Island", and its picture sits one level
// down, on a child named exactly "Island". The sprite on that child is followed to its model file,
// and the set of model names catches two islands that share one.
TEST(LoadingMapIslands, EachIslandShowsAModelOfItsOwn) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    const json ui = ReadTemplate(*assets / "templates/ui/Interface.json");
    const json* panel = FindNamedObject(ui, "MapPanel");
    ASSERT_NE(panel, nullptr);
    std::set<std::string> models;
    int islands = 0;
    for (const json& point : panel->at("children")) {
        if (!point.value("name", "").starts_with("Island"))
            continue;
        ++islands;
        const json* island = content_test::Child(point, "Island");
        ASSERT_NE(island, nullptr) << point.value("name", "");
        const json* image = content_test::Behaviour(*island, "UiImage");
        ASSERT_NE(image, nullptr) << point.value("name", "");
        const std::string sprite = image->value("sprite", "");
        ASSERT_TRUE(sprite.starts_with(engine::PortraitSprites::kPrefix)) << point.value("name", "") << ": " << sprite;
        // What follows the prefix is the base name of a model file, so a sprite of the prefix plus
        // "x" needs models/x.model.
        const std::string model = sprite.substr(engine::PortraitSprites::kPrefix.size());
        // The prefix alone proves little: a misspelt name would pass the check above and fail
        // here, when the file is loaded.
        EXPECT_NO_THROW(engine::render::LoadBoxModel(*assets / "models" / (model + ".model"))) << model;
        EXPECT_TRUE(models.insert(model).second) << point.value("name", "") << " repeats " << model;
    }
    // The name filter skips a renamed point without a word, so this count is what notices a lost
    // island.
    EXPECT_EQ(islands, 9);
}

TEST(LoadingMapIslands, EveryPortraitTheAssetsNameGetsACell) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    // Both quotes belong to the pattern, so a match is a whole JSON string; group 1 holds the name
    // without its prefix.
    const std::regex named(R"re("portrait:([a-z0-9_]+)")re");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*assets)) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string text = engine::testing::ReadFile(entry.path());
        // The matches point into text, which therefore has to be a named variable that outlives
        // the loop.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
    }
    ASSERT_GE(names.size(), 9u) << "the loading map alone names nine islands";
    // One sheet serves the whole loop, so the cells taken by earlier names stay taken and a
    // shortage shows.
    engine::PortraitSprites portraits;
    std::set<std::pair<float, float>> cells;
    for (const std::string& name : names) {
        const engine::Sprite* sprite = portraits.Portrait(name);
        ASSERT_NE(sprite, nullptr) << name << " finds the portrait sheet full";
        // The corner of the sprite's rectangle identifies its cell: a second name with the same x
        // and y would show the first one's portrait.
        EXPECT_TRUE(cells.insert({sprite->rect().x, sprite->rect().y}).second) << name;
    }
}

}  // namespace
