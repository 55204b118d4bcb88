#pragma once
// The numbers and templates the money rules read, taken from the game's balance sheet once when the list is made.

#include <functional>

class GameConfig;

namespace engine {
class SceneTemplate;
}

struct MoneySettings {
    // Without a template a coin is a bare object with its view (the rules do not depend on its look).
    const engine::SceneTemplate* goldMoneyPrefab = nullptr;
    const engine::SceneTemplate* silverMoneyPrefab = nullptr;
    const engine::SceneTemplate* objectForChestPrefab = nullptr;
    float moneyHeight = 0.1f;
    float rangeBetweenStacks = 0.1f;
    int enderanGoldDrop = 5;
    int collectedMoneyPerFrame = 5;
    bool allMoneyCollectionIsEnabledInEndOfStage = false;
    bool allMoneyCollectionIsEnabledOnlyInLastStage = false;
    int starterMoneyStackAmount = 10;
    // Whether the level-table entry with this index is the last stage of its level; unset means never.
    std::function<bool(int gameLevel)> isLastStage;

    static MoneySettings From(const GameConfig& config);
};
