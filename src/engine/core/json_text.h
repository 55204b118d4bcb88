#pragma once
// Text written as a JSON string, quotes and all, the one way the saves and the preferences write it by hand. The
// quote, the backslash and the control characters below the space are escaped (the short forms where JSON has them,
// \u00XX for the rest), and so are the line and paragraph separators U+2028 and U+2029, which end lines in some
// readers. Every other byte is kept as it is, so text in valid UTF-8 reads back unchanged in any JSON reader; bad
// UTF-8 passes through as it came.

#include <string>
#include <string_view>

namespace engine {

void AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine
