/*
 * Looks up the entry for an exact type and hands the name to its stored function.
 */
#include "engine/resources/asset_resolvers.h"

namespace engine {

void* AssetResolvers::Find(std::type_index type, std::string_view name) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.find(name);
}

const std::string& AssetResolvers::KindName(std::type_index type) const {
    // Static, since the returned reference must outlive the call.
    static const std::string none;
    auto it = entries_.find(type);
    return it == entries_.end() ? none : it->second.kind;
}

}  // namespace engine
