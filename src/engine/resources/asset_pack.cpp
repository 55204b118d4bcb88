/*
 * Lists a folder's JSON files by name when constructed, then parses a template when it is first
 * asked for and keeps it. The sorted name list decides what the pack holds, so a file added later
 * is not found.
 */
#include "engine/resources/asset_pack.h"

#include <algorithm>

#include "engine/scene/json_document.h"

namespace engine {

AssetPack::AssetPack(std::string name, std::filesystem::path folder)
    : name_(std::move(name)), folder_(std::move(folder)) {
    std::error_code error;
    // With an error code a missing folder gives false instead of a filesystem exception, so the
    // caller gets a LoadError.
    if (!std::filesystem::is_directory(folder_, error))
        throw LoadError(name_, "", "an asset pack folder at " + folder_.string() + ", found none");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            std::filesystem::path relative = std::filesystem::relative(entry.path(), folder_);
            // The generic form has forward slashes on every platform: bonus/one.json in the folder
            // becomes "bonus/one".
            names_.push_back(relative.replace_extension().generic_string());
        }
    // Contains searches by halves and needs this order.
    std::sort(names_.begin(), names_.end());
}

bool AssetPack::Contains(std::string_view templateName) const {
    return std::binary_search(names_.begin(), names_.end(), templateName);
}

const SceneTemplate& AssetPack::Template(std::string_view templateName) {
    auto it = templates_.find(templateName);
    if (it != templates_.end())
        return *it->second;
    if (!Contains(templateName))
        throw LoadError(name_, "", "a template named '" + std::string(templateName) + "' in the pack, found none");
    std::string file = name_ + "/" + std::string(templateName) + ".json";
    auto document = detail::ParseJsonFile(folder_ / (std::string(templateName) + ".json"), file);
    auto& slot = templates_[std::string(templateName)];
    slot = std::make_unique<SceneTemplate>(std::string(templateName), std::move(document));
    return *slot;
}

}  // namespace engine
