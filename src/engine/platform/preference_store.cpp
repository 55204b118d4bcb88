#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/time/real_clock.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

class FilePrefsWriter final : public PrefsWriter {
public:
    explicit FilePrefsWriter(const fs::path& folder) : files_(PrefsFiles::In(folder)) {}
    std::string Write(const PrefMap& values) override { return WritePrefs(files_, values, text_); }

private:
    PrefsFiles files_;
    std::string text_;  // the file's text, kept from write to write
};

// Makes `into` equal to `from`, entry by entry: a key both hold has its value written over in place (a text in the
// room of the one it replaces), so that a hand-over takes memory only for keys that are new to the buffer.
void CopyValues(const PrefMap& from, PrefMap& into) {
    auto to = into.begin();
    for (const auto& [key, value] : from) {
        while (to != into.end() && to->first < key)
            to = into.erase(to);
        if (to != into.end() && to->first == key)
            (to++)->second = value;
        else
            into.emplace_hint(to, key, value);
    }
    into.erase(to, into.end());
}

}  // namespace

// The writer thread: takes the latest snapshot, writes it, and after a failure waits a while and tries again.
struct PreferenceStore::Writer {
    // Both buffers start with the values read, so that the first hand-overs copy over them in place.
    Writer(std::shared_ptr<PrefsWriter> writeTo, double retrySeconds, fs::path folder, const PrefMap& values)
        : target(std::move(writeTo)),
          retryDelay(retrySeconds),
          where(std::move(folder)),
          pending(values),
          writing(values),
          thread([this] { Run(); }) {}

    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }

    // Copies the values into the pending buffer. Returns the ticket of this hand-over, to wait for.
    std::int64_t Hand(const PrefMap& values, std::int64_t version) {
        std::int64_t ticket;
        {
            std::lock_guard lock(mutex);
            CopyValues(values, pending);
            hasPending = true;
            pendingVersion = version;
            ticket = pendingTicket = ++tickets;
            hurry = true;
        }
        wake.notify_all();
        return ticket;
    }

    bool Written(std::int64_t version) {
        std::lock_guard lock(mutex);
        return writtenVersion >= version;
    }

    // Waits until the hand-over `ticket` (or a later one) has been tried; true when `version` is on disk.
    bool WaitFor(std::int64_t ticket, std::int64_t version) {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return triedTicket >= ticket; });
        return writtenVersion >= version;
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return stop || hasPending; });
            if (!hasPending)
                return;  // stopped with nothing left to write
            // The two buffers trade places: the main thread fills the other one meanwhile.
            std::swap(pending, writing);
            hasPending = false;
            std::int64_t version = pendingVersion;
            std::int64_t ticket = pendingTicket;
            hurry = false;
            lock.unlock();
            std::string error = target->Write(writing);
            bool wasFailing = failing;
            if (error.empty() && wasFailing)
                Log::Info("Preferences saved again to {}", where.string());
            if (!error.empty() && !wasFailing)
                Log::Error("Preferences could not be saved ({}); the previous file is kept and saving is retried",
                           error);
            lock.lock();

            failing = !error.empty();
            triedTicket = std::max(triedTicket, ticket);
            if (!failing) {
                writtenVersion = std::max(writtenVersion, version);
                // The other buffer takes the keys just written, so that the next hand-over on the main thread
                // finds every one of them in place and makes no node of its own.
                if (!hasPending)
                    CopyValues(writing, pending);
                done.notify_all();
                continue;
            }
            // Keep the failed snapshot for the retry unless a newer one has come meanwhile.
            if (!hasPending) {
                std::swap(pending, writing);
                hasPending = true;
                pendingVersion = version;
                pendingTicket = ticket;
            }
            done.notify_all();
            wake.wait_for(lock, std::chrono::duration<double>(retryDelay), [&] { return stop || hurry; });
            if (stop && !hurry)
                return;
        }
    }

    std::shared_ptr<PrefsWriter> target;
    double retryDelay;
    fs::path where;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    // Double buffered: the main thread copies into `pending`, the writer thread writes `writing`; both keep their
    // memory from hand-over to hand-over.
    PrefMap pending;
    PrefMap writing;  // touched by the writer thread only
    bool hasPending = false;
    std::int64_t pendingVersion = 0;
    std::int64_t pendingTicket = 0;
    std::int64_t tickets = 0;
    std::int64_t triedTicket = 0;
    std::int64_t writtenVersion = 0;
    bool hurry = false;
    bool failing = false;  // touched by the writer thread only
    bool stop = false;
    std::thread thread;  // last, so that it starts after every other member exists
};

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const fs::path& folder, const Options& options) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Error{fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message())};

    fs::path lockPath = folder / "prefs.lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{fmt::format("cannot open the lock file {}: {}", lockPath.string(), std::strerror(errno))};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
            return Error{fmt::format("another copy of the game is already using the data folder {}", folder.string())};
        return Error{fmt::format("cannot lock {}: {}", lockPath.string(), std::strerror(reason))};
    }

    PrefsLoad load = LoadPrefs(PrefsFiles::In(folder), options.vitalKeys);
    if (!load.error.empty()) {
        ::close(fd);
        return Error{load.error};
    }
    for (const std::string& warning : load.warnings)
        Log::Warning("Preferences: {}", warning);

    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->folder_ = folder;
    store->values_ = std::move(load.values);
    store->lockFd_ = fd;
    store->writeInterval_ = options.writeIntervalSeconds;
    if (options.clock == nullptr) {
        store->ownClock_ = std::make_unique<MonotonicClock>();
        store->clock_ = store->ownClock_.get();
    } else {
        store->clock_ = options.clock;
    }
    store->lastHandSeconds_ = store->clock_->Seconds();
    auto target = options.writer ? options.writer : MakeFilePrefsWriter(folder);
    store->writer_ = std::make_unique<Writer>(std::move(target), options.writeIntervalSeconds, folder, store->values_);
    return store;
}

