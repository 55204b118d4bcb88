#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/glyph_atlas.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sample_diorama.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

// A round gold coin icon, drawn by hand as a UI image would be.
Image CoinIcon() {
    Image icon(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x - 15.5f, y - 15.5f);
            Color rim{0.75f, 0.5f, 0.08f, 1}, face{1.0f, 0.82f, 0.2f, 1}, shine{1.0f, 0.95f, 0.6f, 1};
            Color c = d < 11 ? (x + y < 26 && d > 6 ? shine : face) : d < 15 ? rim : Color{0, 0, 0, 0};
            icon.Set(x, y, c);
        }
    return icon;
}

float Saturation(Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo;
}

// The sample scene at the game's window size, saved for a look and checked for the basics of the intended look:
// colourful (not flat grey), darker in the corners than in the middle, and few draw calls.
TEST(Diorama, RendersTheSampleSceneToPng) {
    testing::Context();
    Renderer renderer;
    SampleDiorama diorama(testing::ModelFolder());
    RenderTexture target(540, 960);
    DrawList list;
    // One raider takes a hit (red flash) and one knight glows with a buff; both on their own material instances.
    diorama.figureMaterial(1).SetColor({1, 0.35f, 0.35f, 1});
    diorama.figureMaterial(1).SetFloat(ShaderProperty::kHitColorIntensity, 0.65f);
    diorama.figureMaterial(4).SetFloat(ShaderProperty::kBuffColorIntensity, 0.7f);
    diorama.Fill(list, 0.7f);
    // A little interface on top: a coin counter and a floating reward, both outlined bold text.
    GlyphAtlas font(testing::BuildFolder() / "assets" / "fonts" / "LeagueSpartan-Bold.otf", 64, 5);
    Texture coin(CoinIcon(), TextureFilter::Linear);
    list.AddScreenSprite(coin, {24, 880, 56, 56});
    list.AddScreenSprite(coin, {24, 816, 48, 48}, {1, 1, 1, 0.8f}, {0, 0, 1, 1}, true);  // a locked reward
    AddScreenText(list, font, "125", {92, 890}, {{1, 0.9f, 0.3f, 1}, {0.2f, 0.12f, 0.05f, 1}, 54, TextAlign::Left});
    AddScreenText(list, font, "LEVEL 1", {516, 890}, {{1, 1, 1, 1}, {0.1f, 0.15f, 0.3f, 1}, 50, TextAlign::Right});
    AddWorldText(list, font, "+1", {0, 4.6f, 2.8f}, {{1, 0.85f, 0.2f, 1}, {0.3f, 0.15f, 0.0f, 1}, 1.3f});
    renderer.SetTime(0.7f);
    renderer.Render(list, diorama.Camera(540, 960), diorama.lighting(), target);
    Image image = target.ReadPixels();
    SavePng(image, testing::BuildFolder() / "render" / "diorama.png");

    EXPECT_LT(renderer.stats().drawCalls, 150);
    EXPECT_GT(renderer.stats().triangles, 1000);

    float colourful = 0, count = 0;
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            colourful += Saturation(image.At(x, y)) > 0.15f ? 1.0f : 0.0f;
            count += 1;
        }
    EXPECT_GT(colourful / count, 0.6f) << "most of the frame should be clearly coloured";

    float corner = testing::Luminance(image.At(4, 4)) + testing::Luminance(image.At(535, 955));
    float middle = testing::Luminance(image.At(270, 480)) + testing::Luminance(image.At(270, 420));
    EXPECT_LT(corner, middle);
}

}  // namespace
}  // namespace engine::render
