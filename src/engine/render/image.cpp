/*
 * Converts single pixels between bytes and float colours, and writes a picture out as PNG through
 * stb_image_write, whose implementation is compiled into this source. Its macro must therefore be
 * defined in no other source of the program.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/color_bytes.h"
#include "engine/render/render_error.h"

namespace engine::render {

Color Image::At(int x, int y) const {
    const std::uint8_t* p = pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
    std::uint8_t* p = pixel(x, y);
    PackColor(c, p);
}

void SavePng(const Image& image, const std::filesystem::path& path, PngAlpha alpha) {
    if (image.width <= 0 || image.height <= 0)
        throw RenderError("cannot save an empty image to " + path.string());
    // The error code keeps create_directories from throwing; a folder that could not be made shows
    // up as the failed write below.
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    const std::uint8_t* bytes = image.rgba.data();
    int channels = 4;
    // Declared outside the branch because bytes may point into it until the write is done.
    std::vector<std::uint8_t> rgb;
    if (alpha == PngAlpha::Opaque) {
        const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
        rgb.resize(pixels * 3);
        // Drops each fourth byte: pixel 2 is read from bytes 8 to 10 and written to bytes 6 to 8.
        for (std::size_t i = 0; i < pixels; ++i)
            std::copy_n(&image.rgba[i * 4], 3, &rgb[i * 3]);
        bytes = rgb.data();
        channels = 3;
    }
    if (stbi_write_png(path.string().c_str(), image.width, image.height, channels, bytes, image.width * channels) == 0)
        throw RenderError("cannot write PNG " + path.string());
}

}  // namespace engine::render
