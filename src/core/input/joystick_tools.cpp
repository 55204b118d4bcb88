/*
 * Pure helpers that the joystick systems call in sequence: ScreenPointToAnchoredPosition on
 * touch-down, then RectScreenPosition, FormatInput and HandleInput while the finger is held, and
 * SnapFloat when the axes are derived. They keep no state.
 */
#include "core/input/joystick_tools.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace JoystickTools {

namespace {
// Zero counts as negative here, which is why SnapFloat returns early for it.
float Sign(float value) {
    return value > 0 ? 1.0f : -1.0f;
}
}  // namespace

void HandleInput(float magnitude, engine::Vec2 normalized, float deadZone, engine::Vec2& input) {
    // The middle range is not rescaled: with a dead zone of 0.2, a length of 0.15 gives zero and
    // 0.6 stays 0.6.
    if (magnitude <= deadZone)
        input = {0.0f, 0.0f};
    else if (magnitude > 1.0f)
        input = normalized;
}

float SnapFloat(float value, engine::Vec2 input, AxisOptions axisOptions, AxisOptions snapAxis) {
    if (value == 0.0f)
        return 0.0f;
    if (axisOptions != AxisOptions::Both)
        return Sign(value);
    const float lengths = std::sqrt(input.x * input.x + input.y * input.y);  // |input| times |up|
    float angle = 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN. The angle runs from
    // 0 to 180 and cannot tell left from right, so Sign supplies the side.
    if (lengths >= 1e-15f)
        angle = std::acos(std::clamp(input.y / lengths, -1.0f, 1.0f)) * kRadToDeg;
    switch (snapAxis) {
        case AxisOptions::Horizontal:
            return angle < 22.5f || angle > 157.5f ? 0.0f : Sign(value);
        case AxisOptions::Vertical:
            return angle > 67.5f && angle < 112.5f ? 0.0f : Sign(value);
        case AxisOptions::Both:
            break;
    }
    return value;
}

engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition, const engine::UiRect& baseRect,
                                           const engine::Canvas* canvas, const engine::UiRect& background) {
    if (canvas == nullptr || canvas->mode == engine::Canvas::Mode::World)
        return {0.0f, 0.0f};
    const engine::Vec2 local = baseRect.CanvasToLocal(canvas->ScreenToCanvas(screenPosition));
    const engine::Vec2 size = baseRect.size();
    // Adding pivot * size measures the point from the rectangle's corner, and subtracting
    // anchorMax * size from the anchor. For size 400, pivot 0.5 and anchor 0, a local x of -50
    // becomes 150.
    return local - background.anchorMax() * size + baseRect.pivot() * size;
}

void FormatInput(AxisOptions axisOptions, engine::Vec2& input) {
    if (axisOptions == AxisOptions::Vertical)
        input.x = 0.0f;
    else if (axisOptions == AxisOptions::Horizontal)
        input.y = 0.0f;
}

engine::Vec2 RectScreenPosition(const engine::UiRect& rect, const engine::Canvas& canvas) {
    const glm::vec3 pivot = rect.toCanvas() * glm::vec3(0.0f, 0.0f, 1.0f);
    return canvas.CanvasToScreen({pivot.x, pivot.y});
}

}  // namespace JoystickTools
