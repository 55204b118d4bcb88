#pragma once
// The reward track as the game scene keeps it for the whole run, visit or not: the rewards in track order and the
// claimed ones, saved under their own key ("BattlePassRewardViewkey"). The village's window reads both.

#include <memory>
#include <vector>

#include "ecs/ecs.h"

class MetaBattlePassConfig;

// Makes the track's entity once a run: the claimed list, loaded from its record, and the rewards in order.
std::unique_ptr<engine::ecs::ISystem> MakeBattlePassUserDataInitializationSystem(GameContext& game,
                                                                                 const MetaBattlePassConfig& config);

// The pairs by the villagers they need; ties keep their order.
std::vector<BattlePassRewardPair> SortedRewardPairs(const MetaBattlePassConfig& config);
// The text whose digits are the pair's number, the reward kind, its id and 1 for the premium column, read as
// one number (pair 3's premium gem reward with id 1 gives 3011).
int RewardUniqueId(int orderNumber, BattlePassRewardType type, int rewardId, bool isVip);
// The rewards in track order: pairs by the villagers they need (ties keep their order), free before premium.
std::vector<RewardInfo> TrackRewards(const MetaBattlePassConfig& config);
