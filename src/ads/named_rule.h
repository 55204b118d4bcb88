#pragma once
// A reactive rule given by its trigger, filter and action, carrying the rule's name as text. The offer lists hold
// many rules that differ only in a component or a constant; each is a row of this one class.

#include <functional>
#include <span>
#include <vector>

#include "ecs/ecs.h"

namespace ads {

template <class E>
class Rule final : public engine::ecs::ReactiveSystem<E>, public engine::ecs::INamedSystem {
public:
    using Entities = std::span<const E>;
    Rule(const char* name, typename E::ContextType& context, std::vector<engine::ecs::Trigger> triggers,
         std::function<bool(E)> filter, std::function<void(Entities)> rule)
        : engine::ecs::ReactiveSystem<E>(context, std::move(triggers)),
          name_(name),
          filter_(std::move(filter)),
          rule_(std::move(rule)) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(E e) const override { return filter_(e); }
    void Execute(Entities entities) override { rule_(entities); }
    const char* name_;
    std::function<bool(E)> filter_;
    std::function<void(Entities)> rule_;
};

}  // namespace ads
