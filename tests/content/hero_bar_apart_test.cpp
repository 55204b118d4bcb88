// The hero's health bar and the bar over his companion read as two bars: where the tiger stands beside him at the
// height of his head, his bar once ran on into the tiger's as one long strip. The tiger's bar stays over the tiger, so
// the hero's makes way, on the tall screen the interface is drawn for and on the taller phones.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "driver/screen_overlaps.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "game/units/animals/animal_views.h"
#include "root/driver_test_support.h"
#include "ui/hud/player_hud.h"

namespace {

struct Shape {
    int width;
    int height;
};

// What the screen check finds of the hero's bar: the rest of the picture is another test's.
std::vector<std::string> HeroBarFindings(engine::Runtime& runtime) {
    std::vector<std::string> found;
    for (std::string& finding : playtest::ScreenOverlaps(runtime))
        if (finding.starts_with("the hero's health bar"))
            found.push_back(std::move(finding));
    return found;
}

TEST(HeroBarApart, TheHerosBarKeepsApartFromHisCompanionsBar) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartWithTheTiger(driver, {.row = 1});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver.Do("wait 3s")) << driver.failureText();
    // Out on the open meadow, away from the labels of the camp's buildings.
    ASSERT_TRUE(driver.Do("steer 4 0 -14 1")) << driver.failureText();
    ASSERT_TRUE(driver.Do("wait 2s")) << driver.failureText();

    engine::Runtime& runtime = *driver.runtime();
    Animal* tiger = nullptr;
    for (GameEntity animal :
         Members(driver.game()->contexts().game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView})))
        if (animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior)
            tiger = animal.animalView().value.get();
    ASSERT_TRUE(tiger != nullptr && tiger->healthBar) << "the tiger came along";
    auto* hud = runtime.world().FindBehaviour<UIPlayerHUD>(true);
    ASSERT_TRUE(hud != nullptr && hud->_padCanvasGroup);

    // The tiger's bar stands 2.14 m up and the hero's over his head, so with the tiger beside him, either side, near
    // or a little behind, the two meet unless one makes way.
    const std::vector<engine::Vec3> besides = {{-1.2f, 0, 0},    {-1.6f, 0, 0},    {1.2f, 0, 0}, {1.6f, 0, 0},
                                               {-1.4f, 0, 0.6f}, {1.4f, 0, -0.6f}, {0, 0, 0.8f}};
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{480, 1040}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        runtime.platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        ASSERT_TRUE(driver.Do("wait 1")) << driver.failureText();
        for (const engine::Vec3& beside : besides) {
            SCOPED_TRACE(fmt::format("the tiger at ({}, {}) from the hero", beside.x, beside.z));
            const auto hero = driver.game()->heroPosition();
            ASSERT_TRUE(hero.has_value());
            // Both bars show, as after a blow on each; the tiger is held where it is put for the frames it takes
            // the hero's bar to find its place.
            for (int frame = 0; frame < 3; ++frame) {
                tiger->transform().SetPosition(*hero + beside);
                tiger->healthBar->transform().SetLocalScale(engine::Vec3{1.0f});
                hud->_padCanvasGroup->alpha = 1.0f;
                driver.game()->RunFrame();
            }
            ASSERT_FALSE(engine::ShownWorldLabelRects(runtime.ui(), runtime.cameras()).empty())
                << "the tiger's bar shows";
            const std::vector<std::string> found = HeroBarFindings(runtime);
            EXPECT_TRUE(found.empty()) << fmt::format("{}", fmt::join(found, "\n"));
        }
    }
}

}  // namespace
