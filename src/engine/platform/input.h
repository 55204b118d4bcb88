#pragma once
// What the game reads of the player's hands in a frame: one touch and the keyboard.
//
// Promise: the mouse (or an injected pointer) is the one finger. Between frames the window or a simulated source
// pushes raw pointer and key events; BeginFrame turns them into exactly one touch phase a frame: began, then moved
// or stationary while held, then ended (or cancelled); the frame after that there is no touch unless a new press is
// waiting. No press or release is lost: a press and release between the same two frames give began in one frame
// and ended in the next. Positions are screen pixels, x right and y up from the lower left corner.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/keys.h"

namespace engine {

// Numbered as the game stores them: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
};

class InputState {
public:
    // ---- read by the game, valid for the current frame ----
    int touchCount() const { return hasTouch_ ? 1 : 0; }
    // The current touch; only meaningful while touchCount() is 1.
    const Touch& touch() const { return touch_; }
    // The pointer's latest position, held or not.
    Vec2 pointerPosition() const { return pointer_; }

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    // The desktop has one pointer, so a touch is only ever one finger; the switch is kept so that the game can
    // state what it expects.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool multiTouchEnabled() const { return multiTouch_; }

    // Off: key presses are dropped as they arrive, so the game hears no keyboard (release builds).
    void SetKeysEnabled(bool enabled) { keysEnabled_ = enabled; }
    bool keysEnabled() const { return keysEnabled_; }

    // ---- fed between frames by the window or a simulated source ----
    void PushPointerDown(Vec2 position);
    void PushPointerMove(Vec2 position);
    void PushPointerUp(Vec2 position);
    // The touch is taken away (for instance when the window loses focus while pressed).
    void PushPointerCancel();
    void PushKeyDown(Key key);
    void PushKeyUp(Key key);
    // Every held key is released, as when focus goes elsewhere.
    void PushReleaseAllKeys();

    // Resolves the events pushed since the last call into this frame's state.
    void BeginFrame();

private:
    enum class EventType : std::uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Event {
        EventType type;
        Vec2 position{0};
        Key key = Key::Unknown;
    };

    // Events in the order pushed, read from the front. Its storage is kept once it is read empty, so that the
    // stream of moves a held finger makes allocates nothing.
    class EventQueue {
    public:
        void push_back(const Event& event) { events_.push_back(event); }
        bool empty() const { return head_ == events_.size(); }
        const Event& front() const { return events_[head_]; }
        void pop_front() {
            if (++head_ == events_.size()) {
                events_.clear();
                head_ = 0;
            }
        }

    private:
        std::vector<Event> events_;
        std::size_t head_ = 0;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void ResolveTouch();
    void ResolveKeys();

    EventQueue pending_;
    bool hasTouch_ = false;
    bool pressed_ = false;  // a touch is in progress (began and not yet ended or cancelled)
    Touch touch_;
    Vec2 pointer_{0};

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    EventQueue pendingKeys_;
    bool multiTouch_ = false;
    bool keysEnabled_ = true;
};

}  // namespace engine
