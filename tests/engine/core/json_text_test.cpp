/*
 * Checks the JSON string writer twice over: against the exact escaped bytes, and by parsing its
 * output with nlohmann::json to get the first text back. Texts holding a NUL are built with an
 * explicit length, since a plain literal would end there.
 */
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

std::string Quoted(std::string_view text) {
    // Starting from a bracket shows that AppendJsonString adds to what the string already holds.
    std::string out = "[";
    AppendJsonString(out, text);
    return out;
}

TEST(JsonText, EscapesWhatJsonAndLineReadersNeedAndKeepsTheRest) {
    struct Case {
        std::string text, written;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("nul\0 esc\x1b del\x7f", 14), "\"nul\\u0000 esc\\u001b del\x7f\""},
        {"line\xE2\x80\xA8para\xE2\x80\xA9", R"("line\u2028para\u2029")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"cut \xE2\x80", "\"cut \xE2\x80\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quoted(c.text), "[" + c.written) << c.written;
    }
}

TEST(JsonText, ReadsBackAsItWasWritten) {
    const std::string text = std::string("q\"\\ \x01\t\n\0", 8) + "\xE2\x80\xA8 \xC3\xA9 end";
    std::string out;
    AppendJsonString(out, text);
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), text);
}

}  // namespace
}  // namespace engine
