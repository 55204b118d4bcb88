// A battle's picture waits, the fight going on, for a moment when the fight round the hero stands whole in view and
// clear of the heads-up display: in the forest's first battle a spider stood cut at the left edge of the picture,
// and raiders come under the counters and the side buttons as the fight moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/generated/components.h"
#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "game/units/model/unit_services.h"
#include "root/driver_test_support.h"

namespace {

using playtest::tour::PictureSubject;

// Whether the object shows cut at an edge of the screen, or under the counters, the level's bar or a side button:
// the elements of the display that stand along the screen's edges.
bool CutOrUnderHud(playtest::Driver& driver, const engine::SceneObject& object) {
    engine::Runtime& runtime = *driver.runtime();
    runtime.ui().Layout(runtime.screenSize());
    const engine::Camera* camera = playtest::tour::PictureCamera(runtime.world());
    const std::optional<engine::Rect> box =
        camera != nullptr ? playtest::tour::ScreenRectOf(object, *camera) : std::nullopt;
    const engine::Vec2 size = runtime.screenSize();
    if (!box || !engine::Overlaps(*box, {0, 0, size.x, size.y}))
        return false;
    if (box->x < 0 || box->y < 0 || box->x + box->width > size.x || box->y + box->height > size.y)
        return true;
    const float edge = size.y * 0.1f;
    const std::vector<engine::Rect> hud = engine::HudRects(runtime.ui());
    return std::ranges::any_of(hud, [&](const engine::Rect& r) {
        const bool alongAnEdge =
            r.x < edge || r.y < edge || r.x + r.width > size.x - edge || r.y + r.height > size.y - edge;
        return alongAnEdge && engine::Overlaps(*box, r);
    });
}

TEST(BattlePictureClear, TheForestsFightIsPicturedWholeAndClearOfTheDisplay) {
    playtest::RunSettings settings;
    settings.width = 540;
    settings.height = 960;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1, .heroLevel = 3});
    playtest::campaign::CampaignBot bot(driver, playtest::tour::kTourBot);
    ASSERT_TRUE(playtest::tour::PlayUntil(
        driver, bot,
        [&] {
            const auto sight = playtest::tour::See(driver);
            return sight.inBattle && sight.hero && sight.hero->z > 8;
        },
        300))
        << "the bot led no battle: " << bot.why();
    const auto enemies = units::LivingEnemies().AllOf({GameMatcher::Transform});
    const auto fightHidden = [&] {
        const auto hero = driver.game()->heroPosition();
        if (!hero)
            return false;
        const auto fight = playtest::tour::ObjectsNear(driver, enemies, *hero, 12);
        return std::ranges::any_of(fight,
                                   [&](const engine::SceneObject* enemy) { return CutOrUnderHud(driver, *enemy); });
    };
    // A moment when a picture taken at once would show a raider of the fight cut or under the display.
    ASSERT_TRUE(playtest::tour::PlayUntil(driver, bot, fightHidden, 60)) << "the fight never came under the display";

    ASSERT_TRUE(playtest::tour::FightUntilClear(driver, bot, 15, 8)) << "the fight never stood clear of the display";
    const PictureSubject nearest = playtest::tour::NearestEnemySubject(driver, 15, "the nearest enemy");
    EXPECT_TRUE(playtest::tour::InSight(driver, nearest)) << "the nearest enemy shows whole";
    const auto hero = driver.game()->heroPosition();
    ASSERT_TRUE(hero);
    const auto fight = playtest::tour::ObjectsNear(driver, enemies, *hero, 12);
    EXPECT_FALSE(fight.empty());
    for (const engine::SceneObject* enemy : fight)
        EXPECT_FALSE(CutOrUnderHud(driver, *enemy)) << enemy->name() << " stands cut or under the display";
}

}  // namespace
