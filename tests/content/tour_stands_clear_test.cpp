// Where the tour is free to choose the hero's spot for a picture, it picks one from which what the picture shows
// stands clear of the heads-up display: on the beach's camp the caged villager stood under the silver counter in the
// picture of the bots back at their posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/generated/components.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "root/driver_test_support.h"

namespace {

using playtest::tour::PictureSubject;

// Whether any of the subject's screen box lies under an element of the display.
bool UnderHud(playtest::Driver& driver, const PictureSubject& subject) {
    engine::Runtime& runtime = *driver.runtime();
    runtime.ui().Layout(runtime.screenSize());
    const engine::Camera* camera = playtest::tour::PictureCamera(runtime.world());
    const std::optional<engine::Rect> box =
        camera != nullptr ? playtest::tour::ScreenRectOf(*subject.object, *camera) : std::nullopt;
    if (!box)
        return false;
    const std::vector<engine::Rect> hud = engine::HudRects(runtime.ui());
    return std::ranges::any_of(hud, [&](const engine::Rect& element) { return engine::Overlaps(*box, element); });
}

TEST(TourStandsClear, TheCagedVillagerIsPicturedClearOfTheCounters) {
    playtest::RunSettings settings;
    settings.width = 540;
    settings.height = 960;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 2, .heroLevel = 4});
    driver.Do("wait 3s");
    const auto hero = driver.game()->heroPosition();
    ASSERT_TRUE(hero);
    const auto cages = playtest::tour::CagesNear(driver, *hero, 1e6f);
    ASSERT_FALSE(cages.empty()) << "the beach's camp keeps a villager in a cage";
    const PictureSubject villager{.what = "the caged villager", .object = cages.front()};
    const engine::Vec3 cage = cages.front()->transform().position();

    // A spot down and to the right of the cage, from where the camera shows it in the top left corner, under the
    // counters: the picture the tour took before.
    std::optional<engine::Vec3> under;
    for (const engine::Vec3 off : {engine::Vec3{3, 0, -6}, engine::Vec3{3.5f, 0, -7}, engine::Vec3{4, 0, -8},
                                   engine::Vec3{3, 0, -8}, engine::Vec3{4.5f, 0, -7}}) {
        playtest::tour::WalkPath(driver, cage + off, 6);
        driver.RunFrames(30);
        if (UnderHud(driver, villager)) {
            under = cage + off;
            break;
        }
    }
    ASSERT_TRUE(under) << "no spot showed the cage under the counters";
    EXPECT_FALSE(playtest::tour::ClearOfHud(driver, {villager}));

    ASSERT_TRUE(playtest::tour::StandClear(driver, {villager}, playtest::tour::SpotsAround(*under, 1.0f, 2)))
        << "no spot within two steps showed the cage clear of the display";
    EXPECT_FALSE(UnderHud(driver, villager));
    EXPECT_TRUE(playtest::tour::InSight(driver, villager));
    const auto standing = driver.game()->heroPosition();
    ASSERT_TRUE(standing);
    EXPECT_LT(playtest::tour::Flat(*standing, *under), 3.5f) << "the hero stays near the spot asked for";
}

}  // namespace
