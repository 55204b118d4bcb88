// The hand-laid stages from level 3 on (desert, canyon, swamp, jungle, fungal grove, tundra, volcano). As authored,
// everything a player must reach stands on open ground that the way from the border leads to. In the shipped game, each
// stage loaded from a save at its row has its squads and enemies alive beyond the guard radius, its villagers caged
// with their trades, and its flag shut.
#include <gtest/gtest.h>

#include "stage_boot.h"

#include <set>
#include <utility>

#include "ecs/contexts.h"
#include "engine/platform/assets.h"
#include "engine/resources/asset_pack.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "game/levels/level_tools.h"
#include "game/levels/look/level_look.h"
#include "root/driver/application_session.h"
#include "root/driver/driver.h"

namespace {

using engine::ecs::Matcher;
using levels::All;
using nlohmann::json;

// What one stage must hold. The row is the game level written in the save, and the name is both
// the template's name in the pack and the scene object's name in the running game. The authored
// test uses the name and the enemy count; the loading test uses all the fields.
struct Stage {
    int row;
    const char* name;
    int squads;
    int enemies;
    std::vector<VillagerType> villagers;
};

// Both tests walk this one table, so a stage added here is checked as written and as loaded. The
// villagers are listed in the order in which the game's group returns them, because they are
// compared as a vector.
const std::vector<Stage>& Stages() {
    using V = VillagerType;
    static const std::vector<Stage> stages = {
        {4, "lvl_desert_0", 3, 16, {V::Administrator}},
        {5, "lvl_desert_1", 4, 17, {V::Banker, V::Pastor}},
        {6, "lvl_desert_2", 4, 19, {V::Usual, V::Forger}},
        {7, "lvl_canyon_0", 4, 18, {V::Innkeeper}},
        {8, "lvl_canyon_1", 5, 20, {V::Farmer, V::Servant}},
        {9, "lvl_canyon_2", 4, 22, {V::Administrator, V::Banker}},
        {10, "lvl_swamp_0", 4, 20, {V::Pastor, V::Usual}},
        {11, "lvl_swamp_1", 4, 22, {V::Farmer, V::Servant}},
        {12, "lvl_swamp_2", 5, 25, {V::Innkeeper, V::Forger}},
        {13, "lvl_jungle_0", 4, 21, {V::Usual, V::Farmer}},
        {14, "lvl_jungle_1", 5, 24, {V::Servant, V::Banker}},
        {15, "lvl_jungle_2", 5, 26, {V::Pastor, V::Administrator}},
        {16, "lvl_fungal_0", 4, 23, {V::Innkeeper, V::Forger}},
        {17, "lvl_fungal_1", 5, 26, {V::Banker, V::Farmer}},
        {18, "lvl_fungal_2", 5, 27, {V::Usual, V::Servant}},
        {19, "lvl_fungal_3", 6, 30, {V::Administrator, V::Pastor}},
        {20, "lvl_tundra_0", 4, 24, {V::Usual}},
        {21, "lvl_tundra_1", 4, 25, {V::Farmer, V::Banker}},
        {22, "lvl_tundra_2", 5, 27, {V::Servant, V::Pastor}},
        {23, "lvl_tundra_3", 5, 28, {V::Administrator, V::Innkeeper}},
        {24, "lvl_volcano_0", 4, 27, {V::Forger}},
        {25, "lvl_volcano_1", 5, 29, {V::Banker, V::Servant}},
        {26, "lvl_volcano_2", 6, 31, {V::Innkeeper, V::Farmer}},
        {27, "lvl_volcano_3", 6, 33, {V::Pastor, V::Administrator}},
    };
    return stages;
}

// The ground map of a stage as written: which cells the hero can stand on.
class GroundMap {
public:
    // Reads the legend into heights by character, then the lines from the far edge to the border.
    // A legend entry without a height counts as 0, which makes its cells walkable.
    explicit GroundMap(const json& ground) {
        for (const json& key : ground.at("legend"))
            heights_[key.at("key").get<std::string>().at(0)] = key.value("height", 0);
        for (const json& line : ground.at("map"))
            lines_.push_back(line.get<std::string>());
        originX_ = ground.at("origin").at(0).get<float>();
        cell_ = ground.at("cell").get<float>();
    }

    // Column and row of a point; the last line starts at z = 0.
    std::pair<int, int> CellOf(float x, float z) const {
        // With originX -20, cell 2 and 30 lines, the point (3, 5) falls in column 23 / 2 = 11 and
        // row 30 - 1 - 2 = 27. Rows count down as z grows, hence the subtraction.
        return {static_cast<int>((x - originX_) / cell_),
                static_cast<int>(lines_.size()) - 1 - static_cast<int>(z / cell_)};
    }

