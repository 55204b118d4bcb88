// The shipped village as a player sees it: an unbuilt building's icon drawn in grey, a built one's in its colours.
#include "engine/ecs/members.h"
#include "engine/render/material.h"
#include "engine/ui/ui_image.h"
#include "meta/scene/buildings/building_views.h"
#include "root/app_test_support.h"

using namespace app_test;

namespace {

std::unique_ptr<Application> InTheVillage(const char* folder) {
    auto app = HeadlessApp(FreshFolder(folder));
    if (app == nullptr)
        return nullptr;
    app->Boot();
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    EXPECT_TRUE(RunUntil(*app, [&] { return !contexts.game.userDataEntity().null() && world.FindScene("Main"); }));
    RunUntil(
        *app, [] { return false; }, 30);
    contexts.state.appStateEntity().isMeta(true);
    EXPECT_TRUE(RunUntil(
        *app, [&] { return engine::ecs::MemberCount(contexts.meta, MetaMatcher::BuildingLevel) == 7; }, 120));
    RunUntil(
        *app, [] { return false; }, 90);
    return app;
}

bool DrawnInGrey(const engine::Ref<engine::UiImage>& image) {
    return image && image->material && image->material->greyscale();
}

TEST(VillageLooks, UnbuiltIconsAreGreyAndABuiltOnesAreInColour) {
    auto app = InTheVillage("village-looks-grey");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    MetaEntity temple;
    for (MetaEntity building : engine::ecs::Members(contexts.meta, MetaMatcher::BuildingInterface)) {
        const MetaBuildingInterface* label = building.buildingInterface().Value.get();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(DrawnInGrey(label->IconImage)) << static_cast<int>(building.buildingType().Value);
        EXPECT_TRUE(DrawnInGrey(label->IconBackgroundImage));
        if (building.buildingType().Value == BuildingType::Temple)
            temple = building;
    }
    ASSERT_FALSE(temple.null());
    temple.ReplaceBuildingLevel(1);
    contexts.meta.CreateEntity().isBuildingInterfaceUpdateRequest(true);
    app->RunFrame();
    const MetaBuildingInterface* label = temple.buildingInterface().Value.get();
    EXPECT_FALSE(DrawnInGrey(label->IconImage)) << "a built temple keeps its colours";
    EXPECT_FALSE(DrawnInGrey(label->IconBackgroundImage));
}

}  // namespace
