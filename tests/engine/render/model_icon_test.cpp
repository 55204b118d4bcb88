#include <gtest/gtest.h>

#include "engine/render/model_icon.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

// An icon of the knight for the shop, saved beside the diorama; the background must stay transparent and the
// figure must fill the middle.
TEST(ModelIcon, FramesTheModelOnATransparentBackground) {
    testing::Context();
    Renderer renderer;
    ModelAsset knight(LoadBoxModel(testing::ModelFolder() / "knight.model"));
    Material material("knight");
    material.SetTexture(knight.atlas());
    RenderTexture icon(128, 128);
    RenderModelIcon(renderer, knight, material, icon);
    Image image = icon.ReadPixels();
    SavePng(image, testing::BuildFolder() / "render" / "knight_icon.png");

    EXPECT_EQ(image.pixel(1, 1)[3], 0);
    EXPECT_EQ(image.pixel(126, 126)[3], 0);
    EXPECT_EQ(image.pixel(64, 64)[3], 255);
    int top = 128, bottom = -1;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (image.pixel(x, y)[3] > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Framed by its box as seen, not by the sphere around it: the tall figure takes the height the margins leave.
    EXPECT_GT(bottom - top, 95) << "the figure should fill most of the icon's height";
    EXPECT_GT(top, 0) << "and leave a margin";
}

}  // namespace
}  // namespace engine::render
