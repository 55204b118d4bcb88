// A camp building's upgrade raises a tower beside it, where its template puts it. The upgrade's look jumps in onto
// the building's own spot, so a tower placed on the look itself landed in the middle of the building and was lost
// inside it: the bot house's towers never showed, and the golem works' tower sank into their hall.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "ecs/generated/components.h"
#include "engine/ecs/members.h"
#include "engine/platform/assets.h"
#include "engine/scene/scene_object.h"
#include "game/base/bot_spawn/building_model.h"
#include "game/base/bot_spawn/building_rules.h"
#include "root/driver_test_support.h"
#include "template_json.h"

namespace {

using nlohmann::json;

engine::Vec3 JsonVec3(const json& object, const char* key, engine::Vec3 otherwise) {
    if (!object.contains(key))
        return otherwise;
    const json& v = object.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// Where the template puts each model under `object`, in the building's own space, given where `object` itself
// stands and how it is scaled there. The templates turn none of these pieces.
void TemplateModelSpots(const json& object, engine::Vec3 at, engine::Vec3 scale, std::vector<engine::Vec3>& spots) {
    if (object.contains("behaviours"))
        for (const json& behaviour : object.at("behaviours"))
            if (behaviour.value("type", "") == "BuildingModel")
                spots.push_back(at);
    if (object.contains("children"))
        for (const json& child : object.at("children"))
            TemplateModelSpots(child, at + scale * JsonVec3(child, "position", {0, 0, 0}),
                               scale * JsonVec3(child, "scale", {1, 1, 1}), spots);
}

struct RaisedBuilding {
    const char* name;
    const char* templateFile;
    engine::ecs::SlotMatcher kind;
    int topLevel;
};

const RaisedBuilding kRaisedBuildings[] = {
    {"the bot house", "templates/base/base_l0_spawn_point.json", GameMatcher::BotSpawnPoint, 2},
    {"the golem works", "templates/base/bld_golem_building.json", GameMatcher::GolemSpawnBuilding, 1},
};

TEST(UpgradeTowers, EachUpgradesTowerStandsWhereItsTemplatePutsItBesideTheBuilding) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    for (const RaisedBuilding& building : kRaisedBuildings) {
        SCOPED_TRACE(building.name);
        const json shipped = content_test::ReadTemplate(*assets / building.templateFile);
        playtest::Driver driver({}, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5, .silver = 100});
        GameContext& game = driver.game()->contexts().game;
        const auto found = Members(game, GameMatcher::AllOf({building.kind, GameMatcher::Bounds}));
        ASSERT_FALSE(found.empty());
        GameEntity house = found.front();
        if (!base_buildings::Bought(house)) {
            ASSERT_TRUE(playtest::tour::PayInto(driver, house, [&] { return base_buildings::Bought(house); }));
        }
        GameEntity zone;
        for (GameEntity z : Members(game, GameMatcher::AllOf({GameMatcher::BuildUpgradeZone, GameMatcher::Bounds})))
            if (z.hashCodeBuildingToUpgrade().value == house.hashCode().value)
                zone = z;
        ASSERT_FALSE(zone.null()) << "it has an upgrade zone";
        const engine::SceneTransform& root = *house.transform().value;
        for (int level = 1; level <= building.topLevel; ++level) {
            SCOPED_TRACE(level);
            for (int i = 0; i < 300 && !zone.availableUpgrade().value; ++i)
                driver.RunFrames(1);
            ASSERT_TRUE(playtest::tour::PayInto(driver, zone, [&] { return house.buildUpgradeLevel().value == level; }))
                << driver.failureText();
            driver.RunFrames(60);  // the look's jump is over
            // Off the zone, as a player walks away: the next step takes the hero stepping in again.
            ASSERT_TRUE(playtest::tour::Walk(driver, root.position() + engine::Vec3{0, 0, -3.5f}, 0.8f, 10));

            const std::string lookName = "Level" + std::to_string(level);
            const json* look = content_test::FindNamedObject(shipped, lookName);
            ASSERT_NE(look, nullptr);
            std::vector<engine::Vec3> placed;
            TemplateModelSpots(*look, JsonVec3(*look, "position", {0, 0, 0}), JsonVec3(*look, "scale", {1, 1, 1}),
                               placed);
            const engine::SceneTransform* shown = root.Find(lookName);
            ASSERT_NE(shown, nullptr);
            ASSERT_TRUE(shown->object().activeInHierarchy());
            std::vector<BuildingModel*> models;
            shown->object().GetBehavioursInChildren(models);
            ASSERT_EQ(models.size(), placed.size());
            ASSERT_FALSE(models.empty()) << "the upgrade raises a tower";
            for (std::size_t m = 0; m < models.size(); ++m) {
                const engine::Vec3 stands = root.InverseTransformPoint(models[m]->transform().position());
                EXPECT_LT(glm::distance(stands, placed[m]), 0.05f)
                    << "a tower stands at " << stands.x << ", " << stands.z << " of the building, placed at "
                    << placed[m].x << ", " << placed[m].z;
            }
        }
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

}  // namespace
