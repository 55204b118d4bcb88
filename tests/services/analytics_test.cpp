// Game facts become analytics events in the local log: level reports, the advert funnel, the log's bound.
#include <climits>
#include <cmath>
#include <limits>

#include "core/tools/game_tools_numbers.h"
#include "offers_fixture.h"
#include "services/analytics/analytics_adapters.h"

namespace offers_test {
namespace {

// Turns game state into analytics events and reads them back from the local log. The level tests
// seed the user data with Profile, raise a report flag and step a frame; Last then finds the event
// and Param reads one value from it. The flag has to go up after the seeding and before the frame,
// since the report is built from what the entities hold at that moment. The advert test drives the
// funnel entity in the same way, while the last two tests use the log and its adapters directly,
// each in a folder of its own.
GameEntity Profile(OffersWorld& w, int level, int stage, int counter) {
    GameEntity p = w.contexts->game.userDataEntity();
    p.ReplaceUserDataGameLevelNumber(level);
    p.ReplaceUserDataGameLevelStage(stage);
    p.ReplaceUserDataGameLevelNumberAnalytic(counter);
    p.ReplaceUserDataGameLevelCount(3);
    p.ReplaceUserDataGameLevelLoop(1);
    p.ReplaceUserDataGameLevelProgress(0);
    p.ReplaceUserDataGameLevelPlayTime(42);
    p.ReplaceUserDataCurrentEnemyOnLevel(20);
    return p;
}

// Gives the newest event of that name: the loop does not stop at a match, so later lines replace
// earlier ones. The result is a null value if nothing matched.
nlohmann::json Last(OffersWorld& w, const std::string& name) {
    nlohmann::json found;
    for (const auto& line : w.Log())
        if (line["name"] == name)
            found = line;
    return found;
}

// Values come back as JSON text, so a string keeps its quotes and a number has none. A missing key
// gives "", which differs from a present empty string, dumped as two quotes.
std::string Param(const nlohmann::json& line, const std::string& key) {
    for (const auto& p : line["params"])
        if (p[0] == key)
            return p[1].dump();
    return "";
}

TEST(Analytics, LevelStartAndWinOfOneStageReportTheSameNumberAndTheirOwnNames) {
    OffersWorld w(LocalAdvertAnswer::Watch, false);
    GameEntity p = Profile(w, 2, 1, 7);
    p.isUserDataSendAnalyticEventStartGame(true);
    w.Frame();
    nlohmann::json start = Last(w, "level_start");
    EXPECT_EQ(Param(start, "level_name"), "\"level3_2\"");
    // The start reports one more than the stored counter, 7 + 1 = 8. The win below reads the
    // counter after it was raised to 8 and reports it unchanged, so both events carry the same
    // number.
    EXPECT_EQ(Param(start, "level_number"), "8");
    EXPECT_EQ(Param(start, "start_type"), "\"default\"");

    // The win counts the level in the same pass as it raises the flag.
    p.ReplaceUserDataGameLevelNumberAnalytic(8);
    // With 20 enemies on the level and 5 still alive, 15 are dead, and 15 / 20 gives the progress
    // of 75 expected below.
    w.contexts->game.currentGameEntity().ReplaceAliveEnemiesCount(5);
    p.isUserDataSendAnalyticEventEndGame(true);
    w.Frame();
    nlohmann::json win = Last(w, "level_finish");
    // The win spells the name with a capital L and the start with a small one. The comparison is
    // case-sensitive, so sharing one spelling between the two events fails here.
    EXPECT_EQ(Param(win, "level_name"), "\"Level3_2\"");
    EXPECT_EQ(Param(win, "level_number"), "8");
    EXPECT_EQ(Param(win, "result"), "\"win\"");
    EXPECT_EQ(Param(win, "progress"), "75");
    EXPECT_EQ(Param(win, "time"), "42");
    // The parameters come in their fixed order.
    EXPECT_EQ(win["params"][0][0], "level_number");
    EXPECT_EQ(win["params"][11][0], "continue");
}

struct LeftCase {
    // How many enemies died, then the whole percentage the event must carry.
    int dead;
    int progress;
};

class LeftUnfinishedTest : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LeftUnfinishedTest, ALevelLeftUnfinishedReportsItsShareOfDeadEnemies) {
    OffersWorld w(LocalAdvertAnswer::Watch, false);
    GameEntity p = Profile(w, 0, 0, 0);
    // Default-made entries are enough, as the test varies just the length of the list. The case of
    // 0 checks that an empty list still reports, with progress 0.
    p.ReplaceListOfDeathEnemy(std::vector<::SavableDeathEnemy>(static_cast<std::size_t>(GetParam().dead)));
    p.isUserDataSendAnalyticEventPreviousEndGame(true);
    w.Frame();
    nlohmann::json left = Last(w, "level_finish");
    EXPECT_EQ(Param(left, "result"), "\"game_closed\"");
    EXPECT_EQ(Param(left, "progress"), std::to_string(GetParam().progress));
}

INSTANTIATE_TEST_SUITE_P(Deaths, LeftUnfinishedTest, ::testing::Values(LeftCase{5, 24}, LeftCase{0, 0}));

TEST(Analytics, ProgressConvertsLikeTheEventAlwaysCarriedIt) {
    EXPECT_EQ(GameTools::TruncateOrLowest(75.9f), 75);
    // Negative values are cut toward zero, so -3.5 gives -3 and not the -4 of rounding down.
    // Infinity and NaN get fixed results because casting them straight to int is undefined in C++.
    EXPECT_EQ(GameTools::TruncateOrLowest(-3.5f), -3);
    EXPECT_EQ(GameTools::TruncateOrLowest(std::numeric_limits<float>::infinity()), INT_MIN);
    EXPECT_EQ(GameTools::TruncateOrLowest(std::nanf("")), 0);
}

TEST(Analytics, AnOfferWithNoAdvertReadyEndsAfterItsAvailabilityReport) {
    OffersWorld w(LocalAdvertAnswer::None, false);
    AnalyticEntity info = w.contexts->analytic.aDSAnalyticInformationRewardEntity();
    w.Run(7);  // set up, and its first load has failed
    ASSERT_EQ(w.rewardedState(), AdvState::Failed);
    info.isADSStartSendAnalyticEvent(true);
    info.ReplaceADSType("rewarded");
    info.ReplaceADSPlacement("vendor_aura");
    w.Run(0.2);
    EXPECT_EQ(w.Funnel(), (std::vector<std::string>{"video_ads_available:vendor_aura:not_available"}));
    // The funnel is back at its first step and has dropped its type, so nothing of this request
    // leaks into the next one.
    EXPECT_EQ(info.analyticStep().value, AnalyticStep::Default);
    EXPECT_FALSE(info.hasADSType());
}

TEST(Analytics, TheLogIsBoundedAndKeepsOneOlderCopy) {
    const auto folder = FreshFolder("bounded");
    LocalEventLog log(folder, 2000);
    for (int i = 0; i < 200; ++i)
        log.Append("events", "tick", {{"i", i}});
    auto older = log.path();
    // += extends the file name itself; /= would look for a file inside a folder named after the
    // log.
    older += ".1";
    EXPECT_LE(std::filesystem::file_size(log.path()), 2000u);
    // file_size throws for a missing file, so this line also proves that an older copy was made.
    EXPECT_LE(std::filesystem::file_size(older), 2000u);
    std::filesystem::remove_all(folder);
}

TEST(Analytics, TheSessionFollowsPauseChangesOnlyAndRevenueWaitsForItsCheck) {
    const auto folder = FreshFolder("session");
    LocalEventLog log(folder);
    EventAnalyticsConfig config;
    Adapters::EventAnalytics events(config, log, "player");
    events.Initialize(nullptr, nullptr);
    events.ApplicationOnPause(true);
    events.ApplicationOnPause(true);
    events.ApplicationOnPause(false);
    // Three calls but two changes: the repeated pause counts for nothing.
    EXPECT_EQ(events.sessionChanges(), 2);

    Adapters::RevenueAnalytics revenue(log);
    const Adapters::GameEventAdRevenuePaid paid("unit", "USD", "local", 0.5, "local");
    // Sent before Initialize and its check, so it must leave no purchase line. Of the three
    // reports, just the last one counts: the tutorial event is not revenue.
    revenue.ReportEvent(paid, true);
    revenue.Initialize(nullptr, nullptr);
    revenue.WaitForCheck();
    revenue.ReportEvent(Adapters::GameEventTutorial("00_start"), true);
    revenue.ReportEvent(paid, true);
    int purchases = 0;
    std::ifstream in(log.path());
    for (std::string line; std::getline(in, line);)
        purchases += line.find("\"purchase\"") != std::string::npos;
    EXPECT_EQ(purchases, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace offers_test
