// The village's income: totals from building levels, the clock on real time, the full storage and the catch-up
// for the time the game was closed.
#include "meta_test_support.h"

namespace meta_test {
namespace {

// Each test sets building levels on the profile, plays frames, then reads the totals and the
// income store back from the game context. Levels take effect in a played frame, so the tests call
// Frame before looking at the result. Two kinds of time are used: frames move the running clock,
// while dates.Advance moves the calendar for the hours closed. Those hours are credited after the
// loading trigger is raised on the store and a frame has handled it.
class Income : public MetaTest {
protected:
    GameEntity income() { return contexts.game.metaUncollectedIncomeEntity(); }
    void AllAtLevelOne() {
        profile.AddMetaBuildingDataSet(Buildings({{BuildingType::Bank, 1},
                                                  {BuildingType::Farm, 1},
                                                  {BuildingType::Forge, 1},
                                                  {BuildingType::House, 1},
                                                  {BuildingType::Sight, 1},
                                                  {BuildingType::Tavern, 1},
                                                  {BuildingType::Temple, 1}}));
    }
};

TEST_F(Income, EveryBuildingAtLevelOneEarnsEightSeventyFiveAMinuteIntoTwoHoursOfStorage) {
    Boot();
    AllAtLevelOne();
    Frame();
    const IncomeData total = contexts.game.metaTotalIncomeData().Value;
    EXPECT_FLOAT_EQ(total.IncomePerMinute, 8.75f);
    // Two hours at full rate: 8.75 * 120 = 1050.
    EXPECT_FLOAT_EQ(total.Capacity, 1050.0f);
    EXPECT_TRUE(income().functionality().Value);
}

TEST_F(Income, WithoutTheSightNothingAccrues) {
    Boot();
    profile.AddMetaBuildingDataSet(Buildings({{BuildingType::Farm, 3}}));
    // 200 frames last about 3.3 s, time for three credits if the store were running.
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_FALSE(income().functionality().Value);
    EXPECT_EQ(income().metaUncollectedIncome().Value, 0);
}

TEST_F(Income, TheClockCreditsWholeIntervalsAndFlagsAFullStorageAtTheNextStep) {
    Boot();
    profile.AddMetaBuildingDataSet(Buildings({{BuildingType::Sight, 1}}));  // 1 a minute, room for 120
    Frame();
    income().ReplaceMetaUncollectedIncome(119.95f);
    for (int i = 0; i < 70 && !income().IncomeStorageIsFull(); ++i)
        Frame();
    EXPECT_TRUE(income().IncomeStorageIsFull()) << "0.05 short of full before the step";
    // The step credits 61/60 s at 1 a minute, about 0.017, so the store counts as full at roughly
    // 119.967, still under 120.
    EXPECT_NEAR(income().metaUncollectedIncome().Value, 119.95f + 61 / 60.0f / 60.0f, 0.001f);

    clock.SetTimeScale(0);  // the village stops play; its income goes on
    // Dropping to 100 also has to clear the full flag set above.
    income().ReplaceMetaUncollectedIncome(100);
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_NEAR(income().metaUncollectedIncome().Value, 100.0f + 3 / 60.0f, 0.01f) << "three steps in 3.3 s";
    EXPECT_FALSE(income().IncomeStorageIsFull());
}

TEST_F(Income, TenHoursClosedFillTheStorageOnLoad) {
    Boot();
    AllAtLevelOne();
    Frame();
    // 600 minutes at 8.75 would make 5250, so the expected 1050 is the cap at work.
    dates.Advance(10 * 3600.0);
    income().systemTriggerLoadingDataSuccessful(true);
    Frame();
    EXPECT_FLOAT_EQ(income().metaUncollectedIncome().Value, 1050.0f);
}

// A record saved while the income window was counting holds Availability false; loaded, the clock still runs.
TEST_F(Income, AStoreLoadedUnavailableRunsAgain) {
    Boot();
    profile.AddMetaBuildingDataSet(Buildings({{BuildingType::Sight, 1}}));
    Frame();
    income().ReplaceAvailability(false);
    income().systemTriggerLoadingDataSuccessful(true);
    Frame();
    EXPECT_TRUE(income().availability().Value);
    // Read after the load has been handled, so growth from here comes from the running clock and
    // not from the catch-up.
    const float before = income().metaUncollectedIncome().Value;
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_GT(income().metaUncollectedIncome().Value, before);
}

}  // namespace
}  // namespace meta_test
