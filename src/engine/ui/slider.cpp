/*
 * Keeps a value within two limits and shows it by moving the anchors of a fill and a handle. A
 * pointer position is turned into a fraction of the track, then into a value, which takes the same
 * route as a value set by code: clamp, store, redraw, then notify if it changed. Drawing and
 * reading use the same direction rules, so the handle ends up under the finger.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiSlider::Bind(FieldBinder& b) {
    b.Field("direction", direction);
    b.Field("minValue", minValue);
    b.Field("maxValue", maxValue);
    b.Field("wholeNumbers", wholeNumbers);
    b.Field("interactable", interactable);
    b.Field("fillRect", fillRect);
    b.Optional("handleRect", handleRect, "a bar that only shows its value has no handle");
    float v = value_;
    b.Field("value", v);
    // Clamped last, since the limits and the rounding flag have to be bound first. Handlers are
    // not called from here.
    value_ = Clamp(v);
}

float UiSlider::Clamp(float value) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void UiSlider::SetValue(float value) {
    Set(value, true);
}

void UiSlider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void UiSlider::Set(float value, bool notify) {
    float next = Clamp(value);
    bool changed = next != value_;
    value_ = next;
    // Redrawn even when the value is unchanged, as the limits or the direction may have changed
    // since.
    UpdateVisuals();
    if (changed && notify) {
        auto handlers = onValueChanged;  // a handler may change the list
        for (auto& handler : handlers)
            if (handler)
                handler(value_);
    }
}

float UiSlider::normalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    // Works with swapped limits too: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UiSlider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void UiSlider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Anchors are fractions of the parent. At n = 0.25, RightToLeft fills from 0.75 to 1 and puts
    // the handle at 0.75; across the bar both span the full parent.
    if (UiRect* fill = fillRect.get()) {
        Vec2 min, max;
        min[axis] = reversed ? 1 - n : 0;
        max[axis] = reversed ? 1 : n;
        min[1 - axis] = 0;
        max[1 - axis] = 1;
        fill->SetAnchors(min, max);
    }
    if (UiRect* handle = handleRect.get()) {
        Vec2 min, max;
        min[axis] = max[axis] = reversed ? 1 - n : n;
        min[1 - axis] = 0;
        max[1 - axis] = 1;
        handle->SetAnchors(min, max);
    }
}

// The handle's parent comes first because the handle's anchors are fractions of it, so a press is
// measured on the same length the handle travels.
const UiRect* UiSlider::Track() const {
    if (UiRect* handle = handleRect.get())
        if (UiRect* parent = handle->parentRect())
            return parent;
    if (UiRect* fill = fillRect.get())
        if (UiRect* parent = fill->parentRect())
            return parent;
    return object().GetBehaviour<UiRect>();
}

float UiSlider::ValueAt(Vec2 canvasPoint) const {
    const UiRect* track = Track();
    if (track == nullptr)
        return value_;
    Rect r = track->localRect();
    Vec2 local = track->CanvasToLocal(canvasPoint);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float length = vertical ? r.height : r.width;
    // A track with no length would divide by zero; returning the current value means no change is
    // notified.
    if (length <= 0)
        return value_;
    // On a track from -100 to 100, a local x of 50 gives 0.75, which is 7.5 for limits 0 and 10,
    // or 8 in whole numbers.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    if (reversed)
        t = 1 - t;
    return Clamp(minValue + (maxValue - minValue) * t);
}

bool UiSlider::IsInteractable() const {
    return interactable && EffectiveGroupState(object()).interactable;
}

void UiSlider::Follow(const PointerEvent& event) {
    // Checked at every event, so a slider switched off in the middle of a drag stops following at
    // once.
    if (IsInteractable() && event.onCanvas)
        SetValue(ValueAt(event.canvasPosition));
}

void UiSlider::OnPointerDown(const PointerEvent& event) {
    Follow(event);
}
void UiSlider::OnBeginDrag(const PointerEvent& event) {
    Follow(event);
}
void UiSlider::OnDrag(const PointerEvent& event) {
    Follow(event);
}
void UiSlider::OnEndDrag(const PointerEvent& event) {
    Follow(event);
}

}  // namespace engine
