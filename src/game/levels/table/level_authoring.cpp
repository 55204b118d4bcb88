#include "game/levels/table/level_authoring.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>

#include "ecs/generated/types_json.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_template.h"

namespace {

using nlohmann::json;

bool HasBehaviour(const json& object, std::string_view type, const json** found = nullptr) {
    auto it = object.find("behaviours");
    if (it == object.end() || !it->is_array())
        return false;
    for (const json& behaviour : *it)
        if (behaviour.is_object() && behaviour.value("type", std::string()) == type) {
            if (found != nullptr)
                *found = &behaviour;
            return true;
        }
    return false;
}

// A template copy's own data followed by what it adds; the copy's children come after the template's.
void Walk(const json& object, const TemplateLookup& find, LevelTemplateFacts& facts, int depth);

void WalkCopy(const json& object, const TemplateLookup& find, LevelTemplateFacts& facts, int depth) {
    if (depth > 16)
        throw std::runtime_error("level template: templates nest too deep");
    if (auto it = object.find("template"); it != object.end() && it->is_string()) {
        const engine::SceneTemplate* nested = find ? find(it->get<std::string>()) : nullptr;
        if (nested == nullptr)
            throw std::runtime_error("level template: no template \"" + it->get<std::string>() + "\"");
        Walk(nested->document().root, find, facts, depth + 1);
    }
    Walk(object, find, facts, depth);
}

int ChildCount(const json& object, const TemplateLookup& find) {
    int count = 0;
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        count += static_cast<int>(it->size());
    if (auto it = object.find("template"); it != object.end() && it->is_string() && find)
        if (const engine::SceneTemplate* nested = find(it->get<std::string>()))
            count += ChildCount(nested->document().root, find);
    return count;
}

void Walk(const json& object, const TemplateLookup& find, LevelTemplateFacts& facts, int depth) {
    if (HasBehaviour(object, "EnemyUnitArea"))
        facts.enemyAreaChildren.push_back(ChildCount(object, find));
    const json* villager = nullptr;
    if (HasBehaviour(object, "LockedVillagerView", &villager)) {
        VillagerType type = VillagerType::Usual;
        if (auto it = villager->find("Type"); it != villager->end() && it->is_string())
            if (!ecs::EnumFromName(it->get<std::string>(), type))
                throw std::runtime_error("level template: \"" + it->get<std::string>() + "\" is no villager type");
        facts.villagerTypes.push_back(type);
    }
    // A copy of the cage template names its villager's trade beside it; the cage's own villager came just before.
    const json* trade = nullptr;
    if (HasBehaviour(object, "VillagerTrade", &trade) && !facts.villagerTypes.empty())
        if (auto it = trade->find("Type"); it != trade->end() && it->is_string())
            if (!ecs::EnumFromName(it->get<std::string>(), facts.villagerTypes.back()))
                throw std::runtime_error("level template: \"" + it->get<std::string>() + "\" is no villager type");
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const json& child : *it)
            if (child.is_object())
                WalkCopy(child, find, facts, depth);
}

int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

}  // namespace

LevelTemplateFacts ReadLevelTemplateFacts(const engine::SceneTemplate& level, const TemplateLookup& find) {
    LevelTemplateFacts facts;
    const json& root = level.document().root;
    facts.rootName = root.value("name", level.name());
    WalkCopy(root, find, facts, 0);
    return facts;
}

const std::string& GameLevel::LevelView() const {
    if (levelView.empty())
        throw std::runtime_error("GameLevel does not contain reference to LevelSchema!");
    return levelView;
}

int GameLevelsConfig::GetLevelCountOfAllStage() const {
    int count = 0;
    for (const GameLevelStage& level : gameLevelStage)
        count += static_cast<int>(level.gameLevels.size());
    return count;
}

const GameLevel& GameLevelsConfig::GetNextLevel(int levelStage, int level) const {
    return gameLevelStage.at(static_cast<size_t>(levelStage)).gameLevels.at(static_cast<size_t>(level));
}

int GameLevelsConfig::GiveMeLenghtLevelsByStage(int stage) const {
    return static_cast<int>(gameLevelStage.at(static_cast<size_t>(stage)).gameLevels.size()) - 1;
}

int GameLevelsConfig::GiveMeMaxUpgradeLevelByLevel(int levelStage) const {
    return gameLevelStage.at(static_cast<size_t>(levelStage)).maxPlayerLevel;
}

int GameLevelsConfig::GetLevelNumber(int levelStage, int level) const {
    if (levelStage >= lenghtLevelStage())
        return -1;
    if (levelStage == 0)
        return level;
    int row = level;
    for (int i = 0; i < levelStage; ++i)
        row += static_cast<int>(gameLevelStage[static_cast<size_t>(i)].gameLevels.size());
    return row;
}

int GameLevelsConfig::GetEnemyCountOfStage(const GameLevel& stage, const LevelFactsSource& facts) const {
    return Sum(facts(stage.LevelView()).enemyAreaChildren);
}

int GameLevelsConfig::GetEnemyCountEnemyOfLevel(const GameLevelStage& level, const LevelFactsSource& facts) const {
    int count = 0;
    for (const GameLevel& stage : level.gameLevels)
        count += GetEnemyCountOfStage(stage, facts);
    return count;
}

