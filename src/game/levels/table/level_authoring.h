#pragma once
// The authoring side of the level tables: the designer's list of levels and their stage templates, and the
// flattening (SetDataConfig) that turns it, with the templates themselves, into the plain runtime rows of
// level_tables.h. Nothing here runs in play; the committed runtime tables are checked against it by the tests,
// which also rewrite them on request.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/table/level_tables.h"

namespace engine {
class SceneTemplate;
}

// What the flattening needs to know of one level template, read from its data.
struct LevelTemplateFacts {
    std::string rootName;
    // Direct children of each enemy area, in template order: each child is one placed enemy.
    std::vector<int> enemyAreaChildren;
    // The type of each locked villager, in template order.
    std::vector<VillagerType> villagerTypes;
};

// Reads the facts from a template's data; nested template copies are looked up with `find` (null: unknown).
using TemplateLookup = std::function<const engine::SceneTemplate*(std::string_view name)>;
LevelTemplateFacts ReadLevelTemplateFacts(const engine::SceneTemplate& level, const TemplateLookup& find);

// Gives the facts of the template named in the pack; throws when there is none.
using LevelFactsSource = std::function<LevelTemplateFacts(const std::string& templateName)>;

struct GameLevel {
    std::string levelView;  // template name in the level pack
    void Bind(engine::FieldBinder& b) { b.Field("levelView", levelView); }
    const std::string& LevelView() const;
};

struct GameLevelStage {
    int maxPlayerLevel = 0;
    std::vector<GameLevel> gameLevels;
    void Bind(engine::FieldBinder& b) {
        b.Field("maxPlayerLevel", maxPlayerLevel);
        b.Field("gameLevels", gameLevels);
    }
};

class GameLevelsConfig {
public:
    static constexpr const char* kResourceName = "Configs/Levels/GameLevelsConfig";
    void Bind(engine::FieldBinder& b) { b.Field("gameLevelStage", gameLevelStage); }

    int lenghtLevelStage() const { return static_cast<int>(gameLevelStage.size()); }
    int GetLevelCountOfAllStage() const;
    const GameLevel& GetNextLevel(int levelStage, int level) const;
    int GiveMeLenghtLevelsByStage(int stage) const;
    int GiveMeMaxUpgradeLevelByLevel(int levelStage) const;
    int GetLevelNumber(int levelStage, int level) const;
    int GetEnemyCountOfStage(const GameLevel& stage, const LevelFactsSource& facts) const;
    int GetEnemyCountEnemyOfLevel(const GameLevelStage& level, const LevelFactsSource& facts) const;
    void SetDataConfig(const LevelFactsSource& facts);

    std::vector<GameLevelStage> gameLevelStage;
    GameLevelsConfigData gameLevelsConfigData;
};

struct BonusLevelData {
    std::string _bonusLevelView;  // template name in the level pack
    int MaxPlayerLevel = 0;
    int RequiredPlayerLevel = 0;
    int HardCurrencyReward = 0;
    void Bind(engine::FieldBinder& b);
    const std::string& BonusLevelView() const;
};

class BonusLevelsConfig {
public:
    static constexpr const char* kResourceName = "Configs/Levels/BonusLevelsConfig";
    void Bind(engine::FieldBinder& b) { b.Field("BonusLevelData", BonusLevelData); }

    int LenghtLevelStage() const { return static_cast<int>(BonusLevelData.size()); }
    int GetEnemiesNumberOnLevel(const ::BonusLevelData& data, const LevelFactsSource& facts) const;
    void SetDataConfig(const LevelFactsSource& facts);

    std::vector<::BonusLevelData> BonusLevelData;
    BonusLevelsConfigData _bonusLevelsConfigData;
};

// The runtime tables as the catalog's records hold them, a row a line.
std::string ToRecordText(const GameLevelsConfigData& data);
std::string ToRecordText(const BonusLevelsConfigData& data);
