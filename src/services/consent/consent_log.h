#pragma once
// The consent manager's log lines, all with the manager's prefix so they read as one thread in the game's log.

#include <string_view>

namespace Lumbrel {

inline constexpr const char* kConsentLogPrefix = "[Tolvan User Consent Manager] ";

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace Lumbrel
