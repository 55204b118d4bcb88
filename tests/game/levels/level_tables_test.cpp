// The level tables: the flattening of the authoring tables into plain rows, the facts read from templates, and the
// shipped runtime tables, which must be what the flattening makes of the shipped templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/resources/asset_pack.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_template.h"
#include "game/levels/table/level_authoring.h"

namespace {

// Templates by name, with the facts a test wants them to have.
LevelFactsSource FakeFacts(std::map<std::string, LevelTemplateFacts> facts) {
    // The map is moved into the lambda, so the source owns its facts and stays usable after this
    // call returns. A name that is not in the map makes at() throw std::out_of_range, and rootName
    // is overwritten with the name asked for, so tests need not fill it.
    return [facts = std::move(facts)](const std::string& name) {
        LevelTemplateFacts found = facts.at(name);
        found.rootName = name;
        return found;
    };
}

// Each pair is one level, given as its cap and its stage names in playing order. The position in
// the list becomes the level number: {4, {"c0", "c1", "c2"}} in third place is level 2 with cap 4
// and three stages.
GameLevelsConfig Levels(std::initializer_list<std::pair<int, std::vector<std::string>>> levels) {
    GameLevelsConfig config;
    for (const auto& [cap, stages] : levels) {
        GameLevelStage level;
        level.maxPlayerLevel = cap;
        for (const std::string& stage : stages)
            level.gameLevels.push_back(GameLevel{stage});
        config.gameLevelStage.push_back(level);
    }
    return config;
}

// Three levels of 1, 1 and 3 stages must give 1 + 1 + 3 = 5 rows, while LengthLevelStage counts
// levels and so stays at 3.
TEST(LevelTables, FlatteningGivesOneRowAStageWithItsLevelsCounts) {
    GameLevelsConfig config = Levels({{2, {"a"}}, {3, {"b"}}, {4, {"c0", "c1", "c2"}}});
    config.SetDataConfig(FakeFacts({{"a", {"", {2, 1}, {VillagerType::Farmer}}},
                                    {"b", {"", {0}, {}}},
                                    {"c0", {"", {3}, {}}},
                                    {"c1", {"", {1, 1}, {VillagerType::Banker, VillagerType::Pastor}}},
                                    {"c2", {"", {}, {}}}}));
    const std::vector<LevelInfo>& rows = config.gameLevelsConfigData.LevelInfos;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(config.gameLevelsConfigData.LengthLevelStage, 3);
    struct Expected {
        const char* name;
        int level, stage, enemies, villagers, cap, count, levelEnemies, last;
    };
    // enemies belongs to the row's own stage and levelEnemies to its whole level. Stage a has
    // areas of 2 and 1, so both are 3. Level 2 has 3 in c0, 1 + 1 in c1 and none in c2, so all
    // three of its rows repeat the sum 5 and the count 3, but only c2 has last set.
    const Expected expected[] = {{"a", 0, 0, 3, 1, 2, 1, 3, 1},
                                 {"b", 1, 0, 0, 0, 3, 1, 0, 1},
                                 {"c0", 2, 0, 3, 0, 4, 3, 5, 0},
                                 {"c1", 2, 1, 2, 2, 4, 3, 5, 0},
                                 {"c2", 2, 2, 0, 0, 4, 3, 5, 1}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // The trace puts the row's text into a failure message, since the checks in the loop would
        // otherwise not tell which row failed.
        SCOPED_TRACE(rows[i].ToString());
        EXPECT_EQ(rows[i].LevelName, expected[i].name);
        EXPECT_EQ(rows[i].LevelNumber, expected[i].level);
        EXPECT_EQ(rows[i].StageNumber, expected[i].stage);
        EXPECT_EQ(rows[i].EnemyCount, expected[i].enemies);
        EXPECT_EQ(rows[i].VillagerCount, expected[i].villagers);
        EXPECT_EQ(rows[i].MaxPlayerLevel, expected[i].cap);
        EXPECT_EQ(rows[i].CountStageOfLevel, expected[i].count);
        EXPECT_EQ(rows[i].MaxEnemyOnLevel, expected[i].levelEnemies);
        EXPECT_EQ(rows[i].LastStage, expected[i].last);
    }
    EXPECT_EQ(rows[3].VillagerTypes, (std::vector<VillagerType>{VillagerType::Banker, VillagerType::Pastor}));
    EXPECT_EQ(rows[3].ToString(), "num=2, stage=1, count=3, last=0 (c1)");
    // The result is an index into the flat rows: level 2 starts after a and b at row 2, so its
    // stage 1 is row 3.
    EXPECT_EQ(config.GetLevelNumber(2, 1), 3);
    // Level 0 has a single stage, yet stage 2 is expected to give 0 + 2 = 2 and not an error: the
    // stage is not held to the level's own count.
    EXPECT_EQ(config.GetLevelNumber(0, 2), 2);
    // The levels here are 0 to 2, so level 3 has no row and gives -1.
    EXPECT_EQ(config.GetLevelNumber(3, 0), -1);
    // The 2 is not level 2's own stage count, which is 3. It matches the stages that lie before
    // that level, 1 + 1.
    EXPECT_EQ(config.GiveMeLenghtLevelsByStage(2), 2);
}

// Bonus levels have no stages to group, so each entry becomes its own row, numbered by its place
// in the list. MaxEnemyOnLevel stays 0 even where EnemyCount is not, as with cave and its 2 + 2 =
// 4 enemies.
TEST(LevelTables, BonusRowsAreOneLastStageWithTheirRewards) {
    BonusLevelsConfig config;
    config.BonusLevelData = {{"cave", 9, 3, 10}, {"deep", 0, 5, 25}};
    config.SetDataConfig(FakeFacts({{"cave", {"", {2, 2}, {VillagerType::Usual}}}, {"deep", {"", {4}, {}}}}));
    const auto& rows = config._bonusLevelsConfigData.LevelInfos;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ToString(), "num=0, count=1, last=1 (cave)");
    EXPECT_EQ(rows[0].EnemyCount, 4);
    EXPECT_EQ(rows[0].VillagerCount, 1);
    EXPECT_EQ(rows[0].RequiredLevel, 3);
    EXPECT_EQ(rows[1].LevelNumber, 1);
    EXPECT_EQ(rows[1].HardCurrencyReward, 25);
    for (const BonusLevelInfo& row : rows) {
        EXPECT_EQ(row.CountStageOfLevel, 1);
        EXPECT_EQ(row.LastStage, 1);
        EXPECT_EQ(row.MaxEnemyOnLevel, 0);
    }
}

