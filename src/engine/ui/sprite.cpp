/*
 * Builds sheets and sprites, throwing std::invalid_argument from the constructor when a size,
 * region, density or sheet pointer is unusable.
 */
#include "engine/ui/sprite.h"

#include <stdexcept>

namespace engine {

SpriteSheet::SpriteSheet(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a sprite sheet needs a positive size: " + name_);
    // Four bytes per pixel, zeroed; the casts widen before multiplying, so a large sheet does not
    // overflow int.
    rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Sprite::Sprite(std::string name, std::shared_ptr<SpriteSheet> sheet, Rect rect, SpriteBorder border,
               float pixelsPerUnit)
    : name_(std::move(name)), sheet_(std::move(sheet)), rect_(rect), border_(border), pixelsPerUnit_(pixelsPerUnit) {
    if (!sheet_)
        throw std::invalid_argument("sprite " + name_ + " has no sheet");
    // Touching the far edge is allowed: on a 64 pixel wide sheet, x 32 with width 32 passes and
    // width 33 throws. The null check above must come first, since the sheet is read here.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > static_cast<float>(sheet_->width()) ||
        rect.y + rect.height > static_cast<float>(sheet_->height()))
        throw std::invalid_argument("sprite " + name_ + " lies outside its sheet");
    if (pixelsPerUnit <= 0)
        throw std::invalid_argument("sprite " + name_ + " needs positive pixels per unit");
}

}  // namespace engine
