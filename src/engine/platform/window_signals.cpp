/*
 * Turns plain window signals into pointer and key input and into application events, remembering
 * size, focus and pause between calls. Apply reports focus and pause only when they change, so
 * repeated signals yield one event. Pointer positions pass through ToScreen, which uses the latest
 * stored size, so signals must be applied in the order they happened.
 */
#include "engine/platform/window_signals.h"

namespace engine {

WindowSignalRules::WindowSignalRules(int width, int height, int drawableWidth, int drawableHeight)
    : width_(width), height_(height), drawableWidth_(drawableWidth), drawableHeight_(drawableHeight) {}

// With a 540x960 window on 1080x1920 pixels both scales are 2, so (10, 0) becomes (20, 1919): the
// top row lands on the highest pixel row. A window side of zero gives a scale of 1 instead of a
// division by zero.
Vec2 WindowSignalRules::ToScreen(int x, int y) const {
    // High-density screens have more pixels than window units.
    float sx = width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f;
    float sy = height_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(height_) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight_ - 1) - static_cast<float>(y) * sy};
}

void WindowSignalRules::Apply(const WindowSignal& signal, InputState& input, std::vector<AppEvent>& events) {
    using Kind = WindowSignal::Kind;
    switch (signal.kind) {
        case Kind::Quit:
            // A phone sends an app to the background before it is closed, and the game saves what it saves
            // then (play time among it): closing the window goes the same way out.
            Apply({Kind::FocusLost}, input, events);
            // Both calls go through the flags, so a window that is already unfocused and minimized
            // adds only QuitRequested. Otherwise the order is FocusLost, Paused, QuitRequested.
            Apply({Kind::Minimized}, input, events);
            events.push_back({AppEventType::QuitRequested});
            break;
        case Kind::FocusGained:
            // Focus is assumed from the start, so a first gain at start-up reports nothing.
            if (!focused_)
                events.push_back({AppEventType::FocusGained});
            focused_ = true;
            break;
        case Kind::FocusLost:
            if (focused_) {
                // A finger or key held while focus goes elsewhere will never be released here.
                input.PushPointerCancel();
                input.PushReleaseAllKeys();
                events.push_back({AppEventType::FocusLost});
            }
            focused_ = false;
            break;
        // Pausing leaves the focus flag and held input alone; those change only with the focus
        // signals.
        case Kind::Minimized:
            if (!paused_)
                events.push_back({AppEventType::Paused});
            paused_ = true;
            break;
        case Kind::Restored:
            if (paused_)
                events.push_back({AppEventType::Resumed});
            paused_ = false;
            break;
        case Kind::SizeChanged:
            // Window units are compared too: a change in them alone alters the scale in ToScreen
            // and is still reported as Resized.
            if (signal.drawableWidth == drawableWidth_ && signal.drawableHeight == drawableHeight_ &&
                signal.width == width_ && signal.height == height_)
                break;
            // Stored before the event is pushed, so pointer signals later in the same batch
            // already use the new scale.
            width_ = signal.width;
            height_ = signal.height;
            drawableWidth_ = signal.drawableWidth;
            drawableHeight_ = signal.drawableHeight;
            events.push_back({AppEventType::Resized, drawableWidth_, drawableHeight_});
            break;
        case Kind::PointerDown:
            input.PushPointerDown(ToScreen(signal.x, signal.y));
            break;
        case Kind::PointerUp:
            input.PushPointerUp(ToScreen(signal.x, signal.y));
            break;
        case Kind::PointerMove:
            input.PushPointerMove(ToScreen(signal.x, signal.y));
            break;
        case Kind::KeyDown:
            input.PushKeyDown(signal.key);
            break;
        case Kind::KeyUp:
            input.PushKeyUp(signal.key);
            break;
    }
}

}  // namespace engine
