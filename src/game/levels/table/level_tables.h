#pragma once
// The level tables the running game reads: one plain row per stage of the main levels and one per bonus level,
// flattened from the authoring tables (level_authoring.h) so that play never opens a template to count its
// enemies. Also the small settings record of the cursed ground's bob.

#include <string>
#include <vector>

#include "core/configs/config.h"
#include "ecs/contexts.h"
#include "engine/tween/ease.h"

// One stage of a main level; the row index is the flat stage index the profile keeps.
struct LevelInfo {
    std::string LevelName;
    int LevelNumber = 0;
    int StageNumber = 0;
    int EnemyCount = 0;
    std::vector<VillagerType> VillagerTypes;
    int VillagerCount = 0;
    int MaxPlayerLevel = 0;
    int CountStageOfLevel = 0;
    int MaxEnemyOnLevel = 0;
    int LastStage = 0;

    void Bind(engine::FieldBinder& b);
    std::string ToString() const;
};

// One bonus level; the row index is the bonus index the profile keeps.
struct BonusLevelInfo {
    std::string LevelName;
    int LevelNumber = 0;
    int RequiredLevel = 0;
    int EnemyCount = 0;
    int VillagerCount = 0;
    int CountStageOfLevel = 1;
    int MaxEnemyOnLevel = 0;
    int LastStage = 1;
    int HardCurrencyReward = 0;

    void Bind(engine::FieldBinder& b);
    std::string ToString() const;
};

class GameLevelsConfigData final : public Config {
public:
    static constexpr const char* kClassName = "GameLevelsConfigData";
    void Bind(engine::FieldBinder& b) override;

    int LengthLevelStage = 0;
    std::vector<LevelInfo> LevelInfos;
};

class BonusLevelsConfigData final : public Config {
public:
    static constexpr const char* kClassName = "BonusLevelsConfigData";
    void Bind(engine::FieldBinder& b) override;

    std::vector<BonusLevelInfo> LevelInfos;
};

// How a cursed ground cube bobs when its curse level changes.
class GroundBlockConfig final : public Config {
public:
    static constexpr const char* kClassName = "GroundBlockConfig";
    void Bind(engine::FieldBinder& b) override;

    engine::Ease ease = engine::Ease::InExpo;
    float dy = -0.35f;
    float duration = 0.25f;
    float cursedGroundAnimationsDelay = 0.15f;
};
