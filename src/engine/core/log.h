#pragma once
// The one log of a run: debug, info, warning and error lines to stderr and, when opened, to a file.
//
// Promise: every call is safe from any thread. Rich-text markup (colour, size, bold and italic tags) is stripped
// before a message is written or handed to a listener. Warnings and errors are counted, so a driver can fail a run
// that logged an error; Reset() returns the log to its start state for the next boot in the same process.

#include <fmt/format.h>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Exception marks an error that came from an exception escaping game code; it is counted as an error, and listeners
// can tell it apart (crash reporting takes only those).
enum class LogLevel { Debug, Info, Warning, Error, Exception };

struct LogCounts {
    int warnings = 0;
    int errors = 0;
};

class Log {
public:
    // Called after each line with its level and the stripped text, on the thread that logged it (the preference
    // store's writer thread logs too). Listeners run outside the log's lock and may log again themselves; that line
    // is written but not handed back to listeners.
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Exception(const std::exception& error, std::string_view where) {
        Write(LogLevel::Exception, fmt::format("{}: {}", where, error.what()));
    }

    // Lines below this level are left out of stderr and the file (listeners and counts still see them). Default:
    // Info.
    static void SetMinimumLevel(LogLevel level);
    // stderr output can be silenced, for instance by tests that provoke errors on purpose.
    static void SetStderrEnabled(bool enabled);

    // Appends to the file from now on; returns an error text when it cannot be opened.
    static std::string OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static LogCounts Counts();
    static void ResetCounts();

    // Back to the start state: counts zero, no file, no listeners, Info level, stderr on.
    static void Reset();

    // The text without rich-text markup tags; any other angle brackets stay as written.
    static std::string StripRichText(std::string_view message);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
