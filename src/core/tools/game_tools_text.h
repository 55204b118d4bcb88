#pragma once
// Texts the game shows or writes: timer labels, colour literals and codes compared without regard to case.

#include <string>

#include "engine/core/geometry.h"

namespace GameTools {

// Seconds as "mm:ss". Both parts are rounded down and written with at least two digits; minutes are not wrapped
// into hours (6000 gives "100:00"). A negative value keeps its sign in both parts: -5 gives "-01:-05".
std::string ToTime(float value);

// The colour as four float literals joined by a comma and a space, such as "1f, 0.5f, 0f, 1f", in any locale.
std::string RGBAToStringFromColor(const engine::Color& color);

// The text with A to Z made lower case and every other byte left as it is, whatever the locale: for codes such
// as language tags and country codes.
std::string ToLowerAscii(std::string text);

}  // namespace GameTools
