#pragma once
// The behaviour registry: the type names that scenes and templates give, each with the factory that makes one.
// The fields of what it makes are bound by the behaviour's own Bind. It also names the methods that data may call
// ("VendorPanelView.BuyBuff"), so a button's click can be wired in a scene file.
//
// Promise: a name is registered once; registering it again throws std::logic_error, so that two behaviours (or
// two methods) never quietly share a name in data.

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

    // A method without arguments that data may name as "Type.method".
    template <class T>
    void RegisterMethod(std::string qualifiedName, void (T::*method)()) {
        RegisterMethod(std::move(qualifiedName), [method](Behaviour& target) {
            auto* typed = dynamic_cast<T*>(&target);
            if (typed == nullptr)
                return false;
            (typed->*method)();
            return true;
        });
    }
    // `invoke` calls the method and answers true when the behaviour is of the method's type.
    void RegisterMethod(std::string qualifiedName, std::function<bool(Behaviour&)> invoke);
    // Calls the named method on the first behaviour of `object` that has it; false when none has.
    bool InvokeMethod(std::string_view qualifiedName, SceneObject& object) const;

    bool Contains(std::string_view typeName) const;
    // nullptr for a name nobody registered.
    std::unique_ptr<Behaviour> Create(std::string_view typeName) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::function<bool(Behaviour&)>, std::less<>> methods_;
};

}  // namespace engine
