#include "game/units/villagers/villager_chest.h"

#include <algorithm>

#include "core/configs/game_config.h"

GameEntity BattlefieldProfile(GameContext& game) {
    GameEntity main = game.userDataEntity();
    if (!main.null() && main.hasUserDataLevelType() && main.userDataLevelType().Value == LevelType::Bonus) {
        GameEntity bonus = game.bonusLevelUserDataEntity();
        if (!bonus.null())
            return bonus;
    }
    return main;
}

VillagerMoneyChest MoneyChestContents(GameContext& game, const GameConfig& config, int villagerIndex) {
    GameEntity profile = BattlefieldProfile(game);
    const SavableChestOnBattlefield* saved = nullptr;
    if (!profile.null() && profile.hasListOfEmptyChests())
        for (const SavableChestOnBattlefield& entry : profile.listOfEmptyChests().value)
            if (entry.ChestIndex == villagerIndex) {
                saved = &entry;
                break;
            }
    VillagerMoneyChest chest;
    chest.silver = saved != nullptr ? saved->SilverCount : config.chestSilverCount;
    const bool help =
        !profile.null() && profile.hasUserDataHelpToPlayerWithGold() && profile.userDataHelpToPlayerWithGold().value;
    if (help)
        chest.gold = saved != nullptr ? saved->GoldCount : config.chestGoldCount;
    return chest;
}

std::optional<int> SkinChestContents(GameContext& game, const GameConfig& config, int villagerIndex) {
    GameEntity profile = game.userDataEntity();
    if (profile.null() || !profile.hasSkinAvailableForObjectList())
        return std::nullopt;
    const std::vector<int>& available = profile.skinAvailableForObjectList().value;
    const std::vector<int> reserved =
        profile.hasSkinReserveForObjectList() ? profile.skinReserveForObjectList().value : std::vector<int>{};
    const bool offerLeft = std::any_of(available.begin(), available.end(), [&](int skin) {
        return std::find(reserved.begin(), reserved.end(), skin) == reserved.end();
    });
    if (!offerLeft)
        return std::nullopt;
    if (profile.hasListOfOpenedSkinChests())
        for (const SavableSkinChestOnBattlefield& entry : profile.listOfOpenedSkinChests().value)
            if (entry.ChestIndex == villagerIndex)
                return entry.ObjectCount;
    return config.chestObjectCount;
}
