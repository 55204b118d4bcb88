// The game camera frames the hero so that he reads on a phone: in the first camp, where a new player meets him, and
// in a battle, on every shape of screen the game supports. From high and far off he was a small crown on a box in a
// wide strip of empty ground.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "driver/tour/picture_subject.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/player/view/player_view.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

constexpr Shape kShapes[] = {{540, 960}, {540, 1170}, {480, 1040}, {720, 960}, {960, 540}};

// Seen from high above, the hero is a crown on a box and the faces of all who fight hide under their helmets: the
// camera looks down gently enough that a metre standing up at his feet is drawn at least this share of a metre of
// ground across there, whatever the screen's shape.
constexpr float kLeastUprightToAcross = 0.62f;
// On a screen held sideways the view would see a wide strip of ground round a small hero; it comes in closer, so
// the hero is drawn at least this share of the screen's height.
constexpr float kLeastShareOfAWideScreen = 0.14f;

void ExpectHeroDrawnLarge(playtest::Driver& driver, Shape shape) {
    engine::Runtime& runtime = *driver.runtime();
    const auto* hero = runtime.world().FindBehaviour<PlayerView>();
    ASSERT_NE(hero, nullptr) << "the stage has a hero";
    const engine::Camera* camera = playtest::tour::PictureCamera(runtime.world());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 feet = hero->transform().position();
    const engine::Vec3 at = camera->WorldToScreenPoint(feet);
    const float upright = camera->WorldToScreenPoint(feet + engine::Vec3(0, 1, 0)).y - at.y;
    const float across = camera->WorldToScreenPoint(feet + engine::Vec3(1, 0, 0)).x - at.x;
    ASSERT_GT(across, 0.0f);
    EXPECT_GE(upright / across, kLeastUprightToAcross) << fmt::format(
        "a metre upright at the hero's feet is drawn {:.0f} px, a metre across {:.0f} px", upright, across);
    if (shape.width > shape.height) {
        const std::optional<engine::Rect> drawn = playtest::tour::ScreenRectOf(hero->object(), *camera);
        ASSERT_TRUE(drawn.has_value()) << "the hero is drawn";
        EXPECT_GE(drawn->height / static_cast<float>(shape.height), kLeastShareOfAWideScreen)
            << fmt::format("the hero is drawn {:.0f} px tall on a screen {} px high", drawn->height, shape.height);
    }
}

TEST(HeroInFrame, TheHeroIsDrawnLargeInTheFirstCampAndInABattle) {
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("first camp at {}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> driver;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(driver, shape.width, shape.height));
        ExpectHeroDrawnLarge(*driver, shape);
    }

    playtest::RunSettings settings;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5}, true);
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("battle at {}x{}", shape.width, shape.height));
        driver.runtime()->platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        // The camera eases after the hero; a second brings it to rest.
        ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
        ExpectHeroDrawnLarge(driver, shape);
    }
}

}  // namespace
