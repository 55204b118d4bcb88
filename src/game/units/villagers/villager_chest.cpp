/*
 * Works out what a villager's reward chest holds and builds the entity that carries it. The two
 * contents functions read the profile and the config, with the villager's index picking the saved
 * entry; MakeChestEntity binds the placed view to a new entity, and one of the fill functions then
 * sets the counts. A chest must be filled after it is made, since the making leaves its kind and
 * count unset.
 */
#include "game/units/villagers/villager_chest.h"

#include <algorithm>

#include "core/common/detection_area.h"
#include "core/common/level_profile.h"
#include "core/configs/game_config.h"
#include "engine/scene/scene_object.h"
#include "game/base/chests/chest_money_pack_view.h"

namespace {

// The chest stands sunk into the ground until it jumps up.
constexpr float kChestHeight = -1.3f;

}  // namespace

VillagerMoneyChest MoneyChestContents(GameContext& game, const GameConfig& config, int villagerIndex) {
    GameEntity profile = LevelProfile(game);
    const SavableChestOnBattlefield* saved = nullptr;
    if (!profile.null() && profile.hasListOfEmptyChests())
        for (const SavableChestOnBattlefield& entry : profile.listOfEmptyChests().value)
            if (entry.ChestIndex == villagerIndex) {
                saved = &entry;
                break;
            }
    VillagerMoneyChest chest;
    // A saved entry wins over the config even when it holds 0, so an emptied chest stays empty.
    chest.silver = saved != nullptr ? saved->SilverCount : config.chestSilverCount;
    // Gold is given only while the help flag is set: a saved 40 silver and 10 gold give 40 and 0
    // without it.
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
    // One skin not yet reserved is enough: available 3 and 5 with 3 reserved leaves 5, so the
    // search goes on. An empty list leaves nothing to offer.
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

GameEntity MakeChestEntity(GameContext& game, ChestMoneyPackView& chest, engine::SceneTransform& container, int index) {
    GameEntity box = game.CreateEntity();
    chest.transform().SetParent(&container);
    chest.Init(box);
    chest.object().SetActive(true);
    box.isStack(true);
    // The chest's rules find it by its view: the lid to swing, the points its coins come out of, the glitter to stop.
    box.AddPositionListener(chest);
    box.AddOpenListener(chest);
    box.AddChestIsEmptyListener(chest);
    box.AddChestView(engine::Ref<ChestMoneyPackView>(&chest));
    box.AddIndex(index);
    box.AddBounds(chest.detectionArea ? chest.detectionArea->WorldBounds() : engine::Bounds{});
    // Only x and z come from the view; the height is the sunken one, from which the jump flag
    // below asks for the leap.
    const engine::Vec3 at = chest.transform().position();
    box.AddPosition({at.x, kChestHeight, at.z});
    box.isDoAnimationJump(true);
    return box;
}

void FillMoneyChest(GameEntity chest, const VillagerMoneyChest& contents) {
    chest.isChestMoney(true);
    chest.AddCount(contents.silver + contents.gold);
    chest.AddChestSilverCount(contents.silver);
    chest.AddChestGoldCount(contents.gold);
    // With 0 silver and 0 gold the sum is below 1, so the chest counts as empty from the start.
    chest.isChestIsEmpty(contents.silver + contents.gold < 1);
}

void FillSkinChest(GameEntity chest, int objects) {
    chest.isChestSkin(true);
    chest.AddCount(objects);
    chest.isChestIsEmpty(objects < 1);
}
