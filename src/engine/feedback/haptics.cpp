/*
 * Records what a haptics hook is asked without driving a motor: each call raises its own counter
 * and writes a line, and a play also keeps its request for lastRequest.
 */
#include "engine/feedback/haptics.h"

#include <fmt/format.h>

namespace engine {

namespace {

const char* KindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Clip:
            return "clip";
        case HapticKind::Emphasis:
            return "emphasis";
        case HapticKind::Preset:
            return "preset";
        case HapticKind::Continuous:
            return "continuous";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace

void DesktopHaptics::Write(const std::string& line) const {
    // Calling an empty std::function throws, so without a log the hook just counts.
    if (log_)
        log_(line);
}

void DesktopHaptics::Initialise() {
    ++initialised_;
    Write("haptics: initialise");
}

void DesktopHaptics::VibrateOnce() {
    ++vibrations_;
    Write("haptics: vibrate once");
}

void DesktopHaptics::Play(const HapticRequest& request) {
    ++plays_;
    last_ = request;
    // Every field is written whatever the kind, including those the kind does not use.
    Write(fmt::format("haptics: {} '{}' preset {} level {:.2f} frequency {:.2f} shift {:.2f} for {:.2f}s",
                      KindName(request.kind), request.clip, static_cast<int>(request.preset), request.level,
                      request.frequency, request.frequencyShift, request.duration));
}

void DesktopHaptics::Stop() {
    ++stops_;
    Write("haptics: stop");
}

}  // namespace engine
