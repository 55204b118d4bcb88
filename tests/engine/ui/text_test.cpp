/*
 * Checks how tagged text becomes styled characters and how those are set into lines inside a box.
 * The markup tests read the size and colour that the parser gives each character. The layout tests
 * use a font of fixed measures, so that widths and baselines can be worked out by hand: at size 10
 * a letter or space is 6 wide, the ascender 9 and the line step 12. The helpers parse the same
 * text again to recover what each laid line holds, since a line is compared by its characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/text_markup.h"
#include "fixed_font.h"

using namespace engine;

namespace {

// The text without its markup.
std::u32string StripMarkup(std::string_view utf8) {
    // Size and colour do not matter here, as only the character codes are kept.
    std::u32string out;
    for (const StyledChar& c : ParseMarkup(utf8, 1, {}))
        out.push_back(c.code);
    return out;
}

// Narrows each code to one char, so it suits plain ASCII text only.
std::string Ascii(const std::u32string& text) {
    return std::string(text.begin(), text.end());
}

// The characters of each line, as laid out.
std::vector<std::string> LineTexts(const TextLayoutResult& laid, std::string_view text) {
    // Expects each break to use up exactly one character. A word split between letters loses none,
    // so the lines after such a split would read one letter late; the test of the long word
    // therefore looks only at the number of lines.
    std::vector<std::string> out;
    std::u32string plain = StripMarkup(text);
    std::size_t at = 0;
    for (const LaidLine& line : laid.lines) {
        out.push_back(Ascii(plain.substr(at, static_cast<std::size_t>(line.glyphCount))));
        at += static_cast<std::size_t>(line.glyphCount) + 1;  // the break (space or newline) is not on a line
    }
    return out;
}

}  // namespace

TEST(TextMarkup, SizeAndColourTagsNestAndCloseByKind) {
    Color base{1, 1, 1, 1};
    auto chars = ParseMarkup("a<size=20>b<color=#FF000080>c</color>d</size>e", 10, base);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].size, 10);
    EXPECT_EQ(chars[1].size, 20);
    EXPECT_EQ(chars[2].size, 20);
    EXPECT_NEAR(chars[2].color.r, 1, 1e-6);
    EXPECT_NEAR(chars[2].color.g, 0, 1e-6);
    EXPECT_NEAR(chars[2].color.a, 128 / 255.0f, 1e-6);
    // Closing the colour brings back the base colour while the size tag, still open, keeps 20.
    EXPECT_EQ(chars[3].color, base);
    EXPECT_EQ(chars[3].size, 20);
    EXPECT_EQ(chars[4].size, 10);

    // Closed out of order, as the building descriptions write them.
    chars = ParseMarkup("<size=30><color=#00FF00>x</size>y</color>z", 10, base);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].size, 30);
    // The size closes although the colour was opened after it: y is back at 10 but still green,
    // until its own closing tag.
    EXPECT_EQ(chars[1].size, 10);
    EXPECT_NEAR(chars[1].color.g, 1, 1e-6);
    EXPECT_NEAR(chars[1].color.r, 0, 1e-6);
    EXPECT_EQ(chars[2].color, base);
}

TEST(TextMarkup, AnythingThatIsNotOneOfOurTagsStaysText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // A bold tag is dropped without effect, while an italic one is shown as written. So are tags
    // with a bad value, a closing tag with nothing open and a tag that never ends.
    const Case cases[] = {
        {"<b>bold</b>", "bold"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-4>x", "<size=-4>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<color=#FFF>x", "<color=#FFF>x"},
        {"x</size>", "x</size>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"open <size=12", "open <size=12"},
        {"<i>x</i>", "<i>x</i>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ascii(StripMarkup(c.markup)), c.shown) << c.markup;
}

TEST(TextLayout, WrapsAtSpacesAlignsAndBreaksLongWordsOnlyWhenItMust) {
    engine::testing::FixedFont font;
    TextSettings s;
    s.fontSize = 10;  // one font pixel per unit: every letter 6 wide
    s.align = TextAlign::Center;
    s.verticalAlign = TextVerticalAlign::Top;
    std::string text = "hello world again";
    // Two words need 11 * 6 = 66 units, so at a width of 60 each word takes its own line, and at
    // 66 the first two share one.
    TextLayoutResult laid = LayoutText(font, text, {0, 0, 60, 100}, s);
    EXPECT_EQ(LineTexts(laid, text), (std::vector<std::string>{"hello", "world", "again"}));
    // Three words of five letters; the spaces at the breaks leave no glyph.
    ASSERT_EQ(laid.glyphs.size(), 15u);
    EXPECT_NEAR(laid.glyphs[0].quad.position[0].x, (60 - 30) * 0.5f, 1e-4) << "centred";
    laid = LayoutText(font, text, {0, 0, 66, 100}, s);
    EXPECT_EQ(LineTexts(laid, text), (std::vector<std::string>{"hello world", "again"})) << "exactly full";
    // Heights grow upwards from the bottom of the box, so the baselines fall from 91 to 79.
    EXPECT_NEAR(laid.lines[0].baseline, 100 - 9, 1e-4) << "the first baseline an ascender below the top";
    EXPECT_NEAR(laid.lines[1].baseline, 100 - 9 - 12, 1e-4);
    EXPECT_TRUE(laid.fits);

    s.align = TextAlign::Right;
    laid = LayoutText(font, "ab\ncd e", {0, 0, 100, 100}, s);
    EXPECT_EQ(LineTexts(laid, "ab\ncd e"), (std::vector<std::string>{"ab", "cd e"}));
    // The newline has no glyph, so index 2 is the c. Its line is 4 * 6 = 24 wide with the space
    // and starts at 76.
    EXPECT_NEAR(laid.glyphs[2].quad.position[0].x, 100 - 24, 1e-4) << "right aligned";

    laid = LayoutText(font, "abcdefghijkl", {0, 0, 60, 100}, s);
    EXPECT_EQ(LineTexts(laid, "abcdefghijkl").size(), 2u) << "a word wider than the box breaks between letters";
    // Two lines are well within the height, yet splitting a word counts as not fitting.
    EXPECT_FALSE(laid.fits);

    s.wrap = false;
    laid = LayoutText(font, "hello world again", {0, 0, 60, 100}, s);
    EXPECT_EQ(laid.lines.size(), 1u);
    EXPECT_FALSE(laid.fits);
}

TEST(TextLayout, BestFitShrinksUntilEveryGlyphIsInsideTheBox) {
    engine::testing::FixedFont font;
    TextSettings s;
    s.fontSize = 20;
    s.bestFit = true;
    s.minSize = 4;
    // The box stands away from the origin, so glyphs placed without its offset would fail the
    // checks on the edges below.
    Rect box{10, 10, 100, 30};
    std::string text = "<size=30>big</size> words that will not fit at first";
    TextLayoutResult laid = LayoutText(font, text, box, s);
    EXPECT_TRUE(laid.fits);
    EXPECT_LT(laid.scale, 1.0f);
    EXPECT_LE(laid.size.y, box.height + 1e-3);
    EXPECT_LE(laid.size.x, box.width + 1e-3);
    for (const LaidGlyph& g : laid.glyphs) {
        EXPECT_GE(g.quad.position[0].x, box.x - 1e-3);
        EXPECT_LE(g.quad.position[2].x, box.x + box.width + 1e-3);
    }
    // A slightly larger scale would not fit: the search found the largest.
    TextSettings bigger = s;
    bigger.bestFit = false;
    bigger.fontSize = s.fontSize * laid.scale * 1.02f;
    EXPECT_FALSE(LayoutText(font, text, box, bigger).fits);

    // Text that fits is left at its size, and the smallest size is a floor.
    EXPECT_EQ(LayoutText(font, "ok", box, s).scale, 1.0f);
    s.minSize = 18;
    laid = LayoutText(font, text, box, s);
    // The floor is 18 / 20 = 0.9 of the asked size; the text is still too big there, and the
    // result says so.
    EXPECT_NEAR(laid.scale, 0.9f, 1e-5);
    EXPECT_FALSE(laid.fits);
}
