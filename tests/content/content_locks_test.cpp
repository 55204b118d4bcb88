// Content that would leave a player stuck, checked on the shipped assets as written: every level the tables name is
// a template whose squads, villagers, flag, finish points and trader stand on ground that the way from the border
// leads to (on a bonus level with every door still shut, however its keys were spent); every template an object
// names exists; a squad holds enemies and nothing else; a bonus level has a key for every lock, saves each key,
// lock and chest under a name of its own, and opens at a hero level the campaign reaches; every caged villager names
// the squads that guard it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/resources/asset_pack.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_template.h"
#include "level_map.h"

namespace {

using content_test::Behaviour;
using content_test::Child;
using content_test::GroundMap;
using content_test::PlaceOf;
using nlohmann::json;

json ReadTable(const std::filesystem::path& file) {
    return json::parse(engine::testing::ReadFile(file), nullptr, true, true);
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

const json& Children(const json& object) {
    static const json none = json::array();
    const auto found = object.find("children");
    return found != object.end() && found->is_array() ? *found : none;
}

// An object named by its path below a template's root ("BotFinish/Bot0"), or null.
const json* AtPath(const json& root, const std::string& path) {
    const json* object = &root;
    std::stringstream names(path);
    for (std::string name; object != nullptr && std::getline(names, name, '/');)
        object = Child(*object, name);
    return object;
}

struct LevelEntry {
    std::string name;
    bool bonus = false;
    bool lastStage = false;
};

class ContentLocks : public ::testing::Test {
protected:
    void SetUp() override {
        const auto found = engine::FindAssetsFolder();
        ASSERT_TRUE(found.has_value());
        assets_ = *found;
        resources_ = std::make_unique<engine::Resources>(assets_);
        pack_ = std::make_unique<engine::AssetPack>("levels_android", assets_ / "levels_android");
        stages_ = ReadTable(assets_ / "Configs/Levels/GameLevelsConfigData.json");
        bonus_ = ReadTable(assets_ / "Configs/Levels/BonusLevelsConfigData.json");
        for (const json& row : stages_.at("LevelInfos"))
            levels_.push_back({row.at("LevelName").get<std::string>(), false, row.at("LastStage").get<int>() == 1});
        for (const json& row : bonus_.at("LevelInfos"))
            levels_.push_back({row.at("LevelName").get<std::string>(), true, true});
    }

    const json& Level(const std::string& name) { return pack_->Template(name).document().root; }

    // The template an object is made from, or null when it names none (or one that does not exist).
    const json* TemplateOf(const json& object) {
        if (!object.contains("template"))
            return nullptr;
        const engine::SceneTemplate* found = resources_->FindTemplate(object.at("template").get<std::string>());
        return found == nullptr ? nullptr : &found->document().root;
    }

    // Every object of a level that is made from the template with this name.
    static std::vector<const json*> MadeFrom(const json& level, const std::string& templateName) {
        std::vector<const json*> found;
        for (const json& child : Children(level))
            if (child.value("template", "") == templateName)
                found.push_back(&child);
        return found;
    }

    std::filesystem::path assets_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::AssetPack> pack_;
    json stages_, bonus_;
    std::vector<LevelEntry> levels_;
};

TEST_F(ContentLocks, EveryTemplateAnObjectOfALevelNamesExists) {
    ASSERT_EQ(levels_.size(), 32u) << "28 stages and 4 bonus levels";
    for (const LevelEntry& entry : levels_) {
        SCOPED_TRACE(entry.name);
        std::vector<const json*> open = {&Level(entry.name)};
        while (!open.empty()) {
            const json& object = *open.back();
            open.pop_back();
            if (object.contains("template")) {
                EXPECT_NE(TemplateOf(object), nullptr)
                    << object.value("name", "?") << " names the missing template " << object.at("template");
            }
            for (const json& child : Children(object))
                open.push_back(&child);
        }
    }
}

TEST_F(ContentLocks, EverySquadHoldsOnlyEnemiesAndEveryLevelHasSomeAndAFlagWithFinishPoints) {
    for (const LevelEntry& entry : levels_) {
        SCOPED_TRACE(entry.name);
        const json& level = Level(entry.name);
        const json* squads = Child(level, "Squads");
        ASSERT_NE(squads, nullptr);
        int enemies = 0;
        for (const json& squad : squads->at("children")) {
            EXPECT_FALSE(Children(squad).empty()) << squad.at("name") << " is an empty squad";
            for (const json& unit : Children(squad)) {
                const json* made = TemplateOf(unit);
                const bool enemy =
                    made != nullptr && StartsWith(unit.at("template").get<std::string>(), "units/enemy_");
                EXPECT_TRUE(enemy) << squad.at("name") << "/" << unit.value("name", "?")
                                   << " is not an enemy, yet the squad counts it among its units";
                enemies += enemy ? 1 : 0;
            }
        }
        EXPECT_GT(enemies, 0);
        const json* flag = Child(level, "Flag");
        ASSERT_NE(flag, nullptr) << "no flag to capture";
        const json* flagTemplate = TemplateOf(*flag);
        ASSERT_NE(flagTemplate, nullptr);
        const json* finish = Child(*flagTemplate, "BotFinish");
        ASSERT_NE(finish, nullptr);
        const json* points = Behaviour(*finish, "BotWaitWinnerFlag");
        ASSERT_NE(points, nullptr);
        // Bots and golems each walk to a list of their own once the enemies are dead.
        for (const char* list : {"botFinishPositions", "IronGolemFinishPositions"}) {
            EXPECT_FALSE(points->value(list, json::array()).empty()) << list;
            for (const json& point : points->value(list, json::array()))
                EXPECT_NE(AtPath(*flagTemplate, point.get<std::string>()), nullptr)
                    << "finish point " << point << " is missing";
        }
        if (entry.lastStage && !entry.bonus) {
            EXPECT_NE(Child(*flagTemplate, "Trader"), nullptr) << "a level's last stage needs its trader";
        }
    }
}

TEST_F(ContentLocks, WhatAPlayerMustReachStandsOnGroundTheWayFromTheBorderLeadsToWithEveryDoorShut) {
    for (const LevelEntry& entry : levels_) {
        SCOPED_TRACE(entry.name);
        const json& level = Level(entry.name);
        const json* groundView = Behaviour(level, "LevelGround");
        ASSERT_NE(groundView, nullptr);
        GroundMap ground(*groundView);
        // A door bars its opening until a key opens it; what the level needs must not lie behind one.
        for (const json* door : MadeFrom(level, "levels/lvl_door")) {
            const json* made = TemplateOf(*door);
            ASSERT_NE(made, nullptr);
            const json* blocker = Child(*made, "Blocker");
            ASSERT_NE(blocker, nullptr);
            const json& size = Behaviour(*blocker, "LevelBlocker")->at("size");
            const auto [x, z] = PlaceOf(*door);
            ground.Shut(x, z, size.at(0).get<float>(), size.at(2).get<float>());
        }
        const auto reachable = ground.ReachableFromBorder();
        auto expectReached = [&](const std::string& what, float x, float z) {
            EXPECT_TRUE(reachable.count(ground.CellOf(x, z)) == 1)
                << what << " at " << x << ", " << z << " stands in a wall, in the water or behind a wall or door";
        };

        for (const json& squad : Child(level, "Squads")->at("children")) {
            const auto [sx, sz] = PlaceOf(squad);
            for (const json& enemy : Children(squad)) {
                const auto [x, z] = PlaceOf(enemy);
                expectReached(squad.at("name").get<std::string>() + "/" + enemy.value("name", "?"), sx + x, sz + z);
            }
        }
        if (const json* villagers = Child(level, "Villagers"); villagers != nullptr)
            for (const json& villager : villagers->at("children")) {
                const auto [x, z] = PlaceOf(villager);
                expectReached(villager.at("name").get<std::string>(), x, z);
            }
        const json* flag = Child(level, "Flag");
        ASSERT_NE(flag, nullptr);
        const auto [fx, fz] = PlaceOf(*flag);
        expectReached("the flag", fx, fz);
        // The flag's own template places the bots' finish points and, on a level's last stage, the trader.
        const json* flagTemplate = TemplateOf(*flag);
        ASSERT_NE(flagTemplate, nullptr);
        for (const json& point : Child(*flagTemplate, "BotFinish")->at("children")) {
            const auto [x, z] = PlaceOf(point);
            expectReached("finish point " + point.at("name").get<std::string>(), fx + x, fz + z);
        }
        if (const json* trader = Child(*flagTemplate, "Trader"); trader != nullptr) {
            const auto [x, z] = PlaceOf(*trader);
            expectReached("the trader", fx + x, fz + z);
        }
        // The first key must lie in the open, or no door ever opens.
        const auto keys = MadeFrom(level, "levels/lvl_key");
        if (!MadeFrom(level, "levels/lvl_door").empty()) {
            EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const json* key) {
                const auto [x, z] = PlaceOf(*key);
                return reachable.count(ground.CellOf(x, z)) == 1;
            })) << "every key lies behind a door";
        }
    }
}

