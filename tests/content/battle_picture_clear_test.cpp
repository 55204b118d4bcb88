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

// Whether any of the object's screen box lies under an element of the display.
bool UnderHud(playtest::Driver& driver, const engine::SceneObject& object) {
    engine::Runtime& runtime = *driver.runtime();
    runtime.ui().Layout(runtime.screenSize());
    const engine::Camera* camera = playtest::tour::PictureCamera(runtime.world());
    const std::optional<engine::Rect> box =
        camera != nullptr ? playtest::tour::ScreenRectOf(object, *camera) : std::nullopt;
    if (!box)
        return false;
    const std::vector<engine::Rect> hud = engine::HudRects(runtime.ui());
    return std::ranges::any_of(hud, [&](const engine::Rect& element) { return engine::Overlaps(*box, element); });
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
    // The fight as it stands when a picture taken at once would show a raider under the display or cut at an edge.
    const auto fightHidden = [&] {
        const auto hero = driver.game()->heroPosition();
        const PictureSubject nearest = playtest::tour::NearestEnemySubject(driver, 15, "the nearest enemy");
        return hero && nearest.object != nullptr &&
               !playtest::tour::ClearOfHud(driver, {nearest}, playtest::tour::ObjectsNear(driver, enemies, *hero, 12));
    };
    ASSERT_TRUE(playtest::tour::PlayUntil(driver, bot, fightHidden, 60))
        << "the fight never came under the display";

    ASSERT_TRUE(playtest::tour::FightUntilClear(driver, bot, 15, 8)) << "the fight never stood clear of the display";
    const PictureSubject nearest = playtest::tour::NearestEnemySubject(driver, 15, "the nearest enemy");
    EXPECT_TRUE(playtest::tour::InSight(driver, nearest)) << "the nearest enemy shows whole";
    const auto hero = driver.game()->heroPosition();
    ASSERT_TRUE(hero);
    const auto fight = playtest::tour::ObjectsNear(driver, enemies, *hero, 12);
    EXPECT_FALSE(fight.empty());
    for (const engine::SceneObject* enemy : fight)
        EXPECT_FALSE(UnderHud(driver, *enemy)) << enemy->name() << " stands under the display";
}

}  // namespace