std::shared_ptr<PrefsWriter> MakeFilePrefsWriter(const fs::path& folder) {
    return std::make_shared<FilePrefsWriter>(folder);
}

PreferenceStore::~PreferenceStore() {
    Close();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    auto found = values_.find(key);
    if (found == values_.end())
        return fallback;
    const auto* number = std::get_if<std::int32_t>(&found->second);
    return number != nullptr ? *number : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end())
        return std::string(fallback);
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (const auto* number = std::get_if<std::int32_t>(&found->second); number != nullptr && *number == value)
            return;
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    Changed();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (auto* text = std::get_if<std::string>(&found->second)) {
            if (*text == value)
                return;
            text->assign(value);  // in the room the old text had
        } else {
            found->second = std::string(value);
        }
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    Changed();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end())
        return;
    values_.erase(found);
    Changed();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty())
        return;
    values_.clear();
    Changed();
}

void PreferenceStore::Changed() {
    ++version_;
}

std::int64_t PreferenceStore::HandSnapshot() {
    std::int64_t ticket = writer_->Hand(values_, version_);
    handedVersion_ = version_;
    ++handedCount_;
    lastHandSeconds_ = clock_->Seconds();
    return ticket;
}

void PreferenceStore::Tick() {
    if (!writer_ || version_ == handedVersion_)
        return;
    if (flushRequested_ || clock_->Seconds() - lastHandSeconds_ >= writeInterval_) {
        flushRequested_ = false;
        HandSnapshot();
    }
}

void PreferenceStore::RequestFlush() {
    flushRequested_ = true;
}

bool PreferenceStore::Flush() {
    if (!writer_)
        return false;
    flushRequested_ = false;
    // Also hand the same values again after a failed write, so that the retry happens now.
    if (version_ == handedVersion_ && writer_->Written(version_))
        return true;
    std::int64_t ticket = HandSnapshot();
    return writer_->WaitFor(ticket, version_);
}

void PreferenceStore::Close() {
    if (!writer_)
        return;
    if (!Flush())
        Log::Error("Preferences: the last changes could not be saved to {}", folder_.string());
    writer_.reset();
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

}  // namespace engine
