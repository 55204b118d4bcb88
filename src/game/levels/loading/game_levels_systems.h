#pragma once
// The level loop's spine: a LoadNextGameLevel request tears the current level down in the frame that sees it, and
// the next frame builds the stage or bonus level the profile points at from its template in the level pack, with
// the profile's level bookkeeping (numbers, enemy counts, the shown level number, the hero's level cap) and the
// start types the analytics report. The list also holds the cursed ground, the doors and the bonus-level groups.
// NextStageStateHandler, a single rule of the game's list, books the start of play once the pause after a stage win
// has ended.

#include <functional>
#include <string>

#include "ecs/contexts.h"
#include "ecs/ecs.h"
#include "engine/ecs/systems.h"

class GameLevelsConfigData;
class BonusLevelsConfigData;
class GroundBlockConfig;
class BonusLevelSettingsConfig;
class GameConfig;

namespace engine {
class DateTimeSource;
class FrameClock;
class PhysicsScene;
class PreferenceStore;
class Random;
class TweenManager;
class SceneObject;
class World;
}  // namespace engine

struct GameLevelsSettings {
    const GameLevelsConfigData& levels;
    const BonusLevelsConfigData& bonusLevels;
    const BonusLevelSettingsConfig& bonusSettings;
    const GroundBlockConfig& groundBlocks;
    const GameConfig& game;
    const engine::DateTimeSource& dates;
    const engine::FrameClock& clock;
    engine::TweenManager& tweens;
    engine::Random& random;
    engine::PreferenceStore& prefs;
    engine::World& world;
    engine::PhysicsScene& physics;
    // A copy of the level pack's template of this name, awake in the scene.
    std::function<engine::SceneObject&(const std::string& name)> instantiateLevel;
};

class GameLevelsSystems final : public engine::ecs::Feature {
public:
    GameLevelsSystems(Contexts& contexts, const GameLevelsSettings& settings);
};

class NextStageStateHandler final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    NextStageStateHandler(GameContext& game, const engine::DateTimeSource& dates);

private:
    void Execute(GameEntities entities) override;

    GameContext& game_;
    const engine::DateTimeSource& dates_;
};

// The level number shown to the player for a count of completed stages; `rows` is the table. The count of four
// rows past the end reads no row beyond the table.
int ShownLevelNumber(int completedStages, const std::vector<struct LevelInfo>& rows, int loadedLevelNumber);
