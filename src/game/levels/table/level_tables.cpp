/*
 * Describes the level table records to a FieldBinder and gives the two kinds of row a short text
 * form. The table configs hand over their row lists, and the rows name their own fields. The
 * strings passed to Field are the keys of the stored data, so changing one breaks agreement with
 * records already written. Villager types take a detour through a list of names.
 */
#include "game/levels/table/level_tables.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/configs/game_config.h"
#include "ecs/generated/types_json.h"

namespace {

// Villager types are written by name; the enum has no binder of its own here, so the names pass through text.
void BindVillagerTypes(engine::FieldBinder& b, std::vector<VillagerType>& types) {
    // Filled from the current types before the binder sees it, so that writing has names to store
    // and reading can use the same path.
    std::vector<std::string> names;
    names.reserve(types.size());
    for (VillagerType type : types)
        names.emplace_back(ecs::EnumName(type));
    b.Optional("VillagerTypes", names, "a stage may cage no villager");
    // Rebuilt from the names, so reading does not append to the old list. An unknown name throws
    // midway and leaves only the types before it.
    types.clear();
    for (const std::string& name : names) {
        VillagerType type{};
        if (!ecs::EnumFromName(name, type))
            throw std::runtime_error("VillagerTypes: \"" + name + "\" is no villager type");
        types.push_back(type);
    }
}

}  // namespace

void LevelInfo::Bind(engine::FieldBinder& b) {
    b.Field("LevelName", LevelName);
    b.Field("LevelNumber", LevelNumber);
    b.Field("StageNumber", StageNumber);
    b.Field("EnemyCount", EnemyCount);
    BindVillagerTypes(b, VillagerTypes);
    b.Field("VillagerCount", VillagerCount);
    b.Field("MaxPlayerLevel", MaxPlayerLevel);
    b.Field("CountStageOfLevel", CountStageOfLevel);
    b.Field("MaxEnemyOnLevel", MaxEnemyOnLevel);
    b.Field("LastStage", LastStage);
}

// Stage 2 of 4 in level 3 gives "num=3, stage=2, count=4, last=0 (Name)" when LastStage is 0.
std::string LevelInfo::ToString() const {
    return fmt::format("num={0}, stage={1}, count={2}, last={3} ({4})", LevelNumber, StageNumber, CountStageOfLevel,
                       LastStage, LevelName);
}

void BonusLevelInfo::Bind(engine::FieldBinder& b) {
    b.Field("LevelName", LevelName);
    b.Field("LevelNumber", LevelNumber);
    b.Field("RequiredLevel", RequiredLevel);
    b.Field("EnemyCount", EnemyCount);
    b.Field("VillagerCount", VillagerCount);
    b.Field("CountStageOfLevel", CountStageOfLevel);
    b.Field("MaxEnemyOnLevel", MaxEnemyOnLevel);
    b.Field("LastStage", LastStage);
    b.Field("HardCurrencyReward", HardCurrencyReward);
}

std::string BonusLevelInfo::ToString() const {
    return fmt::format("num={0}, count={1}, last={2} ({3})", LevelNumber, CountStageOfLevel, LastStage, LevelName);
}

void GameLevelsConfigData::Bind(engine::FieldBinder& b) {
    b.Field("LengthLevelStage", LengthLevelStage);
    b.Field("LevelInfos", LevelInfos);
}

void BonusLevelsConfigData::Bind(engine::FieldBinder& b) {
    b.Field("LevelInfos", LevelInfos);
}

void GroundBlockConfig::Bind(engine::FieldBinder& b) {
    b.Field("ease", ease);
    b.Field("dy", dy);
    b.Field("duration", duration);
    b.Field("cursedGroundAnimationsDelay", cursedGroundAnimationsDelay);
}
