#pragma once
// A rule given as a row: its name, its triggers, a filter over what they gathered and a body. Rules that differ
// only in a component, a constant or a short body are rows of this one class rather than classes of their own. The
// name is text: it is what a list reports for the row (MemberNames) and what an error escaping the body names.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ecs/systems.h"

namespace engine::ecs {

template <class E>
class Rule final : public ReactiveSystem<E>, public INamedSystem {
public:
    using Entities = typename ReactiveSystem<E>::Entities;
    using Predicate = std::function<bool(E)>;  // none takes every gathered entity
    using Body = std::function<void(Entities)>;

    Rule(const char* name, typename E::ContextType& context, std::vector<Trigger> triggers, Predicate filter, Body body)
        : ReactiveSystem<E>(context, std::move(triggers)),
          name_(name),
          filter_(std::move(filter)),
          body_(std::move(body)) {}
    Rule(const char* name, typename E::ContextType& context, Trigger trigger, Predicate filter, Body body)
        : Rule(name, context, std::vector<Trigger>{trigger}, std::move(filter), std::move(body)) {}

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
    Predicate filter_;
    Body body_;
};

// A rule whose body runs every frame.
class EveryFrameRule final : public IExecuteSystem, public INamedSystem {
public:
    EveryFrameRule(const char* name, std::function<void()> body) : name_(name), body_(std::move(body)) {}
    std::string_view name() const override { return name_; }
    void Execute() override { body_(); }

private:
    const char* name_;
    std::function<void()> body_;
};

}  // namespace engine::ecs
