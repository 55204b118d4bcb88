#pragma once
// A GL ES 3.0 context with no window, for tests, tools and icon baking. It uses Mesa's surfaceless EGL platform, so
// it needs no display and no GPU (software rasterising works). Drawing goes into render textures.
//
// Promise: after Create() and MakeCurrent() the context is current on the calling thread, until another context is
// made current or the object dies.

#include <memory>
#include <string>

namespace engine::render {

class OffscreenContext {
public:
    // Throws RenderError when EGL or GL ES 3.0 is unavailable.
    static std::unique_ptr<OffscreenContext> Create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current again (after another one, such as a window's, was used).
    void MakeCurrent();

    // The GL renderer string, e.g. the software rasteriser's name.
    std::string rendererName() const;

private:
    OffscreenContext(void* display, void* context) : display_(display), context_(context) {}
    void* display_;
    void* context_;
};

}  // namespace engine::render
