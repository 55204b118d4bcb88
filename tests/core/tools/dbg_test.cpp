/*
 * Checks the colour tags that Dbg puts around a text and the lines its logging calls send to the
 * engine log. A capture object listens to the log for the length of a test and collects level and
 * text in order, so one comparison covers what was written, at which level, and what stayed
 * silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/tools/dbg.h"
#include "engine/core/log.h"

namespace {

// Collects what reaches the log while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetStderrEnabled(false);
        // The callback holds a pointer to this object, so the listener has to be removed before
        // the object goes. The text arrives as a view and is copied into a string to outlast the
        // call.
        id_ = engine::Log::AddListener(
            [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id_);
        engine::Log::SetStderrEnabled(true);
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    int id_ = 0;
};

}  // namespace

TEST(Dbg, ColourTagIsSixUpperCaseHexDigitsWithoutAlpha) {
    // 0.5 of 255 is 127.5 and rounds up to 128, which is 80 in hex. The alpha of 0.2 leaves no
    // trace.
    EXPECT_EQ(Dbg::Colored("hi", {1.0f, 0.5f, 0.0f, 0.2f}), "<color=#FF8000>hi</color>");
    EXPECT_EQ(Dbg::Colored("", {0.0f, 0.0f, 0.0f, 1.0f}), "<color=#000000></color>");
    EXPECT_EQ(Dbg::Colored("x", {2.0f, -1.0f, 0.0392f, 1.0f}), "<color=#FF000A>x</color>") << "channels are clamped";
}

TEST(Dbg, ColouredLinesGoOutAtTheirLevelAndShortcutsStayQuiet) {
    LogCapture capture;
    const engine::Color cyan{0, 1, 1, 1};
    Dbg::LogBlank("plain");
    Dbg::Log("info", cyan);
    Dbg::LogWarning("warn", cyan);
    Dbg::LogError("error", cyan);
    // From here to LogError, the calls have no colour argument and must add nothing to the
    // captured lines.
    Dbg::Log("quiet");
    Dbg::LogYellow("quiet");
    Dbg::LogGreen("quiet");
    Dbg::LogCyan("quiet");
    Dbg::LogMagenta("quiet");
    Dbg::LogWarning("quiet");
    Dbg::LogError("quiet");
    // Two started frames bring the count to 2, which appears in brackets before the text.
    engine::FrameClock clock;
    clock.BeginFrame(0.016);
    clock.BeginFrame(0.016);
    Dbg::LogFrameCount(clock, "tick");
    // The log strips the colour tags before it hands lines on.
    EXPECT_EQ(capture.lines, (std::vector<std::pair<engine::LogLevel, std::string>>{
                                 {engine::LogLevel::Info, "plain"},
                                 {engine::LogLevel::Info, "info"},
                                 {engine::LogLevel::Warning, "warn"},
                                 {engine::LogLevel::Error, "error"},
                                 {engine::LogLevel::Info, "[2]   tick"},
                             }));
    // The counts are kept by the log itself, so the warning and the error made here would
    // otherwise remain in them after the test.
    engine::Log::ResetCounts();
}
