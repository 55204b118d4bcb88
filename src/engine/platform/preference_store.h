#pragma once
// The key-value preference store: whole numbers and texts under text keys, kept in memory and saved to prefs.json
// in the user's data folder.
//
// Promise: reads and writes are plain memory operations on the main thread. Between frames, Tick hands a copy of
// the values to a writer thread about once a second, and at the next Tick after RequestFlush (focus loss, pause,
// quit); neither they nor Tick serialise or touch the disk (only Open reads, and Flush and Close wait for the
// writer). A failed write is logged once, leaves the old file
// whole and is tried again until it succeeds. Only one store may use a folder at a time: a second Open on the same
// folder, from this or another process, is refused. Use from the main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/prefs_file.h"
#include "engine/platform/result.h"

namespace engine {

class RealClock;

// Writes one snapshot of the values somewhere lasting; called on the writer thread. Returns an empty text on success,
// otherwise what failed.
class PrefsWriter {
public:
    virtual ~PrefsWriter() = default;
    virtual std::string Write(const PrefMap& values) = 0;
};

// The store's own writer: the folder's prefs.json, beside its backup.
std::shared_ptr<PrefsWriter> MakeFilePrefsWriter(const std::filesystem::path& folder);

class PreferenceStore {
public:
    struct Options {
        double writeIntervalSeconds = 1.0;
        // The time source of the write interval; a monotonic clock when null. Must outlive the store.
        const RealClock* clock = nullptr;
        // Where snapshots go; the folder's prefs.json when null. Lets a test watch or hold up the writer thread.
        std::shared_ptr<PrefsWriter> writer;
        // Keys a file is kept for; one that lost any of them beside a backup that holds it is damaged (see
        // LoadPrefs).
        std::vector<std::string> vitalKeys;
    };

    // Creates the folder if needed, takes its lock and reads prefs.json (or its backup).
    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& folder, const Options& options);
    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& folder) {
        return Open(folder, Options{});
    }

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    // Closes: the latest values are written before the lock is released.
    ~PreferenceStore();

    bool HasKey(std::string_view key) const;
    // The stored number, or `fallback` when the key is missing or holds a text.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    // The stored text, or `fallback` when the key is missing or holds a number.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Everything held now, for a driver that watches what the game has saved.
    const PrefMap& values() const { return values_; }

    // Between frames: hands the writer a snapshot when something changed and a second has passed, or a flush was
    // requested.
    void Tick();
    // The next Tick hands its snapshot at once.
    void RequestFlush();
    // Hands a snapshot now and waits until the writer has tried it; true when the latest values are on disk.
    bool Flush();
    // Flushes, stops the writer thread and releases the folder. Further changes stay in memory only.
    void Close();

    const std::filesystem::path& folder() const { return folder_; }
    // How many snapshots the main thread has handed to the writer so far.
    std::int64_t snapshotsHanded() const { return handedCount_; }

private:
    struct Writer;

    PreferenceStore() = default;
    void Changed();
    std::int64_t HandSnapshot();

    std::filesystem::path folder_;
    PrefMap values_;
    std::int64_t version_ = 0;
    std::int64_t handedVersion_ = 0;
    std::int64_t handedCount_ = 0;
    bool flushRequested_ = false;
    double lastHandSeconds_ = 0;
    double writeInterval_ = 1.0;
    std::unique_ptr<RealClock> ownClock_;
    const RealClock* clock_ = nullptr;
    std::unique_ptr<Writer> writer_;
    int lockFd_ = -1;
};

}  // namespace engine
