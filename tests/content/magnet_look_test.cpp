// The coin magnet's swirl reads on whatever the hero stands on: its colour is far from every colour of the pads
// and plates of the camp (the yellow launcher and airport pads among them) and from the gold of the coins it pulls
// in, and its second colour, a cold light blue, is far from that gold too.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/particles/particle_assets.h"
#include "engine/platform/assets.h"

namespace {

std::vector<engine::Vec3> PaletteOf(const std::string& model) {
    const auto assets = engine::FindAssetsFolder();
    EXPECT_TRUE(assets);
    std::ifstream file(*assets / "models" / (model + ".model"));
    EXPECT_TRUE(file) << model;
    std::vector<engine::Vec3> colours;
    const std::regex entry(R"(^\s+\S\s+#([0-9a-fA-F]{6}))");
    bool inPalette = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("palette", 0) == 0)
            inPalette = true;
        else if (line.rfind("end", 0) == 0)
            inPalette = false;
        std::smatch m;
        if (inPalette && std::regex_search(line, m, entry)) {
            const unsigned v = std::stoul(m[1].str(), nullptr, 16);
            colours.emplace_back(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
        }
    }
    EXPECT_FALSE(colours.empty()) << model;
    return colours;
}

float Nearest(const engine::Vec3& colour, const std::vector<engine::Vec3>& palette) {
    float nearest = 1e9f;
    for (const engine::Vec3& c : palette)
        nearest = std::min(nearest, glm::distance(colour, c));
    return nearest;
}

TEST(MagnetLook, TheSwirlStandsApartFromThePadsAndTheGold) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    engine::ParticleLibrary effects;
    effects.LoadFolder(*assets / "effects");
    const engine::ParticleEffectSettings* ring = effects.Find("magnet_ring");
    ASSERT_NE(ring, nullptr);
    const engine::Vec3 main(ring->startColor.r, ring->startColor.g, ring->startColor.b);
    const engine::Vec3 second(ring->startColorAlt.r, ring->startColorAlt.g, ring->startColorAlt.b);
    for (const char* ground : {"bld_launch_plate", "bld_airport", "bld_upgrade_pad", "zone_upgrade_pad", "coin_gold"}) {
        SCOPED_TRACE(ground);
        EXPECT_GT(Nearest(main, PaletteOf(ground)), 0.5f);
    }
    EXPECT_GT(Nearest(second, PaletteOf("coin_gold")), 0.5f);
}

}  // namespace
