#include "engine/platform/prefs_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/json_text.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Errno(const char* what, const fs::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

enum class ReadOutcome { Missing, Good, Damaged, Unreadable };

struct ReadAttempt {
    ReadOutcome outcome = ReadOutcome::Missing;
    PrefMap values;
    std::string reason;
    // Values set aside in a file that is read all the same, for the log once the file is taken.
    std::vector<std::string> warnings;
};

// A value of the flat object, or nothing when it is of another kind.
std::optional<PrefValue> ToPrefValue(const nlohmann::json& value) {
    if (value.is_string())
        return PrefValue(value.get<std::string>());
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PrefValue(static_cast<std::int32_t>(n));
    }
    return std::nullopt;
}

ReadAttempt ReadPrefsFile(const fs::path& path) {
    ReadAttempt attempt;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        attempt.outcome = ReadOutcome::Missing;
        return attempt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        attempt.outcome = ReadOutcome::Unreadable;
        attempt.reason = Errno("cannot read", path);
        return attempt;
    }
    std::stringstream content;
    content << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(content.str(), nullptr, false);
    attempt.outcome = ReadOutcome::Damaged;
    if (doc.is_discarded()) {
        attempt.reason = "it is not valid JSON";
        return attempt;
    }
    if (!doc.is_object()) {
        attempt.reason = "it is not a JSON object";
        return attempt;
    }
    PrefMap setAside;
    for (const auto& [key, value] : doc.items()) {
        if (auto converted = ToPrefValue(value)) {
            attempt.values.emplace(key, std::move(*converted));
            continue;
        }
        // One bad value would otherwise lose the latest save with it.
        const std::string aside = key + ".unreadable";
        setAside.insert_or_assign(aside, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        attempt.warnings.push_back(
            fmt::format("the value of \"{}\" in {} is neither a 32-bit whole number nor a text; it is kept as text "
                        "under \"{}\"",
                        key, path.filename().string(), aside));
    }
    // Applied last, so that an older text kept under the same name gives way to this one.
    for (auto& [key, value] : setAside)
        attempt.values.insert_or_assign(key, std::move(value));
    attempt.outcome = ReadOutcome::Good;
    return attempt;
}

bool HoldsValue(const PrefMap& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end())
        return false;
    const auto* text = std::get_if<std::string>(&found->second);
    return text == nullptr || !text->empty();
}

// A good main file is damaged all the same when it lost a vital key that its backup still holds.
void JudgeAgainstBackup(ReadAttempt& main, const fs::path& backup, std::span<const std::string> vitalKeys) {
    std::optional<ReadAttempt> kept;
    for (const std::string& key : vitalKeys) {
        if (HoldsValue(main.values, key))
            continue;
        if (!kept)
            kept = ReadPrefsFile(backup);
        if (kept->outcome == ReadOutcome::Good && HoldsValue(kept->values, key)) {
            main.outcome = ReadOutcome::Damaged;
            main.reason = fmt::format("it holds no \"{}\", which its backup holds", key);
            return;
        }
    }
}

