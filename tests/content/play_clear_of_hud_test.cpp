// What the player follows in a level is drawn clear of the heads-up display: the game camera frames the hero and
// the ground he walks into and fights on, ahead of him and beside him, below the counters at the top and between
// the buttons down the sides, on every shape of screen the game supports.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/screen_overlaps.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "root/driver_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

// The hero's feet and head, and the feet and heads of those who come at him: on the ground from a step behind
// him to 7 m ahead, where a squad charges from, and 2 m to either side, where the squad's wings stand.
std::vector<playtest::FollowedPoint> AroundTheHero(engine::Vec3 hero) {
    std::vector<playtest::FollowedPoint> points;
    for (const float ahead : {-1.0f, 0.0f, 1.75f, 3.5f, 5.25f, 7.0f})
        for (const float aside : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
            for (const float height : {0.0f, 2.2f})
                points.push_back({fmt::format("{} {:.1f} m ahead and {:.1f} m aside of the hero",
                                              height > 0 ? "a head" : "the ground", ahead, aside),
                                  hero + engine::Vec3(aside, height, ahead)});
    return points;
}

TEST(PlayClearOfHud, TheHeroAndTheGroundHeFightsOnAreDrawnClearOfTheDisplay) {
    playtest::RunSettings settings;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    // A battle stage past the shop's level with the strikes bought: the counters at the top, the shop, village and
    // bonus buttons down the left and the strikes' buttons down the right all show.
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5}, true);
    engine::Runtime& runtime = *driver.runtime();
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{480, 1040}, Shape{720, 960}, Shape{960, 540}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        runtime.platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        // The camera eases after the hero; a second brings it to rest.
        ASSERT_TRUE(driver.Do("wait 1s")) << driver.failureText();
        const std::optional<engine::Vec3> hero = driver.game()->heroPosition();
        ASSERT_TRUE(hero.has_value()) << "the stage has a hero";
        const std::vector<std::string> under = playtest::UnderHud(runtime, AroundTheHero(*hero));
        EXPECT_TRUE(under.empty()) << fmt::format("{}", fmt::join(under, "\n"));
    }
}

}  // namespace
