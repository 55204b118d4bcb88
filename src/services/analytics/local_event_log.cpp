/*
 * Turns an event into one line of JSON text, then, under a mutex, moves a full file aside and
 * appends the line. The text is built before the lock is taken, so threads wait on each other only
 * for the file work.
 */
#include "services/analytics/local_event_log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

LocalEventLog::LocalEventLog(const std::filesystem::path& folder, std::uintmax_t maxBytes)
    : path_(folder / kFileName), maxBytes_(maxBytes) {}

void LocalEventLog::Append(const std::string& service, const Adapters::IGameEvent& event) {
    Append(service, event.Message(), event.Parameters());
}

void LocalEventLog::Append(const std::string& service, const std::string& name,
                           const Adapters::EventParameters& params) {
    nlohmann::json line;
    line["service"] = service;
    line["name"] = name;
    // An array of pairs keeps the order of adding and repeated keys; a JSON object would sort the
    // keys and hold each once.
    nlohmann::json list = nlohmann::json::array();
    // A pair rather than a structured binding: not every compiler lets a lambda capture a binding.
    for (const auto& param : params)
        std::visit([&](const auto& v) { list.push_back(nlohmann::json::array({param.first, v})); }, param.second);
    line["params"] = std::move(list);
    const std::string text = line.dump() + "\n";

    std::lock_guard lock(mutex_);
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    // A line that exactly fills the bound still goes in: 100 bytes plus 20 against a bound of 120
    // does not rotate. A missing file sets the error and skips this.
    if (!error && size + text.size() > maxBytes_) {
        std::filesystem::path older = path_;
        older += ".1";
        std::filesystem::rename(path_, older, error);
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << text;
    if (!out && !warned_) {
        warned_ = true;
        engine::Log::Warning("The analytics log {} cannot be written", path_.string());
    }
}
