#pragma once
// The reward track: the game scene builds the list of rewards once a run and keeps the claimed ones under their
// own key; the village fills the window with a row per pair, refreshes which rewards are locked, ready or
// claimed, opens and closes it, and pays a claim in the frame it is made.

#include <memory>

#include "ecs/ecs.h"

namespace engine {
class SceneLoader;
class World;
}  // namespace engine
class MetaBattlePassConfig;

// The claimed list under "BattlePassRewardViewkey" and the track's rewards in order, made once a run in the game
// scene; the village's own feature hands it to the game-scene list.
std::unique_ptr<engine::ecs::ISystem> MakeBattlePassUserDataInitializationSystem(GameContext& game,
                                                                                 const MetaBattlePassConfig& config);

// The text whose digits are the pair's number, the reward kind, its id and 1 for the premium column, read as
// one number (pair 3's premium gem reward with id 1 gives 3011).
int RewardUniqueId(int orderNumber, BattlePassRewardType type, int rewardId, bool isVip);
// The rewards in track order: pairs by the villagers they need (ties keep their order), free before premium.
std::vector<RewardInfo> TrackRewards(const MetaBattlePassConfig& config);

class BattlePassSystems final : public Feature {
public:
    BattlePassSystems(Contexts& contexts, const MetaBattlePassConfig& config, engine::World& world);
};
