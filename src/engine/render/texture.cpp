/*
 * Creates, fills and binds GL textures, and builds framebuffers whose pixels can be read back. A
 * Texture made from an image waits in pending_ until Bind or name() uploads it, while one made
 * from a size calls GL at once. RenderTexture draws into such a sized texture plus a depth buffer.
 * Both ways of reading pixels share ReadFramebuffer, which turns GL's row order into the image's.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <string>

#include "engine/render/gl.h"
#include "engine/render/render_error.h"

namespace engine::render {

namespace {
// Leaves the new texture bound on the active unit. A null pixels pointer allocates storage without
// filling it.
GLuint MakeTexture(int width, int height, TextureFilter filter, const void* pixels) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (width <= 0 || height <= 0 || width > limit || height > limit)
        throw RenderError("a texture of " + std::to_string(width) + " x " + std::to_string(height) +
                          " texels cannot be made");
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is supplied, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}
}  // namespace

// Copies the image, so the caller may drop its own. Only empty sizes are refused here; the upper
// limit has to be asked of GL and is checked at upload.
Texture::Texture(const Image& image, TextureFilter filter)
    : pending_(std::make_unique<Image>(image)), filter_(filter), width_(image.width), height_(image.height) {
    if (width_ <= 0 || height_ <= 0)
        throw RenderError("a texture of " + std::to_string(width_) + " x " + std::to_string(height_) +
                          " texels cannot be made");
}

// Const because Bind and name() call it; pending_ and texture_ are mutable for that. The pixels
// are dropped only after the texture exists, so a throw from MakeTexture keeps them.
void Texture::Upload() const {
    if (!pending_)
        return;
    texture_ = GlTexture(MakeTexture(width_, height_, filter_, pending_->rgba.data()));
    pending_.reset();
}

unsigned int Texture::name() const {
    Upload();
    return texture_.get();
}

Texture::Texture(int width, int height, TextureFilter filter)
    : texture_(MakeTexture(width, height, filter, nullptr)), width_(width), height_(height) {}

void Texture::Bind(int unit) const {
    // Uploading binds the new texture, so choose the unit first and leave the others' bindings alone.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    Upload();
    // Still needed after Upload, which returns without binding when nothing is pending.
    glBindTexture(GL_TEXTURE_2D, texture_.get());
}

void Texture::Update(const Image& image) {
    if (image.width != width_ || image.height != height_)
        throw RenderError("texture update with a different size");
    // Not uploaded yet: replacing the waiting pixels is enough and needs no GL context.
    if (pending_) {
        *pending_ = image;
        return;
    }
    // This binds on whichever unit is active and leaves the texture there.
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
}

RenderTexture::RenderTexture(int width, int height)
    : color_(std::make_shared<Texture>(width, height, TextureFilter::Linear)) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    // Each name goes into its owning handle at once, so a later throw still releases it; name is
    // then reused for the framebuffer.
    depth_ = GlRenderbuffer(name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &name);
    framebuffer_ = GlFramebuffer(name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the status is tested, so the window's framebuffer is bound again even when
    // this throws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("render texture framebuffer is incomplete");
}

void RenderTexture::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, width(), height());
}

namespace {
// Leaves the given framebuffer bound, so a caller that goes on drawing elsewhere must bind its
// target again.
Image ReadFramebuffer(unsigned int framebuffer, int width, int height) {
    Image image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.pixel(0, y);
        std::uint8_t* b = image.pixel(0, height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}
}  // namespace

Image RenderTexture::ReadPixels() const {
    return ReadFramebuffer(framebuffer_.get(), width(), height());
}

Image ReadWindowPixels(int width, int height) {
    if (width <= 0 || height <= 0)
        throw RenderError("cannot read an empty window");
    // Framebuffer 0 is the window's own.
    return ReadFramebuffer(0, width, height);
}

}  // namespace engine::render
