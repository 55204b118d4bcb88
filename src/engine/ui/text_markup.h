#pragma once
// Inline markup of interface text: <size=N> (font size in canvas units), <color=#RRGGBB> or <color=#RRGGBBAA>,
// and <b> (the font is bold already, so it changes nothing), each closed by its </tag>. Tags nest; a closing tag
// ends the innermost open tag of its kind. Anything that is not a well-formed tag of these kinds is shown as text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

struct StyledChar {
    char32_t code = 0;
    float size = 0;  // font size in canvas units
    Color color;
};

// Decodes UTF-8 and resolves the markup against a base size and colour; a malformed byte becomes U+FFFD.
std::vector<StyledChar> ParseMarkup(std::string_view utf8, float baseSize, Color baseColor);

}  // namespace engine
