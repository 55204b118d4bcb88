#pragma once
// Text arrives as UTF-8; drawing, shaping and markup work on code points. A malformed or cut-short sequence gives
// one U+FFFD for its first byte and decoding goes on with the next byte, so no input is refused.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
