#pragma once
// How the consent window writes the languages that the interface's plain left-to-right drawing cannot: Arabic and
// Hebrew are put into the order they are seen in (Arabic letters also take their joined forms), Hindi's short i
// sign moves before the letter it follows in speech, as it is drawn; every other language is only trimmed.

#include <string>

namespace Lumbrel {

// Which of the window's special cases a language code ("ar-SA", "hi") falls into.
enum class ConsentScript { Plain, Arabic, Hebrew, Hindi, Thai };
ConsentScript ScriptOf(const std::string& languageCode);

// Right-to-left text in its drawn order, one line at a time; lines longer than `lineLength` letters are first
// broken at spaces, since the window does not wrap such text itself (a wrap would reverse the lines' order).
std::string RightToLeftForDisplay(const std::string& utf8, bool joinArabicLetters, std::size_t lineLength = 0);
// Hindi for a font drawn letter by letter: the short i sign goes before its consonant cluster.
std::string HindiForDisplay(const std::string& utf8);
// Spaces and line feeds cut from both ends.
std::string Trimmed(const std::string& utf8);

}  // namespace Lumbrel
