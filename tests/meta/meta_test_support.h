#pragma once
// A game scene for the village bookkeeping: the core's test world, a player profile with the village's records,
// and the infrastructure list run frame by frame.

#include "core/common/core_test_support.h"
#include "core/configs/meta_config.h"
#include "engine/time/date_time_source.h"
#include "meta/infrastructure/meta_infrastructure_systems.h"

namespace meta_test {

class MetaTest : public core_test::CoreTest {
protected:
    MetaTest() {
        profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataGameLevelNumber(3);
        profile.AddUserDataGameLevelStage(0);
        profile.AddUserDataGameLevelNumberAnalytic(0);
        profile.AddUserDataMetaCurrency(0);
        profile.AddMetaTutorialStatus(false);
        std::map<VillagerType, int> none;
        for (const engine::EnumName& name : EnumNames(VillagerType{}))
            none[static_cast<VillagerType>(name.value)] = 0;
        profile.AddRescuedVillagerTemporaryBuffer(none);
        profile.AddRescuedVillagersData(none);
        profile.AddRescuedVillagersDataRecoveringStatus(false);
        profile.AddSettledVillagersData(none);
        contexts.state.CreateEntity().isStaticAppState(true);
        contexts.game.isStaticCurrentGame(true);
    }

    // Buildings by type at the given levels, all others at 0.
    static std::map<BuildingType, BuildingProgressData> Buildings(
        std::initializer_list<std::pair<BuildingType, int>> levels) {
        std::map<BuildingType, BuildingProgressData> set;
        for (const engine::EnumName& name : EnumNames(BuildingType{}))
            set[static_cast<BuildingType>(name.value)] = {};
        for (auto [type, level] : levels)
            set[type].Level = level;
        return set;
    }

    void Boot() {
        systems.Add<MetaInfrastructureSystems>(contexts,
                                               MetaInfrastructureSettings{config, battlePass, dates, clock, world, {}});
        systems.Add<MetaCleanupSystems>(contexts.meta);
        systems.Initialize();
    }
    void Frame() { core_test::CoreTest::Frame(systems); }

    MetaConfig config;
    MetaBattlePassConfig battlePass;
    engine::SimulatedDateTimeSource dates{engine::DateTime::FromUnixSeconds(1'767'225'600)};
    engine::ecs::Systems systems;
    GameEntity profile;
};

}  // namespace meta_test
