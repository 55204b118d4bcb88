// The save list in running order: where a saver and a restore rule touch the same list, the saver comes first,
// so the restore reads what was rebuilt earlier in the pass.
#include "core/storage/save/save_systems.h"

#include <algorithm>

#include "core/storage/save/battlefield.h"
#include "engine/scene/scene_object.h"

namespace core::save {

// Each entity is kept once, in the order it was first held: a building paid into three times in
// one battle takes one place. The search is linear over the held entities.
void HeldBackSaves::Hold(GameEntity e) {
    if (std::find(held_.begin(), held_.end(), e) == held_.end())
        held_.push_back(e);
}

// Hands over the list and leaves an empty one, so an entity is returned once per hold and saves
// held later start a new list.
std::vector<GameEntity> HeldBackSaves::Take() {
    return std::exchange(held_, {});
}

}  // namespace core::save

using namespace core::save;

SaveSystems::SaveSystems(Contexts& contexts, engine::PreferenceStore& store, SavedUnitHooks units) {
    GameContext& game = contexts.game;
    // Shared by the savers a battle holds back and the rule that writes their entities once it is over.
    auto held = std::make_shared<HeldBackSaves>();
    Add(MakeSavedUnitsDisposableCleanupSystem(game, store));
    Add(MakeSaveBotUnitsReactiveSystem(game));
    // The hook is moved out of units, which is this constructor's own copy, so it must not be used
    // again below.
    Add(MakeCreateBotToPointReactiveSystem(game, std::move(units.placeWarriorView)));
    // An empty hook adds nothing. When present, it has to stand right here, after the bot restore
    // whose requests it turns into units.
    if (units.createSavedUnit)
        Add(std::move(units.createSavedUnit));
    Add(MakeClearsaveUnitsAfterBattleEndReactiveSystem(game));
    Add(MakeSaveUnitsAfterTakeWeaponREactiveSystem(game));
    Add(MakeRespawnDragoAfterLoadGameReactiveSystem(game));
    // Both savers of dead enemies precede the rule that loads them, for the reason given at the
    // top.
    Add(MakeSaveEnemyUnitsReactiveSystem(game));
    Add(MakeSaveEnemyAfterKillNoneCombat(game));
    Add(MakeLoadDeathEnemyReactiveSystem(game));
    // This saver and the next five receive the shared list. Savers added without it flag their
    // entities directly, even in battle.
    Add(MakeSavePurchaseReactiveSystem(game, *held));
    Add(MakeSaveCurrentCurrencyReactiveSystem(game, *held));
    Add(MakeSaveCurrentWeaponInArmoryReactivesystem(game, *held));
    Add(MakeSaveCurrentQuantityResourceReactiveSystem(game, *held));
    Add(MakeSaveBuildReadyForPurchaseReactiveSystem(game, *held));
    Add(MakeSaveUpgradeLevelReactiveSystem(game, *held));
    Add(MakeSaveElytraLevelReactiveSystem(game));
    Add(MakeAvailableWinnerFlagSaveReactiveSystem(game));
    Add(MakeKeysInInventorySaveReactiveSystem(game));
    Add(MakeSaveUserDataGoldAndSilverReactiveSystem(game));
    Add(MakeSavePlayerLoadingGameLevelStatus(game));
    Add(MakeSaveUserDataPercentOfLoosedGoldReactiveSystem(game));
    Add(MakeSavePlayerVendorUpgradeReactiveSystem(game));
    Add(MakeSaveDragoIsLiveReactiveSystem(game));
    Add(MakeSaveDragonBuffLevelReactiveSystem(game));
    Add(MakeSaveMoneyOnGroundReactiveSystem(game));
    Add(MakeMoneyLoadingSystem(game));
    Add(MakeSaveTransferredStackReactiveSystem(game));
    Add(MakeLoadTransferedStackAfterGameStartedReactiveSystem(game));
    Add(MakeSaveVillagerStatusReactiveSystem(game));
    Add(MakeSaveVillagerAfterFreeThemReactiveSystem(game));
    Add(MakeSavableChestEmptyReactiveSystem(game));
    Add(MakeSavableChestSkinEmptyReactiveSystem(game));
    Add(MakeSaveEnumList(game));
    Add(MakeClearAllSavableListReactiveSystem(game));
    Add(MakeSaveShowVendorRewardButtonReactiveSystem(contexts.ui));
    // It must get the same list as the six savers above, or it would find nothing to write. As the
    // last entry it runs after they have held their entities in this pass.
    Add(MakeSaveHeldBackAfterBattleReactiveSystem(game, *held));
    // The systems hold plain references to the list, so this member keeps it alive. Moving the
    // pointer moves ownership only; the object stays where it is and the references remain valid.
    held_ = std::move(held);
}
