#pragma once
// The preference file on disk: one flat JSON object of whole numbers and texts, written beside the target, synced
// and renamed into place, with the previous good file kept as a backup.
//
// Promise: a write either replaces the file whole or leaves the old one whole. Reading never overwrites or deletes
// a damaged file: it is renamed aside and the backup is read instead. A single value of another kind than a whole
// number or a text does not condemn the file: that value alone is kept, as its JSON text, under its key with
// ".unreadable" added, and the rest is read.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<std::int32_t, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

struct PrefsFiles {
    std::filesystem::path main;    // prefs.json
    std::filesystem::path backup;  // prefs.json.bak: the file as it was before the last write
    std::filesystem::path temp;    // prefs.json.tmp: the next file while it is written
    std::filesystem::path staged;  // prefs.json.bak.new: the next backup while it is made
    std::filesystem::path folder;  // where they all are
    static PrefsFiles In(const std::filesystem::path& folder);
};

struct PrefsLoad {
    PrefMap values;
    // Set when a file exists but cannot be read, or is damaged and cannot be set aside; the store does not open then,
    // so that nothing overwrites it.
    std::string error;
    // What was noticed and done on the way (a damaged file set aside, the backup used), for the log.
    std::vector<std::string> warnings;
};

// `vitalKeys` are what a file is kept for (the player's progress): a prefs.json that lacks one, or holds it empty,
// while its backup holds it is damaged too, since the next write would make it the backup.
PrefsLoad LoadPrefs(const PrefsFiles& files, std::span<const std::string> vitalKeys = {});

// The file's text for a set of values, written over what `out` held: a buffer kept from write to write takes no
// memory once it is large enough (texts of plain ASCII are escaped here; any other goes through the JSON library).
void SerializePrefs(const PrefMap& values, std::string& out);
std::string SerializePrefs(const PrefMap& values);
// Writes the values' text, made in `text` (the caller's kept buffer). Returns an empty text on success, otherwise
// what failed.
std::string WritePrefs(const PrefsFiles& files, const PrefMap& values, std::string& text);

// Any other small file kept in the data folder, written the same way (beside it as ".tmp", synced, renamed onto
// it): the file is replaced whole or left as it was. Returns an empty text on success, otherwise what failed.
std::string ReplaceFileWhole(const std::filesystem::path& target, const std::string& text);

}  // namespace engine
