#pragma once
// A scroll view: drags its content inside a viewport (put a RectMask on the viewport to clip it), glides on after
// a flick and springs back when pulled past an end.
//
// Promises: with Clamped movement the content never leaves its allowed range; with Elastic it may be pulled past
// it while dragged (less the further it goes) and returns within about `elasticity` seconds once let go; content
// smaller than the viewport rests at the top (vertical) or the left (horizontal).
// It moves in Advance, which the event system calls from its Update.

#include <span>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer.h"

namespace engine {

class UiRect;

class UiScrollRect final : public Behaviour, public IDragHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<UiRect> content;
    Ref<UiRect> viewport;  // this element's own rectangle when empty
    bool vertical = true;
    bool horizontal = false;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second of gliding

    void Bind(FieldBinder& binder) override;

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0); }
    bool dragging() const { return dragging_; }

    // 0 at the bottom, 1 at the top; 1 when the content fits.
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);
    void ScrollToTop() {
        StopMovement();
        SetVerticalNormalizedPosition(1);
    }

    // How far the content must move (in viewport units) to be back within its range.
    Vec2 OutOfBounds();

    void Advance(float deltaTime);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    unsigned hooks() const override { return kNone; }
    void Awake() override;
    void OnDisable() override;

private:
    UiRect* View() const;
    Rect ContentBounds();
    Vec2 Offset(Vec2 delta);
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 velocity_{0};
    Vec2 pointerStart_{0};
    Vec2 contentStart_{0};
    Vec2 previousPosition_{0};
};

inline std::span<const EnumName> EnumNames(UiScrollRect::Movement) {
    static constexpr EnumName names[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
    return names;
}

// The smooth approach to a target that springs use: critically damped, reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
