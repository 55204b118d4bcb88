// The shop's hint over the animals' tab points at the tab from the gap between the title plate and the tabs. Drawn
// higher, the triangle poked through the title plate's lower edge, as if it were a part of it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <utility>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "root/driver_test_support.h"

namespace {

engine::Rect Drawn(const engine::SceneObject& object) {
    const auto* rect = object.GetBehaviour<engine::UiRect>();
    return rect != nullptr ? engine::DrawnCanvasBounds(*rect) : engine::Rect{};
}

TEST(ShopHintApart, TheAnimalsHintStandsBetweenTheTitleAndTheTabs) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        playtest::RunSettings settings;
        settings.width = width;
        settings.height = height;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
        ASSERT_TRUE(driver.Do("tap ShopButton")) << driver.failureText();
        ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();

        const engine::SceneObject* hint = playtest::tour::Find(driver, "SkinAnimalVendor/AnimalHint");
        const engine::SceneObject* title = playtest::tour::Find(driver, "SkinAnimalVendor/Ribbon");
        const engine::SceneObject* tab = playtest::tour::Find(driver, "SkinAnimalVendor/Tabs/TabAnimals");
        ASSERT_TRUE(hint != nullptr && title != nullptr && tab != nullptr);
        ASSERT_TRUE(hint->activeInHierarchy()) << "a new player's shop points at the animals";
        const engine::Rect drawn = Drawn(*hint);
        EXPECT_FALSE(engine::Overlaps(drawn, Drawn(*title))) << "the hint pokes through the title plate";
        EXPECT_FALSE(engine::Overlaps(drawn, Drawn(*tab))) << "the hint lies on the tab it points at";
    }
}

}  // namespace
