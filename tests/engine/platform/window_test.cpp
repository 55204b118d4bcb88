/*
 * Checks the parsing of window sizes, then creates real windows under chosen SDL video drivers.
 * ScopedEnv sets the environment before Window::Create and restores it when its block ends. One
 * test expects a working OpenGL ES 3 context offscreen, the other a readable error when GL or a
 * display is missing.
 */
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string, because the pointer
    // from getenv may not outlive the change made below.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed again rather than set to an
    // empty text.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Window, ParsesSizeOption) {
    EXPECT_EQ(ParseWindowSize("540x960"), (WindowSize{540, 960}));
    EXPECT_EQ(ParseWindowSize("1080x1920"), (WindowSize{1080, 1920}));
    for (const char* bad : {"", "540", "540x", "x960", "0x960", "-5x10", "540x960x2", "540 x 960", "99999x10"})
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

TEST(Window, OffscreenDriverGivesAGlesContextOfTheAskedSize) {
    // Declared before the window, so it is destroyed after it and the driver setting holds for the
    // window's whole life.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    WindowOptions options;
    options.size = {300, 500};
    auto window = Window::Create(options);
    ASSERT_TRUE(window.ok()) << window.error().message;
    EXPECT_TRUE(window.value()->offscreen());
    EXPECT_EQ(window.value()->drawableSize(), (WindowSize{300, 500}));

    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(window.value()->GetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    std::string version = reinterpret_cast<const char*>(getString(0x1F02));  // GL_VERSION
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;

    InputState input;
    EXPECT_TRUE(window.value()->PollEvents(input).empty());
    window.value()->SwapBuffers();
}

TEST(Window, MissingDisplayOrGlIsOneClearError) {
    {
        ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
        auto window = Window::Create({});
        ASSERT_FALSE(window.ok());
        EXPECT_NE(window.error().message.find("OpenGL ES 3.0"), std::string::npos) << window.error().message;
    }
    {
        // All three variables are cleared so that neither a forced driver nor a display of the
        // machine running the test can be picked up.
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        auto window = Window::Create({});
        ASSERT_FALSE(window.ok());
        EXPECT_EQ(window.error().message.rfind("No display", 0), 0u) << window.error().message;
        EXPECT_EQ(window.error().message.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
