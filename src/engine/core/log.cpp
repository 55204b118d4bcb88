/*
 * Holds the process-wide log state and the path a line takes through it. Write strips the markup,
 * then under one mutex counts the line, writes it to the outputs that are on and copies the
 * listeners, which it calls after the lock is released. The setters take the same mutex, so a
 * change of level, file or listeners falls between lines and not inside one.
 */
#include "engine/core/log.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool toStderr = true;
    std::ofstream file;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;
    LogCounts counts;
};

LogState& State() {
    // Built on first use, so logging works even from the initialisers of other static objects.
    static LogState state;
    return state;
}

// A listener that logs must not be called again with its own line.
thread_local bool insideListener = false;

// Takes the text between the brackets: "/size" and "size=20" both come down to "size". Names match
// in lower case only.
bool IsMarkupTag(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/')
        tag.remove_prefix(1);
    std::string_view name = tag.substr(0, tag.find('='));
    static constexpr std::array<std::string_view, 4> kNames = {"color", "size", "b", "i"};
    for (std::string_view known : kNames)
        if (name == known)
            return true;
    return false;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

std::string Log::StripRichText(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            std::size_t close = message.find('>', i + 1);
            if (close != std::string_view::npos && IsMarkupTag(message.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Only one character is kept before the scan goes on, so in "<<b>" the first bracket stays
        // and the tag after it is still removed.
        out.push_back(message[i]);
        ++i;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    std::string text = StripRichText(message);
    LogState& state = State();
    // Listeners are called from a copy because the mutex is not recursive: one that logs, adds or
    // removes a listener would otherwise block on a lock its own thread holds. A listener removed
    // by another thread meanwhile may thus still get this line.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        // Counted before the level test, so raising the minimum level does not hide errors from
        // Counts.
        if (level == LogLevel::Warning)
            ++state.counts.warnings;
        if (level == LogLevel::Error || level == LogLevel::Exception)
            ++state.counts.errors;
        // Relies on the enumerators of LogLevel standing in order of severity.
        if (level >= state.minimum) {
            std::string line = fmt::format("[{}] {}\n", LevelName(level), text);
            if (state.toStderr) {
                std::fputs(line.c_str(), stderr);
                std::fflush(stderr);
            }
            if (state.file.is_open()) {
                state.file << line;
                // Flushed line by line, so that the last lines before a crash reach the file.
                state.file.flush();
            }
        }
        if (!insideListener)
            for (auto& entry : state.listeners)
                listeners.push_back(entry.second);
    }
    insideListener = true;
    for (auto& listener : listeners)
        listener(level, text);
    insideListener = false;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

std::string Log::OpenFile(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    // The old file is closed first, so a failed open leaves no log file at all. Closing a stream
    // with no file sets its fail bit, which clear() removes.
    State().file.close();
    State().file.clear();
    State().file.open(path, std::ios::app);
    if (!State().file.is_open())
        return fmt::format("cannot open the log file {}", path.string());
    return {};
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextListenerId++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    // An unknown id removes nothing, so removing twice does no harm.
    std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCounts Log::Counts() {
    std::lock_guard lock(State().mutex);
    return State().counts;
}

void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().counts = {};
}

void Log::Reset() {
    std::lock_guard lock(State().mutex);
    // nextListenerId is left running, so an id kept from before the reset cannot remove a listener
    // added after it.
    LogState& state = State();
    state.minimum = LogLevel::Info;
    state.toStderr = true;
    state.file.close();
    state.listeners.clear();
    state.counts = {};
}

}  // namespace engine
