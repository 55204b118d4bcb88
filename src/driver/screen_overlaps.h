#pragma once
// What a picture must not show: a panel in the world (a price, a timer, a health bar) or a marker that points at
// something off the screen, drawn under an element of the heads-up display or cut by the screen's edge; a marker
// over a panel in the world; the hero's health bar meeting a label in the world; two labels standing in
// the world that print over each other, or one written far larger than the others; and two elements of the display
// that run into each other. Each finding names what runs into what and where, in screen pixels, by the box around
// all that each draws. While a window covers the display, none of the display is drawn, so none of it counts.

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {
class Runtime;
}

namespace playtest {

std::vector<std::string> ScreenOverlaps(engine::Runtime& runtime);

// The part of the above that two elements of the heads-up display make when what one draws runs into, or all but
// touches, what the other draws on the screen (a button's badge under its neighbour's timer); the parts of one
// element may overlap.
std::vector<std::string> HudOverlaps(engine::Runtime& runtime);

// A point of the world the player follows (the hero, the ground he fights on), by name.
struct FollowedPoint {
    std::string what;
    engine::Vec3 at;
};

// The points that the game camera draws under an element of the heads-up display, each named with the element.
std::vector<std::string> UnderHud(engine::Runtime& runtime, const std::vector<FollowedPoint>& points);

}  // namespace playtest
