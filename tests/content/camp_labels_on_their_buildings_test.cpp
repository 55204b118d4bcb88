// A camp building's own label reads over the building as the player pays into it, and goes once nothing is left to
// pay: a bought golem works still showed a price of "0" on its roof, over the tower its upgrade raises; the
// armoury's count of swords stood so high over the smithy that the camera showed it across the row of boxes it
// counts, behind the smithy.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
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
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/base/armoury/armoury_view.h"
#include "game/base/bot_spawn/building_model.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "root/driver_test_support.h"
#include "screen_box.h"

namespace {

// The box a model drawn on the object fills in the world, at rest.
std::optional<engine::Bounds> ModelBounds(const engine::SceneObject& object) {
    const auto* renderer = object.GetBehaviour<engine::render::MeshRenderer>();
    if (renderer == nullptr || renderer->model() == nullptr)
        return std::nullopt;
    return engine::render::TransformBounds(renderer->model()->bounds(), object.transform().localToWorld());
}

engine::Canvas* LabelOf(const engine::SceneObject& building, const char* name) {
    engine::SceneTransform* found = building.transform().Find(name);
    return found != nullptr ? found->object().GetBehaviour<engine::Canvas>() : nullptr;
}

TEST(CampLabelsOnTheirBuildings, TheWorksPriceStandsOverItsTowerAndTheSwordCountOffItsBoxes) {
    playtest::RunSettings settings;
    settings.width = 540;
    settings.height = 960;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5, .silver = 100});
    engine::Runtime& runtime = *driver.runtime();
    GameContext& game = driver.game()->contexts().game;
    auto first = [&](const auto& matcher) {
        const auto found = Members(game, matcher);
        return found.empty() ? GameEntity{} : found.front();
    };
    auto zoneOf = [&](GameEntity building) {
        for (GameEntity zone : Members(game, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
            if (zone.hashCodeBuildingToUpgrade().value == building.hashCode().value)
                return zone;
        return GameEntity{};
    };

    // The golem works: their price shows over the plot while it is for sale and goes with the plot once they are
    // bought; a bought works' price read "0" on its roof, over its tower, among the labels of the pads round it.
    GameEntity works = first(GameMatcher::AllOf({GameMatcher::GolemSpawnBuilding, GameMatcher::Bounds}));
    ASSERT_FALSE(works.null());
    const auto* worksView = runtime.world().FindBehaviour<GolemSpawnBuildingView>(true);
    ASSERT_NE(worksView, nullptr);
    engine::Canvas* price = LabelOf(worksView->object(), "Site/Price");
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->isActiveAndEnabled()) << "the works' plot shows its price";
    ASSERT_TRUE(playtest::tour::PayInto(driver, works, [&] { return base_buildings::Bought(works); }));
    GameEntity worksZone = zoneOf(works);
    ASSERT_FALSE(worksZone.null());
    for (int i = 0; i < 300 && !worksZone.availableUpgrade().value; ++i)
        driver.RunFrames(1);
    ASSERT_TRUE(playtest::tour::PayInto(driver, worksZone, [&] { return works.buildUpgradeLevel().value == 1; }));
    driver.RunFrames(30);
    std::vector<engine::Canvas*> worksLabels;
    worksView->object().GetBehavioursInChildren(worksLabels);
    for (const engine::Canvas* label : worksLabels)
        if (label->isActiveAndEnabled() && label->object().name() == "Price")
            ADD_FAILURE() << playtest::PathOf(label->object()) << " still shows over the bought works";

    // The armoury, bought, with its first swords in their boxes.
    GameEntity armoury = first(GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::Bounds}));
    ASSERT_FALSE(armoury.null());
    ASSERT_TRUE(playtest::tour::PayInto(driver, armoury, [&] { return base_buildings::Bought(armoury); }));
    for (int i = 0; i < 60 * 30 && armoury.armouryCurentQuantityWeapon().value < 2; ++i)
        driver.RunFrames(1);
    const auto* smithy = runtime.world().FindBehaviour<ArmouryView>(true);
    ASSERT_NE(smithy, nullptr);
    // The hero stands beyond the furnace, where the player watches the ingots go through: the camera looks over
    // the row of boxes to the smithy.
    ASSERT_TRUE(smithy->endIngotMovePoint);
    engine::Vec3 beyond = smithy->endIngotMovePoint->position() + engine::Vec3{-0.5f, 0, 2.5f};
    beyond.y = 0;
    ASSERT_TRUE(playtest::tour::Walk(driver, beyond, 0.8f, 10));
    driver.RunFrames(20);
    const engine::Camera* camera = engine::ScreenCamera(runtime.cameras());
    ASSERT_NE(camera, nullptr);
    engine::Canvas* count = LabelOf(smithy->object(), "Smithy/Store");
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->isActiveAndEnabled() && !count->coveredByHud()) << "the sword count shows";
    const std::optional<engine::Rect> counted = engine::WorldCanvasScreenRect(*count, *camera);
    ASSERT_TRUE(counted);
    int boxes = 0;
    for (int i = 0; i < 10; ++i) {
        engine::SceneTransform* box = smithy->object().transform().Find(fmt::format("Box{}", i));
        if (box == nullptr || !box->object().activeInHierarchy())
            continue;
        const std::optional<engine::Bounds> bounds = ModelBounds(box->object());
        ASSERT_TRUE(bounds);
        ++boxes;
        EXPECT_FALSE(engine::Overlaps(*counted, screen_box::Around(*bounds, *camera)))
            << "the sword count lies across " << box->object().name();
    }
    EXPECT_GE(boxes, 2) << "the swords made so far wait in their boxes";
}

}  // namespace
