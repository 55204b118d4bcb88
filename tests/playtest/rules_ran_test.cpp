// The census file of the rules that ran: runs add up into one union, and the union is checked against the page of
// rules known never to run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "driver/rules_ran.h"

namespace rules_ran_test {
namespace {

TEST(RulesRan, RunsAddUpInTheFileAndABadFileIsRefused) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rules_ran_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "union.json";
    std::string error;

    engine::ecs::RuleTally first;
    first.Add("A/Ran", 2);
    first.Add("A/Idle", 0);
    ASSERT_TRUE(playtest::AddToRulesRanFile(first, file, error)) << error;
    engine::ecs::RuleTally second;
    second.Add("A/Ran", 1);
    second.Add("B/Other", 4);
    ASSERT_TRUE(playtest::AddToRulesRanFile(second, file, error)) << error;

    engine::ecs::RuleTally read;
    ASSERT_TRUE(playtest::ReadRulesRanFile(file, read, error)) << error;
    const std::map<std::string, std::uint64_t, std::less<>> expected = {{"A/Idle", 0}, {"A/Ran", 3}, {"B/Other", 4}};
    EXPECT_EQ(read.counts(), expected);

    std::ofstream(folder / "bad.json") << R"({"rules": {"A/Ran": -1}})";
    EXPECT_FALSE(playtest::ReadRulesRanFile(folder / "bad.json", read, error));
    EXPECT_FALSE(playtest::AddToRulesRanFile(first, folder / "bad.json", error));
    std::filesystem::remove_all(folder);
}

TEST(RulesRan, TheCheckNamesUnexplainedStaleAndUnknownEntries) {
    engine::ecs::RuleTally ran;
    ran.Add("A/Ran", 3);
    ran.Add("A/Listed", 0);
    ran.Add("A/Forgotten", 0);
    ran.Add("A/ListedButRan", 1);
    const auto listed = playtest::ListedRules(
        "# Rules that never run\n\n## Debug panel\n- `A/Listed`: only the testers' panel raises it\n"
        "- `A/ListedButRan`: stale\n- `A/Renamed`: gone\nA line that mentions `A/Forgotten` is no entry.\n");
    const playtest::CoverageCheck check = playtest::CheckCoverage(ran, listed);
    EXPECT_EQ(check.unexplained, std::vector<std::string>{"A/Forgotten"});
    EXPECT_EQ(check.listedButRan, std::vector<std::string>{"A/ListedButRan"});
    EXPECT_EQ(check.listedButUnknown, std::vector<std::string>{"A/Renamed"});
    EXPECT_FALSE(check.ok());
}

// Content mended in a later change may reach a rule of the work-left section: that is reported, not a failure,
// while a rule of the other sections that ran still fails the check.
TEST(RulesRan, ARuleLeftToReachThatRanIsReportedAndPasses) {
    engine::ecs::RuleTally ran;
    ran.Add("A/Design", 2);
    ran.Add("A/Waiting", 5);
    ran.Add("A/StillWaiting", 0);
    const std::string page =
        "## Never runs in play by design\n- `A/Design`: nothing raises it\n"
        "## Not yet reached: content still to mend\n- `A/Waiting`: the camp lacks it\n"
        "- `A/StillWaiting`: the level lacks it\n";
    const playtest::CoverageCheck check =
        playtest::CheckCoverage(ran, playtest::ListedRules(page), playtest::RulesLeftToReach(page));
    EXPECT_EQ(check.nowReached, std::vector<std::string>{"A/Waiting"});
    EXPECT_EQ(check.listedButRan, std::vector<std::string>{"A/Design"});
    EXPECT_TRUE(check.unexplained.empty());
}

}  // namespace
}  // namespace rules_ran_test
