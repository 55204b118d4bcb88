#pragma once
// Developer logging: coloured lines in the engine's log and lines stamped with the frame number. The one-argument
// colour shortcuts are kept quiet on purpose, so calls left in game code cost nothing and print nothing.

#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/time/frame_clock.h"

namespace Dbg {

// "<color=#RRGGBB>message</color>": red, green and blue as six upper-case hexadecimal digits, alpha left out.
std::string Colored(std::string_view message, const engine::Color& style);

// The message as information, unchanged.
void LogBlank(std::string_view message);

// The message wrapped in its colour tag, at information, warning or error level.
void Log(std::string_view message, const engine::Color& style);
void LogWarning(std::string_view message, const engine::Color& style);
void LogError(std::string_view message, const engine::Color& style);

// Silent.
inline void Log(std::string_view) {}
inline void LogYellow(std::string_view) {}
inline void LogGreen(std::string_view) {}
inline void LogCyan(std::string_view) {}
inline void LogMagenta(std::string_view) {}
inline void LogWarning(std::string_view) {}
inline void LogError(std::string_view) {}

// "[frame]   message" as information.
void LogFrameCount(const engine::FrameClock& clock, std::string_view message);

}  // namespace Dbg
