// The shipped village as a player sees it: an unbuilt building's icon drawn in grey, a built one's in its colours,
// the reward track's skin cells showing the reward's own picture without a text, and a track that rises into its
// window from below at every opening and comes to rest on its first row.
#include "engine/ecs/members.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "meta/scene/buildings/building_views.h"
#include "root/app_test_support.h"

using namespace app_test;

namespace {

// Starts the whole application without a display, enters the village and inspects the views that
// the shipped scene and data produce. Every test gets a folder of its own, so no saved progress
// passes from one to another. Changes are made as the game makes them, by putting a request on a
// new meta entity and running frames, and the result is read from the views and not from the
// entities' state. The helper returns null when the application cannot be made, which each test
// checks first.
std::unique_ptr<Application> InTheVillage(const char* folder) {
    auto app = HeadlessApp(FreshFolder(folder));
    if (app == nullptr)
        return nullptr;
    app->Boot();
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    // EXPECT is used because ASSERT can only leave a function that returns nothing. A failure is
    // recorded, and the function goes on to return the application.
    EXPECT_TRUE(RunUntil(*app, [&] { return !contexts.game.userDataEntity().null() && world.FindScene("Main"); }));
    // The condition is never true, so RunUntil uses up its whole limit; this is a plain wait, and
    // its result is ignored on purpose. The same form is used for the waits below.
    RunUntil(
        *app, [] { return false; }, 30);
    EXPECT_TRUE(EnterVillage(*app, 90));
    return app;
}

// Also answers false when the image or its material is missing, so a false answer means "not drawn
// grey" and does not prove that there is an image.
bool DrawnInGrey(const engine::Ref<engine::UiImage>& image) {
    return image && image->material && image->material->greyscale();
}

TEST(VillageLooks, UnbuiltIconsAreGreyAndABuiltOnesAreInColour) {
    auto app = InTheVillage("village-looks-grey");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    MetaEntity temple;
    // A fresh save has nothing built, so every label must be grey. The same pass picks out the
    // temple for the second half of the test.
    for (MetaEntity building : Members(contexts.meta, MetaMatcher::BuildingInterface)) {
        const MetaBuildingInterface* label = building.buildingInterface().Value.get();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(DrawnInGrey(label->IconImage)) << static_cast<int>(building.buildingType().Value);
        EXPECT_TRUE(DrawnInGrey(label->IconBackgroundImage));
        if (building.buildingType().Value == BuildingType::Temple)
            temple = building;
    }
    ASSERT_FALSE(temple.null());
    temple.ReplaceBuildingLevel(1);
    // The new level is followed by a request to update the labels, and one frame is enough for the
    // icon to change.
    contexts.meta.CreateEntity().isBuildingInterfaceUpdateRequest(true);
    app->RunFrame();
    const MetaBuildingInterface* label = temple.buildingInterface().Value.get();
    EXPECT_FALSE(DrawnInGrey(label->IconImage)) << "a built temple keeps its colours";
    EXPECT_FALSE(DrawnInGrey(label->IconBackgroundImage));
}

TEST(VillageLooks, ASkinRewardsCellShowsItsPictureAndNoText) {
    auto app = InTheVillage("village-looks-track");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    contexts.meta.CreateEntity().AddBattlePassStatusChangeRequest(true);
    RunUntil(
        *app, [] { return false; }, 10);
    int skins = 0;
    for (MetaEntity reward : Members(contexts.meta, MetaMatcher::SkinReward)) {
        // A reward has its cell under one of two components, the free one or the premium one. The
        // second is read without a check, so a skin reward with neither would break the test here.
        const BattlePassRewardView* cell = reward.hasBattlePassRewardView()
                                               ? reward.battlePassRewardView().Value.get()
                                               : reward.battlePassVipRewardView().Value.get();
        ASSERT_NE(cell, nullptr);
        ++skins;
        ASSERT_TRUE(cell->RewardText);
        EXPECT_EQ(cell->RewardText->text, "") << reward.skinReward().Value.SkinName;
        ASSERT_TRUE(cell->RewardImage);
        const auto& resources = app->runtime().world().service<engine::Resources>();
        // Compares pointers: the cell must use the very sprite the assets hold under the reward's
        // texture name. Two null pointers would be equal as well, so the name is also required not
        // to be empty.
        EXPECT_EQ(cell->RewardImage->sprite.get(),
                  resources.assets().Find(typeid(engine::Sprite), reward.skinReward().Value.ImageTexture))
            << "the reward's own picture";
        EXPECT_NE(reward.skinReward().Value.ImageTexture, "");
        EXPECT_TRUE(cell->RewardImage->object().activeSelf());
    }
    // Without this the test would pass with no skin rewards at all, as the loop would never run.
    EXPECT_GT(skins, 0) << "the shipped track holds skins";
}

TEST(VillageLooks, EveryOpeningOfTheTrackRisesFromBelowToItsFirstRow) {
    auto app = InTheVillage("village-looks-track-opening");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    // Runs just one frame after the request, so a check right after it sees the start of the
    // opening and not its end.
    auto open = [&](bool status) {
        contexts.meta.CreateEntity().AddBattlePassStatusChangeRequest(status);
        app->RunFrame();
    };
    open(true);
    RunUntil(
        *app, [] { return false; }, 30);
    BattlePassView* view = nullptr;
    for (MetaEntity window : Members(contexts.meta, MetaMatcher::BattlePassView))
        view = window.battlePassView().Value.get();
    ASSERT_TRUE(view != nullptr && view->Scroll && view->RewardGroupTransform);
    engine::UiScrollRect& scroll = *view->Scroll;
    ASSERT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 0.01f) << "the first opening rests on the first row";
    // Taken once the first opening has settled, as the mark for the second: one frame after
    // reopening the rows must be below it, and after the wait back within one unit of it.
    const engine::Vec2 rest = view->RewardGroupTransform->anchoredPosition();

    // The player scrolls to the end of the track and closes it; the next opening starts over.
    scroll.SetVerticalNormalizedPosition(0);
    open(false);
    RunUntil(
        *app, [] { return false; }, 30);
    open(true);
    EXPECT_LT(view->RewardGroupTransform->anchoredPosition().y, rest.y) << "the rows rise from below";
    RunUntil(
        *app, [] { return false; }, 60);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 0.01f);
    EXPECT_NEAR(view->RewardGroupTransform->anchoredPosition().y, rest.y, 1.0f);
}

}  // namespace
