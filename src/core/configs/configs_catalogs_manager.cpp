/*
 * Finds the catalogs in a folder, builds each through the factory registered for its declared
 * class, and settles which one of a class is selected. Classes must be registered before
 * LoadCatalogs runs, because an unknown one stops the load. The manager owns the catalogs; its
 * working list holds raw pointers to them in load order.
 */
#include "core/configs/configs_catalogs_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"
#include "engine/scene/load_error.h"

namespace {

// The catalog class a file declares, or "" for a file that is no catalog (a config record).
std::string CatalogClassOf(const engine::Resources& resources, const std::string& name) {
    std::filesystem::path file = resources.Locate(name);
    std::ifstream in(file);
    // Parses without exceptions and lets comments in the file pass; a malformed file comes back as
    // a discarded value, tested next.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false, true);
    if (data.is_discarded())
        throw engine::LoadError(file.string(), "", "well-formed JSON");
    if (!data.is_object() || !data.contains("catalog"))
        return {};
    if (!data["catalog"].is_string())
        throw engine::LoadError(file.string(), "catalog", "the name of a catalog class");
    return data["catalog"].get<std::string>();
}

}  // namespace

ConfigsCatalogsManager::ConfigsCatalogsManager() = default;

void ConfigsCatalogsManager::RegisterCatalogClass(const std::string& className, CatalogFactory make) {
    classes_[className] = std::move(make);
}

const std::vector<ConfigsCatalog*>& ConfigsCatalogsManager::LoadCatalogs(const engine::Resources& resources,
                                                                         const std::string& folder) {
    Reset();
    for (const std::string& name : resources.List(folder)) {
        std::string className = CatalogClassOf(resources, name);
        if (className.empty())
            continue;
        auto found = classes_.find(className);
        if (found == classes_.end())
            throw engine::LoadError(resources.Locate(name).string(), "catalog",
                                    "a known catalog class, not \"" + className + "\"");
        std::unique_ptr<ConfigsCatalog> catalog = found->second();
        catalog->Read(resources, name);
        owned_.push_back(std::move(catalog));
        // The pointer is to the catalog itself, so it stays good when owned_ grows and moves its
        // unique_ptrs.
        catalogs_.push_back(owned_.back().get());
    }
    if (catalogs_.empty())
        throw std::runtime_error("No catalogs found at any Resource folder root");

    std::vector<std::string> classOrder;
    for (ConfigsCatalog* catalog : catalogs_) {
        catalog->LoadConfigs();
        if (std::find(classOrder.begin(), classOrder.end(), catalog->className()) == classOrder.end())
            classOrder.push_back(catalog->className());
    }
    for (const std::string& className : classOrder) {
        ConfigsCatalog* pick = nullptr;
        for (ConfigsCatalog* catalog : catalogs_) {
            if (catalog->className() != className)
                continue;
            // A marked catalog replaces the pick, while an unmarked one only fills an empty pick:
            // with marks no, yes, no the second wins; with no marks, the first.
            if (catalog->selected || pick == nullptr)
                pick = catalog;
        }
        pick->selected = true;
    }
    return catalogs_;
}

void ConfigsCatalogsManager::Reset() {
    // Raw pointers go before their owners. Registered classes stay, so a new load needs no new
    // registration.
    catalogs_.clear();
    owned_.clear();
}
