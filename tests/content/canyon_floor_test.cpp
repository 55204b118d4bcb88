// The canyon's floor is a ground of its own: bands of layered rock cross the top of every walkable cell of its
// stages, so the gorge does not read as the desert's speckled sand, not even where the curse darkens the cubes
// round the enemies' posts (it tints the cube, and the bands show through). Each block is drawn as the terrain
// builder draws it from the stage's legend.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/platform/assets.h"
#include "engine/render/block_terrain.h"

#include "template_json.h"

namespace {

using engine::render::BlockStyle;

engine::Color Hex(const nlohmann::json& key, const char* field, engine::Color otherwise) {
    if (!key.contains(field))
        return otherwise;
    const long rgb = std::strtol(key.at(field).get<std::string>().c_str() + 1, nullptr, 16);
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

// How far apart the brightest and the darkest texel rows of the block's top are, 0..1: speckle alone keeps rows
// within a few hundredths of each other, layers of rock set them well apart.
float TopRowSpread(const nlohmann::json& key) {
    BlockStyle style;
    style.top = Hex(key, "top", style.top);
    style.side = Hex(key, "side", style.side);
    style.band = Hex(key, "band", {0, 0, 0, 0});
    style.fringeRows = key.value("fringeRows", 2);
    engine::render::BlockGrid one(1, 1, 1, engine::Vec3(0), 1);
    one.Set(0, 0, 0, 1);
    const engine::render::TerrainBuild build = engine::render::BuildTerrain(one, {style}, 8, 7);
    engine::Vec2 low(1), high(0);
    for (const engine::render::Vertex& v : build.chunks.front().mesh.vertices)
        if (v.normal.y > 0.5f) {
            low = glm::min(low, v.uv);
            high = glm::max(high, v.uv);
        }
    const int x0 = static_cast<int>(low.x * build.atlas.width + 0.5f);
    const int x1 = static_cast<int>(high.x * build.atlas.width + 0.5f);
    const int y0 = static_cast<int>(low.y * build.atlas.height + 0.5f);
    const int y1 = static_cast<int>(high.y * build.atlas.height + 0.5f);
    EXPECT_GT(x1, x0);
    EXPECT_GT(y1, y0);
    float brightest = 0, darkest = 1;
    for (int y = y0; y < y1; ++y) {
        float row = 0;
        for (int x = x0; x < x1; ++x) {
            const engine::Color c = build.atlas.At(x, y);
            row += (c.r + c.g + c.b) / 3.0f;
        }
        row /= static_cast<float>(std::max(x1 - x0, 1));
        brightest = std::max(brightest, row);
        darkest = std::min(darkest, row);
    }
    return brightest - darkest;
}

TEST(CanyonFloor, EveryWalkableCellOfTheCanyonIsLayeredRockUnlikeTheDesertsSand) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    for (const std::string biome : {"canyon", "desert"})
        for (int stage = 0; stage < 3; ++stage) {
            const std::string name = "lvl_" + biome + "_" + std::to_string(stage);
            SCOPED_TRACE(name);
            const nlohmann::json level = content_test::ReadTemplate(*assets / "levels_android" / (name + ".json"));
            const nlohmann::json* ground = nullptr;
            for (const nlohmann::json& behaviour : level.at("behaviours"))
                if (behaviour.value("type", "") == "LevelGround")
                    ground = &behaviour;
            ASSERT_NE(ground, nullptr);
            int walkable = 0;
            for (const nlohmann::json& key : ground->at("legend")) {
                if (key.value("height", 0) != 0)
                    continue;
                ++walkable;
                const float spread = TopRowSpread(key);
                if (biome == "canyon")
                    EXPECT_GT(spread, 0.1f)
                        << "the canyon's \"" << key.at("key").get<std::string>() << "\" is flat, not layered rock";
                else
                    EXPECT_LT(spread, 0.1f)
                        << "the desert's \"" << key.at("key").get<std::string>() << "\" should stay speckled sand";
            }
            EXPECT_GT(walkable, 0);
        }
}

}  // namespace
