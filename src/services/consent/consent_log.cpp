/*
 * Passes prefix and text as arguments to a fixed format, so braces inside a message are not read
 * as placeholders.
 */
#include "services/consent/consent_log.h"

#include "engine/core/log.h"

namespace Lumbrel {

void Log(std::string_view text) {
    engine::Log::Info("{}{}", kConsentLogPrefix, text);
}

void LogWarning(std::string_view text) {
    engine::Log::Warning("{}{}", kConsentLogPrefix, text);
}

void LogError(std::string_view text) {
    engine::Log::Error("{}{}", kConsentLogPrefix, text);
}

}  // namespace Lumbrel
