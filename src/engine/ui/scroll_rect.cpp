/*
 * Turns drags into content movement and, between drags, glides the content or springs it back.
 * Limits are worked out in the viewport's own space: the content's box is measured there, and the
 * correction that would bring it back in range serves dragging, springing and clamping alike. Drag
 * events place the content directly, while Advance measures the speed this produces and uses it
 * after release. The anchored position of the content is the state they share, so it may also be
 * set from outside between frames.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// How far an overstretched view actually moves: less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // With a view of 400, a pull of 100 moves 48 and a pull of 400 moves 142.
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0)
        return current;
    // A spring step in closed form: the polynomial stands in for e^x, so a long step still settles
    // instead of blowing up. From 0 towards 100 at rest, with smoothTime 0.1 and a step of 0.02, x
    // is 0.4, decay about 0.67 and the output about 6.2.
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // never overshoot
        output = target;
        velocity = 0;
    }
    return output;
}

void UiScrollRect::Bind(FieldBinder& b) {
    b.Field("content", content);
    b.Optional("viewport", viewport, "left empty, the scroll view's own rectangle is the viewport");
    b.Field("vertical", vertical);
    b.Field("horizontal", horizontal);
    b.Field("movement", movement);
    b.Field("elasticity", elasticity);
    b.Field("inertia", inertia);
    b.Field("decelerationRate", decelerationRate);
}

UiRect* UiScrollRect::View() const {
    if (UiRect* v = viewport.get())
        return v;
    return object().GetBehaviour<UiRect>();
}

// Besides measuring, this lays the content out again, and some callers want only that. The result
// is the upright box round the content's four corners in the viewport's space, or an empty one
// when either rectangle is absent.
Rect UiScrollRect::ContentBounds() {
    UiRect* view = View();
    UiRect* c = content.get();
    if (view == nullptr || c == nullptr)
        return {};
    // Bring the content's rectangle up to date after a move, when it hangs straight under the viewport.
    if (c->parentRect() == view)
        c->Layout(view->localRect(), view->toCanvas());
    Vec2 corners[4];
    c->CanvasCorners(corners);
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 corner : corners) {
        Vec2 p = view->CanvasToLocal(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The correction needed if the content were first moved by delta; nothing is moved here. With the
// view's top at 400 and the content's top at 380, a taller content gets +20 on y.
Vec2 UiScrollRect::Offset(Vec2 delta) {
    Vec2 offset(0);
    UiRect* view = View();
    if (view == nullptr || !content || movement == Movement::Unrestricted)
        return offset;
    Rect v = view->localRect();
    Rect c = ContentBounds();
    Vec2 cLo = Vec2(c.x, c.y) + delta, cHi = Vec2(c.x + c.width, c.y + c.height) + delta;
    Vec2 vLo{v.x, v.y}, vHi{v.x + v.width, v.y + v.height};
    if (horizontal) {
        if (c.width <= v.width || cLo.x > vLo.x)
            offset.x = vLo.x - cLo.x;  // content narrower than the view rests at the left
        else if (cHi.x < vHi.x)
            offset.x = vHi.x - cHi.x;
    }
    if (vertical) {
        if (c.height <= v.height || cHi.y < vHi.y)
            offset.y = vHi.y - cHi.y;  // content shorter than the view rests at the top
        else if (cLo.y > vLo.y)
            offset.y = vLo.y - cLo.y;
    }
    return offset;
}

Vec2 UiScrollRect::OutOfBounds() {
    return Offset(Vec2(0));
}

void UiScrollRect::SetContentPosition(Vec2 position) {
    UiRect* c = content.get();
    if (c == nullptr)
        return;
    if (!horizontal)
        position.x = c->anchoredPosition().x;
    if (!vertical)
        position.y = c->anchoredPosition().y;
    c->SetAnchoredPosition(position);
}

float UiScrollRect::verticalNormalizedPosition() {
    UiRect* view = View();
    if (view == nullptr || !content)
        return 1;
    Rect v = view->localRect();
    Rect c = ContentBounds();
    float hidden = c.height - v.height;
    if (hidden <= 0)
        return 1;
    // Content 1000 high in a view of 400 hides 600: its bottom lies 600 below the view's at the
    // top of the list, giving 1, and level with it at the end, giving 0. The result is not
    // clamped, so an overstretched view reads outside 0 to 1.
    return (v.y - c.y) / hidden;
}

void UiScrollRect::SetVerticalNormalizedPosition(float position) {
    UiRect* view = View();
    UiRect* c = content.get();
    if (view == nullptr || c == nullptr)
        return;
    Rect v = view->localRect();
    Rect bounds = ContentBounds();
    float hidden = std::max(0.0f, bounds.height - v.height);
    float wantedBottom = hidden > 0 ? v.y - std::clamp(position, 0.0f, 1.0f) * hidden : v.y + v.height - bounds.height;
    // Moves by the difference between wanted and measured bottom, which holds whatever the
    // content's anchors and pivot are. The velocity is left alone, so a glide under way goes on
    // from here unless it is stopped first.
    c->SetAnchoredPosition(c->anchoredPosition() + Vec2(0.0f, wantedBottom - bounds.y));
    ContentBounds();
}

void UiScrollRect::OnBeginDrag(const PointerEvent& event) {
    UiRect* view = View();
    if (view == nullptr || !content || !event.onCanvas)
        return;
    dragging_ = true;
    velocity_ = Vec2(0);
    // Measured from the press, so the content stays under the finger however far the first move went.
    pointerStart_ = view->CanvasToLocal(event.pressCanvasPosition);
    // OnDrag adds the whole way from the press to this start, so the resistance at an end does not
    // build up from event to event.
    contentStart_ = content->anchoredPosition();
}

void UiScrollRect::OnDrag(const PointerEvent& event) {
    UiRect* view = View();
    if (!dragging_ || view == nullptr || !content || !event.onCanvas)
        return;
    Vec2 delta = view->CanvasToLocal(event.canvasPosition) - pointerStart_;
    Vec2 position = contentStart_ + delta;
    Vec2 current = content->anchoredPosition();
    // The offset leads back to the edge, and Elastic then gives part of the pull back. Pulled 100
    // past the top of a 400 high view, the offset is +100 and RubberDelta 48, so the content
    // stands 48 past the end.
    Vec2 offset = Offset(position - current);
    // Past an end the content follows the finger less and less.
    position += offset;
    if (movement == Movement::Elastic) {
        Rect v = view->localRect();
        position.x -= RubberDelta(offset.x, v.width);
        position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
}

void UiScrollRect::OnEndDrag(const PointerEvent&) {
    // The velocity is kept: it is what Advance glides on with.
    dragging_ = false;
}

void UiScrollRect::Awake() {
    if (auto* ui = world().TryService<UiEventSystem>())
        ui->Track(*this);
}

void UiScrollRect::OnDisable() {
    // Left set, the drag flag would keep Advance from springing the content back once the view is
    // enabled again.
    dragging_ = false;
    velocity_ = Vec2(0);
}

void UiScrollRect::Advance(float dt) {
    UiRect* c = content.get();
    if (c == nullptr || dt <= 0)
        return;
    Vec2 offset = Offset(Vec2(0));
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                velocity_[axis] = 0;
                continue;
            }
            if (movement == Movement::Elastic && offset[axis] != 0) {
                // The spring starts from the glide's speed, so a flick past an end runs out and
                // turns back without a jolt.
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowing independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second. It would never reach zero by
                // itself, hence the cut-off below 1.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1)
                    velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movement == Movement::Clamped)
            position += Offset(position - c->anchoredPosition());
        SetContentPosition(position);
        // Called for its layout, so that the content's corners match the new position.
        ContentBounds();
    }
    if (dragging_ && inertia) {
        // Speed comes from the distance covered since the last Advance, however many drag events
        // fell between. At 60 frames a second each new measurement weighs about a sixth, so one
        // uneven frame matters little, and a finger held still lets the speed die away before
        // release.
        Vec2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, measured, std::min(dt * 10, 1.0f));
    }
    // Recorded without a drag too, so that the first measurement of the next one does not include
    // earlier movement.
    previousPosition_ = c->anchoredPosition();
}

}  // namespace engine
