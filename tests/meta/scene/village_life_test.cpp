// The walking villagers: how many there are, where they start, which of them appear, and how they walk.
#include "engine/ecs/members.h"
#include "engine/platform/assets.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_template.h"
#include "meta/scene/villagers/villager_systems.h"
#include "meta/scene/villagers/villager_views.h"
#include "village_scene_test_support.h"

namespace village_test {
namespace {

// Checks the number of figures as a plain calculation, then lets the village rules create them
// from the profile and the routes in the scene. The fixture supplies a small villager template and
// empty containers; a test adds routes, sets the settled villagers and the house level, boots, and
// puts a creation request on an entity of its own. The next frame makes the figures, which the
// tests read back in order, so positions in the list matter to the checks.
TEST(VillagerFigures, AllUpToTheThresholdThenEverFewerUpToTheMaximum) {
    struct Case {
        int settled, figures;
    };
    // The cases sit on both sides of the steps: 10 and 11 settled both give 9 figures, and 6672 is
    // the first number to give 21 where 6671 gives 20. The argument 20 is therefore not a cap on
    // the result.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{6, 6}, Case{7, 7}, Case{10, 9}, Case{11, 9},
                          Case{25, 20}, Case{6671, 20}, Case{6672, 21}})
        EXPECT_EQ(VillagerFigureCount(c.settled, 5, 20, 99999), c.figures) << c.settled << " settled";
    EXPECT_EQ(VillagerFigureCount(8, 5, 20, 5), 7) << "a capacity at the threshold adds nothing";
}

class Life : public VillageTest {
protected:
    Life() {
        config.TutorialIsEnabled = false;
        world.SetService<engine::SceneLoader>(&loader);
        // The config keeps the address of a member of this fixture, so the template must stay
        // alive for as long as figures are created.
        config.MetaVillagerTemplate = &figure;
        container = contexts.meta.CreateEntity();
        auto& holder = world.CreateObject("Villagers").AddBehaviour<MetaVillagersContainer>();
        holder.Init(container);
        auto& routes = world.CreateObject("Routes").AddBehaviour<PatrolCheckPointContainer>();
        routesView = &routes;
        routes.Init(contexts.meta.CreateEntity());
    }
    // Adds one patrol route, with its points as children of the route object. Routes join the
    // container in the order of the calls, and the figures are dealt out in that order too.
    void Route(std::initializer_list<engine::Vec3> points) {
        auto& routine = world.CreateObject("Route").AddBehaviour<PatrolRoutine>();
        for (engine::Vec3 p : points) {
            engine::SceneObject& point = world.CreateObject("Point", &routine.transform());
            point.transform().SetPosition(p);
            routine.Points.emplace_back(&point.transform());
        }
        routesView->Routines.emplace_back(&routine);
    }
    auto Figures() { return Members(contexts.meta, MetaMatcher::VillagerView); }
    // Both values are needed for figures to appear: the count says how many, and a house level of
    // 0 gives none whatever the count.
    void Settled(int count, int houseLevel = 1) {
        profile.ReplaceSettledVillagerNumber(count);
        profile.ReplaceMetaBuildingDataSet(Buildings({{BuildingType::House, houseLevel}}));
    }

    // Members are built in the order they are declared, and the loader takes the resources and the
    // registry, so both must stay above it.
    engine::Resources resources{engine::FindAssetsFolder().value_or(".")};
    // The registry must know the type name used in the template's text below, or the figure's
    // behaviour could not be made from it.
    engine::BehaviourRegistry registry = [] {
        engine::BehaviourRegistry r;
        r.Register<MetaVillagerView>("MetaVillagerView");
        return r;
    }();
    engine::SceneLoader loader{world, resources, registry};
    engine::SceneTemplate figure{
        "figure",
        engine::detail::ParseJsonText(R"({"name": "Figure", "behaviours": [{"type": "MetaVillagerView"}]})", "figure")};
    MetaEntity container;
    PatrolCheckPointContainer* routesView = nullptr;
};

TEST_F(Life, FiguresShareTheRoutesAndStartMidwayAlongTheirFirstLeg) {
    Route({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    Route({{0, 0, 20}, {4, 0, 20}});
    Settled(5);
    Boot();
    contexts.meta.CreateEntity().isVillagerCreationRequest(true);
    Frame();
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 5u);
    std::vector<int> starts;
    for (MetaEntity f : figures)
        starts.push_back(f.routinePointIndex().CurrentPointIndex * 10 + f.routinePointIndex().NextPointIndex);
    // Three on the first route (ceil of 5 / 2), two on the second.
    EXPECT_EQ(starts, (std::vector<int>{1, 12, 20, 1, 10}));
    // Half of the ten-unit leg is 5; the tolerance leaves room for the walking done within the
    // frame.
    EXPECT_NEAR(figures[0].transform().value->position().x, 5.0f, 0.2f) << "halfway from the first point";
}

TEST_F(Life, ARouteWithTooFewPointsPutsTheLastFiguresTogether) {
    Route({{0, 0, 0}, {4, 0, 0}});
    Settled(3);
    Boot();
    contexts.meta.CreateEntity().isVillagerCreationRequest(true);
    Frame();
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[1].routinePointIndex().CurrentPointIndex, 1);
    // Two points give two starts, 0 and 1. The third figure gets no start of its own and shares
    // the last one.
    EXPECT_EQ(figures[2].routinePointIndex().CurrentPointIndex, 1) << "no free point is left for the third";
}

TEST_F(Life, OnlyTheFiguresNewSinceLastTimeAppearOneAfterAnother) {
    Route({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}});
    Settled(4);
    // Two figures were there last time and four are due now, so two count as new. These are the
    // first two in the list; they start hidden, while the others get no visibility component at
    // all.
    profile.AddPreviousVillagerNumberOnRoutines(2);
    Boot();
    contexts.meta.CreateEntity().isVillagerCreationRequest(true);
    Frame();
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(profile.previousVillagerNumberOnRoutines().Value, 4);
    EXPECT_FALSE(figures[0].visibility().Value);
    EXPECT_FALSE(figures[1].visibility().Value);
    EXPECT_FALSE(figures[2].hasVisibility()) << "shown last time, it is simply there";
    // 70 frames are a little over a second, enough for the first new figure to show; the second is
    // not checked here.
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_TRUE(figures[0].visibility().Value);
}

TEST_F(Life, NoHouseNoFiguresButTheCountIsStillRecorded) {
    Route({{0, 0, 0}, {4, 0, 0}});
    Settled(4, 0);
    profile.AddPreviousVillagerNumberOnRoutines(7);
    Boot();
    contexts.meta.CreateEntity().isVillagerCreationRequest(true);
    Frame();
    EXPECT_TRUE(Figures().empty());
    // The old record of 7 is overwritten with the 0 figures really made, not with the 4 settled,
    // so that figures made later count as new.
    EXPECT_EQ(profile.previousVillagerNumberOnRoutines().Value, 0);
}

TEST_F(Life, AFigureWalksAtTheSetPaceWhateverTheLegsLength) {
    Route({{0, 0, 0}, {20, 0, 0}});
    Settled(1);
    Boot();
    contexts.meta.CreateEntity().isVillagerCreationRequest(true);
    Frame();
    MetaEntity walker = Figures().front();
    const float start = walker.transform().value->position().x;
    // 60 frames are one second, so the distance walked should equal the speed. The walk starts
    // near x = 10 of 20, and the check holds only while that second ends before the turn at the
    // far point.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(walker.transform().value->position().x - start, config.VillagerRoutineSpeed, 0.3f);
}

}  // namespace
}  // namespace village_test
