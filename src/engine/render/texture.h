#pragma once
// GPU textures and render targets.
//
// Texture: an RGBA8 picture on the GPU; pixel patterns use nearest filtering so texels stay crisp.
// RenderTexture: a colour texture with a depth buffer to draw into (shop previews, icons, offscreen tests);
// ReadPixels returns its content with rows from the top.

#include <memory>

#include "engine/render/gl_handle.h"
#include "engine/render/image.h"

namespace engine::render {

enum class TextureFilter { Nearest, Linear };

// A picture made from an image keeps it in memory until first bound, so it can be made without a GL context.
class Texture {
public:
    explicit Texture(const Image& image, TextureFilter filter = TextureFilter::Nearest);
    Texture(int width, int height, TextureFilter filter);  // uninitialised storage

    void Bind(int unit) const;
    void Update(const Image& image);
    int width() const { return width_; }
    int height() const { return height_; }
    unsigned int name() const;

private:
    void Upload() const;

    mutable std::unique_ptr<Image> pending_;
    TextureFilter filter_ = TextureFilter::Nearest;
    mutable GlTexture texture_;
    int width_ = 0;
    int height_ = 0;
};

class RenderTexture {
public:
    RenderTexture(int width, int height);

    // Makes this the target of drawing and sets the viewport to cover it.
    void Bind() const;
    Image ReadPixels() const;
    const Texture& color() const { return *color_; }
    std::shared_ptr<Texture> sharedColor() const { return color_; }
    int width() const { return color_->width(); }
    int height() const { return color_->height(); }

private:
    std::shared_ptr<Texture> color_;
    GlRenderbuffer depth_;
    GlFramebuffer framebuffer_;
};

// The pixels of the window's framebuffer (the one drawn when no render texture is bound), rows from the top:
// screenshots of a running game, also under an offscreen video driver.
Image ReadWindowPixels(int width, int height);

}  // namespace engine::render
