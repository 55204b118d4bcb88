#pragma once
// Named materials as text assets (JSON), so scene data can name a look ("armor_gold") instead of building one:
//
//   {"name": "armor_gold", "shader": "lit", "tint": [1, 0.8, 0.2], "color": [1, 1, 1, 1], "greyscale": false}
//
// Every key but "name" may be left out: the lit shader, a white tint, a white colour and full colours ("greyscale"
// true draws the surface, or an interface graphic, in grey). A material without a
// texture of its own is drawn with its model's texture, so a tint recolours a box model and keeps its pattern.
// Scene data gets the library's own instance: whoever changes a named material for one renderer clones it first.
//
// Promise: a load either gives a whole material or throws AssetError naming the file, the place inside it and what
// was expected.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace engine {
class AssetResolvers;
}

namespace engine::render {

class MaterialLibrary {
public:
    // `file` names the source in error messages. Returns the material's name.
    std::string LoadMaterial(std::string_view text, const std::string& file);
    // Every "*.material.json" of the folder, in file-name order.
    void LoadFolder(const std::filesystem::path& folder);

    // The material by name; nullptr when none was loaded.
    Material* Find(std::string_view name) const;
    int count() const { return static_cast<int>(materials_.size()); }

    // Lets scene fields name materials ("material"); the library must outlive the resolvers.
    void RegisterWith(AssetResolvers& resolvers);

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine::render
