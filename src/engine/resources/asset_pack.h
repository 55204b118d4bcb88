#pragma once
// An asset pack: a folder of templates opened as one, from which templates are taken by name for the whole run.
// The level pack "levels_android" holds one template per stage and bonus level, named by its level name.
//
// Promise: names() lists every template of the pack in sorted order; Template throws LoadError for a name the pack
// does not hold.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_template.h"

namespace engine {

class AssetPack {
public:
    // Throws LoadError when `folder` is not a folder.
    AssetPack(std::string name, std::filesystem::path folder);

    const std::string& name() const { return name_; }
    bool Contains(std::string_view templateName) const;
    const std::vector<std::string>& names() const { return names_; }
    const SceneTemplate& Template(std::string_view templateName);

private:
    std::string name_;
    std::filesystem::path folder_;
    std::vector<std::string> names_;
    std::map<std::string, std::unique_ptr<SceneTemplate>, std::less<>> templates_;
};

}  // namespace engine
