/*
 * Sets up the machine's services, then brackets each turn of the loop: BeginFrame gathers events
 * and settles input, and EndFrame gives the store its chance to hand over a snapshot.
 */
#include "engine/platform/platform.h"

namespace engine {

Result<std::unique_ptr<Platform>> Platform::Create(const PlatformOptions& options) {
    std::unique_ptr<Platform> platform(new Platform());

    // Any early return from here on destroys the half-built platform, whose destructor runs
    // Shutdown.
    auto folder = UserDataFolder(options.dataFolder);
    if (!folder)
        return folder.error();
    platform->dataFolder_ = folder.value();

    // The store first: a second copy of the game is turned away before it opens a window.
    auto prefs = PreferenceStore::Open(platform->dataFolder_,
                                       {.writer = options.prefsWriter, .vitalKeys = options.vitalPrefsKeys});
    if (!prefs)
        return prefs.error();
    platform->prefs_ = std::move(prefs.value());

    if (options.headless) {
        platform->device_ = std::make_unique<SimulatedDevice>(options.locale);
    } else {
        auto window = Window::Create(options.window);
        if (!window)
            return window.error();
        platform->window_ = std::move(window.value());
        platform->device_ = std::make_unique<DesktopDevice>();
    }
    platform->input_.SetMultiTouchEnabled(false);
    platform->pacer_.SetTargetFrameRate(options.targetFrameRate);
    return platform;
}

Platform::~Platform() {
    Shutdown();
}

std::vector<AppEvent> Platform::BeginFrame() {
    std::vector<AppEvent> events;
    if (window_)
        events = window_->PollEvents(input_);
    events.insert(events.end(), pendingEvents_.begin(), pendingEvents_.end());
    pendingEvents_.clear();
    // RequestFlush only sets a flag; the snapshot is taken in EndFrame, so it includes what the
    // game stores in answer to the event.
    for (const AppEvent& event : events)
        if (event.type == AppEventType::FocusLost || event.type == AppEventType::Paused ||
            event.type == AppEventType::QuitRequested)
            prefs_->RequestFlush();
    // Must follow PollEvents, or input the window has just pushed would show a frame late.
    input_.BeginFrame();
    return events;
}

void Platform::EndFrame() {
    prefs_->Tick();
}

void Platform::Shutdown() {
    // Null when Create failed before the store opened; on a second call Close finds its writer
    // gone and returns.
    if (prefs_)
        prefs_->Close();
    window_.reset();
}

}  // namespace engine
