#include "core/tools/game_tools_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace GameTools {

namespace {

// Rounds down to a whole number. Values past the range of a 32-bit count saturate and not-a-number gives 0, so a
// broken timer shows a silly label instead of reaching undefined behaviour.
std::int64_t FloorToCount(float value) {
    if (std::isnan(value))
        return 0;
    float down = std::floor(value);
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (down <= static_cast<float>(kMin))
        return kMin;
    if (down >= static_cast<float>(kMax))
        return kMax;
    return static_cast<std::int64_t>(down);
}

// At least two digits, the sign in front of them: 5 -> "05", -5 -> "-05", 123 -> "123".
std::string TwoDigits(std::int64_t value) {
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

}  // namespace

std::string ToTime(float value) {
    std::int64_t minutes = FloorToCount(value / 60.0f);
    std::int64_t seconds = FloorToCount(std::fmod(value, 60.0f));  // the remainder keeps the sign of the value
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string RGBAToStringFromColor(const engine::Color& color) {
    // fmt writes the shortest text that reads back as the same float, with a full stop whatever the locale.
    return fmt::format("{}f, {}f, {}f, {}f", color.r, color.g, color.b, color.a);
}

}  // namespace GameTools
