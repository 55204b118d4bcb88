// The first frames a window shows of a scene: a scene comes in with everything in it switched on as its file has it,
// and its screens and bubbles hide themselves only once it runs. No frame the player sees shows a screen or a bubble
// that nothing opened: not the game's full screens and rate-us window as the game boots, nor the village's offering
// villager as the village opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/views/ui_screen.h"
#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "meta/scene/offers/offer_views.h"
#include "returning_player.h"
#include "root/driver_test_support.h"
#include "ui/settings/rate_us_view.h"

namespace {

engine::Scene* LiveScene(engine::World& world, const char* name) {
    engine::Scene* scene = world.FindScene(name);
    return scene != nullptr && !scene->unloading() ? scene : nullptr;
}

// The game's full screens shown in this frame other than the one opened last.
std::vector<std::string> ScreensNobodyOpened(const engine::Scene& game) {
    std::vector<UIScreen*> screens;
    game.FindBehaviours(screens, true);
    const UIScreen* open = UIScreen::currentOpenScreen(game.world());
    std::vector<std::string> shown;
    for (UIScreen* screen : screens)
        if (screen->object().activeInHierarchy() && screen != open)
            shown.push_back(playtest::PathOf(screen->object()));
    return shown;
}

TEST(FirstFrames, TheGameBootsShowingOnlyTheScreenItOpened) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    engine::Runtime& runtime = *driver.runtime();
    int shownWithGame = 0;
    for (int frame = 0; frame < 10 * 60 && shownWithGame < 120; ++frame) {
        driver.RunFrames(1);
        engine::Scene* game = LiveScene(runtime.world(), "Main");
        if (game == nullptr || !runtime.frameShown())
            continue;
        ++shownWithGame;
        EXPECT_EQ(ScreensNobodyOpened(*game), std::vector<std::string>{})
            << "shown in frame " << runtime.frameCount() << ", the " << shownWithGame << ". with the game";
        std::vector<RateUsView*> rateUs;
        game->FindBehaviours(rateUs, true);
        for (RateUsView* window : rateUs)
            EXPECT_FALSE(window->object().activeInHierarchy()) << "the rate-us window, frame " << runtime.frameCount();
        if (HasFailure())
            break;
    }
    EXPECT_EQ(shownWithGame, 120) << "the game never came on screen";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The offering villager first comes a few seconds into a visit; until then no shown frame has it.
TEST(FirstFrames, TheVillageOpensWithoutItsOfferingVillager) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(
        driver, {.row = returning_player::kPastTheVillagesOpening, .village = playtest::VillageAtStart::AsOnTheRow});
    if (HasFatalFailure())
        return;
    engine::Runtime& runtime = *driver.runtime();
    driver.game()->contexts().state.appStateEntity().isMeta(true);  // what the game screen's village button does
    int shownWithVillage = 0;
    int villagers = 0;
    for (int frame = 0; frame < 10 * 60 && shownWithVillage < 60; ++frame) {
        driver.RunFrames(1);
        engine::Scene* village = LiveScene(runtime.world(), "Meta");
        if (village == nullptr || !runtime.frameShown())
            continue;
        ++shownWithVillage;
        std::vector<OfferingVillagerView*> offering;
        village->FindBehaviours(offering, true);
        villagers = static_cast<int>(offering.size());
        for (OfferingVillagerView* villager : offering)
            EXPECT_FALSE(villager->object().activeInHierarchy())
                << "the offering villager, in the " << shownWithVillage << ". frame shown of the village";
        if (HasFailure())
            break;
    }
    EXPECT_EQ(shownWithVillage, 60) << "the village never came on screen";
    EXPECT_GT(villagers, 0) << "the village has no offering villager";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
