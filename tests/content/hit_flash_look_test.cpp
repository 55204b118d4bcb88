// A hit flashes as a tint: the struck model turns redder and brighter for a moment while its own pattern and
// shading still show, rather than turning into a solid block of the flash colour. Both flashes of the game are
// weighed: a unit's, full red at the moment of the blow, and the crystal giant's flicker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

struct Look {
    float lumaSpread = 0;  // standard deviation of the brightness over the figure, 0..255
    float redness = 0;     // mean of red over the mean of green and blue, 0..255
    float solidRed = 0;    // share of the figure that is pure red, its green and blue all but gone
};

Look Seen(const std::string& name, const engine::Color* flash, float intensity) {
    const auto assets = engine::FindAssetsFolder();
    EXPECT_TRUE(assets);
    engine::render::testing::Context();
    Renderer renderer;
    ModelAsset model(LoadBoxModel(*assets / "models" / (name + ".model")));
    Material material(name);
    material.SetTexture(model.atlas());
    if (flash != nullptr) {
        material.SetColor(*flash);
        material.SetFloat(ShaderProperty::kHitColorIntensity, intensity);
    }
    RenderTexture target(160, 160);
    // High and in front, as the play camera sees a raider coming at the hero.
    RenderModelIcon(renderer, model, material, target, {20.0f, 50.0f, 0.06f});
    const Image picture = target.ReadPixels();
    double n = 0, sum = 0, sumSq = 0, red = 0, solid = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            if (p[3] == 0)
                continue;
            const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            n += 1;
            sum += luma;
            sumSq += luma * luma;
            red += p[0] - 0.5 * (p[1] + p[2]);
            solid += p[0] > 150 && p[1] < 0.3 * p[0] && p[2] < 0.3 * p[0] ? 1 : 0;
        }
    if (n == 0)
        return {};
    const double mean = sum / n;
    return {static_cast<float>(std::sqrt(std::max(0.0, sumSq / n - mean * mean))), static_cast<float>(red / n),
            static_cast<float>(solid / n)};
}

TEST(HitFlashLook, AStruckModelTurnsRedderButKeepsItsPatternAndShading) {
    struct Case {
        const char* model;
        engine::Color colour;
        float intensity;
    };
    // A unit's flash starts at full red; the giant's flicker colour and strength are its template's.
    const Case cases[] = {
        {"raider", {1, 0, 0, 1}, 1.0f},
        {"enemy_warrior", {1, 0, 0, 1}, 1.0f},
        {"hero_warden", {1, 0.48f, 0.42f, 1}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const Look plain = Seen(c.model, nullptr, 0);
        const Look hit = Seen(c.model, &c.colour, c.intensity);
        ASSERT_GT(plain.lumaSpread, 10.0f);
        EXPECT_GT(hit.redness, plain.redness + 25.0f) << "the blow shows";
        EXPECT_GT(hit.lumaSpread, 0.6f * plain.lumaSpread) << "the pattern and shading show through the flash";
        EXPECT_LT(hit.solidRed, plain.solidRed + 0.25f) << "no solid red block: plain " << plain.solidRed;
    }
}

}  // namespace