TEST(LevelTables, AStageOrBonusEntryWithoutTemplateStopsTheFlattening) {
    GameLevelsConfig levels = Levels({{2, {""}}});
    // EXPECT_THROW checks only the type, so the inner catch compares the message and rethrows for
    // the outer check. The fact map is empty, and looking up a name in it would throw
    // std::out_of_range, which is not a std::runtime_error. The test therefore also requires the
    // missing reference to be noticed before any facts are asked for.
    EXPECT_THROW(
        {
            try {
                levels.SetDataConfig(FakeFacts({}));
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "GameLevel does not contain reference to LevelSchema!");
                throw;
            }
        },
        std::runtime_error);
    BonusLevelsConfig bonus;
    bonus.BonusLevelData = {{"", 0, 0, 0}};
    EXPECT_THROW(bonus.SetDataConfig(FakeFacts({})), std::runtime_error);
}

engine::SceneTemplate Template(const char* name, const char* text) {
    return engine::SceneTemplate(name, engine::detail::ParseJsonText(text, name));
}

// The level below mixes inline nodes with nested templates, because both counts must come out as
// if the nested templates had been expanded in place.
TEST(LevelTables, FactsCountEachEnemyAreasDirectChildrenAndTheVillagersInOrder) {
    const engine::SceneTemplate squad = Template("squad", R"({ "name": "Squad", "children": [ {}, {} ] })");
    const engine::SceneTemplate cage =
        Template("cage", R"({ "name": "Cage", "behaviours": [ { "type": "LockedVillagerView" } ] })");
    // The three areas cover nested, absent and inherited children. The four villagers cover a type
    // given inline, no type at all, a type set from outside on a nested template, and a nested
    // template left as it is.
    const engine::SceneTemplate level = Template("level", R"({
      "name": "stage_x",
      "children": [
        { "name": "A", "behaviours": [ { "type": "EnemyUnitArea" } ], "children": [ { "children": [ {} ] }, {}, {} ] },
        { "name": "Empty", "behaviours": [ { "type": "EnemyUnitArea" } ] },
        { "template": "squad", "behaviours": [ { "type": "EnemyUnitArea" } ], "children": [ {} ] },
        { "name": "V", "children": [
          { "behaviours": [ { "type": "LockedVillagerView", "Type": "Forger" } ] },
          { "behaviours": [ { "type": "LockedVillagerView" } ] },
          { "template": "cage", "behaviours": [ { "type": "VillagerTrade", "Type": "Banker" } ] },
          { "template": "cage" } ] }
      ] })");
    // The resolver hands out pointers to the local templates above and returns nullptr for an
    // unknown name.
    const LevelTemplateFacts facts = ReadLevelTemplateFacts(level, [&](std::string_view name) {
        return name == "squad" ? &squad : name == "cage" ? &cage : nullptr;
    });
    EXPECT_EQ(facts.rootName, "stage_x");
    // A has three direct children, and the grandchild inside the first is not counted. The last
    // area gets two children from the squad template and one of its own, again 3. An area without
    // children still keeps its place with a 0.
    EXPECT_EQ(facts.enemyAreaChildren, (std::vector<int>{3, 0, 3}));
    // The order is that of the document. A villager without a Type counts as Usual, and the
    // VillagerTrade entry placed on the third one, a cage, turns it into a Banker.
    EXPECT_EQ(facts.villagerTypes, (std::vector<VillagerType>{VillagerType::Forger, VillagerType::Usual,
                                                              VillagerType::Banker, VillagerType::Usual}));
    // The resolver passed here is empty, so the nested template cannot be found. That must stop
    // the reading with an error, since skipping the node would give counts that are too low.
    const engine::SceneTemplate broken =
        Template("broken", R"({ "name": "b", "children": [ { "template": "missing" } ] })");
    EXPECT_THROW(ReadLevelTemplateFacts(broken, {}), std::runtime_error);
}

