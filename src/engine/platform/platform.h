#pragma once
// Everything the application needs of the machine, set up in one step: the window (or none, for headless runs),
// input, the real clock and frame pacing, the preference store in the user's data folder, and device services.
//
// Promise: Create returns one line that the application can print when something essential is missing (a display,
// GL, a usable data folder, or the folder is in use by another copy of the game). Between frames, BeginFrame reads
// the window's events and resolves this frame's input; a focus loss, pause or quit among them makes the store save
// at the next EndFrame, after the game has handled them. Call both every turn of the loop, also while paused, so that
// the saves go out. Headless platforms read no window: touches come from a
// SimulatedInput on input().

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_events.h"
#include "engine/platform/device.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/input.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/result.h"
#include "engine/platform/window.h"
#include "engine/time/real_clock.h"

namespace engine {

struct PlatformOptions {
    // No window and a simulated device: nothing is shown or opened.
    bool headless = false;
    WindowOptions window;
    // The folder for prefs.json; empty for the user's data folder.
    std::filesystem::path dataFolder;
    // The preference keys that hold what the player would lose (see PreferenceStore::Options::vitalKeys).
    std::vector<std::string> vitalPrefsKeys;
    // Where the store's snapshots go (see PreferenceStore::Options::writer).
    std::shared_ptr<PrefsWriter> prefsWriter;
    int targetFrameRate = 60;
    // Headless only: the simulated device's language and region.
    std::string locale = "en-US";
};

class Platform {
public:
    static Result<std::unique_ptr<Platform>> Create(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Null on a headless platform.
    Window* window() { return window_.get(); }
    InputState& input() { return input_; }
    PreferenceStore& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    FramePacer& pacer() { return pacer_; }
    const RealClock& realClock() const { return clock_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    std::vector<AppEvent> BeginFrame();
    void EndFrame();
    // Headless platforms: an event a driver sends in place of a window's, given out by the next BeginFrame.
    void PushAppEvent(const AppEvent& event) { pendingEvents_.push_back(event); }
    // Saves what is left and releases the data folder; also done on destruction.
    void Shutdown();

private:
    Platform() : pacer_(clock_) {}

    MonotonicClock clock_;
    FramePacer pacer_;
    InputState input_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Device> device_;
    std::filesystem::path dataFolder_;
    std::vector<AppEvent> pendingEvents_;
};

}  // namespace engine
