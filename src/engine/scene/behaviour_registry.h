#pragma once
// The behaviour registry: the type names that scenes and templates give, each with the factory that makes one.
// The fields of what it makes are bound by the behaviour's own Bind.
//
// Promise: a name is registered once; registering it again throws std::logic_error, so that two behaviours never
// quietly share a name in data.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

class BehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;

    void Register(std::string typeName, Factory factory);
    template <class T>
    void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); });
    }

    bool Contains(std::string_view typeName) const;
    // nullptr for a name nobody registered.
    std::unique_ptr<Behaviour> Create(std::string_view typeName) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
