/*
 * Turns names into files under the root folder and keeps the templates and packs it has opened.
 * Single files are found through Locate, which throws where Exists only answers false. Templates
 * and packs sit in maps keyed by the bare name, so a repeated request does not touch the disk,
 * while BindRecord parses its file anew on each call. The resolver registered in the constructor
 * leads through FindTemplate to the same template map.
 */
#include "engine/resources/resources.h"

#include <algorithm>

#include "engine/resources/asset_pack.h"
#include "engine/scene/json_document.h"

namespace engine {

namespace {

// A name stays inside the assets folder: no absolute paths, no "..".
bool SafeName(std::string_view name) {
    if (name.empty())
        return false;
    std::filesystem::path path{std::string(name)};
    // On Windows "C:x" is not absolute but has a root name, and joining it to the root could drop
    // the root.
    if (path.is_absolute() || path.has_root_name())
        return false;
    // Compares whole path parts: "a/../b" is refused, "a..b" passes.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    // Goes through FindTemplate rather than Template, so an unknown name gives nullptr instead of
    // an exception. The lambda holds this object's address, which copying would leave pointing at
    // the source.
    assets_.Register<SceneTemplate>("template", [this](std::string_view name) -> SceneTemplate* {
        return const_cast<SceneTemplate*>(FindTemplate(name));
    });
}

Resources::~Resources() = default;

bool Resources::Exists(std::string_view name, std::string_view extension) const {
    std::error_code error;
    return SafeName(name) &&
           std::filesystem::is_regular_file(root_ / (std::string(name) + std::string(extension)), error);
}

std::filesystem::path Resources::Locate(std::string_view name, std::string_view extension) const {
    std::string file = std::string(name) + std::string(extension);
    if (!SafeName(name))
        throw LoadError(file, "", "a resource name inside the assets folder");
    if (!Exists(name, extension))
        throw LoadError(file, "", "a file at " + (root_ / file).string() + ", found none");
    return root_ / file;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::path dir = root_ / std::string(folder);
    // A refused or missing folder gives an empty list, not an exception.
    if (!SafeName(folder) || !std::filesystem::is_directory(dir, error))
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::BindRecord(std::string_view name, const std::function<void(FieldBinder&)>& bind) const {
    auto document = detail::ParseJsonFile(Locate(name), std::string(name) + ".json");
    detail::JsonFieldReader reader(*document, document->root, "", &assets_, nullptr);
    std::vector<detail::RequiredLater> later;  // stays empty: a config holds no scene references
    reader.WatchRequired(gapObserver_, later);
    reader.BeginRecord();
    bind(reader);
    reader.EndRecord();
}

const SceneTemplate& Resources::Template(std::string_view name) {
    auto it = templates_.find(name);
    if (it != templates_.end())
        return *it->second;
    std::string resource = "templates/" + std::string(name);
    auto document = detail::ParseJsonFile(Locate(resource), resource + ".json");
    auto& slot = templates_[std::string(name)];
    slot = std::make_unique<SceneTemplate>(std::string(name), std::move(document));
    return *slot;
}

const SceneTemplate* Resources::FindTemplate(std::string_view name) {
    auto it = templates_.find(name);
    if (it != templates_.end())
        return it->second.get();
    // Only a missing file gives nullptr; one that exists but does not parse still throws from
    // Template. A miss is not remembered, so the next call looks on disk again.
    if (!Exists("templates/" + std::string(name)))
        return nullptr;
    return &Template(name);
}

std::shared_ptr<AssetPack> Resources::OpenPack(std::string_view name) {
    auto it = packs_.find(name);
    if (it != packs_.end())
        return it->second;
    if (!SafeName(name))
        throw LoadError(std::string(name), "", "an asset pack name inside the assets folder");
    auto pack = std::make_shared<AssetPack>(std::string(name), root_ / std::string(name));
    // Stored only once the pack has been constructed, so a failed open leaves no entry and can be
    // tried again.
    packs_.emplace(std::string(name), pack);
    return pack;
}

}  // namespace engine