// Renames a damaged file to a name of its own, never replacing another file. Returns what was done, or sets
// `failed` when the file is still in its place.
std::string SetAside(const fs::path& path, bool& failed) {
    failed = true;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    for (int n = 0; n < 1000; ++n) {
        fs::path target = path.string() + ".damaged-" + stamp + (n == 0 ? "" : fmt::format("-{}", n));
        std::error_code ec;
        if (fs::exists(target, ec))
            continue;
        fs::rename(path, target, ec);
        if (ec)
            return fmt::format("could not set {} aside: {}", path.string(), ec.message());
        failed = false;
        return fmt::format("{} was set aside as {}", path.filename().string(), target.filename().string());
    }
    return fmt::format("could not find a free name to set {} aside", path.string());
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

PrefsFiles PrefsFiles::In(const fs::path& folder) {
    return {folder / "prefs.json", folder / "prefs.json.bak", folder / "prefs.json.tmp", folder / "prefs.json.bak.new",
            folder};
}

PrefsLoad LoadPrefs(const PrefsFiles& files, std::span<const std::string> vitalKeys) {
    PrefsLoad load;
    for (const fs::path* path : {&files.main, &files.backup}) {
        ReadAttempt attempt = ReadPrefsFile(*path);
        if (attempt.outcome == ReadOutcome::Good && path == &files.main)
            JudgeAgainstBackup(attempt, files.backup, vitalKeys);
        switch (attempt.outcome) {
            case ReadOutcome::Good:
                if (path == &files.backup)
                    load.warnings.push_back(fmt::format("using the backup {}", path->filename().string()));
                load.warnings.insert(load.warnings.end(), attempt.warnings.begin(), attempt.warnings.end());
                load.values = std::move(attempt.values);
                return load;
            case ReadOutcome::Unreadable:
                load.error = attempt.reason;
                return load;
            case ReadOutcome::Damaged: {
                bool failed = false;
                std::string done = SetAside(*path, failed);
                std::string what =
                    fmt::format("{} is damaged ({}); {}", path->filename().string(), attempt.reason, done);
                // A damaged file left in place would be overwritten by the next save.
                if (failed) {
                    load.error = what;
                    return load;
                }
                load.warnings.push_back(what);
                break;
            }
            case ReadOutcome::Missing:
                break;
        }
    }
    return load;
}

namespace {

// A JSON string of `text` as the library writes it with its replacement of bad UTF-8; the plain ASCII that the saves
// hold, which reads the same either way, is written without the library's memory.
void AppendQuoted(std::string& out, const std::string& text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    AppendJsonString(out, text);
}

}  // namespace

void SerializePrefs(const PrefMap& values, std::string& out) {
    out.clear();
    if (values.empty()) {
        out += "{}\n";
        return;
    }
    // Two spaces of indent, keys in order, as the library's pretty form.
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first)
            out += ",\n";
        first = false;
        out += "  ";
        AppendQuoted(out, key);
        out += ": ";
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, *number).ptr;
            out.append(digits, end);
        } else {
            AppendQuoted(out, std::get<std::string>(value));
        }
    }
    out += "\n}\n";
}

std::string SerializePrefs(const PrefMap& values) {
    std::string text;
    SerializePrefs(values, text);
    return text;
}

namespace {

// Writes the text whole into `temp` and syncs it; on any failure the partial file is removed and what failed is
// returned.
std::string WriteSynced(const fs::path& temp, const std::string& text) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Errno("cannot create", temp);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            std::string error = Errno("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return error;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        std::string error = Errno("cannot sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        std::string error = Errno("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    return {};
}

// Moves the synced `temp` onto `target` and syncs `folder`, the target's; on failure `temp` is removed.
std::string RenameOnto(const fs::path& temp, const fs::path& target, const fs::path& folder) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        std::string error = Errno("cannot rename the new file onto", target);
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(folder);
    return {};
}

}  // namespace

std::string ReplaceFileWhole(const fs::path& target, const std::string& text) {
    fs::path temp = target;
    temp += ".tmp";
    if (std::string error = WriteSynced(temp, text); !error.empty())
        return error;
    return RenameOnto(temp, target, target.parent_path());
}

std::string WritePrefs(const PrefsFiles& files, const PrefMap& values, std::string& text) {
    SerializePrefs(values, text);
    if (std::string error = WriteSynced(files.temp, text); !error.empty())
        return error;

    // Keep the current file as the backup; a hard link keeps the main file in place all the time.
    std::error_code ec;
    if (fs::exists(files.main, ec)) {
        const fs::path& staged = files.staged;
        fs::remove(staged, ec);
        fs::create_hard_link(files.main, staged, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(files.main, staged, fs::copy_options::overwrite_existing, ec);
        }
        if (!ec)
            fs::rename(staged, files.backup, ec);
        if (ec) {
            ::unlink(files.temp.c_str());
            return fmt::format("cannot keep the backup {}: {}", files.backup.string(), ec.message());
        }
    }
    return RenameOnto(files.temp, files.main, files.folder);
}

}  // namespace engine
