#include "engine/scene/behaviour_registry.h"

#include <stdexcept>

namespace engine {

void BehaviourRegistry::Register(std::string typeName, Factory factory) {
    if (factories_.count(typeName) != 0)
        throw std::logic_error("behaviour type registered twice: " + typeName);
    factories_.emplace(std::move(typeName), std::move(factory));
}

bool BehaviourRegistry::Contains(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
}

std::unique_ptr<Behaviour> BehaviourRegistry::Create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_)
        out.push_back(name);
    return out;
}

}  // namespace engine
