#pragma once
// The village scene's rules over a profile of the game scene, run frame by frame as the village root runs them.

#include "core/configs/meta_config.h"
#include "meta/scene/meta_systems.h"
#include "meta/village_records.h"

namespace village_test {

class VillageTest : public meta_test::VillageRecordsTest {
protected:
    VillageTest() {
        profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataMetaCurrency(0);
        profile.AddUserDataHardCurrency(0);
        profile.AddSettledVillagerNumber(0);
        profile.AddRescuedVillagersData(Villagers({}));
        profile.AddSettledVillagersData(Villagers({}));
        profile.AddMetaBuildingDataSet(Buildings({}));
        contexts.state.CreateEntity().isStaticAppState(true);
        contexts.game.isStaticCurrentGame(true);
    }

    void Boot() {
        systems = std::make_unique<MetaSystems>(contexts, MetaSystemsSettings{config, battlePass, tweens, world});
        systems->Initialize();
    }
    void Frame() { core_test::CoreTest::Frame(*systems); }

    MetaConfig config;
    MetaBattlePassConfig battlePass;
    std::unique_ptr<MetaSystems> systems;
    GameEntity profile;
};

}  // namespace village_test
