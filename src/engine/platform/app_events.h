#pragma once
// Moments of the application's life that the window reports between frames.

namespace engine {

enum class AppEventType {
    FocusGained,
    FocusLost,
    Paused,  // minimised or sent to the background
    Resumed,
    QuitRequested,
    Resized,  // width and height: the new drawable size in pixels
};

struct AppEvent {
    AppEventType type;
    int width = 0;
    int height = 0;
    bool operator==(const AppEvent&) const = default;
};

}  // namespace engine
