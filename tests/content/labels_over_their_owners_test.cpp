// A label or a bar reads as its owner's when it stands just over the owner on the screen. The launcher's "READY"
// stood so high over its frame that it read as a banner of its own, in the air beside the launcher; the starter
// stack's count stood six metres over its stand, where the lens from above carried it far off the stand, big, into the
// air beside another pad; the hero's bar stood a fixed height over his feet on the screen and was three bodies wide, so
// that it lay across the launcher, a companion or the warden standing behind him.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/generated/components.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/ecs/members.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "game/base/launcher/launcher_view.h"
#include "game/player/view/player_view.h"
#include "root/driver_test_support.h"
#include "screen_box.h"

namespace {

struct Shape {
    int width;
    int height;
};

constexpr Shape kShapes[] = {{540, 960}, {540, 1170}, {480, 1040}, {960, 540}, {720, 960}};

// The screen box of what the models under `root` draw at rest.
std::optional<engine::Rect> DrawnBox(const engine::SceneObject& root, const engine::Camera& camera) {
    std::vector<engine::render::MeshRenderer*> renderers;
    root.GetBehavioursInChildren(renderers);
    std::optional<engine::Rect> box;
    for (const engine::render::MeshRenderer* renderer : renderers) {
        if (renderer->model() == nullptr || !renderer->object().activeInHierarchy())
            continue;
        const engine::Rect shown = screen_box::Around(
            engine::render::TransformBounds(renderer->model()->bounds(), renderer->object().transform().localToWorld()),
            camera);
        if (!box) {
            box = shown;
            continue;
        }
        const float left = std::min(box->x, shown.x), bottom = std::min(box->y, shown.y);
        const float right = std::max(box->x + box->width, shown.x + shown.width);
        const float top = std::max(box->y + box->height, shown.y + shown.height);
        box = engine::Rect{left, bottom, right - left, top - bottom};
    }
    return box;
}

float Top(const engine::Rect& r) {
    return r.y + r.height;
}

TEST(LabelsOverTheirOwners, TheStarterStacksCountStandsJustOverItsStandOnEveryShape) {
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> started;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, shape.width, shape.height));
        engine::Runtime& runtime = started->game()->runtime();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);
        engine::SceneObject* stack = runtime.world().FindObject("StarterMoneyStack");
        ASSERT_NE(stack, nullptr);
        engine::SceneTransform* stand = stack->transform().Find("Stand");
        engine::SceneTransform* panel = stack->transform().Find("CountPanel");
        ASSERT_TRUE(stand != nullptr && panel != nullptr);
        const engine::Canvas* count = panel->object().GetBehaviour<engine::Canvas>();
        ASSERT_NE(count, nullptr);
        ASSERT_TRUE(count->isActiveAndEnabled() && !count->coveredByHud()) << "the count shows on the first screen";
        const std::optional<engine::Rect> label = engine::WorldCanvasScreenRect(*count, *camera);
        const std::optional<engine::Rect> standing = DrawnBox(stand->object(), *camera);
        ASSERT_TRUE(label && standing);
        // Its lower edge no further from the stand's top than the label is tall, and over the stand, not beside it.
        EXPECT_LE(std::abs(label->y - Top(*standing)), label->height)
            << "the count's lower edge is " << label->y - Top(*standing) << " px over the stand's top";
        const float middle = label->x + label->width * 0.5f;
        EXPECT_TRUE(middle >= standing->x && middle <= standing->x + standing->width)
            << "the count's middle is off the stand";
    }
}

TEST(LabelsOverTheirOwners, TheLaunchersTimerStandsJustOverItsFrame) {
    playtest::RunSettings settings;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    // A camp with the launcher bought; the hero walks up to it as the tour does.
    driver_test::StartOnRow(driver, {.row = 14, .heroLevel = 7}, true);
    ASSERT_TRUE(playtest::tour::Walk(driver, {9, 0, -9.5f}, 0.6f, 15));
    driver.RunFrames(20);
    engine::Runtime& runtime = *driver.runtime();
    const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
    ASSERT_NE(camera, nullptr);
    const auto* launcher = runtime.world().FindBehaviour<LauncherView>(true);
    ASSERT_NE(launcher, nullptr);
    engine::SceneTransform* frame = launcher->object().transform().Find("Frame");
    engine::SceneTransform* timer = launcher->object().transform().Find("Timer");
    ASSERT_TRUE(frame != nullptr && timer != nullptr);
    const engine::Canvas* canvas = timer->object().GetBehaviour<engine::Canvas>();
    ASSERT_TRUE(canvas != nullptr && canvas->isActiveAndEnabled() && !canvas->coveredByHud())
        << "the launcher's timer shows";
    const std::optional<engine::Rect> label = engine::WorldCanvasScreenRect(*canvas, *camera);
    const std::optional<engine::Rect> standing = DrawnBox(frame->object(), *camera);
    ASSERT_TRUE(label && standing);
    // The frame's box reaches up to its posts' far tops: a label that stands on the frame reaches down into that
    // box, one that stands in the air does not; and it keeps off the lower half, where the arm and the bomb are.
    EXPECT_LE(label->y - Top(*standing), -0.25f * label->height)
        << "the timer's lower edge is " << label->y - Top(*standing) << " px over the frame's top";
    EXPECT_GE(label->y, standing->y + 0.5f * standing->height) << "the timer lies across the frame";
}

