#pragma once
// The views at the root of a level template and of its enemy squads. Init turns the template's contents into
// entities: the level entity, the winner flag, one squad entity a squad with one creation request a placed enemy,
// one entity a locked villager and, on bonus levels, doors, key chests, keys, bonus chests and the tutorial trigger.
// Every entity made here belongs to the level and goes with it at the next load.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/core/geometry.h"
#include "game/units/villagers/locked_villager_view.h"

class WinnerFlagView;
class DetectionArea;

// A marker with no fields, kept for authoring.
class EnemyBounds final : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

// One enemy squad: its enemies stand in the template as scene objects below it.
class EnemyUnitArea final : public MonoBehAdvGameLevelCleanup {
public:
    void Bind(engine::FieldBinder& b) override;

    // Authoring: the placement grid and the squad's unit template.
    int rows = 2;
    int columns = 4;
    float size = 2;
    std::vector<int> emptyIndices;
    // The placed enemies: their unit views, each of which carries the levels it fights with.
    std::vector<engine::Ref<MonoBehAdv>> units;

    const std::vector<engine::Ref<MonoBehAdv>>& Units() const { return units; }
    const std::vector<int>& EmptyIndices() const { return emptyIndices; }
    bool IsReadyForGame() const { return !units.empty(); }
};

class LevelSchema : public MonoBehAdvGameLevelCleanup, public IGameSetActiveListener {
public:
    void Init(GameEntity entity) override;
    void OnSetActive(GameEntity entity, bool value) override;
    const std::string& levelName() const;
};

class GameLevelView final : public LevelSchema {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;

    engine::Ref<WinnerFlagView> winnerFlagView;
    std::vector<engine::Ref<EnemyUnitArea>> enemyUnitAreas;
    // Locked villagers: their LockedVillagerView.
    std::vector<engine::Ref<MonoBehAdvGame>> villagerViews;
    std::vector<engine::Ref<engine::SceneObject>> obstacles;

    bool IsGameLevelReadyToGame() const { return !enemyUnitAreas.empty() && winnerFlagView; }
};

class BonusLevelView final : public LevelSchema {
public:
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;

    // Doors, key chests, keys, bonus chests, the tutorial's start zone and the exit portals are views of their own
    // features.
    std::vector<engine::Ref<MonoBehAdvGame>> _doorViews;
    std::vector<engine::Ref<MonoBehAdvGame>> _chestKeyViews;
    std::vector<engine::Ref<MonoBehAdvGame>> _keyViews;
    std::vector<engine::Ref<MonoBehAdvGame>> _chestBonusPackViews;
    std::vector<engine::Ref<EnemyUnitArea>> _enemyUnitAreas;
    engine::Ref<WinnerFlagView> _winnerFlagView;
    std::vector<engine::Ref<MonoBehAdvGame>> _villagerViews;
    engine::Ref<MonoBehAdvGame> _bonusLevelTutorialTrigger;
    // The exit portals, which light up once the last enemy is down.
    std::vector<engine::Ref<MonoBehAdvGame>> _levelChangePortalViews;
};

// The trade of the villager caged on this object, so that one cage template serves every trade: it sets the
// villager view's type before the level binds the villager.
class VillagerTrade final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    VillagerType Type = VillagerType::Usual;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

// The armour and weapon levels of an enemy placed in a level, given on its copy of the unit template: written onto
// the unit view when it wakes, from where the squad's placement reads them.
class EnemyLevels final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    int armorLevel = 0;
    int weaponLevel = 0;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

// What the villager caged on this object leaves when freed, where the level wants other than the cage's money
// chest: a skin chest, whose gifts open the quick skin offer.
class VillagerReward final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    SpawnObjectType ObjectToSpawn = SpawnObjectType::MoneyChest;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

// The squads that guard the villager caged on this object, named by the level that places the cage: its fence
// opens only when every one of them has fallen.
class VillagerGuards final : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    std::vector<engine::Ref<EnemyUnitArea>> enemyUnitAreas;

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }
};

namespace level_views {
// Makes the squads and enemy requests of the areas that hold enemies; the counter only when there is an enemy.
int CreateEnemies(GameContext& game, const std::vector<engine::Ref<EnemyUnitArea>>& areas, bool withSquadCount);
}  // namespace level_views
