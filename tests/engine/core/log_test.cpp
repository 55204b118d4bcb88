/*
 * Exercises the engine's log through its listeners, its counts and its file. All of that is static
 * state shared by the whole process, so the fixture resets it before and after each test. Messages
 * are sent at several levels, and the tests compare what arrives at each end once the rich-text
 * tags are gone.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/engine_test_support.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Log::Reset(); }
};

TEST_F(LogTest, StripsRichTextTagsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<color=#A1FF0A>Banner</color> loaded", "Banner loaded"},
        {"<b>bold</b> and <i>it</i> <size=40>big</size>", "bold and it big"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"unclosed <color=#FFF", "unclosed <color=#FFF"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::StripRichText(c.in), c.out) << c.in;
}

TEST_F(LogTest, CountsWarningsAndErrorsAndTellsListeners) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    int id = Log::AddListener([&](LogLevel level, std::string_view text) { seen.emplace_back(level, text); });
    Log::Debug("d {}", 1);
    Log::Info("i");
    Log::Warning("<color=#FF0000>w</color>");
    Log::Error("e {}", "x");
    Log::Exception(std::runtime_error("boom"), "PlayerView.Update");

    EXPECT_EQ(Log::Counts().warnings, 1);
    // Error and Exception both count as errors, which makes two.
    EXPECT_EQ(Log::Counts().errors, 2);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4], std::make_pair(LogLevel::Exception, std::string("PlayerView.Update: boom")));
    EXPECT_EQ(seen[2], std::make_pair(LogLevel::Warning, std::string("w")));
    EXPECT_EQ(seen[3], std::make_pair(LogLevel::Error, std::string("e x")));

    Log::RemoveListener(id);
    Log::Info("after");
    EXPECT_EQ(seen.size(), 5u);
    Log::ResetCounts();
    EXPECT_EQ(Log::Counts().errors, 0);
}

TEST_F(LogTest, ListenerThatLogsIsNotCalledAgain) {
    int calls = 0;
    // The listener logs from inside its own call. If that message came back to it, it would call
    // itself without end; one call shows the nested message is held back.
    Log::AddListener([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("from the listener");
    });
    Log::Info("first");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, WritesLevelAndStrippedTextToFileAboveMinimum) {
    // The process id keeps test processes that run at the same time off each other's file.
    auto path = std::filesystem::temp_directory_path() / ("flagstead_log_test_" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    // OpenFile returns an empty string on success and a message on failure, as the last check of
    // this test shows.
    ASSERT_EQ(Log::OpenFile(path), "");
    Log::Debug("hidden");
    Log::Warning("<b>careful</b>");
    // Closed before reading, so that buffered text is on disk.
    Log::CloseFile();

    EXPECT_EQ(engine::testing::ReadFile(path), "[warning] careful\n");
    std::filesystem::remove(path);

    EXPECT_NE(Log::OpenFile("/nonexistent-folder/x.log"), "");
}

}  // namespace
}  // namespace engine
