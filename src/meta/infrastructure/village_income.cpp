/*
 * Keeps the village's earnings on one game entity, which holds the uncollected amount, the date of
 * the last credit, a timer and the totals for rate and storage size. A change of the building data
 * recomputes those totals and decides whether the store works at all. A finished load credits the
 * seconds since the saved date, and after that the timer credits one interval after another. Both
 * paths go through the same capped sum, move the date forward and ask for a save. The systems must
 * be added in the order given at the end, since the catch-up reads what the totals system has
 * written.
 */
#include "meta/infrastructure/village_income.h"

#include <algorithm>

#include "core/configs/meta_config.h"
#include "engine/ecs/members.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"

namespace {

constexpr const char* kIncomeKey = "income_key";

// The income entity, with nothing earned yet; its record is then loaded over these defaults.
class MetaBuildingIncomeInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    MetaBuildingIncomeInitializationSystem(GameContext& game, const MetaConfig& config,
                                           const engine::DateTimeSource& dates)
        : game_(game), config_(config), dates_(dates) {}

    // Functionality is not set here; the totals system puts it on this entity once it has seen the
    // building data.
    void Initialize() override {
        GameEntity income = game_.CreateEntity();
        income.AddDataKey(kIncomeKey);
        income.AddMetaIncomeAccrualDate(dates_.LocalNow());
        income.AddMetaUncollectedIncome(0);
        income.AddMetaTotalIncomeData(IncomeData{});
        income.AddAvailability(true);
        // Starting at the full interval makes the first credit due almost at once. With an
        // interval of 60 and a frame of 0.02 s, the first running pass brings the timer to 60.02
        // and the next one credits it.
        income.AddTimer(config_.IncomeAccrualInterval);
        std::map<BuildingType, IncomeData> perBuilding;
        // Every building type gets a zero entry, so a lookup by type finds one even for a building
        // that was never built.
        for (const engine::EnumName& name : EnumNames(BuildingType{}))
            perBuilding[static_cast<BuildingType>(name.value)] = IncomeData{};
        income.AddMetaBuildingsIncomeData(std::move(perBuilding));
        income.systemTriggerLoadData(true);
    }

private:
    GameContext& game_;
    const MetaConfig& config_;
    const engine::DateTimeSource& dates_;
};

// A type missing from the map counts as level 0, which the callers treat as not built.
int LevelOf(const std::map<BuildingType, BuildingProgressData>& buildings, BuildingType type) {
    auto it = buildings.find(type);
    return it == buildings.end() ? 0 : it->second.Level;
}

// Income per minute and storage size follow the building levels; the bank multiplies, the sight sets the size.
class TotalIncomeCalculatingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TotalIncomeCalculatingSystem(GameContext& game, MetaContext& meta, const MetaConfig& config)
        : ReactiveSystem(game, GameMatcher::MetaBuildingDataSet.Added()),
          game_(game),
          meta_(meta),
          config_(config),
          villageBuildings_(meta, MetaMatcher::AllOf({MetaMatcher::BuildingType, MetaMatcher::BuildingLevel})) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            const auto& buildings = e.metaBuildingDataSet().Value;
            const int bank = LevelOf(buildings, BuildingType::Bank);
            const int sight = LevelOf(buildings, BuildingType::Sight);
            // Levels start at 1 and the list at 0, so level 1 reads entry 0. The list needs an
            // entry for each level a building can reach, because `at` throws past its end.
            const float multiplier =
                bank < 1 ? 1.0f : config_.MetaCurrencyIncomeMultipliers.at(static_cast<std::size_t>(bank - 1));
            // Without the sight the minutes are 0, so the capacity is 0 too and the capped sum can
            // hold nothing.
            const float minutes =
                sight < 1
                    ? 0.0f
                    : static_cast<float>(config_.IncomeCollectionDurationList.at(static_cast<std::size_t>(sight - 1)));
            const auto village = Members(villageBuildings_);
            IncomeData total;
            for (const auto& [type, progress] : buildings) {
                MetaEntity building = VillageBuilding(village, type);
                float income = 0;
                // A level without income in the config adds nothing to the totals, and a figure
                // left from an earlier level is taken off the building.
                if (!config_.TryGetIncome(income, progress.Level)) {
                    if (!building.null() && building.hasIncomeData())
                        building.RemoveIncomeData();
                    continue;
                }
                // With a multiplier of 1.5, an income of 4 and 120 minutes, the building earns 6
                // per minute and adds 720 to the capacity.
                const float perMinute = multiplier * income;
                // The village's own entity may be absent. The totals below count the building all
                // the same, because they come from the saved progress and not from the scene.
                if (!building.null())
                    building.ReplaceIncomeData(perMinute, perMinute * minutes);
                total.IncomePerMinute += perMinute;
                total.Capacity += perMinute * minutes;
            }
            // This flag gates both the running clock and the catch-up after loading, so nothing is
            // earned before the sight reaches level 1.
            if (GameEntity holder = game_.metaUncollectedIncomeEntity(); !holder.null())
                holder.ReplaceFunctionality(sight > 0);
            if (GameEntity holder = game_.metaTotalIncomeDataEntity(); !holder.null())
                holder.ReplaceMetaTotalIncomeData(total);
            meta_.CreateEntity().isIncomeWindowUpdateRequest(true);
        }
    }
    // The first entity of the type wins; with no match the result is a null entity, which callers
    // have to test before use.
    static MetaEntity VillageBuilding(MetaEntities village, BuildingType type) {
        for (MetaEntity building : village)
            if (building.buildingType().Value == type)
                return building;
        return {};
    }

    GameContext& game_;
    MetaContext& meta_;
    const MetaConfig& config_;
    MetaGroup villageBuildings_;
};

