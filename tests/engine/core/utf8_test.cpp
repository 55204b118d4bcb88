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

}  // namespace
}  // namespace engine
