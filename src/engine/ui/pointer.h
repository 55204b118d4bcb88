#pragma once
// The pointer (one finger) as the interface sees it, and the handler interfaces that elements implement.
// A handler is found on the hit element or the nearest of its ancestors that implements it.

#include "engine/core/geometry.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

struct PointerEvent {
    Vec2 screenPosition{0.0f};
    Vec2 pressScreenPosition{0.0f};
    Vec2 delta{0.0f};  // screen pixels since the last event
    // The same in the units of the receiver's canvas; valid when onCanvas (a world canvas the ray missed is not).
    Vec2 canvasPosition{0.0f};
    Vec2 canvasDelta{0.0f};
    Vec2 pressCanvasPosition{0.0f};
    bool onCanvas = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and release over the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
