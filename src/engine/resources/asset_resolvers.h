#pragma once
// Typed look-ups of assets by name, registered by the layers that own them (models, materials, sounds, sprites...).
//
// Promise: a field of type Ref<T> or T* is resolved only by the resolver registered for exactly T; a resolver
// returns nullptr for a name it does not know, and the loader reports that as a dangling reference.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class AssetResolvers {
public:
    // `kind` names the assets in messages ("material", "sound").
    template <class T>
    void Register(std::string kind, std::function<T*(std::string_view name)> find) {
        entries_[std::type_index(typeid(T))] =
            Entry{std::move(kind), [find = std::move(find)](std::string_view name) -> void* { return find(name); }};
    }

    bool Has(std::type_index type) const { return entries_.count(type) != 0; }
    // A T* for the type the slot was registered for, or nullptr when the name is unknown or the type has no resolver.
    void* Find(std::type_index type, std::string_view name) const;
    // The kind name, or "" when the type has no resolver.
    const std::string& KindName(std::type_index type) const;

private:
    struct Entry {
        std::string kind;
        std::function<void*(std::string_view)> find;
    };
    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace engine
