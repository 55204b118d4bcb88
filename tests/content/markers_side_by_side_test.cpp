// Two caged villagers that lie the same way from the hero give two markers at the same stretch of the screen's edge:
// they stand side by side there, each whole on the screen and clear of the heads-up display, never one over the
// other.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/units/model/unit_services.h"
#include "game/units/villagers/locked_villager_view.h"
#include "root/driver_test_support.h"

namespace {

engine::Rect OnScreen(const engine::Canvas& canvas, const engine::Rect& r) {
    const engine::Vec2 low = canvas.CanvasToScreen({r.x, r.y});
    const engine::Vec2 high = canvas.CanvasToScreen({r.x + r.width, r.y + r.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return text.str();
}

// The fungal grove's first stage (row 16) cages two villagers at its far end, one each side. The test brings their
// guards down itself while the hero is in the camp (how they fall is the battle's part), so both markers show there,
// pointing the same way up the screen; seen from deep in the camp they would stand on one another.
TEST(MarkersSideBySide, TwoVillagersTheSameWayFromTheHeroShowTwoMarkersApart) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 16});
    ASSERT_TRUE(driver_test::WaitOutReveal(driver));
    GameContext& game = driver.game()->contexts().game;
    const auto villagers = Members(game, GameMatcher::Villager);
    ASSERT_EQ(villagers.size(), 2u) << "the stage cages two villagers";

    // Their guards' health is set to nothing, so each villager waits for the hero with its marker.
    for (GameEntity villager : villagers)
        for (const auto& area : villager.lockedVillagerView().value->enemyUnitAreas)
            for (GameEntity squad : Members(game, GameMatcher::EnemyUnitArea))
                if (area && squad.hashCode().value == static_cast<int>(area->id()))
                    for (GameEntity enemy : Members(game, units::LivingEnemies()))
                        if (enemy.hasSquadIndex() && enemy.squadIndex().value == squad.squadIndex().value)
                            enemy.ReplaceHealth(0);
    driver.Do("wait 1s");
    for (GameEntity villager : villagers)
        ASSERT_TRUE(villager.isAllEnemyAroundIsDown() && !villager.isLockedVillager()) << "its guards fell";
    // Deep in the camp both lie far up the screen, close together, and the camera comes to rest over the hero.
    driver.Do("steer 0 0 -22 1");
    driver.Do("wait 0.5s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();

    engine::World& world = driver.game()->runtime().world();
    engine::UiEventSystem& ui = world.service<engine::UiEventSystem>();
    const engine::Vec2 screen = driver.game()->runtime().screenSize();
    // What each marker draws is measured from the layout after it was placed.
    ui.Layout(screen);
    std::vector<engine::Rect> drawn;
    for (GameEntity villager : villagers) {
        const LockedVillagerView* view = villager.lockedVillagerView().value.get();
        ASSERT_TRUE(view != nullptr && view->villagerUIPoint);
        const engine::SceneObject& marker = view->villagerUIPoint->object();
        ASSERT_TRUE(marker.activeInHierarchy()) << "the marker of a villager off the screen shows";
        const auto* rect = marker.GetBehaviour<engine::UiRect>();
        ASSERT_TRUE(rect != nullptr && rect->canvas() != nullptr);
        drawn.push_back(OnScreen(*rect->canvas(), engine::DrawnCanvasBounds(*rect)));
    }
    const engine::Rect whole{0, 0, screen.x, screen.y};
    const std::vector<engine::Rect> display = engine::HudRects(ui);
    ASSERT_FALSE(display.empty());
    for (const engine::Rect& r : drawn) {
        EXPECT_TRUE(engine::Inside(r, whole)) << Describe(r) << " whole on the screen";
        for (const engine::Rect& element : display)
            EXPECT_FALSE(engine::Overlaps(r, element)) << Describe(r) << " on the display's " << Describe(element);
    }
    EXPECT_FALSE(engine::Overlaps(drawn[0], drawn[1])) << Describe(drawn[0]) << " and " << Describe(drawn[1]);
}

}  // namespace
