#pragma once
// Systems and ordered system lists.
//
// Promise: a list runs each pass over its systems in the order they were added. A reactive system is visited only
// when its collector has gathered something (it is "pending"); a system that becomes pending during a pass runs
// later in that pass if it stands after the running one, otherwise in the next pass (engine/ecs/pending.h). So a
// pass over thousands of idle reactive systems costs a scan of a bit set.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/entity_span.h"
#include "engine/ecs/pending.h"

namespace engine::ecs {

class RuleTally;

class ISystem {
public:
    virtual ~ISystem() = default;
    // A system that keeps a tally of its own rules' work (a list, a table of rows) names them in it, under the
    // name of the list that holds it, and answers true; any other is judged by that list (rule_tally.h).
    virtual bool TallyOwnWork(RuleTally& /*tally*/, std::string_view /*list*/) { return false; }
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
    // Counts up each pass in which the system ran on something, for one that can tell; otherwise null, and the
    // changes it makes tell.
    virtual const std::uint64_t* workedPasses() const { return nullptr; }
};

class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};

class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

// The changes made so far to the contexts of a run whose lists are being built under a tally
// (RuleTally::Building), else 0: a system that does its work while it is made shows it so.
std::uint64_t ChangesWhileBuilding();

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

    // builtWithWork: the member changed something while it was made (rule_tally.h), which counts as one pass
    // with work once a tally is attached.
    Systems& Add(std::unique_ptr<ISystem> system, bool builtWithWork = false);
    template <class T, class... Args>
    T& Add(Args&&... args) {
        const std::uint64_t before = ChangesWhileBuilding();
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        const bool builtWithWork = ChangesWhileBuilding() != before;
        T& ref = *system;
        Add(std::unique_ptr<ISystem>(std::move(system)), builtWithWork);
        return ref;
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    std::size_t size() const { return owned_.size(); }
    const ISystem& at(std::size_t index) const { return *owned_.at(index); }

    // From now on every member, and every member of the lists within, counts its work in the tally, which must
    // outlive the list.
    void AttachTally(RuleTally& tally);
    // Its members go under its own name.
    bool TallyOwnWork(RuleTally& tally, std::string_view /*list*/) override {
        AttachTally(tally);
        return true;
    }

private:
    // How the list judges a member that keeps no tally of its own: its count in the tally, and for an execute
    // member that can tell, its own count of the passes it ran on something.
    struct Judged {
        std::uint64_t* count = nullptr;
        const std::uint64_t* worked = nullptr;
    };

    void MarkPending(std::uint32_t position) override;
    void Tally(std::size_t member, const std::string& list);
    template <class Member, class Call>
    void Run(const std::vector<Member*>& members, const std::vector<Judged>& judged, std::size_t i, Call call);

    std::vector<std::unique_ptr<ISystem>> owned_;
    // By member: it did its work while it was made, not yet counted in a tally.
    std::vector<bool> builtWithWork_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<IExecuteSystem*> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
    // Execute members that have work; the ones without a collector run every pass.
    PendingBits schedule_;
    RuleTally* tally_ = nullptr;
    // By member of each kind, filled only while a tally is attached.
    std::vector<Judged> initializeJudged_;
    std::vector<Judged> executeJudged_;
    std::vector<Judged> cleanupJudged_;
    std::vector<Judged> tearDownJudged_;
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
    using Entities = EntitySpan<E>;

    void Execute() final {
        if (collector_.empty())
            return;
        buffer_.clear();
        // Emptied before Execute, so a system that re-triggers itself runs once a pass.
        collector_.Drain([this](EntityId id) {
            E entity(context_, id);
            if (Filter(entity))
                buffer_.push_back(entity);
        });
        if (!buffer_.empty()) {
            ++worked_;
            {
                running_ = true;
                struct Ran {
                    bool& running;
                    ~Ran() { running = false; }
                } ran{running_};
                Execute(Entities(buffer_));
            }
            // Room the collector took while the rule ran, which the buffer it was reading could not take then.
            if (buffer_.capacity() < laterRoom_)
                buffer_.reserve(laterRoom_);
        }
    }

    bool AttachPending(PendingSink* sink, std::uint32_t position) override {
        collector_.SetSink(sink, position);
        return true;
    }
    const std::uint64_t* workedPasses() const override { return &worked_; }

protected:
    // The buffer starts with the room a collector takes first, and takes more whenever the collector does (when it
    // grows, or when the context reserves room for its entities), so that no pass of the rule takes any.
    ReactiveSystem(typename E::ContextType& context, Trigger trigger)
        : context_(context), collector_(context, {trigger}) {
        FollowCollector();
    }
    ReactiveSystem(typename E::ContextType& context, std::vector<Trigger> triggers)
        : context_(context), collector_(context, std::move(triggers)) {
        FollowCollector();
    }

    // Which collected entities the rule takes; a rule that names no filter takes them all.
    virtual bool Filter(E /*entity*/) const { return true; }
    virtual void Execute(Entities entities) = 0;

    typename E::ContextType& context() const { return context_; }

private:
    void FollowCollector() {
        buffer_.reserve(kFirstRoom);
        collector_.FollowRoom([](void* self, std::size_t room) { static_cast<ReactiveSystem*>(self)->TakeRoom(room); },
                              this);
    }
    // While the rule runs it reads the buffer, which must not move then: the room is taken after the pass.
    void TakeRoom(std::size_t room) {
        if (running_)
            laterRoom_ = std::max(laterRoom_, room);
        else
            buffer_.reserve(room);
    }

    typename E::ContextType& context_;
    Collector collector_;
    std::vector<E> buffer_;
    bool running_ = false;
    std::size_t laterRoom_ = 0;
    std::uint64_t worked_ = 0;
    static constexpr std::size_t kFirstRoom = 64;
};

}  // namespace engine::ecs
