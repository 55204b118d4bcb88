#pragma once
// What a freed villager's reward chest holds: the coins or skin objects kept for it in the profile, else the
// config's amounts.

#include <optional>

#include "ecs/contexts.h"

class ChestMoneyPackView;
class GameConfig;
namespace engine {
class SceneTransform;
}

struct VillagerMoneyChest {
    int silver = 0;
    int gold = 0;
};

VillagerMoneyChest MoneyChestContents(GameContext& game, const GameConfig& config, int villagerIndex);
// Nothing when every skin object that could still be offered is already promised to another chest.
std::optional<int> SkinChestContents(GameContext& game, const GameConfig& config, int villagerIndex);

// A freed villager's chest as the chest rules take it: its view moved under `container`, linked and listened to,
// sunk below the ground where the view stands and about to pop up. The two fills below say what it holds.
GameEntity MakeChestEntity(GameContext& game, ChestMoneyPackView& chest, engine::SceneTransform& container, int index);
void FillMoneyChest(GameEntity chest, const VillagerMoneyChest& contents);
void FillSkinChest(GameEntity chest, int objects);
