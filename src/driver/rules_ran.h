#pragma once
// The census of the rules that ran in play: how many passes each rule of the game's lists had work in, under the
// name it carries (engine/ecs/rule_tally.h), kept in a file that each run adds to, so the file holds the union of
// the runs. Not to be confused with the memory and entity counts of census.h.
//
//   engine::ecs::RuleTally tally;
//   settings.ruleTally = &tally;          // every boot of the run counts into it
//   ... play ...
//   AddToRulesRanFile(tally, "rules_ran.json", error);
//
// The file is {"rules": {"NAME": passes, ...}} with the names in order; a rule with 0 passes was in a list but
// never had work.
//
// The union is checked against a list of the rules that are known never to run in play, a Markdown page whose
// bullets each start with a rule's name in backticks: every rule with 0 passes must be listed, and every listed
// one must have 0 passes, except in the page's work-left section (a heading that starts "## Not yet reached"),
// whose rules are reported once play reaches them, so that mending content never turns the check red.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ecs/rule_tally.h"

namespace playtest {

nlohmann::ordered_json RulesRanJson(const engine::ecs::RuleTally& tally);

// Adds the counts of a file to the tally; false with the reason when it cannot be read or is not of that form.
bool ReadRulesRanFile(const std::filesystem::path& file, engine::ecs::RuleTally& into, std::string& error);

// Adds the tally to the file's counts (a missing file counts as empty) and writes the sum back in its place.
bool AddToRulesRanFile(const engine::ecs::RuleTally& tally, const std::filesystem::path& file, std::string& error);

// The rule names of a never-run list: each bullet that starts with a name in backticks.
std::set<std::string, std::less<>> ListedRules(std::string_view markdown);

// The listed rules that stand under the page's work-left heading, "## Not yet reached...".
std::set<std::string, std::less<>> RulesLeftToReach(std::string_view markdown);

struct CoverageCheck {
    // Rules that never had work and are not listed.
    std::vector<std::string> unexplained;
    // Listed rules that had work, so their entry is out of date.
    std::vector<std::string> listedButRan;
    // Listed rules that no list holds under that name.
    std::vector<std::string> listedButUnknown;
    // Rules of the work-left section that had work: their entry can go, and the check still passes.
    std::vector<std::string> nowReached;
    bool ok() const { return unexplained.empty() && listedButRan.empty() && listedButUnknown.empty(); }
};

CoverageCheck CheckCoverage(const engine::ecs::RuleTally& ran, const std::set<std::string, std::less<>>& listed,
                            const std::set<std::string, std::less<>>& leftToReach = {});

}  // namespace playtest
