// The monkey's dead-end check, shown a dead end made on purpose: a victory screen that offers nothing to tap, as a
// victory whose decline never shows would leave it while no advert is ready, is reported as a dead end.
#include <gtest/gtest.h>

#include <random>

#include "driver/driver.h"
#include "driver/monkey.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "root/driver_test_support.h"
#include "ui/screens/state_screens.h"

namespace {

// The victory screen opened over play with its multiplier offer and its continue button taken away.
void ShowAVictoryWithNoWayOn(playtest::Driver& driver, std::mt19937&, int) {
    engine::World& world = driver.runtime()->world();
    auto* screen = world.FindBehaviour<UIVictoryScreen>(true);
    ASSERT_NE(screen, nullptr);
    screen->Open();
    for (const char* way : {"MultiplierOffer", "ContinueButton"})
        if (engine::SceneTransform* found = screen->object().transform().Find(way))
            found->object().SetActive(false);
    driver.RunFrames(1);
}

TEST(MonkeyDeadEnd, AVictoryScreenWithNothingToTapIsReported) {
    playtest::MonkeyOptions options{.minutes = 3, .deadEndSeconds = 5, .stretch = ShowAVictoryWithNoWayOn};
    playtest::Monkey monkey(playtest::RunSettings{}, driver_test::BootShippedGame, options);
    const playtest::MonkeyReport report = monkey.Run();
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.failure.starts_with("a dead end: ")) << report.Describe();
    EXPECT_NE(report.failure.find("the victory screen kept its continue button hidden"), std::string::npos)
        << report.Describe();
}

}  // namespace
