#pragma once
// The arithmetic of the virtual joystick, free of scenes so that it can be checked on its own.

#include "ecs/contexts.h"
#include "engine/core/geometry.h"

namespace engine {
class Canvas;
class UiRect;
}  // namespace engine

namespace JoystickTools {

// Degrees in a radian, for the stick's angles.
inline constexpr float kRadToDeg = 57.29578f;

// Zero at or inside the dead zone, the unit direction beyond a length of 1, unchanged in between.
void HandleInput(float magnitude, engine::Vec2 normalized, float deadZone, engine::Vec2& input);

// Snaps one axis to -1, 0 or +1. Zero stays zero; with one axis in use the sign is kept. With both axes the input's
// angle from up decides: the horizontal axis is 0 within 22.5 degrees of up or down, the vertical axis is 0 within
// 22.5 degrees of the horizontal; a snap axis of Both returns the value unchanged.
float SnapFloat(float value, engine::Vec2 input, AxisOptions axisOptions, AxisOptions snapAxis);

// Where to put the background's centre so that it lies under a screen point: the point in the base rectangle's
// own space, moved to the background's anchors. (0, 0) when the point cannot be mapped (no screen-space canvas).
engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition, const engine::UiRect& baseRect,
                                           const engine::Canvas* canvas, const engine::UiRect& background);

// Zeroes the axis that the options leave out.
void FormatInput(AxisOptions axisOptions, engine::Vec2& input);

// The background's pivot on the screen, in pixels.
engine::Vec2 RectScreenPosition(const engine::UiRect& rect, const engine::Canvas& canvas);

}  // namespace JoystickTools
