/*
 * Makes an OpenGL ES 3 context that needs no window or surface, using EGL's surfaceless platform.
 * Create leaves the new context current on the calling thread, and MakeCurrent brings it back
 * after another was bound. With no surface there is no default framebuffer to show, so drawing has
 * to go to framebuffer objects.
 */
#include "engine/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include "engine/render/gl.h"
#include "engine/render/render_error.h"

namespace engine::render {

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    // An extension function, so its address is asked for at run time and may be null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        throw RenderError("EGL has no platform displays (eglGetPlatformDisplayEXT is missing)");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        throw RenderError("EGL has no surfaceless display");
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised is allowed, so a second context can come
    // through here as well.
    if (eglInitialize(display, &major, &minor) == EGL_FALSE)
        throw RenderError(fmt::format("eglInitialize failed (0x{:x})", eglGetError()));

    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // With no matching config the context is asked for without one, which works only if the driver
    // supports that; otherwise creation fails and is reported below.
    EGLContext context =
        eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        // Read before the cleanup, because later EGL calls overwrite the error code.
        EGLint error = eglGetError();
        eglTerminate(display);
        throw RenderError(fmt::format("no GL ES 3.0 context (0x{:x})", error));
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
        EGLint error = eglGetError();
        eglDestroyContext(display, context);
        eglTerminate(display);
        throw RenderError(fmt::format("eglMakeCurrent without a surface failed (0x{:x})", error));
    }
    // From here the object owns the context, and its destructor destroys it.
    return std::unique_ptr<OffscreenContext>(new OffscreenContext(display, context));
}

OffscreenContext::~OffscreenContext() {
    // A context that is still current would only be marked for deletion, so it is released first.
    // This leaves the calling thread with no current context.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The surfaceless display is one for the whole process and shared by every offscreen context: terminating it
    // here would pull it from under the others (and strand the driver's own allocations), so it stays initialised.
}

void OffscreenContext::MakeCurrent() {
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_FALSE)
        throw RenderError(fmt::format("eglMakeCurrent failed (0x{:x})", eglGetError()));
}

std::string OffscreenContext::rendererName() const {
    // glGetString gives null when no context is current, which becomes an empty name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

}  // namespace engine::render
