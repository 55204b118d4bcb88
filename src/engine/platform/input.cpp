#include "engine/platform/input.h"

namespace engine {

void InputState::PushPointerDown(Vec2 position) {
    pending_.push_back({EventType::Down, position});
}

void InputState::PushPointerMove(Vec2 position) {
    pending_.push_back({EventType::Move, position});
}

void InputState::PushPointerUp(Vec2 position) {
    pending_.push_back({EventType::Up, position});
}

void InputState::PushPointerCancel() {
    pending_.push_back({EventType::Cancel});
}

void InputState::PushKeyDown(Key key) {
    if (key != Key::Unknown && key != Key::Count)
        pendingKeys_.push_back({EventType::KeyDown, {}, key});
}

void InputState::PushKeyUp(Key key) {
    if (key != Key::Unknown && key != Key::Count)
        pendingKeys_.push_back({EventType::KeyUp, {}, key});
}

void InputState::PushReleaseAllKeys() {
    for (std::size_t i = 0; i < kKeys; ++i)
        if (held_[i])
            PushKeyUp(static_cast<Key>(i));
}

void InputState::BeginFrame() {
    ResolveTouch();
    ResolveKeys();
}

void InputState::ResolveTouch() {
    hasTouch_ = false;
    if (!pressed_) {
        // Idle: stray moves only move the pointer; the first press starts a touch and the rest waits.
        while (!pending_.empty()) {
            Event e = pending_.front();
            pending_.pop_front();
            if (e.type == EventType::Move) {
                pointer_ = e.position;
            } else if (e.type == EventType::Down) {
                pointer_ = e.position;
                touch_ = {TouchPhase::Began, e.position};
                pressed_ = true;
                hasTouch_ = true;
                return;
            }
        }
        return;
    }

    // Held: moves gather into one phase; a release or cancel ends the touch and the rest waits.
    bool moved = false;
    while (!pending_.empty()) {
        Event e = pending_.front();
        pending_.pop_front();
        switch (e.type) {
            case EventType::Move:
            case EventType::Down:
                moved = moved || e.position != touch_.position;
                pointer_ = touch_.position = e.position;
                break;
            case EventType::Up:
                pointer_ = e.position;
                touch_ = {TouchPhase::Ended, e.position};
                pressed_ = false;
                hasTouch_ = true;
                return;
            case EventType::Cancel:
                touch_.phase = TouchPhase::Cancelled;
                pressed_ = false;
                hasTouch_ = true;
                return;
            default:
                break;
        }
    }
    touch_.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    hasTouch_ = true;
}

void InputState::ResolveKeys() {
    down_.fill(false);
    up_.fill(false);
    while (!pendingKeys_.empty()) {
        const Event& e = pendingKeys_.front();
        std::size_t i = Index(e.key);
        if (e.type == EventType::KeyDown) {
            // A key released and pressed again before one frame: the press waits for the next frame.
            if (up_[i])
                return;
            if (!held_[i])
                down_[i] = true;
            held_[i] = true;
        } else {
            // Pressed and released before one frame: the release waits, so the press is seen.
            if (down_[i])
                return;
            if (held_[i])
                up_[i] = true;
            held_[i] = false;
        }
        pendingKeys_.pop_front();
    }
}

}  // namespace engine
