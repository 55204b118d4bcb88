// The bonus rooms are dressed with props along their walls (crates, barrels, crystals, braziers), which have no
// collider: one on the cell of a key, a chest, a door or the exit arch would stand inside it and hide what the
// player has to find. Every such object of every bonus room stands on a walkable cell that carries no prop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/assets.h"

#include "template_json.h"

namespace {

// Checks the map of each listed bonus room against the positions of the objects placed in it.
// GroundOf condenses a level's LevelGround behaviour into the character map, the characters that
// carry a prop or have height, and the origin and cell size. The test then turns each placed
// object's x and z into a column and row, and looks up the character there in both sets.
struct Ground {
    std::vector<std::string> map;
    std::set<char> propKeys;
    std::set<char> raisedKeys;
    float originX = 0, originZ = 0, cell = 2;
};

Ground GroundOf(const nlohmann::json& level) {
    Ground ground;
    // Without a LevelGround behaviour the map stays empty, which the test asserts against before
    // it indexes anything.
    for (const nlohmann::json& behaviour : level.at("behaviours")) {
        if (behaviour.value("type", "") != "LevelGround")
            continue;
        ground.map = behaviour.at("map").get<std::vector<std::string>>();
        ground.originX = behaviour.at("origin").at(0).get<float>();
        ground.originZ = behaviour.at("origin").at(2).get<float>();
        ground.cell = behaviour.value("cell", 2.0f);
        for (const nlohmann::json& key : behaviour.at("legend")) {
            const char character = key.at("key").get<std::string>().front();
            if (!key.value("prop", "").empty())
                ground.propKeys.insert(character);
            if (key.value("height", 0) > 0)
                ground.raisedKeys.insert(character);
        }
    }
    return ground;
}

TEST(BonusRoomProps, NoPropOrWallStandsOnAKeyChestDoorOrArch) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const nlohmann::json list =
        content_test::ReadTemplate(*assets / "Configs" / "Levels" / "BonusLevelsConfig.json").at("BonusLevelData");
    ASSERT_FALSE(list.empty());
    for (const nlohmann::json& entry : list) {
        const std::string name = entry.at("_bonusLevelView").get<std::string>();
        SCOPED_TRACE(name);
        const nlohmann::json level = content_test::ReadTemplate(*assets / "levels_android" / (name + ".json"));
        const Ground ground = GroundOf(level);
        ASSERT_FALSE(ground.map.empty());
        ASSERT_FALSE(ground.propKeys.empty()) << "a bonus room with no props along its walls is a bare room";
        int placed = 0;
        for (const nlohmann::json& child : level.at("children")) {
            // With a start position of 0, rfind matches only at the front, so this is a prefix
            // test; a child without a template is skipped too.
            if (child.value("template", "").rfind("levels/", 0) != 0)
                continue;
            const float x = child.at("position").at(0).get<float>();
            const float z = child.at("position").at(2).get<float>();
            // Rounding down before the cast keeps a spot just outside the map negative: -0.5
            // becomes -1 and fails the check below, where a bare cast would give column 0.
            const int column = static_cast<int>(std::floor((x - ground.originX) / ground.cell));
            // The map's last string lies at the origin's z and its first at the far end. With 10
            // rows, cell 2 and origin z -10, an object at z -9 gives 9 - 0, row 9.
            const int row = static_cast<int>(ground.map.size()) - 1 -
                            static_cast<int>(std::floor((z - ground.originZ) / ground.cell));
            ASSERT_GE(row, 0) << child.at("name");
            ASSERT_LT(row, static_cast<int>(ground.map.size())) << child.at("name");
            ASSERT_GE(column, 0) << child.at("name");
            // Width is taken from the object's own row, so the row must be proven in range first.
            ASSERT_LT(column, static_cast<int>(ground.map[static_cast<size_t>(row)].size())) << child.at("name");
            const char cell = ground.map[static_cast<size_t>(row)][static_cast<size_t>(column)];
            EXPECT_FALSE(ground.propKeys.contains(cell)) << child.at("name") << " shares its cell with a prop";
            EXPECT_FALSE(ground.raisedKeys.contains(cell)) << child.at("name") << " stands inside a wall";
            ++placed;
        }
        // Keeps the room from passing merely because the prefix matched few or no children.
        EXPECT_GT(placed, 2);
    }
}

}  // namespace
