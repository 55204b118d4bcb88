// The lion reads as a lion from the game's high camera: a big dark mane rings its head, from in front, beside and
// behind, and its face (eyes and nose) shows in it.
#include <gtest/gtest.h>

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

struct Shares {
    int figure = 0, mane = 0, dark = 0;
};

// The mane is a deep brown, far redder than the golden fur; the eyes and nose are near black.
Shares Count(const Image& picture) {
    Shares s;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            if (p[3] == 0)
                continue;
            ++s.figure;
            const float r = p[0], g = p[1], b = p[2];
            s.mane += r > 40 && g > 0.3f * r && g < 0.62f * r && b < 0.35f * r;
            s.dark += r < 55 && g < 55 && b < 55;
        }
    return s;
}

TEST(LionLook, AManeRingsItsHeadAndItsFaceShowsFromTheGameCamera) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    engine::render::testing::Context();
    Renderer renderer;
    ModelAsset model(LoadBoxModel(*assets / "models" / "animal_lion.model"));
    Material material("lion");
    material.SetTexture(model.atlas());
    const auto seen = [&](IconView view) {
        RenderTexture target(160, 160);
        RenderModelIcon(renderer, model, material, target, view);
        return Count(target.ReadPixels());
    };
    const Shares front = seen({20.0f, 50.0f, 0.06f});
    const Shares side = seen({90.0f, 50.0f, 0.06f});
    const Shares behind = seen({160.0f, 50.0f, 0.06f});
    ASSERT_GT(front.figure, 2000);
    EXPECT_GT(front.mane, front.figure * 45 / 100) << "from in front and above, almost half of the lion is mane";
    EXPECT_GT(side.mane, side.figure / 3) << "from the side and above, a third";
    EXPECT_GT(behind.mane, behind.figure / 2) << "and from behind and above, half";
    EXPECT_GT(front.dark, 12) << "its eyes and nose show";
}

}  // namespace
