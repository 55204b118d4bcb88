// The tear-down record that nothing in play writes: what it would store on closing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/core_test_support.h"
#include "core/storage/tear_down_save.h"
#include "engine/time/date_time_source.h"

namespace core_test {
namespace {

TEST(TearDownSave, ClosingStoresTheLevelsPlayTimeUnderTheProfilesTearDownKey) {
    Contexts contexts;
    auto store = engine::testing::ScratchPreferenceStore();
    engine::SimulatedDateTimeSource dates(engine::DateTime::FromUnixSeconds(1'000'000), 3600);
    // No core is booted. The system is built and called by hand on a bare context, so the profile
    // gets just the components it needs.
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    profile.AddDataKeyTearDown("playerDataTearDown");
    profile.AddUserDataGameLevelStartPlayTime(dates.LocalNow());
    // The start time is noted before the clock moves, so the play time is 95.7 seconds. Rounding
    // would give 96.
    dates.Advance(95.7);

    AnalyticSavePlayTimeTearDownSystem tearDown(contexts.game, *store, dates);
    tearDown.TearDown();

    EXPECT_EQ(profile.userDataGameLevelPlayTimeCloseGame().value, 95) << "whole seconds, cut";
    const auto record = nlohmann::json::parse(store->GetString("playerDataTearDown"));
    // The record must have exactly one field. It is then read through begin(), which keeps the
    // field's name out of the test.
    ASSERT_EQ(record.size(), 1u) << record.dump();
    EXPECT_EQ(record.begin().value(), 95) << record.dump();
}

}  // namespace
}  // namespace core_test
