#pragma once
// Small interface pictures kept as text: a palette of one-letter colours and rows of letters, enlarged by a whole
// factor so that the pixels stay sharp when the picture is drawn large. A game's logos and badges live in its
// assets as such files ("NAME.sprite.json" in the sprites folder) and join the interface's sprites by NAME.
//
//   { "scale": 4, "palette": { ".": "#00000000", "g": "#3C9A3C" }, "rows": ["..g..", ".ggg.", "ggggg"] }
//
// Rows run from the top and must all be as long as the first; every letter must be in the palette.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

class UiSpriteSet;

struct TextPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// Throws std::runtime_error naming what is wrong.
TextPicture ParseTextPicture(std::string_view text);

// Adds every "*.sprite.json" of the folder to the set under its name; a file that does not read is logged and
// left out. A folder that does not exist adds nothing.
void LoadTextPictures(UiSpriteSet& sprites, const std::filesystem::path& folder);

}  // namespace engine
