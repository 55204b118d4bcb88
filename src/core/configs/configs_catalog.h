#pragma once
// A catalog: a record under Configs/ that names, field by field, the config records it holds, and a `selected`
// mark. A catalog class declares its fields once (ConfigField); each field has a declared config class, and the
// catalog indexes what it loads by that class.
//
// Catalog file:  { "catalog": "GameConfigsCatalog", "selected": true, "gameConfig": "Game/GameConfig", ... }
// where each value names a config record below Configs/. A field left out stays empty.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/configs/config.h"

namespace engine {
class Resources;
}

class ConfigsCatalog {
public:
    virtual ~ConfigsCatalog() = default;

    // Set by the designer in the file; loading marks the one catalog picked for each catalog class.
    bool selected = false;

    const std::string& className() const { return className_; }
    // The catalog file's name ("Configs/GameConfigsCatalog").
    const std::string& name() const { return name_; }

    // Reads the catalog file and every config record it names; LoadError names the file and path of a fault.
    void Read(const engine::Resources& resources, const std::string& name);
    // Builds the index of configs by class anew. Throws when the class declares no config field.
    void LoadConfigs();

    // This catalog's config of exactly class T, or null.
    template <class T>
    const T* GetConfig() const {
        auto it = configs_.find(std::type_index(typeid(T)));
        return it == configs_.end() ? nullptr : static_cast<const T*>(it->second);
    }

protected:
    explicit ConfigsCatalog(std::string className) : className_(std::move(className)) {}

    template <class T>
    void ConfigField(std::string fieldName) {
        fields_.push_back({std::move(fieldName), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }});
    }

private:
    struct FieldSlot {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Config>()> make;
        std::string record;  // the config record named in the file; empty when left out
        std::unique_ptr<Config> value;
    };

    std::string className_;
    std::string name_;
    std::vector<FieldSlot> fields_;
    std::unordered_map<std::type_index, const Config*> configs_;
};
