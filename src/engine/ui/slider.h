#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill and a handle, set by pressing or dragging
// along its track. The fill's anchors cover the track up to the value; the handle's anchors stand at it.
//
// Promises: the value always lies within [minValue, maxValue] (whole when wholeNumbers); the change handlers run
// only when the value really changes, and not for SetValueWithoutNotify.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer.h"

namespace engine {

class UiRect;

class UiSlider final : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<UiRect> fillRect;    // stretched from the track's start to the value
    Ref<UiRect> handleRect;  // placed at the value; its parent is the track the pointer is measured on
    std::vector<std::function<void(float)>> onValueChanged;

    void Bind(FieldBinder& binder) override;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // The value a canvas point stands for, measured along the track.
    float ValueAt(Vec2 canvasPoint) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    unsigned hooks() const override { return kNone; }
    void OnEnable() override { UpdateVisuals(); }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    const UiRect* Track() const;
    bool IsInteractable() const;
    void Follow(const PointerEvent& event);

    float value_ = 0.0f;
};

inline std::span<const EnumName> EnumNames(UiSlider::Direction) {
    static constexpr EnumName names[] = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    return names;
}

}  // namespace engine
