/*
 * Formats developer messages and passes them to the engine's log. The coloured functions share one
 * tag builder and differ only in the level they send.
 */
#include "core/tools/dbg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace Dbg {

namespace {

// A channel as a byte the way colour texts write it: clamped to 0..1, scaled and rounded to the nearest.
int Channel(float value) {
    // NaN is replaced first because clamping lets it through, and converting it to int is
    // undefined. In the default rounding mode 0.5 gives 127.5, rounded to 128, or 80 in
    // hexadecimal.
    float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

std::string Colored(std::string_view message, const engine::Color& style) {
    // The message is an argument, not part of the format, so braces in it print unchanged.
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(style.r), Channel(style.g), Channel(style.b),
                       message);
}

void LogBlank(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Info, message);
}

void Log(std::string_view message, const engine::Color& style) {
    engine::Log::Write(engine::LogLevel::Info, Colored(message, style));
}

void LogWarning(std::string_view message, const engine::Color& style) {
    engine::Log::Write(engine::LogLevel::Warning, Colored(message, style));
}

void LogError(std::string_view message, const engine::Color& style) {
    engine::Log::Write(engine::LogLevel::Error, Colored(message, style));
}

void LogFrameCount(const engine::FrameClock& clock, std::string_view message) {
    engine::Log::Write(engine::LogLevel::Info, fmt::format("[{}]   {}", clock.frameCount(), message));
}

}  // namespace Dbg
