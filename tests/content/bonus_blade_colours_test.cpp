// The sword bonus's blades, one for each band of weapon levels, tell apart at a glance on a phone by their colours:
// a great steel blade of pale steel and white, a magic blade of violet and blue, a rainbow blade in bands of every
// hue. Each blade is drawn as the hero's template lists it. The hero's own sword reads as a sword even as it flares.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/template_json.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_icon.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace engine::render;

// Share of the drawn blade in each of six hue sixths (red, yellow, green, cyan, blue, violet), and in a seventh for
// the pale and grey pixels that carry no hue to speak of.
using Hues = std::array<float, 7>;

Hues HuesOf(const std::string& name) {
    const auto assets = engine::FindAssetsFolder();
    EXPECT_TRUE(assets);
    engine::render::testing::Context();
    Renderer renderer;
    ModelAsset model(LoadBoxModel(*assets / "models" / (name + ".model")));
    Material material(name, ShaderKind::Unlit);
    material.SetTexture(model.atlas());
    RenderTexture target(96, 160);
    RenderModelIcon(renderer, model, material, target, {0.0f, 20.0f, 0.04f});
    const Image picture = target.ReadPixels();
    Hues hues{};
    float figure = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            if (p[3] == 0)
                continue;
            figure += 1;
            const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            const float high = std::max({r, g, b}), low = std::min({r, g, b});
            if (high - low < 0.25f) {
                hues[6] += 1;
                continue;
            }
            float hue = high == r   ? std::fmod((g - b) / (high - low) + 6.0f, 6.0f)
                        : high == g ? (b - r) / (high - low) + 2.0f
                                    : (r - g) / (high - low) + 4.0f;
            hues[static_cast<std::size_t>(std::clamp(std::round(hue), 0.0f, 6.0f)) % 6] += 1;
        }
    for (float& share : hues)
        share = figure > 0 ? share / figure : 0;
    return hues;
}

TEST(BonusBladeColours, EachBandOfWeaponLevelsHasABladeOfItsOwnColours) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const nlohmann::json hero = content_test::ReadTemplate(*assets / "templates" / "player" / "hero.json");
    const nlohmann::json* root = &hero;
    std::vector<std::string> blades;
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& object) {
        if (object.contains("behaviours"))
            for (const nlohmann::json& behaviour : object.at("behaviours"))
                if (behaviour.contains("buffBlades"))
                    for (const nlohmann::json& ref : behaviour.at("buffBlades")) {
                        const nlohmann::json* blade = content_test::FindById(*root, ref.get<std::string>().substr(1));
                        ASSERT_NE(blade, nullptr) << ref;
                        blades.push_back(blade->at("behaviours").at(0).at("model").get<std::string>());
                    }
        if (object.contains("children"))
            for (const nlohmann::json& child : object.at("children"))
                collect(child);
    };
    collect(*root);
    ASSERT_EQ(blades.size(), 3u);
    std::vector<Hues> looks;
    std::string seen;
    for (const std::string& blade : blades) {
        looks.push_back(HuesOf(blade));
        seen += "\n" + blade + ":";
        for (float share : looks.back()) {
            char number[16];
            std::snprintf(number, sizeof number, " %.2f", share);
            seen += number;
        }
    }
    SCOPED_TRACE("shares of red, yellow, green, cyan, blue, violet, pale:" + seen);
    // One of each: pale steel with a touch of blue and of its gold guard; violet and blue; bands of every hue.
    const auto pale = [](const Hues& h) { return h[6] > 0.6f && h[0] + h[2] + h[5] < 0.05f; };
    const auto violet = [](const Hues& h) { return h[3] + h[4] + h[5] > 0.5f && h[6] < 0.5f; };
    const auto banded = [](const Hues& h) {
        int bands = 0;
        for (std::size_t hue = 0; hue < 6; ++hue)
            bands += h[hue] > 0.05f ? 1 : 0;
        return bands >= 5;
    };
    EXPECT_EQ(std::count_if(looks.begin(), looks.end(), pale), 1) << "one great steel blade";
    EXPECT_EQ(std::count_if(looks.begin(), looks.end(), violet), 1) << "one violet magic blade";
    EXPECT_EQ(std::count_if(looks.begin(), looks.end(), banded), 1) << "one rainbow blade";
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            float apart = 0;
            for (std::size_t i = 0; i < 7; ++i)
                apart += std::abs(looks[a][i] - looks[b][i]);
            EXPECT_GT(apart, 0.6f) << blades[a] << " and " << blades[b] << " look alike";
        }
}

}  // namespace

namespace {

// Standard deviation of the brightness over the drawn figure, 0..255.
float BrightnessSpread(const BoxModel& box, const engine::Color& tint, float glow) {
    engine::render::testing::Context();
    Renderer renderer;
    ModelAsset model(BoxModel{box});
    Material material("blade");
    material.SetTexture(model.atlas());
    material.SetTint(tint);
    material.SetFloat(ShaderProperty::kBuffColorIntensity, glow);
    RenderTexture target(96, 160);
    RenderModelIcon(renderer, model, material, target, {30.0f, 30.0f, 0.04f});
    const Image picture = target.ReadPixels();
    double n = 0, sum = 0, sumSq = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            if (p[3] == 0)
                continue;
            const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            n += 1;
            sum += luma;
            sumSq += luma * luma;
        }
    const double mean = n > 0 ? sum / n : 0;
    return n > 0 ? static_cast<float>(std::sqrt(std::max(0.0, sumSq / n - mean * mean))) : 0.0f;
}

// A better blade bought in play flares, tinted its level's colour and glowing warm, drawn far bigger beside the hero:
// even so it reads as a sword, its dark fuller and wrapped grip standing out from its light edges, not as a flat slab.
TEST(BonusBladeColours, AFlaringBladeStillShowsItsFullerAndGrip) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const BoxModel sword = LoadBoxModel(*assets / "models" / "hero_sword.model");
    const engine::Color gold{1.0f, 0.83f, 0.35f, 1.0f};  // the third weapon level's tint
    EXPECT_GT(BrightnessSpread(sword, gold, 1.0f), 30.0f);
}

}  // namespace
