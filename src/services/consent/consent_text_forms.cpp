/*
 * Prepares text for a display that draws characters in the order given, without bidirectional
 * layout or Indic reordering of its own. Right-to-left text is split at newlines, broken to length
 * and then reordered line by line; Hindi text only has its short i signs moved. Both decode UTF-8
 * to whole code points first, so indexes never fall inside a character.
 */
#include "services/consent/consent_text_forms.h"

#include <algorithm>
#include <vector>

#include <fribidi.h>

#include "core/tools/game_tools_text.h"
#include "engine/core/utf8.h"

namespace Lumbrel {

namespace {

// Breaks a line at spaces into pieces of at most `length` letters (a longer word stands alone).
std::vector<std::u32string> BreakAtSpaces(const std::u32string& line, std::size_t length) {
    // A length of 0 means no limit. Lengths count code points, not drawn width.
    if (length == 0 || line.size() <= length)
        return {line};
    std::vector<std::u32string> out;
    std::u32string current;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(U' ', start);
        if (end == std::u32string::npos)
            end = line.size();
        const std::u32string word = line.substr(start, end - start);
        // The 1 is the joining space. With length 5, "ab cd ef" gives "ab cd" (2 + 1 + 2 fits) and
        // then "ef".
        if (!current.empty() && current.size() + 1 + word.size() > length) {
            out.push_back(current);
            current.clear();
        }
        current += (current.empty() ? U"" : U" ") + word;
        start = end + 1;
    }
    if (!current.empty())
        out.push_back(current);
    return out;
}

// Takes one line already broken to length: reordering a longer text first would put its opening
// words on the last line. If FriBidi reports failure, the logical text comes back unchanged.
std::u32string VisualLine(const std::u32string& logical, bool joinArabicLetters) {
    if (logical.empty())
        return logical;
    std::vector<FriBidiChar> in(logical.begin(), logical.end());
    const auto length = static_cast<FriBidiStrIndex>(in.size());
    std::vector<FriBidiCharType> types(in.size());
    std::vector<FriBidiBracketType> brackets(in.size());
    std::vector<FriBidiLevel> levels(in.size());
    std::vector<FriBidiArabicProp> joining(in.size());
    fribidi_get_bidi_types(in.data(), length, types.data());
    fribidi_get_bracket_types(in.data(), length, types.data(), brackets.data());
    // The base direction is fixed, so a line that opens with a Latin word or a number is still
    // laid out from the right.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return logical;
    // Letter forms depend on the neighbours in logical order, so joining and shaping must come
    // before the reordering below.
    if (joinArabicLetters) {
        fribidi_get_joining_types(in.data(), length, joining.data());
        fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
        fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), in.data());
    }
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(), in.data(),
                             nullptr) == 0)
        return logical;
    return {in.begin(), in.end()};
}

bool IsDevanagariConsonant(char32_t c) {
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kNukta = 0x093C;
constexpr char32_t kShortI = 0x093F;

}  // namespace

ConsentScript ScriptOf(const std::string& languageCode) {
    // Keeps only the language part: "ar-EG" and "AR_eg" both give "ar". Without a separator the
    // whole code is used.
    const std::string language = GameTools::ToLowerAscii(languageCode.substr(0, languageCode.find_first_of("-_")));
    if (language == "ar")
        return ConsentScript::Arabic;
    // "iw" is the older code some devices still report for Hebrew.
    if (language == "he" || language == "iw")
        return ConsentScript::Hebrew;
    if (language == "hi")
        return ConsentScript::Hindi;
    if (language == "th")
        return ConsentScript::Thai;
    return ConsentScript::Plain;
}

std::string RightToLeftForDisplay(const std::string& utf8, bool joinArabicLetters, std::size_t lineLength) {
    const std::u32string text = engine::DecodeUtf8(Trimmed(utf8));
    std::u32string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        for (const std::u32string& line : BreakAtSpaces(text.substr(start, end - start), lineLength)) {
            // Puts the break before every line but the first. Empty lines inside the text survive,
            // because breaking an empty line returns that one empty line.
            if (!out.empty())
                out += U'\n';
            out += VisualLine(line, joinArabicLetters);
        }
        start = end + 1;
    }
    return engine::EncodeUtf8(out);
}

// Moves each short i sign from behind its consonant cluster to the front, where it is drawn. Run
// it once, on logical text: a second pass could carry a moved sign over the consonant before it.
std::string HindiForDisplay(const std::string& utf8) {
    std::u32string text = engine::DecodeUtf8(Trimmed(utf8));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kShortI || i == 0)
            continue;
        // Back over the cluster the sign belongs to: consonants joined by viramas, each perhaps with a nukta.
        auto consonantBefore = [&text](std::size_t end, std::size_t& start) {
            // `end` is exclusive, and `start` is written only on success.
            std::size_t at = end;
            if (at > 0 && text[at - 1] == kNukta)
                --at;
            if (at == 0 || !IsDevanagariConsonant(text[at - 1]))
                return false;
            start = at - 1;
            return true;
        };
        std::size_t start = i;
        if (!consonantBefore(i, start))
            continue;
        // Each virama before the cluster pulls in one more consonant. For consonant, virama,
        // consonant, sign at 0 to 3, start goes from 2 to 0 and the sign lands at 0.
        for (std::size_t earlier = 0; start > 0 && text[start - 1] == kVirama && consonantBefore(start - 1, earlier);)
            start = earlier;
        if (start == i)
            continue;
        // Erasing first leaves `start` valid, as it lies before i. The length is unchanged and the
        // sign is now behind the loop, so it is not met again.
        text.erase(i, 1);
        text.insert(start, 1, kShortI);
    }
    return engine::EncodeUtf8(text);
}

// Strips only ASCII blanks, which never occur inside a multi-byte UTF-8 character, so working on
// bytes cannot split one.
std::string Trimmed(const std::string& utf8) {
    const auto first = utf8.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = utf8.find_last_not_of(" \t\r\n");
    return utf8.substr(first, last - first + 1);
}

}  // namespace Lumbrel
