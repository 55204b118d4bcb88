#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sample_diorama.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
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
    diorama.Fill(list, 0.7f);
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

    float corner = Luminance(image.At(4, 4)) + Luminance(image.At(535, 955));
    float middle = Luminance(image.At(270, 480)) + Luminance(image.At(270, 420));
    EXPECT_LT(corner, middle);
}

}  // namespace
}  // namespace engine::render
