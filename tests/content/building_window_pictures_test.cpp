// The village's building windows show the building itself, large: a portrait of the model the village raises for
// it once built, not the small icon of its sign.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/ui/portrait_sprites.h"
#include "level_map.h"

namespace {

using nlohmann::json;

json ReadConfig(const std::filesystem::path& file) {
    return json::parse(engine::testing::ReadFile(file), nullptr, true, true);
}

// Depth first among the scene's objects and their children.
const json* FindNamed(const json& objects, const std::string& name) {
    for (const json& object : objects) {
        if (object.value("name", "") == name)
            return &object;
        if (object.contains("children"))
            if (const json* found = FindNamed(object.at("children"), name))
                return found;
    }
    return nullptr;
}

TEST(BuildingWindowPictures, EachWindowShowsTheModelTheVillageBuilds) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    const json config = ReadConfig(*assets / "Configs/Game/MetaConfig.json");
    const json village = ReadConfig(*assets / "scenes/Meta.json");
    int buildings = 0;
    for (const json& draft : config.at("_buildingUpgradeDrafts")) {
        const std::string type = draft.at("BuildingType").get<std::string>();
        ++buildings;
        const json* building = FindNamed(village.at("objects"), type);
        ASSERT_NE(building, nullptr) << type;
        const json* built = content_test::Child(*building, "Level1");
        ASSERT_NE(built, nullptr) << type;
        const json* renderer = content_test::Behaviour(*built, "MeshRenderer");
        ASSERT_NE(renderer, nullptr) << type;
        EXPECT_EQ(draft.value("Picture", ""),
                  std::string(engine::PortraitSprites::kPrefix) + renderer->at("model").get<std::string>())
            << type;
    }
    EXPECT_EQ(buildings, 7);
}

}  // namespace
