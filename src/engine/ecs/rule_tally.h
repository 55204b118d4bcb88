#pragma once
// A tally of the rules that had work: for every rule of the lists it is attached to, under the name the rule
// carries (engine::ecs::SystemName) after the name of the list that holds it ("SaveSystems/SaveRecordSystem", as a
// few rules of different lists carry the same name), the number of passes in which it did something. Attaching
// names every rule at 0, so a rule that never had work still shows. Had work means:
// - a reactive system: it ran on at least one entity that passed its filter;
// - an event row: it called at least one listener;
// - a cleanup row: it found something to destroy or clear;
// - any other system: the watched contexts changed (a component added, replaced or removed, an entity made) while
//   it ran, in any of its passes (initialise, execute, cleanup, tear down).
// A list without a tally (every player's run) pays the test of one pointer a pass.
//
//   RuleTally tally;
//   tally.Watch({&game, &ui});
//   list.AttachTally(tally);
//   ... frames ...
//   for (const auto& [name, passes] : tally.counts()) ...

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ecs {

class Context;

class RuleTally {
public:
    // The count kept under the name, made at 0 the first time; the reference stays valid as long as the tally.
    std::uint64_t& Entry(std::string_view name);
    // The count of a rule of a list.
    std::uint64_t& Entry(std::string_view list, std::string_view rule);
    // Adds passes to a name, as when tallies of several runs are merged.
    void Add(std::string_view name, std::uint64_t passes) { Entry(name) += passes; }
    const std::map<std::string, std::uint64_t, std::less<>>& counts() const { return counts_; }

    // The contexts whose changes tell whether a system without a work report of its own did something; the ones
    // of the run whose lists are attached next.
    void Watch(std::vector<const Context*> contexts) { watched_ = std::move(contexts); }
    std::uint64_t Changes() const;

private:
    std::map<std::string, std::uint64_t, std::less<>> counts_;
    std::vector<const Context*> watched_;
};

}  // namespace engine::ecs
