#pragma once
// Every catalog under Configs/, loaded once at start; any code then asks for the config of a class.
//
// Promises:
// - LoadCatalogs reads every file under Configs/ that carries a "catalog" key, in name order, and marks for each
//   catalog class the last catalog marked `selected`, or the first loaded when none is.
// - GetConfig<T> answers from the selected catalogs in load order, the first that holds exactly a T; it throws when
//   none does. No catalog found, or an unknown catalog class, also throws.
// - The manager belongs to the application's run, so each boot loads its own.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/configs/configs_catalog.h"

namespace engine {
class Resources;
}

class ConfigsCatalogsManager {
public:
    using CatalogFactory = std::function<std::unique_ptr<ConfigsCatalog>()>;

    // Knows no catalog class until the application registers the game's.
    ConfigsCatalogsManager();

    void RegisterCatalogClass(const std::string& className, CatalogFactory make);

    const std::vector<ConfigsCatalog*>& LoadCatalogs(const engine::Resources& resources,
                                                     const std::string& folder = "Configs");

    template <class T>
    const T& GetConfig() const {
        for (ConfigsCatalog* catalog : catalogs_) {
            if (!catalog->selected)
                continue;
            if (const T* config = catalog->GetConfig<T>())
                return *config;
        }
        throw std::runtime_error(std::string("Requested config with type   ") + T::kClassName +
                                 "   does not exists in any configs catalogs!");
    }

    // The first loaded catalog of exactly this class, selected or not.
    template <class T>
    T* GetCatalog() const {
        for (ConfigsCatalog* catalog : catalogs_)
            if (auto* typed = dynamic_cast<T*>(catalog); typed != nullptr && typeid(*catalog) == typeid(T))
                return typed;
        return nullptr;
    }

    void Reset();

private:
    std::map<std::string, CatalogFactory> classes_;
    std::vector<std::unique_ptr<ConfigsCatalog>> owned_;
    std::vector<ConfigsCatalog*> catalogs_;
};
