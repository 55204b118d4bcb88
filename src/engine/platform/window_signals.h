#pragma once
// The window's raw happenings, stripped of the window library's types, and the rules that turn them into input and
// application events. Kept apart from the window so that the rules can be tested without a display.

#include <vector>

#include "engine/platform/app_events.h"
#include "engine/platform/input.h"

namespace engine {

struct WindowSignal {
    enum class Kind {
        Quit,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        SizeChanged,  // width, height: window units; drawableWidth, drawableHeight: pixels
        PointerDown,  // x, y: window units from the top left; the primary button only
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
    };
    Kind kind;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
    Key key = Key::Unknown;
};

class WindowSignalRules {
public:
    WindowSignalRules(int width, int height, int drawableWidth, int drawableHeight);

    void Apply(const WindowSignal& signal, InputState& input, std::vector<AppEvent>& events);

    // A window position (top-left origin, window units) as screen pixels with y up.
    Vec2 ToScreen(int x, int y) const;
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

private:
    int width_, height_, drawableWidth_, drawableHeight_;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace engine
