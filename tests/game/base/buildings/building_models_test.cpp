// Every box model of the base's buildings loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/model_asset.h"

// Loads each file in the models folder whose name starts with bld_ and builds a ModelAsset from
// it, reporting any that throws by name.
TEST(BuildingModels, EveryBaseBuildingModelLoads) {
    auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*assets / "models")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("bld_", 0) != 0)
            continue;
        ++count;
        EXPECT_NO_THROW(engine::render::ModelAsset{engine::render::LoadBoxModel(entry.path())}) << name;
    }
    // Without a minimum, a folder with no matching files would pass.
    EXPECT_GE(count, 10);
}
