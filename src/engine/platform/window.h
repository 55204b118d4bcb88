#pragma once
// The desktop window and its OpenGL ES 3.0 context.
//
// Promise: Create never aborts: without a display, without the GL version or with a bad size it returns one line
// that says what is missing. Under SDL_VIDEODRIVER=offscreen the window exists only in memory and still draws, for
// headless screenshots. PollEvents, called between frames, feeds the mouse and keys into the input state and returns
// focus, pause, quit and resize moments in the order they happened.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/app_events.h"
#include "engine/platform/input.h"
#include "engine/platform/result.h"

namespace engine {

struct WindowSize {
    int width = 540;
    int height = 960;
    bool operator==(const WindowSize&) const = default;
};

// Reads a "--size" value such as "540x960"; nothing when it is malformed or not positive.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

struct WindowOptions {
    std::string title = "Flagstead";
    WindowSize size;
    bool resizable = true;
    // Waits for the display's refresh in SwapBuffers; off by default, since the application paces its frames.
    bool vsync = false;
};

class Window {
public:
    static Result<std::unique_ptr<Window>> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::vector<AppEvent> PollEvents(InputState& input);

    // The size of the drawing surface in pixels.
    WindowSize drawableSize() const;
    // True under the offscreen video driver: nothing is shown, drawing still works.
    bool offscreen() const;
    std::string_view videoDriver() const;

    // GL entry points for the render layer.
    void* GetProcAddress(const char* name) const;
    void MakeCurrent();
    void SwapBuffers();

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
