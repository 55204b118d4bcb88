#pragma once
// Sprites: regions of a picture that interface images draw, with 9-slice borders and a pixel density.
//
// A SpriteSheet holds the pixels in memory (RGBA, rows from the top); the renderer uploads it when it is first
// drawn and again whenever `version` grows. A Sprite names a rectangle of the sheet in pixels from the sheet's
// lower left, y up. Nothing here needs a GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class SpriteSheet final : public Object {
public:
    SpriteSheet(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint8_t>& rgba() { return rgba_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Bumped by whoever changes the pixels, so the GPU copy follows.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Texture coordinates of a point given in pixels from the lower left (rows are stored from the top).
    Vec2 Uv(Vec2 pixel) const {
        return {pixel.x / static_cast<float>(width_), 1.0f - pixel.y / static_cast<float>(height_)};
    }

private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t version_ = 1;
};

// Border widths of a 9-slice in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite final : public Object {
public:
    Sprite(std::string name, std::shared_ptr<SpriteSheet> sheet, Rect rect, SpriteBorder border = {},
           float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    const SpriteSheet& sheet() const { return *sheet_; }
    const std::shared_ptr<SpriteSheet>& sharedSheet() const { return sheet_; }
    // The region in sheet pixels, from the sheet's lower left.
    Rect rect() const { return rect_; }
    SpriteBorder border() const { return border_; }
    // Sprite pixels per 100 canvas units: at the default of 100 one pixel is one canvas unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }

    // Texture coordinates of a point given as a fraction of the sprite (0,0 lower left, 1,1 upper right).
    Vec2 UvAt(Vec2 fraction) const {
        return sheet_->Uv({rect_.x + fraction.x * rect_.width, rect_.y + fraction.y * rect_.height});
    }

private:
    std::string name_;
    std::shared_ptr<SpriteSheet> sheet_;
    Rect rect_;
    SpriteBorder border_;
    float pixelsPerUnit_;
};

}  // namespace engine
