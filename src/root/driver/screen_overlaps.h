#pragma once
// What a picture must not show: a panel in the world (a price, a timer, a health bar) or a marker that points at
// something off the screen, drawn under an element of the heads-up display or cut by the screen's edge, and a marker
// over a panel in the world. Each finding names the label or marker, what it runs into and where, in screen pixels,
// by the box around all that each draws.

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace playtest {

std::vector<std::string> ScreenOverlaps(engine::Runtime& runtime);

}  // namespace playtest
