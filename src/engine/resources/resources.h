#pragma once
// Resources: the game's data files by name, under one assets folder.
//
// A name is a path below the folder without its extension: "Configs/GameConfig" is Configs/GameConfig.json.
// Templates are named below templates/ ("enemies/zombie"), scenes below scenes/, and an asset pack is a folder of
// templates ("levels_android").
//
// Promises:
// - A name that leads outside the assets folder is refused like a missing file.
// - Every failure to find or read a file is a LoadError naming the file.
// - A template is read once and kept; the same name gives the same SceneTemplate for the life of the Resources.
// - List gives names in a fixed (sorted) order, so what is loaded from a folder comes in the same order every run.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset_resolvers.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/field_gap.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_template.h"

namespace engine {

class AssetPack;

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Asset look-ups for fields; SceneTemplate is registered from the start ("template").
    AssetResolvers& assets() { return assets_; }
    const AssetResolvers& assets() const { return assets_; }

    bool Exists(std::string_view name, std::string_view extension = ".json") const;
    // The file of a name; throws LoadError when there is none.
    std::filesystem::path Locate(std::string_view name, std::string_view extension = ".json") const;
    // The names of the files with this extension directly in a folder ("Configs" gives "Configs/GameConfig", ...).
    std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json") const;

    // Binds a whole JSON file as one record.
    void BindRecord(std::string_view name, const std::function<void(FieldBinder&)>& bind) const;
    template <binding::Record R>
    void LoadRecord(std::string_view name, R& record) const {
        BindRecord(name, [&record](FieldBinder& b) { record.Bind(b); });
    }

    // Told of each required field that a config, scene or template copy leaves empty; none by default.
    void SetFieldGapObserver(FieldGapObserver observer) { gapObserver_ = std::move(observer); }
    const FieldGapObserver& fieldGapObserver() const { return gapObserver_; }

    // "templates/<name>.json", read on first use; throws LoadError when there is none.
    const SceneTemplate& Template(std::string_view name);
    // The same, or nullptr when there is no such file.
    const SceneTemplate* FindTemplate(std::string_view name);
    // An asset pack: a folder of templates. Throws LoadError when the folder is missing. Opened once.
    std::shared_ptr<AssetPack> OpenPack(std::string_view name);

private:
    std::filesystem::path root_;
    AssetResolvers assets_;
    std::map<std::string, std::unique_ptr<SceneTemplate>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<AssetPack>, std::less<>> packs_;
    FieldGapObserver gapObserver_;
};

}  // namespace engine
