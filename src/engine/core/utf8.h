#pragma once
// Text arrives as UTF-8; drawing, shaping and markup work on code points. A malformed or cut-short sequence gives
// one U+FFFD for its first byte and decoding goes on with the next byte, so no input is refused. The one decoder
// and encoder of the game: a count of letters is the decoded text's size.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
// Code points beyond U+10FFFF and lone surrogates, which no decoded text holds, become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
