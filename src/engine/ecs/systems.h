#pragma once
// Systems and ordered system lists.
//
// Promise: a list runs each pass over its systems in the order they were added. A reactive system is visited only
// when its collector has gathered something (it is "pending"); a system that becomes pending during a pass runs
// later in that pass if it stands after the running one, otherwise in the next pass. So a pass over thousands of
// idle reactive systems costs a scan of a bit set.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ecs/collector.h"

namespace engine::ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};

// A system that carries its rule's name as text: many rules are rows of one shared class, and the name is what
// tells them apart in a list.
class INamedSystem {
public:
    virtual ~INamedSystem() = default;
    virtual std::string_view name() const = 0;
};

class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};

class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
    // A system that only needs to run when it has work reports it through the sink and answers true here.
    virtual bool AttachPending(PendingSink* /*sink*/, std::uint32_t /*position*/) { return false; }
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem,
                private PendingSink {
public:
    Systems() = default;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;
    ~Systems() override;

    Systems& Add(std::unique_ptr<ISystem> system);
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        Add(std::unique_ptr<ISystem>(std::move(system)));
        return ref;
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    std::size_t size() const { return owned_.size(); }
    const ISystem& at(std::size_t index) const { return *owned_.at(index); }

private:
    void MarkPending(std::uint32_t position) override;
    std::size_t NextToRun(std::size_t from) const;

    std::vector<std::unique_ptr<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
    std::vector<std::uint64_t> always_;   // execute systems that run every pass
    std::vector<std::uint64_t> pending_;  // reactive systems with gathered entities
};

// A list that may carry a name; without one it is known by its class.
class Feature : public Systems, public INamedSystem {
public:
    Feature() = default;
    explicit Feature(std::string_view name) : name_(name) {}
    std::string_view name() const override { return name_; }

private:
    std::string name_;
};

// Base of a reactive system over entities of type E (a generated entity handle with a ContextType).
template <class E>
class ReactiveSystem : public IExecuteSystem {
public:
    using Entities = std::span<const E>;

    void Execute() final {
        if (collector_.empty())
            return;
        buffer_.clear();
        for (const EntityId& id : collector_.entities()) {
            E entity(context_, id);
            if (Filter(entity))
                buffer_.push_back(entity);
        }
        // Emptied before Execute, so a system that re-triggers itself runs once a pass.
        collector_.Clear();
        if (!buffer_.empty())
            Execute(Entities(buffer_));
    }

    bool AttachPending(PendingSink* sink, std::uint32_t position) override {
        collector_.SetSink(sink, position);
        return true;
    }

protected:
    ReactiveSystem(typename E::ContextType& context, Trigger trigger)
        : context_(context), collector_(context, {trigger}) {}
    ReactiveSystem(typename E::ContextType& context, std::vector<Trigger> triggers)
        : context_(context), collector_(context, std::move(triggers)) {}

    virtual bool Filter(E entity) const = 0;
    virtual void Execute(Entities entities) = 0;

    typename E::ContextType& context() const { return context_; }

private:
    typename E::ContextType& context_;
    Collector collector_;
    std::vector<E> buffer_;
};

}  // namespace engine::ecs
