#pragma once
// What the village tests share over the core's test world: a profile's village records made from a few counts, and
// the changes to the village currency that the rules have asked for.

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "core/common/core_test_support.h"
#include "engine/ecs/members.h"

namespace meta_test {

class VillageRecordsTest : public core_test::CoreTest {
protected:
    // Every villager type, at the given counts and all others at 0.
    static std::map<VillagerType, int> Villagers(std::initializer_list<std::pair<VillagerType, int>> counts) {
        std::map<VillagerType, int> map;
        for (const engine::EnumName& name : EnumNames(VillagerType{}))
            map[static_cast<VillagerType>(name.value)] = 0;
        for (auto [type, count] : counts)
            map[type] = count;
        return map;
    }
    // Every building type, at the given levels and all others at 0.
    static std::map<BuildingType, BuildingProgressData> Buildings(
        std::initializer_list<std::pair<BuildingType, int>> levels) {
        std::map<BuildingType, BuildingProgressData> set;
        for (const engine::EnumName& name : EnumNames(BuildingType{}))
            set[static_cast<BuildingType>(name.value)] = {};
        for (auto [type, level] : levels)
            set[type].Level = level;
        return set;
    }
    // The amounts of the village currency changes asked for and not yet carried out, in the order asked.
    std::vector<int> CurrencyRequests() {
        const auto requests = Members(contexts.game, GameMatcher::MetaCurrencyAmountChangeRequest);
        std::vector<int> amounts;
        for (GameEntity request : requests)
            amounts.push_back(request.metaCurrencyAmountChangeRequest().Value);
        return amounts;
    }
};

}  // namespace meta_test
