/*
 * Works out what a system is called, from its own text when it has some and otherwise from its
 * runtime type, and uses that name to list members or to find a list within nested lists.
 */
#include "engine/ecs/system_names.h"

#include <typeinfo>

#include "engine/core/type_name.h"

namespace engine::ecs {

namespace {

std::string ClassName(const ISystem& system) {
    std::string name = DemangledName(typeid(system).name());
    // Template arguments go first because they may hold :: themselves: a::Row<b::C> becomes
    // a::Row, then Row; the other order would leave C>.
    if (const auto angle = name.find('<'); angle != std::string::npos)
        name.erase(angle);
    if (const auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

}  // namespace

std::string SystemName(const ISystem& system) {
    // An empty name, as a Feature made without one returns, falls back to the class name.
    if (const auto* named = dynamic_cast<const INamedSystem*>(&system); named && !named->name().empty())
        return std::string(named->name());
    return ClassName(system);
}

std::vector<std::string> MemberNames(const Systems& list) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        names.push_back(SystemName(list.at(i)));
    return names;
}

const Systems* FindList(const Systems& root, std::string_view name) {
    if (SystemName(root) == name)
        return &root;
    for (std::size_t i = 0; i < root.size(); ++i)
        if (const auto* inner = dynamic_cast<const Systems*>(&root.at(i)))
            if (const Systems* found = FindList(*inner, name))
                return found;
    return nullptr;
}

}  // namespace engine::ecs
