#pragma once
// An 8-bit RGBA picture in memory, rows from the top. Render textures read back into it; tests and icon baking save
// it as PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/geometry.h"

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
};

// Whether a saved PNG keeps the alpha channel. A picture of the screen is saved `Opaque`: a display shows the colour
// and ignores what blending left in alpha, so a kept alpha would show the picture washed out over a light page.
// An icon or a sprite sheet keeps its alpha, `Keep`.
enum class PngAlpha { Keep, Opaque };

// Writes the image as PNG (RGBA, or RGB with `Opaque`), creating missing folders. Throws RenderError when the file
// cannot be written.
void SavePng(const Image& image, const std::filesystem::path& path, PngAlpha alpha = PngAlpha::Keep);

}  // namespace engine::render
