// Every shipped box model loads and draws, and the gallery of them all is kept in the build folder
// (gallery/<model>.png and gallery/sheet.png) for an artist's look: each model front on, and from above and behind
// as the game camera mostly sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// Side in pixels of one square view. A model takes two side by side, so its own picture is 320 x
// 160 and a sheet row of eight models is 2560 wide.
constexpr int kCell = 160;

// Share of the picture that the model covers.
float Coverage(const Image& image) {
    // A pixel with any alpha above zero counts in full, so faint edges weigh as much as solid
    // faces.
    int opaque = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            opaque += image.pixel(x, y)[3] > 0 ? 1 : 0;
    return static_cast<float>(opaque) / static_cast<float>(image.width * image.height);
}

// Blends the picture over what the sheet already holds, by the picture's alpha. Nothing is clipped
// here, so the caller must pick a corner that leaves room for the whole picture.
void Paste(Image& sheet, const Image& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* from = picture.pixel(x, y);
            std::uint8_t* to = sheet.pixel(left + x, top + y);
            // Held as int so the products don't wrap at 255: alpha 128 with 200 over 100 gives
            // (200 * 128 + 100 * 127) / 255 = 150.
            const int a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::uint8_t>((from[c] * a + to[c] * (255 - a)) / 255);
            to[3] = 255;
        }
}

TEST(ModelGallery, EveryModelLoadsAndDrawsAFigure) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(*assets / "models"))
        if (entry.path().extension() == ".model")
            files.push_back(entry.path());
    // A directory is listed in no set order; sorting keeps the models in path order on the sheet
    // from run to run.
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 40u);

    engine::render::testing::Context();
    Renderer renderer;
    const IconView front{20.0f, 20.0f, 0.06f};
    const IconView gameCamera{160.0f, 50.0f, 0.06f};
    const int columns = 8;
    // Rounds up so a part-filled last row still gets its space: 40 models give 5 rows, 41 give 6.
    const int rows = static_cast<int>((files.size() + columns - 1) / columns);
    Image sheet(columns * 2 * kCell, rows * kCell);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.Set(x, y,
                      ((x / (2 * kCell) + y / kCell) % 2) ? engine::Color{0.55f, 0.72f, 0.5f, 1}
                                                          : engine::Color{0.62f, 0.78f, 0.56f, 1});

    const std::filesystem::path folder = engine::render::testing::BuildFolder() / "gallery";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = files[i].stem().string();
        SCOPED_TRACE(name);
        ModelAsset model(LoadBoxModel(files[i]));
        Material material(name);
        material.SetTexture(model.atlas());
        Image pair(2 * kCell, kCell);
        for (int y = 0; y < pair.height; ++y)
            for (int x = 0; x < pair.width; ++x)
                pair.Set(x, y, {0.62f, 0.78f, 0.56f, 1});
        int view = 0;
        for (const IconView& angle : {front, gameCamera}) {
            RenderTexture target(kCell, kCell);
            RenderModelIcon(renderer, model, material, target, angle);
            Image picture = target.ReadPixels();
            // Measured on the picture before pasting, as Paste leaves every pixel it touches
            // opaque. The view passes with more than 768 of its 25600 pixels drawn.
            EXPECT_GT(Coverage(picture), 0.03f) << "the model draws next to nothing";
            Paste(pair, picture, view * kCell, 0);
            const int cell = static_cast<int>(i);
            // Model 9 lands in column 1 of row 1: its views start at x 320 and 480, both at y 160.
            Paste(sheet, picture, (cell % columns * 2 + view) * kCell, cell / columns * kCell);
            ++view;
        }
        // A failed coverage check doesn't stop the loop, so a model that draws too little still
        // gets its picture.
        SavePng(pair, folder / (name + ".png"));
    }
    SavePng(sheet, folder / "sheet.png");
}

}  // namespace
