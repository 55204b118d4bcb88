/*
 * Keeps the profile's villager counts and turns building levels into play values, each step a
 * system that wakes on one component being added. A freed villager goes into a buffer by type, a
 * captured win adds the buffer to the rescued counts, and a walk of the stage table fills those
 * counts for a profile not yet marked as recovered. Building levels become MetaImprovements on the
 * profile, and that component in turn wakes the system that sets the armouries' time scale. The
 * systems meet through components rather than by calling each other.
 */
#include "game/units/villagers/village_bookkeeping.h"

#include "core/configs/meta_config.h"
#include "engine/ecs/members.h"

namespace {

using VillagerCounts = std::map<VillagerType, int>;

// A freed villager waits in the stage's buffer until the stage is won.
class VillagerRescueEventProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VillagerRescueEventProcessingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::FreeVillager.Added()), game_(game) {}

private:
    // Execute reads the type, so a freed villager without one must be dropped here.
    bool Filter(GameEntity e) const override { return e.hasVillagerType(); }
    void Execute(GameEntities villagers) override {
        GameEntity profile = game_.userDataEntity();
        for (GameEntity villager : villagers) {
            profile.EditRescuedVillagerTemporaryBuffer(
                [villager](VillagerCounts& buffer) { ++buffer[villager.villagerType().Value]; });
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
};

// A won stage makes its freed villagers rescued ones.
class RescuedVillagerDataSetProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RescuedVillagerDataSetProcessingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CapturedWinnerFlag.Added()), game_(game) {}

private:
    void Execute(GameEntities captures) override {
        GameEntity profile = game_.userDataEntity();
        // The buffer is emptied inside the loop, so a second capture in the same batch adds
        // nothing: with 3 rescued and 2 waiting, the first gives 5 and the next leaves 5.
        for (std::size_t i = 0; i < captures.size(); ++i) {
            profile.EditRescuedVillagersData([profile](VillagerCounts& rescued) {
                for (const auto& [type, count] : profile.rescuedVillagerTemporaryBuffer().Value)
                    rescued[type] += count;
            });
            // Must follow the merge, which reads the buffer; left full, it would be added again on
            // the next win.
            profile.ReplaceRescuedVillagerTemporaryBuffer({});
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
};

// Profiles from before the village count the villagers of every stage they have already passed, once.
class AllRescuedVillagersRecoveringSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AllRescuedVillagersRecoveringSystem(GameContext& game, std::vector<StageVillagers> table)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game), table_(std::move(table)) {}

private:
    bool Filter(GameEntity) const override {
        // Execute uses the profile without testing it, so a missing one must be turned away here,
        // together with a profile already marked as recovered.
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && !profile.rescuedVillagersDataRecoveringStatus().IsRecovered;
    }
    void Execute(GameEntities levels) override {
        GameEntity profile = game_.userDataEntity();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int analyticLevel = profile.userDataGameLevelNumberAnalytic().value;
            const int level = profile.userDataGameLevelNumber().value;
            const int stage = profile.userDataGameLevelStage().value;
            // An analytic level number above the table's size counts the whole table: with 30
            // entries, 31 takes all of them, while 30 still goes by level and stage.
            const bool everyEntryCounts = static_cast<int>(table_.size()) < analyticLevel;
            profile.EditRescuedVillagersData([&](VillagerCounts& rescued) {
                for (const StageVillagers& entry : table_) {
                    // The first entry at or past the current stage ends the walk, so the table
                    // must be sorted by level and then stage. At level 2, stage 1, the entries 1-1
                    // and 2-0 are counted and 2-1 stops it, since the current stage isn't passed
                    // yet.
                    if (!everyEntryCounts &&
                        (level < entry.LevelNumber || (entry.LevelNumber == level && stage <= entry.StageNumber)))
                        break;
                    for (VillagerType type : entry.VillagerTypes)
                        ++rescued[type];
                }
            });
            profile.ReplaceRescuedVillagersDataRecoveringStatus(true);
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
    std::vector<StageVillagers> table_;
};

