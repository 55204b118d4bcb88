// The airport's board, seen as the player walks up to the field from the camp: the bombs a strike drops and the
// reload stand side by side in one row, and the glider on its pedestal shows above them. Stacked over the field,
// the two numbers sat on the glider and ran into the smithy's board behind, three numbers in one tower.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "driver/driver.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/base/elytra/elytra_views.h"
#include "root/driver_test_support.h"

namespace {

// The screen box of one text of a world canvas, as the camera shows it.
engine::Rect TextOnScreen(const engine::UiText& text, const engine::Canvas& canvas, const engine::Camera& camera) {
    engine::Vec2 corners[4];
    text.object().GetBehaviour<engine::UiRect>()->CanvasCorners(corners);
    engine::Vec2 low{1e9f}, high{-1e9f};
    for (const engine::Vec2 corner : corners) {
        const engine::Vec3 screen = camera.WorldToScreenPoint(canvas.CanvasToWorld(corner));
        low = glm::min(low, engine::Vec2(screen));
        high = glm::max(high, engine::Vec2(screen));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(AirportBoard, TheBombsAndTheReloadStandInOneRowAboveTheGlider) {
    std::unique_ptr<playtest::Driver> started;
    ASSERT_NO_FATAL_FAILURE(driver_test::IntoFirstCampOnScreen(started, 540, 960));
    ASSERT_NO_FATAL_FAILURE(driver_test::RestartOnRow(*started, {.row = 4, .heroLevel = 5}, true));
    playtest::Driver& driver = *started;
    engine::Runtime& runtime = driver.game()->runtime();
    ElytraAirportView* airport = runtime.world().FindBehaviour<ElytraAirportView>(false);
    ASSERT_NE(airport, nullptr) << "the camp shows its airport";
    // Up from the shore towards the field's front, as a player comes to it, until the camera rests.
    const engine::Vec3 field = airport->transform().position();
    const engine::Vec3 before = field + engine::Vec3{-1.5f, 0, -7.0f};
    for (int frame = 0; frame < 20 * 60; ++frame) {
        const auto hero = driver.game()->heroPosition();
        ASSERT_TRUE(hero);
        if (glm::distance(engine::Vec2{hero->x, hero->z}, engine::Vec2{before.x, before.z}) < 0.6f)
            break;
        ASSERT_TRUE(driver.HoldStickTowards(before));
    }
    driver.LiftFinger();
    driver.RunFrames(90);

    const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(airport->timer && airport->elytraModel);
    const engine::Canvas* board = airport->timer->object().GetBehaviourInParent<engine::Canvas>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->coveredByHud()) << "the board shows";
    const engine::UiText* bombs = nullptr;
    if (engine::SceneTransform* count = board->transform().Find("Bombs/Count"))
        bombs = count->object().GetBehaviour<engine::UiText>();
    ASSERT_NE(bombs, nullptr);
    const engine::Rect reload = TextOnScreen(*airport->timer, *board, *camera);
    const engine::Rect count = TextOnScreen(*bombs, *board, *camera);
    const float middle = reload.y + reload.height * 0.5f, countMiddle = count.y + count.height * 0.5f;
    EXPECT_LT(std::abs(middle - countMiddle), reload.height * 0.25f) << "the bombs and the reload share a row";
    EXPECT_FALSE(engine::Overlaps(reload, count)) << "and stand apart in it";
    // The board stands behind the hangar: the glider's seat over its pedestal shows below the board's foot
    // (screen y grows upwards), not under the board.
    const std::optional<engine::Rect> whole = engine::WorldCanvasScreenRect(*board, *camera);
    ASSERT_TRUE(whole);
    const engine::Vec3 glider = camera->WorldToScreenPoint(airport->elytraModel->position());
    EXPECT_LT(glider.y, whole->y) << "the glider stands clear below the board";
}

}  // namespace
