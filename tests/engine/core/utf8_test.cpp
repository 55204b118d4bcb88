/*
 * Converts between UTF-8 bytes and UTF-32 text in both directions, with sequences of one to four
 * bytes. Malformed input yields U+FFFD in place of an error, and the good characters around it
 * survive.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesEachLengthAndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8("Ab"), U"Ab");
    EXPECT_EQ(DecodeUtf8("\xC3\xA9"), U"\u00E9");
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC!"), U"\u20AC!");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    EXPECT_EQ(DecodeUtf8("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD") << "a sequence cut short";
    EXPECT_EQ(DecodeUtf8("\xC3z"), U"\uFFFDz") << "a lead byte without its continuation";
}

TEST(Utf8, EncodesEachLengthAndReadsBackAsItWas) {
    const std::u32string text = U"A\u00E9\u20AC\U0001F600\u0915\u0E01";
    EXPECT_EQ(EncodeUtf8(U"A\u00E9"), "A\xC3\xA9");
    EXPECT_EQ(EncodeUtf8(U"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
    // Built from a number because a string literal may not name a surrogate; the expected bytes
    // are U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD") << "a lone surrogate";
}

}  // namespace
}  // namespace engine
