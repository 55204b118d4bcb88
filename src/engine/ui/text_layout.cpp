/*
 * Turns markup into styled characters, breaks them into lines, and places a textured quad for each
 * glyph that has an area. Arrange measures the text at one scale without placing anything, so
 * LayoutText can call it repeatedly while searching for a best fit. The line ranges, line sizes
 * and scale of the chosen trial then drive a single placement pass, and must come from the same
 * trial. Coordinates run y up, so lines are placed by moving down from the top.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_markup.h"
#include "engine/ui/ui_font.h"

namespace engine {

namespace {

// Half-open span of character indices: `end` is not part of the line, and begin == end is an empty
// line.
struct Range {
    std::size_t begin, end;
};

class Measure {
public:
    Measure(UiFont& font, const std::vector<StyledChar>& chars, float scale)
        : font_(font), chars_(chars), scale_(scale) {}

    // Canvas units per font pixel for this character: size 48 at scale 0.5 with a 64 pixel font
    // gives 0.375.
    float Units(std::size_t i) const { return chars_[i].size * scale_ / font_.pixelSize(); }
    float Advance(std::size_t i, std::size_t lineBegin) const {
        float advance = font_.Glyph(chars_[i].code).advance;
        // The first character of a line has no left neighbour to kern against, so an advance
        // depends on where its line begins.
        if (i > lineBegin)
            advance += font_.Kerning(chars_[i - 1].code, chars_[i].code);
        return advance * Units(i);
    }
    // Width of a line without its trailing spaces.
    float Width(Range r) const {
        std::size_t end = r.end;
        while (end > r.begin && chars_[end - 1].code == U' ')
            --end;
        float width = 0;
        for (std::size_t i = r.begin; i < end; ++i)
            width += Advance(i, r.begin);
        return width;
    }

private:
    UiFont& font_;
    const std::vector<StyledChar>& chars_;
    float scale_;
};

struct Lines {
    std::vector<Range> ranges;
    bool brokeWord = false;
};

// Greedy breaking in one walk over the characters. The newline or space a line breaks at belongs
// to no range. Empty text still yields one empty line, and a text that ends in a newline gets an
// empty last line.
Lines BreakLines(const Measure& m, const std::vector<StyledChar>& chars, float width, bool wrap) {
    Lines out;
    std::size_t lineStart = 0, lastSpace = std::string_view::npos;
    float x = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t code = chars[i].code;
        if (code == U'\n') {
            out.ranges.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        float advance = m.Advance(i, lineStart);
        // A space does not cause a break; it may hang past the edge, as Width leaves trailing
        // spaces out. The small tolerance absorbs rounding.
        if (wrap && code != U' ' && i > lineStart && x + advance > width + 1e-3f) {
            if (lastSpace != std::string_view::npos) {
                out.ranges.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                lastSpace = std::string_view::npos;
                // The part of the word already read moves to the new line; it holds no spaces, so
                // Width trims nothing from it. The advance is taken again because i may now be the
                // first on its line.
                x = m.Width({lineStart, i});
                advance = m.Advance(i, lineStart);
            }
            // Still too wide, so the word itself is split: in a width of 10 with letters 4 wide,
            // "abcd" becomes "ab" and "cd". Requiring i > lineStart leaves at least one character
            // on the line, even one wider than the box.
            if (x + advance > width + 1e-3f && i > lineStart) {
                out.brokeWord = true;
                out.ranges.push_back({lineStart, i});
                lineStart = i;
                x = 0;
                advance = m.Advance(i, lineStart);
            }
        }
        if (code == U' ')
            lastSpace = i;
        x += advance;
    }
    out.ranges.push_back({lineStart, chars.size()});
    return out;
}

struct Block {
    Lines lines;
    std::vector<LaidLine> laid;
    Vec2 size{0};
    bool fits = true;
};

Block Arrange(UiFont& font, const std::vector<StyledChar>& chars, Rect box, const TextSettings& s, float scale) {
    Measure m(font, chars, scale);
    Block block;
    block.lines = BreakLines(m, chars, box.width, s.wrap);
    float lineRatio = font.lineHeight() / font.pixelSize();
    for (Range r : block.lines.ranges) {
        float size = 0;
        for (std::size_t i = r.begin; i < r.end; ++i)
            size = std::max(size, chars[i].size);
        // An empty line takes its height from the character before it, the one that ended the
        // previous line, or from the base size at the start of the text.
        if (r.begin == r.end)
            size = r.begin > 0 && r.begin <= chars.size() ? chars[r.begin - 1].size : s.fontSize;
        LaidLine line;
        line.width = m.Width(r);
        line.height = size * scale * lineRatio * s.lineSpacing;
        line.glyphCount = static_cast<int>(r.end - r.begin);
        block.size.x = std::max(block.size.x, line.width);
        block.size.y += line.height;
        block.laid.push_back(line);
    }
    // A split word counts as not fitting even if the block lies inside the box, which makes best
    // fit shrink the text before it accepts a split.
    block.fits = !block.lines.brokeWord && block.size.x <= box.width + 1e-3f && block.size.y <= box.height + 1e-3f;
    return block;
}

}  // namespace

TextLayoutResult LayoutText(UiFont& font, std::string_view markup, Rect box, const TextSettings& s) {
    std::vector<StyledChar> chars = ParseMarkup(markup, s.fontSize, s.color);
    TextLayoutResult result;
    float scale = 1;
    Block block = Arrange(font, chars, box, s, scale);
    if (s.bestFit && !block.fits && s.fontSize > 0) {
        // With minSize 12 and fontSize 48 the lowest scale is 0.25; the cap at 1 keeps a minSize
        // above fontSize from enlarging the text.
        float lo = std::min(1.0f, std::max(s.minSize, 1.0f) / s.fontSize), hi = 1;
        Block smallest = Arrange(font, chars, box, s, lo);
        if (smallest.fits) {
            block = smallest;
            scale = lo;
            // Bisection: lo is known to fit and hi is known not to, and twelve halvings narrow a
            // gap of 0.75 to about 0.0002. block and scale change together, so the result is a
            // trial that really fitted.
            for (int step = 0; step < 12; ++step) {
                float mid = (lo + hi) * 0.5f;
                Block tried = Arrange(font, chars, box, s, mid);
                if (tried.fits) {
                    lo = mid;
                    block = std::move(tried);
                    scale = mid;
                } else {
                    hi = mid;
                }
            }
        } else {
            block = std::move(smallest);
            scale = lo;
        }
    }
    result.scale = scale;
    result.size = block.size;
    result.fits = block.fits;

    Measure m(font, chars, scale);
    float top = box.y + box.height;
    // Top alignment keeps the box's upper edge. A block taller than the box gives a negative
    // remainder, so Middle lets it stick out equally at both ends.
    if (s.verticalAlign == TextVerticalAlign::Middle)
        top -= (box.height - block.size.y) * 0.5f;
    else if (s.verticalAlign == TextVerticalAlign::Bottom)
        top = box.y + block.size.y;
    float ascenderRatio = font.ascender() / font.lineHeight();
    for (std::size_t l = 0; l < block.laid.size(); ++l) {
        LaidLine& line = block.laid[l];
        Range r = block.lines.ranges[l];
        // The baseline sits an ascender below the line's top, with any extra spacing shared above and below.
        float natural = line.height / s.lineSpacing;
        // For a line height of 60 and spacing 1.5, natural is 40; with an ascender ratio of 0.75
        // the baseline lies 10 + 30 below the top.
        line.baseline = top - (line.height - natural) * 0.5f - natural * ascenderRatio;
        float x = box.x;
        if (s.align == TextAlign::Center)
            x += (box.width - line.width) * 0.5f;
        else if (s.align == TextAlign::Right)
            x += box.width - line.width;
        for (std::size_t i = r.begin; i < r.end; ++i) {
            // The pen must move just as Measure::Advance counts, or the glyphs would drift from
            // the width used for breaking and alignment.
            if (i > r.begin)
                x += font.Kerning(chars[i - 1].code, chars[i].code) * m.Units(i);
            const UiGlyph& g = font.Glyph(chars[i].code);
            float k = m.Units(i);
            if (g.size.x > 0 && g.size.y > 0) {
                LaidGlyph laid;
                Vec2 lo{x + g.offset.x * k, line.baseline + g.offset.y * k};
                Vec2 hi = lo + g.size * k;
                laid.quad.position[0] = {lo.x, lo.y};
                laid.quad.position[1] = {hi.x, lo.y};
                laid.quad.position[2] = {hi.x, hi.y};
                laid.quad.position[3] = {lo.x, hi.y};
                // The corners go counter-clockwise from the lower left; the lower edge takes
                // uvMax.y because v runs down the texture while positions run up.
                laid.quad.uv[0] = {g.uvMin.x, g.uvMax.y};
                laid.quad.uv[1] = {g.uvMax.x, g.uvMax.y};
                laid.quad.uv[2] = {g.uvMax.x, g.uvMin.y};
                laid.quad.uv[3] = {g.uvMin.x, g.uvMin.y};
                laid.color = chars[i].color;
                laid.code = chars[i].code;
                result.glyphs.push_back(laid);
            }
            x += g.advance * k;
        }
        top -= line.height;
    }
    result.lines = std::move(block.laid);
    return result;
}

}  // namespace engine
