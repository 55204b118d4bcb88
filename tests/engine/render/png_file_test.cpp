#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/app/presenter.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/render/image.h"
#include "engine/render/render_test_support.h"
#include "engine/scene/world.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

using namespace engine;

namespace {

// A PNG read back as it is stored: its channel count and bytes.
struct StoredPng {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> bytes;
};

StoredPng ReadPng(const std::filesystem::path& file) {
    StoredPng png;
    stbi_uc* data = stbi_load(file.string().c_str(), &png.width, &png.height, &png.channels, 0);
    if (data != nullptr) {
        png.bytes.assign(data, data + static_cast<std::size_t>(png.width) * png.height * png.channels);
        stbi_image_free(data);
    }
    return png;
}

}  // namespace

// A kept alpha stays as it was; an opaque picture drops it and keeps every colour byte as drawn, so a half-clear
// pixel does not turn pale on a light page.
TEST(PngFile, KeepsOrDropsTheAlphaAsAsked) {
    render::Image image(2, 1);
    const std::uint8_t pixels[] = {200, 100, 50, 64, 10, 20, 30, 255};
    std::copy(std::begin(pixels), std::end(pixels), image.rgba.begin());
    const auto folder = render::testing::BuildFolder() / "png";
    struct Case {
        render::PngAlpha alpha;
        int channels;
        std::vector<std::uint8_t> stored;
    };
    const Case cases[] = {{render::PngAlpha::Keep, 4, {200, 100, 50, 64, 10, 20, 30, 255}},
                          {render::PngAlpha::Opaque, 3, {200, 100, 50, 10, 20, 30}}};
    for (const Case& c : cases) {
        const auto file = folder / (c.alpha == render::PngAlpha::Keep ? "kept.png" : "opaque.png");
        render::SavePng(image, file, c.alpha);
        const StoredPng png = ReadPng(file);
        EXPECT_EQ(png.width, 2);
        EXPECT_EQ(png.height, 1);
        EXPECT_EQ(png.channels, c.channels) << file;
        EXPECT_EQ(png.bytes, c.stored) << file;
    }
}

// The picture of the screen is written opaque, with the colours the capture holds.
TEST(PngFile, AScreenshotIsSavedOpaqueWithTheCapturedColours) {
    auto runtime = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("png_screenshot"));
    World& world = runtime->world();
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddBehaviour<Camera>();
    Presenter presenter(*runtime, true);
    runtime->RunFrame();
    const render::Image captured = presenter.Capture(runtime->screenSize(), 0.0f);
    const auto file = render::testing::BuildFolder() / "png" / "screenshot.png";
    presenter.SaveScreenshot(runtime->screenSize(), 0.0f, file);
    const StoredPng png = ReadPng(file);
    ASSERT_EQ(png.channels, 3);
    ASSERT_EQ(png.width, captured.width);
    ASSERT_EQ(png.height, captured.height);
    for (std::size_t i = 0, pixels = png.bytes.size() / 3; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(png.bytes[i * 3 + c], captured.rgba[i * 4 + c]) << "pixel " << i << " channel " << c;
}
