// Each sign of the lived-in village reads as its own building's: it stands on the building's roof, far nearer its
// own building than any other. Hung high over the roofs, each sign sat halfway between its building and the one
// above it on the screen, and the Bank's and the Sight's read as the House's and the Bank's.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/picture_subject.h"
#include "driver/tour/tour_helpers.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "meta/scene/camera/meta_camera_views.h"
#include "root/driver_test_support.h"
#include "screen_box.h"

namespace {

engine::Vec2 Middle(const engine::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The screen box of the building as it stands now: the model of its level that shows.
std::optional<engine::Rect> BuildingBox(const engine::SceneObject& building, const engine::Camera& camera) {
    for (int i = 0; i < building.transform().childCount(); ++i) {
        const engine::SceneObject& level = building.transform().child(i).object();
        const auto* renderer = level.GetBehaviour<engine::render::MeshRenderer>();
        if (!level.activeInHierarchy() || renderer == nullptr || renderer->model() == nullptr)
            continue;
        return screen_box::Around(
            engine::render::TransformBounds(renderer->model()->bounds(), level.transform().localToWorld()), camera);
    }
    return std::nullopt;
}

// A player well on in the game, in the village: its camera, or none when the village did not open.
const engine::Camera* OpenLivedInVillage(playtest::Driver& driver) {
    driver_test::StartOnRow(driver, {.row = 10, .heroLevel = 9, .village = playtest::VillageAtStart::LivedIn});
    if (!driver_test::Play(driver, "tap VillageButton\nwait 3s"))
        return nullptr;
    return MetaGameCamera::Camera(driver.runtime()->world());
}

TEST(VillageLabelsOnTheirBuildings, EachSignStandsFarNearerItsOwnBuildingThanAnyOther) {
    playtest::RunSettings settings;
    settings.width = 540;
    settings.height = 960;
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    const engine::Camera* camera = OpenLivedInVillage(driver);
    ASSERT_NE(camera, nullptr) << "the village shows";
    engine::World& world = driver.runtime()->world();
    struct Shown {
        std::string name;
        engine::Rect building;
        engine::Rect label;
    };
    std::vector<Shown> shown;
    for (const char* name : {"House", "Tavern", "Temple", "Bank", "Forge", "Sight", "Farm"}) {
        const engine::SceneObject* label = world.FindObject(std::string(name) + "Label");
        ASSERT_NE(label, nullptr) << name;
        const engine::SceneTransform* holder = label->transform().parent();
        ASSERT_NE(holder, nullptr) << name;
        const engine::SceneObject& building = holder->object();
        const auto* canvas = label->GetBehaviour<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << name;
        const std::optional<engine::Rect> box = BuildingBox(building, *camera);
        const std::optional<engine::Rect> sign = engine::WorldCanvasScreenRect(*canvas, *camera);
        ASSERT_TRUE(box && sign) << name << " and its sign show";
        shown.push_back({name, *box, *sign});
    }
    // Nearer its own building by far: at most this share of the way to the next.
    constexpr float kFarNearer = 0.6f;
    for (const Shown& each : shown) {
        const engine::Vec2 sign = Middle(each.label);
        const float own = glm::length(sign - Middle(each.building));
        for (const Shown& other : shown) {
            if (other.name == each.name)
                continue;
            const float theirs = glm::length(sign - Middle(other.building));
            EXPECT_LE(own, kFarNearer * theirs)
                << fmt::format("the {} sign stands {:.0f} px from its building and {:.0f} px from the {}", each.name,
                               own, theirs, other.name);
        }
    }
}

// Every building of the lived-in village stands whole on the screen and clear of the village's counters and its
// Back button, on an upright phone of each shape. Framed 20 m across, the House ran off the left edge and the Back
// button covered the lower half of the Sight tower.
TEST(VillageLabelsOnTheirBuildings, EveryBuildingStandsWholeAndClearOfTheInterface) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{540, 1170}, std::pair{480, 1040}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        playtest::RunSettings settings;
        settings.width = width;
        settings.height = height;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        const engine::Camera* camera = OpenLivedInVillage(driver);
        ASSERT_NE(camera, nullptr) << "the village shows";
        engine::World& world = driver.runtime()->world();
        const engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        // The village's own interface; the buildings' signs stand on them on purpose, so they are not counted.
        std::vector<std::pair<std::string, engine::Rect>> interface;
        for (const char* name : {"InfoPanel/Gems", "InfoPanel/Coins", "InfoPanel/Villagers", "IncomeButton",
                                 "RewardsButton", "ExitButton"}) {
            const engine::SceneObject* element = playtest::tour::Find(driver, name);
            ASSERT_NE(element, nullptr) << name;
            const std::optional<engine::Rect> at = playtest::tour::ScreenRectOf(*element, *camera);
            ASSERT_TRUE(at.has_value()) << name;
            interface.emplace_back(name, *at);
        }
        for (const char* name : {"House", "Tavern", "Temple", "Bank", "Forge", "Sight", "Farm"}) {
            const engine::SceneObject* label = world.FindObject(std::string(name) + "Label");
            ASSERT_TRUE(label != nullptr && label->transform().parent() != nullptr) << name;
            const std::optional<engine::Rect> box = BuildingBox(label->transform().parent()->object(), *camera);
            ASSERT_TRUE(box.has_value()) << name << " shows";
            EXPECT_TRUE(engine::Inside(*box, screen))
                << fmt::format("the {} spans ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", name, box->x, box->y,
                               box->x + box->width, box->y + box->height);
            for (const auto& [element, at] : interface)
                EXPECT_FALSE(engine::Overlaps(*box, at)) << "the " << name << " under the " << element;
        }
    }
}

}  // namespace
