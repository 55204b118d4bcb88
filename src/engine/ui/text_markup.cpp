/*
 * Decodes the text once and walks it by code point, keeping a current size and colour that are
 * copied into each emitted character. ApplyTag changes that state through references and returns
 * how many characters to skip, where 0 means the '<' is ordinary text. A stack remembers what was
 * in force before each open tag, so a closing tag can bring it back. Tags left open last to the
 * end of the text.
 */
#include "engine/ui/text_markup.h"

#include <charconv>
#include <optional>

#include "engine/core/utf8.h"

namespace engine {

namespace {

std::optional<Color> ParseHexColor(std::u32string_view hex) {
    if (hex.size() != 7 && hex.size() != 9)
        return std::nullopt;
    if (hex[0] != U'#')
        return std::nullopt;
    // Alpha stays 1 when the seven-character form gives none: "#FF8000" yields 1, 128/255 (about
    // 0.502), 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c * 2 + 1 < hex.size(); ++c) {
        int value = 0;
        for (std::size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
            char32_t ch = hex[k];
            int digit = ch >= U'0' && ch <= U'9'   ? static_cast<int>(ch - U'0')
                        : ch >= U'a' && ch <= U'f' ? static_cast<int>(ch - U'a') + 10
                        : ch >= U'A' && ch <= U'F' ? static_cast<int>(ch - U'A') + 10
                                                   : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseSize(std::u32string_view digits) {
    std::string ascii;
    for (char32_t c : digits) {
        // Refusing non-ASCII first keeps the narrowing cast from turning some other character into
        // a digit.
        if (c > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    float value = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The number has to use up the whole text: "12px" stops at the 'p' and is refused, as are zero
    // and negative sizes.
    if (error != std::errc() || end != ascii.data() + ascii.size() || ascii.empty() || value <= 0)
        return std::nullopt;
    return value;
}

enum class Tag { Size, Color, Bold };

// Holds the size and colour from before the tag opened, not the ones it sets.
struct Open {
    Tag tag;
    float size;
    Color color;
};

// Applies the tag that starts at text[i] ('<'); returns its length, or 0 when it is not one of ours.
std::size_t ApplyTag(std::u32string_view text, std::size_t i, std::vector<Open>& stack, float& size, Color& color) {
    std::size_t close = text.find(U'>', i);
    if (close == std::u32string_view::npos)
        return 0;
    std::u32string_view body = text.substr(i + 1, close - i - 1);
    std::size_t length = close - i + 1;
    auto popTo = [&](Tag tag) {
        for (std::size_t k = stack.size(); k-- > 0;)
            if (stack[k].tag == tag) {
                if (tag == Tag::Size)
                    size = stack[k].size;
                if (tag == Tag::Color)
                    color = stack[k].color;
                // Just this entry goes, not those above it, so tags may cross: closing a size that
                // was opened before a still open colour restores the size and leaves the colour in
                // force.
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            }
        return false;
    };
    if (body == U"b") {
        stack.push_back({Tag::Bold, size, color});
        return length;
    }
    if (body == U"/b")
        return popTo(Tag::Bold) ? length : 0;
    if (body == U"/size")
        return popTo(Tag::Size) ? length : 0;
    if (body == U"/color")
        return popTo(Tag::Color) ? length : 0;
    if (body.starts_with(U"size=")) {
        auto value = ParseSize(body.substr(5));
        if (!value)
            return 0;
        stack.push_back({Tag::Size, size, color});
        size = *value;
        return length;
    }
    if (body.starts_with(U"color=")) {
        auto value = ParseHexColor(body.substr(6));
        if (!value)
            return 0;
        stack.push_back({Tag::Color, size, color});
        color = *value;
        return length;
    }
    return 0;
}

}  // namespace

std::vector<StyledChar> ParseMarkup(std::string_view utf8, float baseSize, Color baseColor) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<Open> stack;
    float size = baseSize;
    Color color = baseColor;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == U'<')
            if (std::size_t length = ApplyTag(text, i, stack, size, color); length > 0) {
                i += length;
                continue;
            }
        // After a refused '<' the walk moves on by a single character, so a proper tag further
        // along is still found.
        out.push_back({text[i], size, color});
        ++i;
    }
    return out;
}

}  // namespace engine
