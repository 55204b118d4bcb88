#pragma once
// The interface's own sprites, drawn from simple shapes into one sheet so that a whole panel draws from one
// texture: rounded panels, a fat button with a lip, soft shadows, circles, pills for bars and sliders, the
// spotlight's soft holes and icons: the currencies and marks (star, coin, gem, heart, check, cross, plus, lock, play)
// and one for each button that needs its own (the settings, the trader's offers, the bonuses, the village's
// buildings), and the loading map's sea, ripples and boat.
//
// Shapes are white or grey so that an image's colour tints them; icons carry their own colours. Every sprite has a
// little border of its own edge pixels around it, so filtering never picks up a neighbour.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

class UiSpriteSet {
public:
    // Paints the sheet; takes a few milliseconds and needs no GL.
    static std::unique_ptr<UiSpriteSet> Generate();

    const std::shared_ptr<SpriteSheet>& sheet() const { return sheet_; }
    // nullptr for a name the set lacks.
    Sprite* Find(std::string_view name) const;
    // Throws std::out_of_range for a name the set lacks.
    Sprite& Get(std::string_view name) const;
    Sprite& white() const { return *white_; }
    std::vector<std::string> names() const;
    // A picture of its own sheet under `name` (rows from the top, RGBA); a name the set has already is replaced.
    Sprite& AddPicture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);

private:
    UiSpriteSet() = default;
    std::shared_ptr<SpriteSheet> sheet_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    // Added pictures stay alive while a sprite of the same name replaced them, since images may still show them.
    std::vector<std::unique_ptr<Sprite>> replaced_;
    Sprite* white_ = nullptr;
};

}  // namespace engine
