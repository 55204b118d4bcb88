// Pictures kept as text: their pixels, their refusals, and their place among the interface's sprites.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/ui/text_picture.h"
#include "engine/ui/ui_sprites.h"

using namespace engine;

namespace {

// Three letters by two rows at scale 2 give a picture 6 pixels wide and 4 high. The comment ahead
// of the brace is part of the input, so the parser must accept it. Six digits make an opaque
// colour; eight end in the alpha, here 80, which is 128 of 255.
constexpr const char* kBadge = R"(// a comment is allowed
{ "scale": 2, "palette": { ".": "#00000000", "r": "#FF0000", "b": "#0000FF80" },
  "rows": ["r..", "..b"] })";

TEST(TextPicture, LettersBecomeSquaresOfTheirColourFromTheTop) {
    const TextPicture picture = ParseTextPicture(kBadge);
    ASSERT_EQ(picture.width, 6);
    ASSERT_EQ(picture.height, 4);
    auto at = [&](int x, int y) {
        // Pixels lie row by row from the top, four bytes each, so (5, 3) starts at byte (3 * 6 +
        // 5) * 4 = 92.
        const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
        return std::array<int, 4>{picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
    };
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(1, 1), (std::array<int, 4>{255, 0, 0, 255}));  // the same letter, scaled
    EXPECT_EQ(at(2, 0), (std::array<int, 4>{0, 0, 0, 0}));
    // Dividing by the scale finds the letter: 5 / 2 = 2 and 3 / 2 = 1, the b at the end of the
    // second row.
    EXPECT_EQ(at(5, 3), (std::array<int, 4>{0, 0, 255, 128}));
    EXPECT_EQ(at(4, 2), (std::array<int, 4>{0, 0, 255, 128}));
}

TEST(TextPicture, AMalformedPictureIsRefused) {
    // The oversized case asks for 65 * 16 = 1040 pixels across.
    const std::string cases[] = {
        R"({"palette": {"a": "#FFFFFF"}, "rows": ["aa", "a"]})",        // ragged rows
        R"({"palette": {"a": "#FFFFFF"}, "rows": ["ab"]})",             // a letter with no colour
        R"({"palette": {"a": "red"}, "rows": ["a"]})",                  // not a colour
        R"({"palette": {"a": "#FFFFFG"}, "rows": ["a"]})",              // not hexadecimal
        R"({"scale": 0, "palette": {"a": "#FFFFFF"}, "rows": ["a"]})",  // no size
        R"({"scale": 16, "palette": {"a": "#FFFFFF"}, "rows": [")" + std::string(65, 'a') + "\"]}",  // too large
        R"({"palette": {"ab": "#FFFFFF"}, "rows": ["a"]})",                                          // two-letter key
        R"({"rows": ["a"]})",                                                                        // no palette
        R"({"palette": {"a": "#FFFFFF"}, "rows": []})",                                              // no rows
        "not json",
    };
    for (const std::string& text : cases)
        EXPECT_THROW(ParseTextPicture(text), std::runtime_error) << text;
}

TEST(TextPicture, AFolderOfPicturesJoinsTheSpritesByNameAndABadFileIsLoggedAndLeftOut) {
    // The process id keeps test runs that go on side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("text-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the loader reads them.
    std::ofstream(folder / "badge.sprite.json") << kBadge;
    std::ofstream(folder / "broken.sprite.json") << R"({"palette": {}, "rows": ["x"]})";
    std::ofstream(folder / "notes.txt") << "not a picture";
    auto sprites = UiSpriteSet::Generate();
    int errors = 0;
    // The listener holds a reference to the local count, so it must be removed before this test
    // returns.
    const int listener = Log::AddListener([&errors](LogLevel level, std::string_view) {
        if (level == LogLevel::Error)
            ++errors;
    });
    LoadTextPictures(*sprites, folder);
    Log::RemoveListener(listener);
    // Cleared before the checks, because a failed ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    // Only the broken picture counts: its x has no colour. The notes are passed over without an
    // error.
    EXPECT_EQ(errors, 1);
    Sprite* badge = sprites->Find("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->size(), Vec2(6, 4));
    EXPECT_EQ(badge->sheet().rgba()[0], 255);
    EXPECT_EQ(sprites->Find("broken"), nullptr);
    EXPECT_EQ(sprites->Find("notes"), nullptr);
    EXPECT_NE(sprites->Find("circle"), nullptr);  // the drawn sprites stay
}

}  // namespace
