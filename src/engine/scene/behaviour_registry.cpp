/*
 * Keeps two maps keyed by text, one from type names to factories and one from method names to
 * callables, so that data can create behaviours and call into them by name. Registration fills the
 * maps; the const lookups read them and answer an unknown name with null or false instead of
 * throwing.
 */
#include "engine/scene/behaviour_registry.h"

#include <stdexcept>

namespace engine {

void BehaviourRegistry::Register(std::string typeName, Factory factory) {
    // Checked first because emplace would silently keep the old factory and drop the new one.
    if (factories_.count(typeName) != 0)
        throw std::logic_error("behaviour type registered twice: " + typeName);
    factories_.emplace(std::move(typeName), std::move(factory));
}

void BehaviourRegistry::RegisterMethod(std::string qualifiedName, std::function<bool(Behaviour&)> invoke) {
    if (methods_.count(qualifiedName) != 0)
        throw std::logic_error("behaviour method registered twice: " + qualifiedName);
    methods_.emplace(std::move(qualifiedName), std::move(invoke));
}

bool BehaviourRegistry::InvokeMethod(std::string_view qualifiedName, SceneObject& object) const {
    auto it = methods_.find(qualifiedName);
    if (it == methods_.end())
        return false;
    // Indexing: the method may attach behaviours to the same object.
    for (std::size_t i = 0; i < object.behaviours().size(); ++i)
        if (it->second(*object.behaviours()[i]))
            return true;
    return false;
}

bool BehaviourRegistry::Contains(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
}

std::unique_ptr<Behaviour> BehaviourRegistry::Create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

// The map's ordering makes the result sorted by name.
std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_)
        out.push_back(name);
    return out;
}

}  // namespace engine
