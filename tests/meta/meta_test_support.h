/*
 * Gives village tests a player profile and the systems that work on it. The constructor fills the
 * profile with zero currency, empty villager lists and level 3 before any system exists. A derived
 * test then adds its own entities and calls Boot, which builds the lists and initialises them;
 * after that, each Frame call runs them once.
 */
#pragma once
// A game scene for the village bookkeeping: the core's test world, a player profile with the village's records,
// and the infrastructure list run frame by frame.

#include "core/configs/meta_config.h"
#include "engine/time/date_time_source.h"
#include "meta/infrastructure/meta_infrastructure_systems.h"
#include "meta/village_records.h"

namespace meta_test {

class MetaTest : public VillageRecordsTest {
protected:
    MetaTest() {
        profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataGameLevelNumber(3);
        profile.AddUserDataGameLevelStage(0);
        profile.AddUserDataGameLevelNumberAnalytic(0);
        profile.AddUserDataMetaCurrency(0);
        profile.AddMetaTutorialStatus(false);
        profile.AddRescuedVillagerTemporaryBuffer(Villagers({}));
        profile.AddRescuedVillagersData(Villagers({}));
        profile.AddRescuedVillagersDataRecoveringStatus(false);
        profile.AddSettledVillagersData(Villagers({}));
        contexts.state.CreateEntity().isStaticAppState(true);
        contexts.game.isStaticCurrentGame(true);
    }

    // Kept out of the constructor so that a derived fixture can make its entities before
    // initialisation. The cleanup list goes in last, after the systems that still need what it
    // removes.
    void Boot() {
        systems.Add<MetaInfrastructureSystems>(contexts,
                                               MetaInfrastructureSettings{config, battlePass, dates, clock, world});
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