// The rate is per minute and the time in seconds. At 6 per minute, 90 seconds on top of a stored
// 10 give 19, or 15 if the capacity is 15. Negative seconds lower the sum, but not below 0. The
// capacity must not be negative, since `std::clamp` needs its bounds in order.
float Accrued(const IncomeData& total, float seconds, float stored) {
    return std::clamp(total.IncomePerMinute / 60.0f * seconds + stored, 0.0f, total.Capacity);
}

// A record saved while the income window was counting holds Availability false, which would stop the clock for
// good; whatever was stored, the loaded store is available.
class IncomeAvailabilityRestoringSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit IncomeAvailabilityRestoringSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()) {}

private:
    // The loading event is shared by other records, so the components pick out the income store.
    bool Filter(GameEntity e) const override { return e.hasMetaUncollectedIncome() && e.hasAvailability(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.ReplaceAvailability(true);
    }
};

// The time the game was closed is credited at once, up to the storage's size.
class IncomeAccrualDateLoadingReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    IncomeAccrualDateLoadingReactingSystem(GameContext& game, const engine::DateTimeSource& dates)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()), game_(game), dates_(dates) {}

private:
    // Functionality must be present and true, so the building data has to be processed before this
    // runs; otherwise the absence is not credited here.
    bool Filter(GameEntity e) const override {
        return e.hasMetaIncomeAccrualDate() && e.hasFunctionality() && e.functionality().Value;
    }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            // Read once, so the seconds credited end exactly where the new accrual date begins,
            // with no gap and no overlap.
            const engine::DateTime now = dates_.LocalNow();
            const auto seconds = static_cast<float>(now.SecondsSince(game_.metaIncomeAccrualDate().Value));
            e.ReplaceMetaUncollectedIncome(
                Accrued(game_.metaTotalIncomeData().Value, seconds, game_.metaUncollectedIncome().Value));
            e.ReplaceMetaIncomeAccrualDate(now);
            // The amount and the date are saved together. An old date beside the new amount would
            // pay the same absence again at the next load.
            e.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
    const engine::DateTimeSource& dates_;
};

// The income clock: real time gathers in Timer, and each full interval is credited in one step and saved.
class BuildingIncomeProcessingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BuildingIncomeProcessingSystem(GameContext& game, const MetaConfig& config, const engine::DateTimeSource& dates,
                                   const engine::FrameClock& clock)
        : ReactiveSystem(game, GameMatcher::Timer.Added()),
          game_(game),
          config_(config),
          dates_(dates),
          clock_(clock) {}

private:
    // Execute keeps the clock going by replacing Timer, which triggers the next pass. An entity
    // turned away here gets no new Timer from this system, so all five components need to be in
    // place when the first pass comes.
    bool Filter(GameEntity e) const override {
        return e.hasMetaIncomeAccrualDate() && e.hasMetaUncollectedIncome() && e.hasMetaTotalIncomeData() &&
               e.hasFunctionality() && e.hasAvailability();
    }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            const float timer = e.timer().Value;
            if (timer <= config_.IncomeAccrualInterval) {
                const bool running = e.functionality().Value && e.availability().Value;
                // The timer is replaced even when it does not advance, because the replacement
                // itself brings the next pass. Unscaled time lets income grow while the game's
                // time is stopped.
                e.ReplaceTimer(timer + (running ? clock_.unscaledDeltaTime() : 0.0f));
                continue;
            }
            const IncomeData total = e.metaTotalIncomeData().Value;
            const float stored = game_.metaUncollectedIncome().Value;
            e.IncomeStorageIsFull(std::abs(stored - game_.metaTotalIncomeData().Value.Capacity) < 0.1f);
            // The time actually gathered is credited, not the nominal interval, so the last
            // frame's overshoot is not lost: 60.02 seconds pay for 60.02.
            e.ReplaceMetaUncollectedIncome(Accrued(total, timer, e.metaUncollectedIncome().Value));
            // The date moves with each credit, so the catch-up at the next load starts from here
            // and does not pay this time twice.
            e.ReplaceMetaIncomeAccrualDate(dates_.LocalNow());
            e.ReplaceTimer(0);
            e.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
    const MetaConfig& config_;
    const engine::DateTimeSource& dates_;
    const engine::FrameClock& clock_;
};

}  // namespace

// Totals come before the catch-up, which needs the rate, the capacity and Functionality, and the
// clock comes last. The config, date source and clock are held by reference and must outlive the
// systems.
MetaBuildingIncomeSystems::MetaBuildingIncomeSystems(GameContext& game, MetaContext& meta, const MetaConfig& config,
                                                     const engine::DateTimeSource& dates,
                                                     const engine::FrameClock& clock) {
    Add<MetaBuildingIncomeInitializationSystem>(game, config, dates);
    Add<TotalIncomeCalculatingSystem>(game, meta, config);
    Add<IncomeAvailabilityRestoringSystem>(game);
    Add<IncomeAccrualDateLoadingReactingSystem>(game, dates);
    Add<BuildingIncomeProcessingSystem>(game, config, dates, clock);
}
