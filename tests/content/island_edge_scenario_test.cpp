// The walkable world ends at the island's edge: a new player who holds the stick one way from the start walks up to
// the water and stops there, in every direction out of the base and over the first stage.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "root/driver/driver.h"
#include "root/driver_test_support.h"

namespace {

struct Heading {
    const char* name;
    int toX;
    int toY;
};

// The base and the first stage together span x within 16 and z from -32 to well past the flag; a cell beyond
// either side is water. The feet may reach a hand's width past the last cell's rim, no further.
constexpr float kRim = 0.25f;

TEST(IslandEdgeScenario, HoldingTheStickOneWayStopsTheHeroAtTheWater) {
    const Heading headings[] = {{"right", 520, 300}, {"left", 20, 300}, {"back", 270, 50}};
    for (const Heading& heading : headings) {
        SCOPED_TRACE(heading.name);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 3s");
        ASSERT_TRUE(driver.Do("tap PlayButton")) << driver.failureText();
        driver.Do("wait 2s");
        driver.Do("press 270 300");
        driver.Do(fmt::format("drag {} {} 10", heading.toX, heading.toY));
        driver.Do("wait 20s");
        const auto hero = driver.game()->heroPosition();
        driver.Do("release");
        ASSERT_TRUE(hero.has_value());
        EXPECT_LE(std::abs(hero->x), 16.0f + kRim);
        EXPECT_GE(hero->z, -32.0f - kRim);
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

}  // namespace
