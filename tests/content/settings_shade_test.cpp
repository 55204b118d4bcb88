// The settings window stops play where it stands, and its shade dims that paused play only lightly: enough that the
// card stands off it, not so much that the fight the player left sinks into the dark. The rate-us window opens over
// the settings window, whose shade already lies behind them both: the two together dim the play no more than the
// settings window does, so the fight stays as plain behind the rating card as behind the settings card.
#include <gtest/gtest.h>

#include <string>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "finger.h"
#include "root/driver_test_support.h"

namespace {

// How much of the play the shown shades of these windows hide, laid one over the other (0 none, 1 all).
float DimOver(playtest::Driver& driver, std::initializer_list<const char*> windows) {
    float through = 1.0f;
    for (const char* window : windows) {
        const std::string shade = std::string(window) + "/Shade";
        if (!playtest::tour::Shown(driver, shade))
            continue;
        const auto* graphic = playtest::tour::Find(driver, shade)->GetBehaviour<engine::Graphic>();
        if (graphic != nullptr)
            through *= 1.0f - graphic->alpha();
    }
    return 1.0f - through;
}

TEST(SettingsShade, DimsThePausedPlayLightlyAndTheRatingOverItAddsNoMore) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "tap SettingsButton", "wait 30"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    const float settings = DimOver(driver, {"SettingsScreen", "RateUsWindow"});
    EXPECT_GT(settings, 0.2f) << "the settings window no longer sets itself off from the play";
    EXPECT_LT(settings, 0.35f) << "the settings window darkens the paused play out of sight";
    ASSERT_TRUE(finger::TapWhenShown(driver, "SettingsScreen/Window/RateUs", 2)) << "no finger reaches rate us";
    driver.Do("wait 30");
    ASSERT_TRUE(playtest::tour::Shown(driver, "RateUsWindow/Window")) << "the rate-us window did not open";
    ASSERT_TRUE(playtest::tour::Shown(driver, "SettingsScreen/Window")) << "the rate-us window is no longer over it";
    EXPECT_NEAR(DimOver(driver, {"SettingsScreen", "RateUsWindow"}), settings, 0.01f)
        << "the rate-us window darkens the play a second time over the settings' shade";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

// The rating card pops from nothing each time it opens: the frame it opens in draws it as its pop has just begun, a
// sliver of its size, on the first opening, on a later one, and on one after the card was closed in the middle of its
// pop, never the whole card flashing up for a frame.
TEST(RateUsWindow, OpensFromNothingWithNoFrameOfTheWholeCard) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "tap SettingsButton", "wait 30"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    struct Opening {
        const char* name;
        int framesOpen;  // before the close is tapped: a whole pop, or a few frames into it
    };
    for (const Opening opening : {Opening{"first", 30}, Opening{"closed mid-pop", 3}, Opening{"after that", 30}}) {
        SCOPED_TRACE(opening.name);
        // The tap's last frame is the one the card opens in.
        ASSERT_TRUE(finger::TapWhenShown(driver, "SettingsScreen/Window/RateUs", 2)) << "no finger reaches rate us";
        ASSERT_TRUE(playtest::tour::Shown(driver, "RateUsWindow/Window")) << "the rate-us window did not open";
        const auto* card = playtest::tour::Find(driver, "RateUsWindow/Window")->GetBehaviour<engine::UiRect>();
        ASSERT_NE(card, nullptr);
        EXPECT_LT(card->CanvasBounds().width, 50.0f) << "the whole card showed on the frame it opened in";
        driver.RunFrames(opening.framesOpen);
        if (opening.framesOpen >= 30) {
            driver.runtime()->ui().Layout(driver.runtime()->screenSize());
            EXPECT_GT(card->CanvasBounds().width, 500.0f) << "the card did not open out to its full size";
        }
        ASSERT_TRUE(finger::TapWhenShown(driver, "RateUsWindow/Window/Close", 2)) << "no finger reaches the close";
        driver.Do("wait 30");
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
