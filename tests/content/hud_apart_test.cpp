// The heads-up display's elements stand apart when all of them show at once: every bonus button slid in with its
// advert badge, its offer bar and its timer pill, the shop and village buttons down the left with a companion's
// ability circle, the counters at the top, on the tall screen the interface is drawn for and on every other shape the
// monkey plays on.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "driver/screen_overlaps.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/trade/shop/animal_offer_views.h"
#include "game/trade/shop/skin_shop_button.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

TEST(HudApart, NoTwoElementsOfTheDisplayRunIntoEachOtherWithEveryButtonShown) {
    playtest::RunSettings settings;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    // A camp on the jungle's first stage, past the shop's level, with the launcher and the airport bought.
    driver_test::StartOnRow(driver, {.row = 14, .heroLevel = 7}, true);
    Contexts& contexts = driver.game()->contexts();
    for (UiEntity button : Members(contexts.ui, UiMatcher::UiPlayerBonusItem)) {
        button.ReplaceUIShowRewardElement(true);
        button.ReplaceUIRewardReady(true);
        if (button.hasUIBuffActive())
            button.ReplaceUIBuffActive(true);  // its timer pill shows under it
    }
    // A companion's circle shows in the camp as well, where the village's button slides in between fights.
    for (UiEntity circle : Members(contexts.ui, UiMatcher::AnimalAbilityTimer))
        circle.ReplaceSetActive(true);
    ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
    engine::Runtime& runtime = *driver.runtime();
    const auto* shop = runtime.world().FindBehaviour<SkinShopButton>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->object().activeInHierarchy()) << "the shop's button shows in the camp";
    for (UiEntity button : Members(contexts.ui, UiMatcher::MetaTransitionButton))
        EXPECT_TRUE(button.hasSetActive() && button.setActive().value) << "the village's button slides in";
    const auto* circle = runtime.world().FindBehaviour<AnimalAbilityTimer>(true);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->object().activeInHierarchy()) << "the companion's circle shows";

    for (const Shape shape : {Shape{540, 960}, Shape{720, 1280}, Shape{360, 640}, Shape{960, 540}, Shape{600, 1000}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        runtime.platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        ASSERT_TRUE(driver.Do("wait 1")) << driver.failureText();
        const std::vector<std::string> overlaps = playtest::HudOverlaps(runtime);
        EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, "\n"));
    }
}

}  // namespace