// The settled total follows its map, and the reward track is asked to look again.
class SettledVillagerDataChangeReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SettledVillagerDataChangeReactingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(game, GameMatcher::SettledVillagersData.Added()), game_(game), meta_(meta) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            // Summed afresh from the whole map, so the total can't drift from it: counts of 2 and
            // 3 give 5.
            int total = 0;
            for (const auto& [type, count] : e.settledVillagersData().Value)
                total += count;
            meta_.CreateEntity().isBattlePassViewUpdateRequest(true);
            if (GameEntity profile = game_.userDataEntity(); !profile.null())
                profile.ReplaceSettledVillagerNumber(total);
        }
    }
    GameContext& game_;
    MetaContext& meta_;
};

// Levels start at 1 and the list at 0: with {5, 10, 15}, level 2 gives 10. A level below 1 gives
// belowFirst, and one past the end throws from at() instead of reading beyond the list. Both
// arguments must agree on T, so a float list needs 1.0f and not 1.
template <class T>
T ByLevel(const std::vector<T>& list, int level, T belowFirst) {
    if (level < 1)
        return belowFirst;
    return list.at(static_cast<std::size_t>(level - 1));
}

// The building levels as buffs of the allied bots and the armoury.
class MetaImprovementsProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    MetaImprovementsProcessingSystem(GameContext& game, const MetaConfig& config)
        : ReactiveSystem(game, GameMatcher::MetaBuildingDataSet.Added()), game_(game), config_(config) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            const auto& buildings = e.metaBuildingDataSet().Value;
            auto level = [&buildings](BuildingType type) {
                auto it = buildings.find(type);
                return it == buildings.end() ? 0 : it->second.Level;
            };
            // A building missing from the set has level 0 and takes a default that changes
            // nothing: 0 for the two values that are added, 1.0f for the two multipliers.
            const int damage = ByLevel(config_.AdditionalAttackDamageList, level(BuildingType::Temple), 0);
            const int health = ByLevel(config_.AdditionalHealthPointsList, level(BuildingType::Farm), 0);
            const float armoury = ByLevel(config_.ArmoryWorkSpeedMultipliers, level(BuildingType::Forge), 1.0f);
            const float spawn = ByLevel(config_.BotSpawnTimeMultipliers, level(BuildingType::Tavern), 1.0f);
            if (GameEntity profile = game_.userDataEntity(); !profile.null())
                profile.ReplaceMetaImprovements(damage, health, armoury, spawn);
        }
    }
    GameContext& game_;
    const MetaConfig& config_;
};

// The forge's level sets how fast every armoury works.
class MetaImprovementsChangeReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MetaImprovementsChangeReactingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::MetaImprovements.Added()),
          armouries_(game, GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::TimeScale})) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            // The multiplier works as a divisor: 0.5 gives a time scale of 2, and 1 gives 1. It
            // must not be 0.
            const float scale = 1.0f / e.metaImprovements().ArmoryWorkSpeedMultiplier;
            for (GameEntity armoury : Members(armouries_))
                armoury.ReplaceTimeScale(scale);
        }
    }
    GameGroup armouries_;
};

}  // namespace

VillagerRescueBookkeepingSystems::VillagerRescueBookkeepingSystems(GameContext& game,
                                                                   std::vector<StageVillagers> levelTable) {
    // The recovery alone walks the table, so it takes it over by move; the other two work from the
    // profile.
    Add<AllRescuedVillagersRecoveringSystem>(game, std::move(levelTable));
    Add<RescuedVillagerDataSetProcessingSystem>(game);
    Add<VillagerRescueEventProcessingSystem>(game);
}

std::unique_ptr<engine::ecs::ISystem> MakeSettledVillagerDataChangeReactingSystem(GameContext& game,
                                                                                  MetaContext& meta) {
    return std::make_unique<SettledVillagerDataChangeReactingSystem>(game, meta);
}

std::unique_ptr<engine::ecs::ISystem> MakeMetaImprovementsProcessingSystem(GameContext& game,
                                                                           const MetaConfig& config) {
    return std::make_unique<MetaImprovementsProcessingSystem>(game, config);
}

std::unique_ptr<engine::ecs::ISystem> MakeMetaImprovementsChangeReactingSystem(GameContext& game) {
    return std::make_unique<MetaImprovementsChangeReactingSystem>(game);
}
