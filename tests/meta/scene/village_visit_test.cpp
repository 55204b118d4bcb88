// A visit to the village in the whole game: it loads over the game, binds its buildings from the profile, and
// leaves nothing of itself behind; a second visit works the same.
#include "engine/ecs/members.h"
#include "meta/scene/buildings/building_views.h"
#include "root/app_test_support.h"

using namespace app_test;

namespace {

// Boots the headless application and switches the state's isMeta flag on and off twice, waiting
// each time for the scene to follow. Entering must load the Meta scene, bind seven buildings and
// stop the game; leaving must unload the scene, empty the meta context and let the game run again.
// The second round would show anything the first one left behind.
TEST(VillageVisit, LoadsShowsTheBuildingsAndLeavesNothingBehindTwice) {
    auto app = HeadlessApp(FreshFolder("village-visit"));
    ASSERT_NE(app, nullptr);
    app->Boot();
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(RunUntil(*app, [&] { return !contexts.game.userDataEntity().null() && world.FindScene("Main"); }));
    // The condition is never true, so RunUntil uses up its whole limit and serves as a plain wait;
    // its result is ignored on purpose.
    RunUntil(
        *app, [] { return false; }, 30);

    for (int visit = 0; visit < 2; ++visit) {
        contexts.state.appStateEntity().isMeta(true);
        // A building counts once it has its level, so seven matches mean that the scene is loaded
        // and its buildings are bound to the profile.
        ASSERT_TRUE(RunUntil(
            *app, [&] { return MemberCount(contexts.meta, MetaMatcher::BuildingLevel) == 7; }, 120))
            << "visit " << visit;
        ASSERT_NE(world.FindScene("Meta"), nullptr);
        EXPECT_TRUE(contexts.game.currentGameEntity().isGameStopped());
        RunUntil(
            *app, [] { return false; }, 90);
        EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::MetaExitButton), 1);
        EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::InfoPanel), 1);
        EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::BuildingUpgradeCost), 7) << "nothing is built yet";
        EXPECT_EQ(MemberCount(contexts.meta, MetaMatcher::MetaCameraOffset), 1);

        contexts.state.appStateEntity().isMeta(false);
        ASSERT_TRUE(RunUntil(
            *app, [&] { return world.FindScene("Meta") == nullptr; }, 10));
        RunUntil(
            *app, [] { return false; }, 5);
        EXPECT_EQ(contexts.meta.entityCount(), 0u) << "visit " << visit;
        EXPECT_FALSE(contexts.game.currentGameEntity().isGameStopped());
    }
}

}  // namespace
