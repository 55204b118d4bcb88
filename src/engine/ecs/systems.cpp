/*
 * Runs an ordered list of systems in four kinds of pass. Adding a system files it under each pass
 * interface it implements, and an execute member either reports its work to the list or runs every
 * pass. With a tally attached, calls go through Run, which compares a counter before and after to
 * decide whether the member worked.
 */
#include "engine/ecs/systems.h"

#include "engine/ecs/rule_tally.h"
#include "engine/ecs/system_names.h"

namespace engine::ecs {

// The schedule is destroyed before the owned members, so they are detached first; one that
// reported work while being destroyed would otherwise mark a schedule already gone.
Systems::~Systems() {
    for (IExecuteSystem* system : execute_)
        system->AttachPending(nullptr, 0);
}

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    ISystem* raw = system.get();
    owned_.push_back(std::move(system));
    if (auto* s = dynamic_cast<IInitializeSystem*>(raw))
        initialize_.push_back(s);
    if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) {
        const std::size_t position = execute_.size();
        execute_.push_back(s);
        // The schedule needs room before AttachPending, since a member that already has work may
        // mark its position during that call, as EventTable does.
        schedule_.Resize(execute_.size());
        // False means the member never reports work. A nested list keeps that default, so it is
        // run every pass.
        if (!s->AttachPending(this, static_cast<std::uint32_t>(position)))
            schedule_.MarkAlways(position);
    }
    if (auto* s = dynamic_cast<ICleanupSystem*>(raw))
        cleanup_.push_back(s);
    if (auto* s = dynamic_cast<ITearDownSystem*>(raw))
        tearDown_.push_back(s);
    if (tally_ != nullptr)
        Tally(raw, SystemName(*this));
    return *this;
}

void Systems::MarkPending(std::uint32_t position) {
    schedule_.Mark(position);
}

void Systems::AttachTally(RuleTally& tally) {
    tally_ = &tally;
    // Attaching again starts over; old judgements left in front would shift the indices away from
    // the members.
    initializeJudged_.clear();
    executeJudged_.clear();
    cleanupJudged_.clear();
    tearDownJudged_.clear();
    const std::string list = SystemName(*this);
    for (const auto& system : owned_)
        Tally(system.get(), list);
}

// Called in the order the members were added, so each kind's judgements line up with its members.
void Systems::Tally(ISystem* system, const std::string& list) {
    Judged judged;
    // The count stays null for a member that tallies its own work, and Run then calls it without
    // judging it.
    if (!system->TallyOwnWork(*tally_, list))
        judged.count = &tally_->Entry(list, SystemName(*system));
    if (dynamic_cast<IInitializeSystem*>(system) != nullptr)
        initializeJudged_.push_back(judged);
    if (auto* s = dynamic_cast<IExecuteSystem*>(system)) {
        Judged execute = judged;
        if (execute.count != nullptr)
            execute.worked = s->workedPasses();
        executeJudged_.push_back(execute);
    }
    if (dynamic_cast<ICleanupSystem*>(system) != nullptr)
        cleanupJudged_.push_back(judged);
    if (dynamic_cast<ITearDownSystem*>(system) != nullptr)
        tearDownJudged_.push_back(judged);
}

template <class Member, class Call>
void Systems::Run(const std::vector<Member*>& members, const std::vector<Judged>& judged, std::size_t i, Call call) {
    Member& member = *members[i];
    // The tally is tested first because the judged lists are empty without one, and judged[i]
    // would read past the end.
    if (tally_ == nullptr || judged[i].count == nullptr) {
        call(member);
        return;
    }
    const Judged& j = judged[i];
    const std::uint64_t before = j.worked != nullptr ? *j.worked : tally_->Changes();
    call(member);
    const std::uint64_t after = j.worked != nullptr ? *j.worked : tally_->Changes();
    // A pass adds one at most: 10 changes before and 13 after still count once.
    if (after != before)
        ++*j.count;
}

void Systems::Initialize() {
    for (std::size_t i = 0; i < initialize_.size(); ++i)
        Run(initialize_, initializeJudged_, i, [](IInitializeSystem& s) { s.Initialize(); });
}

void Systems::Execute() {
    if (tally_ == nullptr) {
        schedule_.Pass([this](std::size_t position) { execute_[position]->Execute(); });
        return;
    }
    schedule_.Pass([this](std::size_t position) {
        Run(execute_, executeJudged_, position, [](IExecuteSystem& s) { s.Execute(); });
    });
}

void Systems::Cleanup() {
    for (std::size_t i = 0; i < cleanup_.size(); ++i)
        Run(cleanup_, cleanupJudged_, i, [](ICleanupSystem& s) { s.Cleanup(); });
}

void Systems::TearDown() {
    for (std::size_t i = 0; i < tearDown_.size(); ++i)
        Run(tearDown_, tearDownJudged_, i, [](ITearDownSystem& s) { s.TearDown(); });
}

}  // namespace engine::ecs
