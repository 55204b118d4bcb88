#pragma once
// Where this build's analytics go: one JSON line an event, appended to a file in the player's data folder. Nothing
// leaves the machine. When the file passes its size bound it is moved aside (one older copy is kept) and a new one
// begun, so the two together never hold much more than twice the bound.
//
// Line: {"service":"events","name":"level_start","params":[["level_number",1],...]}

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "services/analytics/game_event.h"

class LocalEventLog {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 512 * 1024;
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalEventLog(const std::filesystem::path& folder, std::uintmax_t maxBytes = kDefaultMaxBytes);

    // Appends one line; a write that fails is logged as a warning once and the game goes on.
    void Append(const std::string& service, const Adapters::IGameEvent& event);
    void Append(const std::string& service, const std::string& name, const Adapters::EventParameters& params);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    bool warned_ = false;
};