// A cage opens when its own guards fall; one whose level names none would open at the first squad's death.
TEST_F(ContentLocks, EveryCagedVillagerNamesGuardingSquadsOfItsOwnLevel) {
    int cages = 0;
    for (const LevelEntry& entry : levels_) {
        const json& level = Level(entry.name);
        std::vector<std::pair<const json*, std::string>> open = {{&level, ""}};
        while (!open.empty()) {
            const auto [object, path] = open.back();
            open.pop_back();
            for (const json& child : Children(*object))
                open.push_back({&child, path + (path.empty() ? "" : "/") + child.value("name", "?")});
            if (object->value("template", "") != "units/villager_caged")
                continue;
            ++cages;
            const std::string where = "levels_android/" + entry.name + ".json: " + path;
            const json* guards = Behaviour(*object, "VillagerGuards");
            const json areas = guards == nullptr ? json::array() : guards->value("enemyUnitAreas", json::array());
            EXPECT_FALSE(areas.empty()) << where << " is a caged villager with no VillagerGuards squad";
            for (const json& area : areas) {
                const json* squad = AtPath(level, area.get<std::string>());
                EXPECT_TRUE(squad != nullptr && Behaviour(*squad, "EnemyUnitArea") != nullptr)
                    << where << " is guarded by " << area << ", which is no squad of that level";
            }
        }
    }
    EXPECT_GT(cages, 0) << "no caged villager found: the check looks in the wrong place";
}

