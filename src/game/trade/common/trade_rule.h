#pragma once
// The shape every trade rule shares: its triggers, a filter over what they gathered and a body. The rule carries
// its name, which an error escaping the body then names.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/contexts.h"

namespace trade {

template <class E>
class Rule : public engine::ecs::ReactiveSystem<E>, public engine::ecs::INamedSystem {
public:
    using Entities = typename engine::ecs::ReactiveSystem<E>::Entities;
    using Filter_ = std::function<bool(E)>;
    using Body = std::function<void(Entities)>;

    Rule(const char* name, typename E::ContextType& context, std::vector<engine::ecs::Trigger> triggers, Filter_ filter,
         Body body)
        : engine::ecs::ReactiveSystem<E>(context, std::move(triggers)),
          name_(name),
          filter_(std::move(filter)),
          body_(std::move(body)) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(E e) const override { return !filter_ || filter_(e); }
    void Execute(Entities entities) override {
        try {
            body_(entities);
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string(name_) + ": " + error.what());
        }
    }
    const char* name_;
    Filter_ filter_;
    Body body_;
};

// A rule that runs its body every frame.
class EveryFrame : public engine::ecs::IExecuteSystem, public engine::ecs::INamedSystem {
public:
    EveryFrame(const char* name, std::function<void()> body) : name_(name), body_(std::move(body)) {}
    std::string_view name() const override { return name_; }
    void Execute() override { body_(); }

private:
    const char* name_;
    std::function<void()> body_;
};

// The entities of a group, copied so a body may change them while it walks.
template <class E, class C>
std::vector<E> Members(C& context, engine::ecs::Group& group) {
    std::vector<E> out;
    context.GetEntities(group, out);
    return out;
}

}  // namespace trade
