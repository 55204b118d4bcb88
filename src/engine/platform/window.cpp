/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's event queue into input and
 * application events. Create checks for a display, starts SDL's video part, then makes the window,
 * its context and the signal rules, handing back an error at the first step that fails. After
 * that, PollEvents drains the queue: Translate reduces an SDL event to a plain signal, and the
 * rules decide what it means. The rules also hold the current size, which drawableSize reads back.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <fmt/format.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <charconv>
#include <cstdlib>

#include "engine/platform/sdl_keys.h"
#include "engine/platform/window_signals.h"

namespace engine {

// Splits at the first 'x' and parses both halves: "540x960" gives "540" and "960". A half must be
// used up to its last character, so "540x960x2" fails on "960x2", and "x960" fails on its empty
// first half.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    WindowSize size;
    // from_chars takes no leading space or plus sign. It does accept a minus sign, so the range
    // test is what turns negative numbers away.
    auto parse = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out > 0 && out <= 16384;
    };
    if (!parse(text.substr(0, x), size.width) || !parse(text.substr(x + 1), size.height))
        return std::nullopt;
    return size;
}

namespace {

// The software GL driver keeps some allocations for the life of the process, which the leak checker of sanitizer
// builds would report as ours.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    // Leak tracking is off for this thread from construction to destruction, so the object has to
    // live across the calls that load the driver. In other builds the struct is empty and does
    // nothing.
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

constexpr const char* kNoDisplay =
    "No display: set DISPLAY or WAYLAND_DISPLAY, or run with SDL_VIDEODRIVER=offscreen to draw without one";
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string driver;
    std::optional<WindowSignalRules> rules;

    // The context goes before the window it was made for, and the video subsystem last. The null
    // tests let Create return early at any step after the Impl exists and still clean up. An Impl
    // may exist only once SDL_InitSubSystem has succeeded, because this destructor always undoes
    // that call.
    ~Impl() {
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Asks the window for its present size rather than reading the event. Several queued size
    // events therefore report the same newest size, and the rules drop the repeats.
    WindowSignal SizeSignal() const {
        WindowSignal s{WindowSignal::Kind::SizeChanged};
        SDL_GetWindowSize(window, &s.width, &s.height);
        SDL_GL_GetDrawableSize(window, &s.drawableWidth, &s.drawableHeight);
        return s;
    }

    // The window library's event as a plain signal; false for events of no interest.
    bool Translate(const SDL_Event& e, WindowSignal& out) const {
        using Kind = WindowSignal::Kind;
        switch (e.type) {
            case SDL_QUIT:
                // Assigning a braced signal resets the fields it does not name to their defaults,
                // so nothing is left over from an earlier signal.
                out = {Kind::Quit};
                return true;
            case SDL_APP_WILLENTERBACKGROUND:
                out = {Kind::Minimized};
                return true;
            case SDL_APP_DIDENTERFOREGROUND:
                out = {Kind::Restored};
                return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out = {Kind::FocusGained};
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out = {Kind::FocusLost};
                        return true;
                    // Hiding and minimizing may both arrive for one action; the rules keep a
                    // paused flag, so only the first is reported.
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        out = {Kind::Minimized};
                        return true;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        out = {Kind::Restored};
                        return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out = SizeSignal();
                        return true;
                    case SDL_WINDOWEVENT_CLOSE:
                        out = {Kind::Quit};
                        return true;
                    default:
                        return false;
                }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons are dropped both on press and on release, so they can neither
                // start nor end a touch.
                if (e.button.button != SDL_BUTTON_LEFT)
                    return false;
                out = {e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, e.button.x, e.button.y};
                return true;
            case SDL_MOUSEMOTION:
                out = {Kind::PointerMove, e.motion.x, e.motion.y};
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key makes SDL send repeated key-down events; only the first press passes.
                if (e.key.repeat != 0)
                    return false;
                out = {e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
                out.key = KeyFromScancode(e.key.keysym.scancode);
                // Keys without a mapping are dropped here. The signal is already filled in by
                // then, so a caller must ignore it when the result is false.
                return out.key != Key::Unknown;
            default:
                return false;
        }
    }
};

// The constructor and destructor are defined here because the header only declares Impl, and
// unique_ptr needs the complete type to delete it.
Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not set.
    bool chosen = requested != nullptr && *requested != '\0';
    // Probing for a display server that is not there prints noise of its own; say it plainly instead.
    auto set = [](const char* name) { return std::getenv(name) != nullptr && *std::getenv(name) != '\0'; };
    if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return Error{kNoDisplay};
    [[maybe_unused]] DriverAllocationsIgnored ignored;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Error{fmt::format("No display: the window system could not start ({})", SDL_GetError())};
    // From here on an early return destroys the Impl, which releases whatever has been made so
    // far.
    auto impl = std::make_unique<Impl>();
    impl->driver = SDL_GetCurrentVideoDriver();
    // Without a display the library falls back to drawing in memory; a window was asked for, so say so instead,
    // unless that mode was chosen on purpose.
    if (!chosen && (impl->driver == "offscreen" || impl->driver == "dummy"))
        return Error{kNoDisplay};

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.size.width, options.size.height, flags);
    if (impl->window == nullptr)
        return Error{
            fmt::format("No OpenGL ES 3.0 window on the \"{}\" video driver: {}", impl->driver, SDL_GetError())};
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr)
        return Error{
            fmt::format("No OpenGL ES 3.0 context on the \"{}\" video driver: {}", impl->driver, SDL_GetError())};
    // The swap interval applies to the current context, and SDL_GL_CreateContext has just made
    // this one current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    WindowSignal size = impl->SizeSignal();
    // The rules need the real size, known only once the window exists. The other methods use them
    // unchecked, which holds because a Window is built only after this line.
    impl->rules.emplace(size.width, size.height, size.drawableWidth, size.drawableHeight);
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

std::vector<AppEvent> Window::PollEvents(InputState& input) {
    std::vector<AppEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // The kind is only a placeholder, since WindowSignal has no default for it; Translate
        // overwrites it before returning true.
        WindowSignal signal{WindowSignal::Kind::Quit};
        if (impl_->Translate(e, signal))
            impl_->rules->Apply(signal, input, events);
    }
    return events;
}

WindowSize Window::drawableSize() const {
    return {impl_->rules->drawableWidth(), impl_->rules->drawableHeight()};
}

// The "dummy" driver does not count as offscreen, even when it was chosen on purpose.
bool Window::offscreen() const {
    return impl_->driver == "offscreen";
}

// The view points into the Impl's string and is valid only as long as the window lives.
std::string_view Window::videoDriver() const {
    return impl_->driver;
}

void* Window::GetProcAddress(const char* name) const {
    return SDL_GL_GetProcAddress(name);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace engine
