// The trader's panel in the shipped game sits low enough that, while the player shops on the rug, the trader
// himself still shows above it: a sheet that rose over the middle of the screen hid him and left only bare ground
// in view.
#include <gtest/gtest.h>

#include <optional>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/tour_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/trade/trader/trader_views.h"
#include "root/driver_test_support.h"

namespace {

// The forest's one stage and the canyon's last: once each is cleared the trader comes, and the bot walks onto his
// rug, which opens the panel.
struct TraderStage {
    const char* name;
    playtest::ReturningPlayer save;
};

class TraderAbovePanel : public testing::TestWithParam<TraderStage> {};

TEST_P(TraderAbovePanel, TheTraderShowsOverTheOpenPanel) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, GetParam().save);
    playtest::campaign::CampaignBot bot(driver, {});
    ASSERT_TRUE(driver_test::PlayUntilTraderPanel(driver, bot))
        << "the bot never opened the trader's panel: " << bot.why();

    engine::World& world = driver.game()->runtime().world();
    const auto* trader = world.FindBehaviour<TraderNewView>(false);
    const engine::SceneObject* body = trader != nullptr ? engine::FindChildByName(trader->object(), "Body") : nullptr;
    const engine::SceneObject* ribbon = playtest::tour::Find(driver, "VendorUI/Sheet/Ribbon");
    const engine::Camera* camera = playtest::tour::PictureCamera(world);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(ribbon, nullptr);
    ASSERT_NE(camera, nullptr);
    const std::optional<engine::Rect> him = playtest::tour::ScreenRectOf(*body, *camera);
    const std::optional<engine::Rect> banner = playtest::tour::ScreenRectOf(*ribbon, *camera);
    ASSERT_TRUE(him && banner);
    // Screen rectangles run y up: the upper half of the trader clears the top of the panel's banner.
    EXPECT_GT(him->y + him->height * 0.5f, banner->y + banner->height)
        << "the panel covers the trader it was opened at";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

INSTANTIATE_TEST_SUITE_P(Shipped, TraderAbovePanel,
                         testing::Values(TraderStage{"Forest", {.row = 1, .heroLevel = 3, .gold = 60}},
                                         TraderStage{"Canyon", {.row = 9, .heroLevel = 6, .gold = 60}}),
                         [](const testing::TestParamInfo<TraderStage>& stage) { return stage.param.name; });

}  // namespace