    bool Open(int column, int row) const {
        // The row is tested first because the width is taken from that row's own line; the lines
        // need not be equally long. Callers may thus ask about neighbours outside the map and get
        // false.
        if (row < 0 || row >= static_cast<int>(lines_.size()) || column < 0 ||
            column >= static_cast<int>(lines_[static_cast<size_t>(row)].size()))
            return false;
        // A character that the legend lacks is closed, and so is a height other than 0, whether
        // above or below the ground.
        const auto found = heights_.find(lines_[static_cast<size_t>(row)][static_cast<size_t>(column)]);
        return found != heights_.end() && found->second == 0;
    }

    // The open cells joined to the border line by open cells.
    std::set<std::pair<int, int>> ReachableFromBorder() const {
        // A flood fill from the open cells of the last line. A cell enters seen when it is pushed,
        // not when it is popped, so it is pushed at most once and the loop ends.
        std::set<std::pair<int, int>> seen;
        std::vector<std::pair<int, int>> open;
        const int border = static_cast<int>(lines_.size()) - 1;
        for (int column = 0; column < static_cast<int>(lines_[static_cast<size_t>(border)].size()); ++column)
            if (Open(column, border) && seen.insert({column, border}).second)
                open.push_back({column, border});
        while (!open.empty()) {
            // The pair is copied out here; a reference to back() would dangle after pop_back().
            const auto [column, row] = open.back();
            open.pop_back();
            // Steps go to the four side neighbours, so two open cells that touch at a corner are
            // not joined by that alone.
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (Open(column + dc, row + dr) && seen.insert({column + dc, row + dr}).second)
                    open.push_back({column + dc, row + dr});
        }
        return seen;
    }

private:
    std::map<char, int> heights_;
    std::vector<std::string> lines_;
    float originX_ = 0;
    float cell_ = 2;
};

// Looks at direct children, not deeper, and returns the first of that name or null. The pointer
// leads into the given document, which must outlive it.
const json* Child(const json& object, const std::string& name) {
    if (object.contains("children"))
        for (const json& child : object.at("children"))
            if (child.value("name", "") == name)
                return &child;
    return nullptr;
}

// An object without a position sits at its parent's origin. Index 2 is z; the height at index 1 is
// left out because the ground map is flat.
std::pair<float, float> PlaceOf(const json& object) {
    if (!object.contains("position"))
        return {0, 0};
    return {object.at("position").at(0).get<float>(), object.at("position").at(2).get<float>()};
}

TEST(AuthoredStages, FromLevelThreeOnEveryEnemyVillagerFlagFinishPointAndTraderIsOnOpenGroundReachedFromTheBorder) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    engine::Resources resources(*assets);
    // The stages come from this pack, while the flag's template is looked up through resources.
    engine::AssetPack pack("levels_android", *assets / "levels_android");

    for (const Stage& stage : Stages()) {
        SCOPED_TRACE(stage.name);
        const json& level = pack.Template(stage.name).document().root;
        const json* groundView = nullptr;
        for (const json& behaviour : level.at("behaviours"))
            if (behaviour.at("type") == "LevelGround")
                groundView = &behaviour;
        ASSERT_NE(groundView, nullptr);
        const GroundMap ground(*groundView);
        const auto reachable = ground.ReachableFromBorder();
        // A point off the map fails as well, since its cell can never enter the reachable set. The
        // failure is not fatal, so one run lists all the badly placed objects of a stage.
        auto expectReached = [&](const std::string& what, float x, float z) {
            EXPECT_TRUE(reachable.count(ground.CellOf(x, z)) == 1)
                << what << " at " << x << ", " << z << " stands in a wall, in the water or behind a wall";
        };

        const json* squads = Child(level, "Squads");
        ASSERT_NE(squads, nullptr);
        int enemies = 0;
        for (const json& squad : squads->at("children")) {
            // Enemies are placed relative to their squad, so the two positions are added: a squad
            // at (4, 30) with an enemy at (-1, 2) is checked at (3, 32).
            const auto [sx, sz] = PlaceOf(squad);
            for (const json& enemy : squad.at("children")) {
                const auto [x, z] = PlaceOf(enemy);
                expectReached(squad.at("name").get<std::string>() + "/" + enemy.at("name").get<std::string>(), sx + x,
                              sz + z);
                ++enemies;
            }
        }
        // The loading test expects the same number alive, so a mismatch here points to the
        // authored file and not to the spawning.
        EXPECT_EQ(enemies, stage.enemies);
        const json* villagers = Child(level, "Villagers");
        ASSERT_NE(villagers, nullptr);
        for (const json& villager : villagers->at("children")) {
            const auto [x, z] = PlaceOf(villager);
            expectReached(villager.at("name").get<std::string>(), x, z);
        }
        const json* flag = Child(level, "Flag");
        ASSERT_NE(flag, nullptr);
        const auto [fx, fz] = PlaceOf(*flag);
        expectReached("the flag", fx, fz);
        // The flag's own template places the bots' finish points and, on a level's last stage, the trader.
        const engine::SceneTemplate* flagTemplate = resources.FindTemplate(flag->at("template").get<std::string>());
        ASSERT_NE(flagTemplate, nullptr);
        // The finish points are relative to the flag, so the flag's place in this stage is added
        // to theirs.
        const json* finish = Child(flagTemplate->document().root, "BotFinish");
        ASSERT_NE(finish, nullptr);
        for (const json& point : finish->at("children")) {
            const auto [x, z] = PlaceOf(point);
            expectReached("finish point " + point.at("name").get<std::string>(), fx + x, fz + z);
        }
        // The trader may be absent, so a null here is no failure, unlike the finish points above.
        if (const json* trader = Child(flagTemplate->document().root, "Trader"); trader != nullptr) {
            const auto [x, z] = PlaceOf(*trader);
            expectReached("the trader", fx + x, fz + z);
        }
    }
}

