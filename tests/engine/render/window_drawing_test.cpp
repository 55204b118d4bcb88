#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/sample_diorama.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

// The renderer draws into the platform's window as well: the sample scene in an offscreen-driver window, read
// back from the window's own framebuffer.
TEST(WindowDrawing, DrawsTheSampleIntoThePlatformWindow) {
    testing::Context();  // holds the GL driver loaded past the window's end (see there)
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        WindowOptions options;
        options.size = {270, 480};
        auto window = Window::Create(options);
        ASSERT_TRUE(window.ok()) << window.error().message;
        window.value()->MakeCurrent();
        WindowSize size = window.value()->drawableSize();
        Renderer renderer;
        SampleDiorama diorama(testing::ModelFolder());
        DrawList list;
        diorama.Fill(list, 0);
        renderer.Render(list, diorama.Camera(size.width, size.height), diorama.lighting(), size.width, size.height);
        Image frame = ReadWindowPixels(size.width, size.height);
        SavePng(frame, testing::BuildFolder() / "render" / "window_frame.png");
        window.value()->SwapBuffers();

        Color clear = diorama.Camera(size.width, size.height).clearColor;
        int drawn = 0;
        for (int y = 0; y < frame.height; y += 10)
            for (int x = 0; x < frame.width; x += 10)
                drawn += frame.At(x, y) == clear ? 0 : 1;
        EXPECT_GT(drawn, (frame.width / 10) * (frame.height / 10) * 9 / 10);
        EXPECT_GT(renderer.stats().drawCalls, 10);
    }
    if (previous != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace engine::render
