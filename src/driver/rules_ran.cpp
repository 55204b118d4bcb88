/*
 * Keeps a census of how many passes each rule ran, as JSON files that successive runs add to, and
 * compares it with a Markdown page of rules known not to run. Writing reads the old file first and
 * adds to it, so reading and writing share one format and its checks. The page's bullets become
 * sets of names, and the final check sorts each mismatch between sets and counts into its own
 * list.
 */
#include "driver/rules_ran.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace playtest {

// Rules with 0 passes are written too: the coverage check can report a rule as never run only if
// the file names it.
nlohmann::ordered_json RulesRanJson(const engine::ecs::RuleTally& tally) {
    nlohmann::ordered_json rules = nlohmann::ordered_json::object();
    for (const auto& [name, passes] : tally.counts())
        rules[name] = passes;
    return {{"rules", std::move(rules)}};
}

bool ReadRulesRanFile(const std::filesystem::path& file, engine::ecs::RuleTally& into, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("cannot read '{}'", file.string());
        return false;
    }
    // Parsing is told not to throw; broken JSON comes back as a discarded value and is refused
    // along with JSON of the wrong shape.
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("rules") || !parsed["rules"].is_object()) {
        error = fmt::format("'{}' is not a file of rules that ran", file.string());
        return false;
    }
    // Every count is checked before any is added, so a refused file leaves `into` as it was: with
    // A at 3 and B at -1, A is not added either.
    for (const auto& [name, passes] : parsed["rules"].items()) {
        if (!passes.is_number_unsigned()) {
            error = fmt::format("'{}': the passes of {} are not a count", file.string(), name);
            return false;
        }
    }
    for (const auto& [name, passes] : parsed["rules"].items())
        into.Add(name, passes.get<std::uint64_t>());
    return true;
}

// Adds rather than replaces: 4 passes in the file and 3 in the tally leave 7. A missing file
// counts as empty, but one that cannot be read as a census stops the write, so it is not
// overwritten.
bool AddToRulesRanFile(const engine::ecs::RuleTally& tally, const std::filesystem::path& file, std::string& error) {
    engine::ecs::RuleTally sum;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !ReadRulesRanFile(file, sum, error))
        return false;
    for (const auto& [name, passes] : tally.counts())
        sum.Add(name, passes);
    // Written beside and moved into place, so a reader never sees half a file. The folder is made when missing:
    // the run that emptied it may have been the only one before this.
    const std::filesystem::path partial = file.string() + ".partial";
    // A bare file name has no parent to make. An error here is not checked at once; it shows when
    // the file below cannot be opened.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(partial, std::ios::trunc);
        out << RulesRanJson(sum).dump(1) << '\n';
        // The flush pushes buffered text out, so a full disk is noticed here; a failed open shows
        // here too.
        if (!out.flush()) {
            error = fmt::format("cannot write '{}'", partial.string());
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = fmt::format("cannot move '{}' into place: {}", partial.string(), ec.message());
        return false;
    }
    return true;
}

namespace {

// The bullet names of the page, of every section or only of the work-left one.
std::set<std::string, std::less<>> BulletNames(std::string_view markdown, bool onlyLeftToReach) {
    std::set<std::string, std::less<>> names;
    std::istringstream lines{std::string(markdown)};
    bool inLeftToReach = false;
    for (std::string line; std::getline(lines, line);) {
        // A deeper heading such as "### " does not match and leaves the section as it is.
        if (line.starts_with("## "))
            inLeftToReach = line.starts_with("## Not yet reached");
        if (!line.starts_with("- `") || (onlyLeftToReach && !inLeftToReach))
            continue;
        // The name starts at index 3, after the dash, space and backtick. For "- `Spawn` waits"
        // the closing backtick is at 8, giving the 5 letters of Spawn; an empty or unclosed name
        // is skipped.
        const std::size_t end = line.find('`', 3);
        if (end != std::string::npos && end > 3)
            names.insert(line.substr(3, end - 3));
    }
    return names;
}

}  // namespace

std::set<std::string, std::less<>> ListedRules(std::string_view markdown) {
    return BulletNames(markdown, false);
}

std::set<std::string, std::less<>> RulesLeftToReach(std::string_view markdown) {
    return BulletNames(markdown, true);
}

// A rule with 0 passes must be listed and one with passes must not be. Rules that ran 0 times and
// are listed, or ran and are not, are as expected and go in no list.
CoverageCheck CheckCoverage(const engine::ecs::RuleTally& ran, const std::set<std::string, std::less<>>& listed,
                            const std::set<std::string, std::less<>>& leftToReach) {
    CoverageCheck check;
    for (const auto& [name, passes] : ran.counts()) {
        const bool isListed = listed.contains(name);
        if (passes == 0 && !isListed)
            check.unexplained.push_back(name);
        if (passes > 0 && isListed)
            (leftToReach.contains(name) ? check.nowReached : check.listedButRan).push_back(name);
    }
    // Looks for a missing entry, not a zero count: a listed name the tally does not hold at all is
    // probably misspelt or belongs to a rule since removed.
    for (const std::string& name : listed)
        if (!ran.counts().contains(name))
            check.listedButUnknown.push_back(name);
    return check;
}

}  // namespace playtest
