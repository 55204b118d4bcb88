/*
 * Lays out the reward track from the config and puts it on one entity at start-up. The pairs are
 * sorted by the villagers they need, and each pair is then unfolded into a free and a premium
 * reward with a number of its own. The entity also carries the claimed list and the key under
 * which that list is loaded.
 */
#include "meta/infrastructure/battle_pass_track.h"

#include <algorithm>
#include <string>

#include "core/configs/meta_config.h"
#include "meta/infrastructure/rounding.h"

namespace {

// Part of the saved profile: under a changed key, claims saved earlier would no longer be found.
constexpr const char* kClaimedKey = "BattlePassRewardViewkey";

class MetaBattlePassUserDataInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    MetaBattlePassUserDataInitializationSystem(GameContext& game, const MetaBattlePassConfig& config)
        : game_(game), config_(config) {}

    void Initialize() override {
        GameEntity track = game_.CreateEntity();
        track.AddReceivedBattlePassRewards(std::vector<int>{});
        track.AddBattlePassRewardsData(TrackRewards(config_));
        track.AddDataKey(kClaimedKey);
        // Raised last, when the entity already has its key and an empty claimed list for the load
        // to work with.
        track.systemTriggerLoadData(true);
    }

private:
    GameContext& game_;
    const MetaBattlePassConfig& config_;
};

}  // namespace

std::vector<BattlePassRewardPair> SortedRewardPairs(const MetaBattlePassConfig& config) {
    std::vector<BattlePassRewardPair> pairs = config.BattlePassRewardPairs;
    std::stable_sort(pairs.begin(), pairs.end(), [](const BattlePassRewardPair& a, const BattlePassRewardPair& b) {
        return a.RequiredNumberOfVillagers < b.RequiredNumberOfVillagers;
    });
    return pairs;
}

int RewardUniqueId(int orderNumber, BattlePassRewardType type, int rewardId, bool isVip) {
    const std::string digits = std::to_string(orderNumber) + std::to_string(static_cast<int>(type)) +
                               std::to_string(rewardId) + (isVip ? "1" : "0");
    // Leading zeros vanish in the reading: order 0, a kind of value 1, id 2 and the free column
    // give "0120", which becomes 120.
    return meta::TruncateToInt(std::stod(digits));
}

std::vector<RewardInfo> TrackRewards(const MetaBattlePassConfig& config) {
    std::vector<RewardInfo> rewards;
    const std::vector<BattlePassRewardPair> pairs = SortedRewardPairs(config);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The order is the place after sorting, not in the config. With pairs needing 10 and 5
        // villagers, the one needing 5 gets order 0. A new pair placed earlier shifts the order,
        // and with it the unique ids, of those behind it.
        const int order = static_cast<int>(i);
        for (const bool vip : {false, true}) {
            const BattlePassRewardLink& link = vip ? pairs[i].VipRewardLink : pairs[i].RewardLink;
            rewards.push_back(RewardInfo{order, pairs[i].RequiredNumberOfVillagers, link.RewardId, vip, link.Type,
                                         RewardUniqueId(order, link.Type, link.RewardId, vip)});
        }
    }
    return rewards;
}

std::unique_ptr<engine::ecs::ISystem> MakeBattlePassUserDataInitializationSystem(GameContext& game,
                                                                                 const MetaBattlePassConfig& config) {
    return std::make_unique<MetaBattlePassUserDataInitializationSystem>(game, config);
}