// A scratch on the hero, which brings his bar out as in a fight.
void Scratch(playtest::Driver& driver) {
    for (GameEntity hero : Members(driver.game()->contexts().game, GameMatcher::Player))
        if (hero.hasHealth())
            hero.ReplaceHealth(hero.health().value - 1);
}

// The screen box of the hero's bar, once it shows.
std::optional<engine::Rect> HerosBar(engine::Runtime& runtime) {
    engine::SceneObject* pad = runtime.world().FindObject("HealthPad");
    const auto* group = pad != nullptr ? pad->GetBehaviour<engine::CanvasGroup>() : nullptr;
    const auto* rect = pad != nullptr ? pad->GetBehaviour<engine::UiRect>() : nullptr;
    if (group == nullptr || group->alpha <= 0.9f || rect == nullptr || rect->canvas() == nullptr)
        return std::nullopt;
    const engine::Rect drawn = engine::DrawnCanvasBounds(*rect);
    const engine::Vec2 low = rect->canvas()->CanvasToScreen({drawn.x, drawn.y});
    const engine::Vec2 size = rect->canvas()->CanvasToScreen({drawn.width, drawn.height});
    return engine::Rect{low.x, low.y, size.x, size.y};
}

TEST(LabelsOverTheirOwners, TheHerosBarStandsJustOverHisHeadAndIsNoWiderThanTwoOfHim) {
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> started;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, shape.width, shape.height));
        playtest::Driver& driver = *started;
        engine::Runtime& runtime = driver.game()->runtime();
        Scratch(driver);
        ASSERT_TRUE(driver.Do("wait 0.5s")) << driver.failureText();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);
        const auto* hero = runtime.world().FindBehaviour<PlayerView>(true);
        ASSERT_NE(hero, nullptr);
        engine::SceneTransform* body = hero->object().transform().Find("Body");
        ASSERT_NE(body, nullptr);
        const std::optional<engine::Rect> him = DrawnBox(body->object(), *camera);
        ASSERT_TRUE(him);
        const std::optional<engine::Rect> shown = HerosBar(runtime);
        ASSERT_TRUE(shown) << "the bar shows after the scratch";
        const engine::Rect bar = *shown;
        // Over the head and touching none of him, but no higher than the bar is tall.
        const float gap = bar.y - Top(*him);
        EXPECT_GE(gap, -0.25f * bar.height) << "the bar lies across the hero";
        EXPECT_LE(gap, bar.height) << "the bar floats " << gap << " px over the hero's head";
        EXPECT_LE(bar.width, 2.0f * him->width)
            << "the bar is " << bar.width << " px wide over a hero " << him->width << " px wide";
    }
}

// The crystal giant the hero turns into is twice his height: a bar kept at his own head lay across its body, and
// across it still as it left.
TEST(LabelsOverTheirOwners, TheHerosBarStandsOverTheWardenHeTurnsInto) {
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        std::unique_ptr<playtest::Driver> started;
        ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, shape.width, shape.height));
        playtest::Driver& driver = *started;
        engine::Runtime& runtime = driver.game()->runtime();
        // As the crypt's pad does once its advert is watched.
        for (GameEntity hero : Members(driver.game()->contexts().game, GameMatcher::Player))
            hero.ReplaceWardenActive(true);
        Scratch(driver);
        ASSERT_TRUE(driver.Do("wait 2s")) << driver.failureText();
        const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
        ASSERT_NE(camera, nullptr);
        engine::SceneObject* giant = runtime.world().FindObject("WardenModel");
        ASSERT_TRUE(giant != nullptr && giant->activeInHierarchy()) << "the giant shows";
        const std::optional<engine::Rect> him = DrawnBox(*giant, *camera);
        const std::optional<engine::Rect> bar = HerosBar(runtime);
        ASSERT_TRUE(him && bar) << "the giant and the bar show";
        const float gap = bar->y - Top(*him);
        EXPECT_GE(gap, -0.25f * bar->height) << "the bar lies " << -gap << " px down across the giant";
        EXPECT_LE(gap, bar->height) << "the bar floats " << gap << " px over the giant's head";
    }
}

}  // namespace
