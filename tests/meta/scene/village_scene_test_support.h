#pragma once
// The village scene's rules over a profile of the game scene, run frame by frame as the village root runs them.

#include "core/common/core_test_support.h"
#include "core/configs/meta_config.h"
#include "meta/scene/meta_systems.h"

namespace village_test {

class VillageTest : public core_test::CoreTest {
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

    static std::map<VillagerType, int> Villagers(std::initializer_list<std::pair<VillagerType, int>> counts) {
        std::map<VillagerType, int> map;
        for (const engine::EnumName& name : EnumNames(VillagerType{}))
            map[static_cast<VillagerType>(name.value)] = 0;
        for (auto [type, count] : counts)
            map[type] = count;
        return map;
    }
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
        systems = std::make_unique<MetaSystems>(contexts, MetaSystemsSettings{config, battlePass, tweens, world});
        systems->Initialize();
    }
    void Frame() { core_test::CoreTest::Frame(*systems); }

    template <class Matcher>
    int Count(const Matcher& matcher) {
        return static_cast<int>(contexts.meta.GetGroup(matcher).size());
    }

    MetaConfig config;
    MetaBattlePassConfig battlePass;
    std::unique_ptr<MetaSystems> systems;
    GameEntity profile;
};

}  // namespace village_test
