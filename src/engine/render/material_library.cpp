/*
 * Parses JSON descriptions into shared materials held in a map by name, then hands out plain
 * pointers to them. Folder loading feeds each file through LoadMaterial, and the resolver
 * registered for scene data goes through Find, so it sees materials loaded after the registration
 * as well.
 */
#include "engine/render/material_library.h"

#include <algorithm>
#include <vector>

#include "engine/anim/asset_reader.h"
#include "engine/resources/asset_resolvers.h"

namespace engine::render {

std::string MaterialLibrary::LoadMaterial(std::string_view text, const std::string& file) {
    nlohmann::json json = AssetNode::Parse(text, file);
    AssetNode root(json, file, "");
    root.AllowOnly({"name", "shader", "tint", "color", "greyscale"});
    std::string name = root["name"].String();
    ShaderKind shader = ShaderKind::Lit;
    if (root.Has("shader"))
        shader = root["shader"].Word<ShaderKind>({{"lit", ShaderKind::Lit}, {"unlit", ShaderKind::Unlit}});
    auto material = std::make_shared<Material>(name, shader);
    if (root.Has("tint"))
        material->SetTint(root["tint"].ColorValue());
    if (root.Has("color"))
        material->SetColor(root["color"].ColorValue());
    if (root.Bool("greyscale", false))
        material->SetGreyscale(true);
    // Storing comes last, so a description that throws leaves the map as it was. A name loaded
    // before gets the new material, and the library lets go of the old one.
    materials_[name] = std::move(material);
    return name;
}

void MaterialLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string n = entry.path().filename().string();
        constexpr std::string_view kSuffix = ".material.json";
        // The length is compared first, as the subtraction would wrap for a name shorter than the
        // suffix. For "gold.material.json" the comparison starts at character 4.
        if (n.size() >= kSuffix.size() && n.compare(n.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting settles which file wins when two give the same name.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        LoadMaterial(ReadTextFile(f), f.string());
}

Material* MaterialLibrary::Find(std::string_view name) const {
    auto found = materials_.find(name);
    return found == materials_.end() ? nullptr : found->second.get();
}

void MaterialLibrary::RegisterWith(AssetResolvers& resolvers) {
    resolvers.Register<Material>("material", [this](std::string_view name) { return Find(name); });
}

}  // namespace engine::render