// The shipped runtime tables are the flattening of the shipped authoring tables and templates. With
// FLAGSTEAD_WRITE_LEVEL_TABLES naming a folder (the source tree's Configs/Levels), the test writes them there.
TEST(LevelTables, ShippedTablesAreTheFlatteningOfTheShippedTemplates) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    engine::Resources resources(*assets);
    engine::AssetPack pack("levels_android", *assets / "levels_android");
    const LevelFactsSource facts = [&](const std::string& name) {
        // Stage templates come from the level pack, but templates nested in them are looked up
        // through the general resources.
        const LevelTemplateFacts found = ReadLevelTemplateFacts(
            pack.Template(name), [&](std::string_view nested) { return resources.FindTemplate(nested); });
        // The loaders find a template by its root's name, so the two must agree.
        EXPECT_EQ(found.rootName, name);
        return found;
    };
    GameLevelsConfig levels;
    resources.LoadRecord(GameLevelsConfig::kResourceName, levels);
    // The flattening works on the authoring data, so the record has to be loaded first.
    levels.SetDataConfig(facts);
    BonusLevelsConfig bonus;
    resources.LoadRecord(BonusLevelsConfig::kResourceName, bonus);
    bonus.SetDataConfig(facts);
    // The same text is used for writing and for comparing, so the shipped file must match it
    // character for character, layout included.
    const std::string levelsText = ToRecordText(levels.gameLevelsConfigData);
    const std::string bonusText = ToRecordText(bonus._bonusLevelsConfigData);
    if (const char* target = std::getenv("FLAGSTEAD_WRITE_LEVEL_TABLES")) {
        // Each stream is a temporary that is closed at the end of its statement. If the target is
        // the very folder the test reads from, the comparison below already sees the new text.
        std::ofstream(std::filesystem::path(target) / "GameLevelsConfigData.json") << levelsText;
        std::ofstream(std::filesystem::path(target) / "BonusLevelsConfigData.json") << bonusText;
    }
    EXPECT_EQ(engine::testing::ReadFile(*assets / "Configs/Levels/GameLevelsConfigData.json"), levelsText)
        << "rerun with FLAGSTEAD_WRITE_LEVEL_TABLES=<source>/assets/Configs/Levels to rewrite the table";
    EXPECT_EQ(engine::testing::ReadFile(*assets / "Configs/Levels/BonusLevelsConfigData.json"), bonusText);
    // The campaign's shape: ten levels in 28 stages, at least four bonus levels.
    EXPECT_EQ(levels.gameLevelsConfigData.LevelInfos.size(), 28u);
    EXPECT_EQ(levels.gameLevelsConfigData.LengthLevelStage, 10);
    // The bonus count is only a lower bound, so bonus levels can be added freely, while a change
    // to the campaign's stages or levels also needs the exact numbers above changed.
    EXPECT_GE(bonus._bonusLevelsConfigData.LevelInfos.size(), 4u);
}

}  // namespace