TEST_F(ContentLocks, ABonusLevelHasAKeyForEveryLockSavesEachUnderItsOwnNameAndOpensWithinTheCampaign) {
    int highestCap = 0;
    for (const json& row : stages_.at("LevelInfos"))
        highestCap = std::max(highestCap, row.at("MaxPlayerLevel").get<int>());
    for (const json& row : bonus_.at("LevelInfos")) {
        const std::string name = row.at("LevelName").get<std::string>();
        SCOPED_TRACE(name);
        EXPECT_GE(row.at("RequiredLevel").get<int>(), 3);
        EXPECT_LE(row.at("RequiredLevel").get<int>(), highestCap) << "the hero never gets there";
        const json& level = Level(name);
        int keys = 0, locks = 0;
        std::set<std::string> saveKeys;
        for (const json& child : Children(level)) {
            const json* made = TemplateOf(child);
            if (made == nullptr)
                continue;
            const bool key = Behaviour(*made, "KeysView") != nullptr;
            const bool lock = Behaviour(*made, "DoorView") != nullptr || Behaviour(*made, "ChestKeyView") != nullptr;
            const bool chest = Behaviour(*made, "EventChestView") != nullptr ||
                               Behaviour(*made, "HealthChestBonusPackView") != nullptr ||
                               Behaviour(*made, "SpeedChestBonusPackView") != nullptr;
            keys += key ? 1 : 0;
            locks += lock ? 1 : 0;
            if (key || lock || chest) {
                EXPECT_TRUE(saveKeys.insert(child.value("name", "")).second)
                    << child.value("name", "") << " is saved under a name another object of the level has";
            }
        }
        EXPECT_EQ(keys, locks);
    }
}

}  // namespace
