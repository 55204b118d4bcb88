// The tour's check that a picture's subject is in sight, on the shipped game: the hero on its stage is, and stops
// being so when it is out of the view or when a window, a loading screen or the advert's stand-in comes over it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "game/levels/camera/game_camera_view.h"
#include "game/player/view/player_view.h"
#include "root/driver/driver.h"
#include "root/driver/tour/picture_subject.h"
#include "root/driver_test_support.h"
#include "services/advertising/fake_adv_canvas.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/screens/ui_loading_screen.h"

namespace {

class PictureSubjectTest : public ::testing::Test {
protected:
    void SetUp() override { driver_test::StartOnRow(driver, {.row = 1}); }

    engine::World& world() { return driver.runtime()->world(); }

    std::optional<std::string> Refusal(const playtest::tour::PictureSubject& subject) {
        driver.runtime()->ui().Layout(driver.runtime()->screenSize());
        return playtest::tour::OutOfSight(world(), GameCameraView::Camera(world()), driver.runtime()->screenSize(),
                                          subject);
    }

    playtest::tour::PictureSubject Hero(std::vector<std::string> windows = {}) {
        const auto* hero = world().FindBehaviour<PlayerView>();
        return {.what = "the hero", .object = hero != nullptr ? &hero->object() : nullptr, .windows = windows};
    }

    playtest::Driver driver{playtest::RunSettings{}, driver_test::BootShippedGame};
};

TEST_F(PictureSubjectTest, TheHeroOnItsStageIsInSightUntilItLeavesTheView) {
    const auto hero = Hero();
    ASSERT_NE(hero.object, nullptr);
    EXPECT_EQ(Refusal(hero), std::nullopt);
    // A picture of nothing, or of something hidden, is refused too.
    EXPECT_EQ(Refusal({.what = "nothing"}), "nothing is not in the scene");
    // Far to the side of the camera's view, where it does not follow at once.
    const_cast<engine::SceneObject*>(hero.object)->transform().SetPosition({60, 0, -12});
    const auto refused = Refusal(hero);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->starts_with("the hero is not inside the view")) << *refused;
}

// The loading screen covers play; the settings screen does unless the picture is of it; the advert's stand-in
// covers it whatever the picture asks.
TEST_F(PictureSubjectTest, AWindowALoadingScreenOrTheAdvertStandInOverTheSubjectRefusesIt) {
    auto* loading = world().FindBehaviour<UILoadingScreen>(true);
    ASSERT_NE(loading, nullptr);
    loading->Open();
    driver.RunFrames(2);
    EXPECT_EQ(Refusal(Hero()), "the hero is under the loading screen");
    world().FindBehaviour<UIGameScreen>(true)->Open();
    driver.RunFrames(2);
    EXPECT_EQ(Refusal(Hero()), std::nullopt);

    ASSERT_TRUE(driver.Do("tap SettingsButton"));
    driver.RunFrames(30);
    EXPECT_EQ(Refusal(Hero()), "the hero is under the window SettingsScreen");
    EXPECT_EQ(Refusal(Hero({"SettingsScreen"})), std::nullopt);

    driver.runtime()->scenes().Instantiate(Adapters::AdMediation::FakeAdvCanvas::kTemplate);
    driver.RunFrames(2);
    EXPECT_EQ(Refusal(Hero({"SettingsScreen"})), "the hero is under the advert's stand-in");
}

}  // namespace