std::unique_ptr<playtest::GameSession> BootGame(const engine::RuntimeOptions& options,
                                                const playtest::RunSettings& settings) {
    return std::make_unique<playtest::ApplicationSession>(options, settings);
}

// Plays each row in a fresh driver, so nothing carries over from the stage before, and compares
// the game's entities with the table.
TEST(AuthoredStages, FromLevelThreeOnEachLoadsFromASaveAtItsRowWithSquadsVillagersAndFlag) {
    for (const Stage& stage : Stages()) {
        SCOPED_TRACE(stage.name);
        playtest::Driver driver(playtest::RunSettings{}, BootGame);
        content_test::BootAtRow(driver, stage.row);
        // A fatal assertion inside a helper ends only that helper. Without this check the test
        // would go on to use a game that may not have booted.
        if (HasFatalFailure())
            return;

        GameContext& game = driver.game()->contexts().game;
        engine::World& world = driver.game()->runtime().world();
        engine::SceneObject* level = world.FindObject(stage.name);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(game.userDataEntity().userDataGameLevel().value, stage.row);
        EXPECT_EQ(game.userDataEntity().userDataCurrentEnemyOnLevel().value, stage.enemies);
        std::vector<LevelGround*> grounds;
        level->GetBehavioursInChildren(grounds, true);
        // The count is asserted before front() is called, which needs a non-empty vector.
        ASSERT_EQ(grounds.size(), 1u);
        EXPECT_GT(grounds.front()->wallCount(), 0) << "each stage has rock or walls that shape the way";

        EXPECT_EQ(All(game, Matcher::MakeAllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadAlive})).size(),
                  static_cast<size_t>(stage.squads));
        const std::vector<GameEntity> enemies =
            All(game, Matcher::MakeAllOf({GameMatcher::Enemy, GameMatcher::Unit, GameMatcher::Alive}));
        ASSERT_EQ(enemies.size(), static_cast<size_t>(stage.enemies));
        // The post is read from originalPoint and not from the transform, so the check does not
        // depend on where the enemy stands at this moment.
        for (GameEntity enemy : enemies)
            EXPECT_GT(enemy.originalPoint().value.z, 10.0f) << "every post lies beyond the guard radius";
        std::vector<VillagerType> caged;
        for (GameEntity villager : All(game, Matcher::MakeAllOf({GameMatcher::Villager, GameMatcher::LockedVillager})))
            caged.push_back(villager.villagerType().Value);
        // Order and repeats count in this comparison: for row 5, Banker then Pastor passes and
        // Pastor then Banker fails.
        EXPECT_EQ(caged, stage.villagers);

        const std::vector<GameEntity> flags = All(game, GameMatcher::WinnerFlag);
        ASSERT_EQ(flags.size(), 1u);
        EXPECT_FALSE(flags.front().availableWinnerFlag().value);
        // The flag's counter starts at the number of caged villagers, 1 for row 4 and 2 for row 5.
        EXPECT_EQ(flags.front().lockedVillagerCounter().value, static_cast<int>(stage.villagers.size()));
        EXPECT_TRUE(driver.ok()) << driver.failureText();
    }
}

}  // namespace