void GameLevelsConfig::SetDataConfig(const LevelFactsSource& facts) {
    GameLevelsConfigData& data = gameLevelsConfigData;
    data.LengthLevelStage = lenghtLevelStage();
    data.LevelInfos.assign(static_cast<size_t>(GetLevelCountOfAllStage()), LevelInfo{});
    size_t offset = 0;
    for (size_t i = 0; i < gameLevelStage.size(); ++i) {
        const GameLevelStage& level = gameLevelStage[i];
        const int k = static_cast<int>(level.gameLevels.size());
        const int levelEnemies = GetEnemyCountEnemyOfLevel(level, facts);
        for (int j = 0; j < k; ++j) {
            const GameLevel& stage = level.gameLevels[static_cast<size_t>(j)];
            const LevelTemplateFacts stageFacts = facts(stage.LevelView());
            LevelInfo& row = data.LevelInfos[offset + static_cast<size_t>(j)];
            row.LevelNumber = static_cast<int>(i);
            row.StageNumber = j;
            row.LevelName = stageFacts.rootName;
            row.MaxPlayerLevel = level.maxPlayerLevel;
            row.VillagerTypes = stageFacts.villagerTypes;
            row.VillagerCount = static_cast<int>(stageFacts.villagerTypes.size());
            row.CountStageOfLevel = k;
            row.EnemyCount = Sum(stageFacts.enemyAreaChildren);
            row.MaxEnemyOnLevel = levelEnemies;
            row.LastStage = row.StageNumber + 1 == k ? 1 : 0;
        }
        offset += static_cast<size_t>(k);
    }
}

void BonusLevelData::Bind(engine::FieldBinder& b) {
    b.Field("_bonusLevelView", _bonusLevelView);
    b.Field("MaxPlayerLevel", MaxPlayerLevel);
    b.Field("RequiredPlayerLevel", RequiredPlayerLevel);
    b.Field("HardCurrencyReward", HardCurrencyReward);
}

const std::string& BonusLevelData::BonusLevelView() const {
    if (_bonusLevelView.empty())
        throw std::runtime_error("BonusLevelData does not contain reference to LevelSchema!");
    return _bonusLevelView;
}

int BonusLevelsConfig::GetEnemiesNumberOnLevel(const ::BonusLevelData& data, const LevelFactsSource& facts) const {
    return Sum(facts(data.BonusLevelView()).enemyAreaChildren);
}

void BonusLevelsConfig::SetDataConfig(const LevelFactsSource& facts) {
    std::vector<BonusLevelInfo>& rows = _bonusLevelsConfigData.LevelInfos;
    rows.assign(BonusLevelData.size(), BonusLevelInfo{});
    for (size_t k = 0; k < BonusLevelData.size(); ++k) {
        const ::BonusLevelData& entry = BonusLevelData[k];
        const LevelTemplateFacts levelFacts = facts(entry.BonusLevelView());
        BonusLevelInfo& row = rows[k];
        row.LevelNumber = static_cast<int>(k);
        row.RequiredLevel = entry.RequiredPlayerLevel;
        row.LevelName = levelFacts.rootName;
        row.VillagerCount = static_cast<int>(levelFacts.villagerTypes.size());
        row.CountStageOfLevel = 1;
        row.EnemyCount = GetEnemiesNumberOnLevel(entry, facts);
        row.LastStage = 1;
        row.HardCurrencyReward = entry.HardCurrencyReward;
    }
}

std::string ToRecordText(const GameLevelsConfigData& data) {
    std::string text = "// Made from GameLevelsConfig.json and the level templates; do not edit by hand.\n{\n";
    text += "  \"LengthLevelStage\": " + std::to_string(data.LengthLevelStage) + ",\n  \"LevelInfos\": [\n";
    for (size_t i = 0; i < data.LevelInfos.size(); ++i) {
        const LevelInfo& row = data.LevelInfos[i];
        json types = json::array();
        for (VillagerType type : row.VillagerTypes)
            types.push_back(ecs::EnumName(type));
        const json line = {{"LevelName", row.LevelName},
                           {"LevelNumber", row.LevelNumber},
                           {"StageNumber", row.StageNumber},
                           {"EnemyCount", row.EnemyCount},
                           {"VillagerTypes", types},
                           {"VillagerCount", row.VillagerCount},
                           {"MaxPlayerLevel", row.MaxPlayerLevel},
                           {"CountStageOfLevel", row.CountStageOfLevel},
                           {"MaxEnemyOnLevel", row.MaxEnemyOnLevel},
                           {"LastStage", row.LastStage}};
        text += "    " + line.dump() + (i + 1 < data.LevelInfos.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

std::string ToRecordText(const BonusLevelsConfigData& data) {
    std::string text = "// Made from BonusLevelsConfig.json and the level templates; do not edit by hand.\n{\n";
    text += "  \"LevelInfos\": [\n";
    for (size_t i = 0; i < data.LevelInfos.size(); ++i) {
        const BonusLevelInfo& row = data.LevelInfos[i];
        const json line = {{"LevelName", row.LevelName},
                           {"LevelNumber", row.LevelNumber},
                           {"RequiredLevel", row.RequiredLevel},
                           {"EnemyCount", row.EnemyCount},
                           {"VillagerCount", row.VillagerCount},
                           {"CountStageOfLevel", row.CountStageOfLevel},
                           {"MaxEnemyOnLevel", row.MaxEnemyOnLevel},
                           {"LastStage", row.LastStage},
                           {"HardCurrencyReward", row.HardCurrencyReward}};
        text += "    " + line.dump() + (i + 1 < data.LevelInfos.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}
