// The save list in running order: where a saver and a restore rule touch the same list, the saver comes first,
// so the restore reads what was rebuilt earlier in the pass.
#include "core/storage/save/save_systems.h"

#include <algorithm>

#include "core/storage/save/battlefield.h"
#include "engine/scene/scene_object.h"

namespace core::save {

std::optional<LevelType> LevelTypeOf(GameContext& game) {
    GameEntity profile = game.userDataEntity();
    if (!profile.hasUserDataLevelType())
        return std::nullopt;
    return profile.userDataLevelType().Value;
}

bool InCombat(GameContext& game) {
    return game.currentGameEntity().isCombatMode();
}

void HeldBackSaves::Hold(GameEntity e) {
    if (std::find(held_.begin(), held_.end(), e) == held_.end())
        held_.push_back(e);
}

std::vector<GameEntity> HeldBackSaves::Take() {
    return std::exchange(held_, {});
}

}  // namespace core::save

using namespace core::save;

SaveSystems::SaveSystems(Contexts& contexts, engine::PreferenceStore& store, SavedUnitHooks units) {
    GameContext& game = contexts.game;
    // Shared by the savers a battle holds back and the rule that writes their entities once it is over.
    auto held = std::make_shared<HeldBackSaves>();
    Add(MakeMakeSavedUnitsDisposableCleanupSystem(game, store));
    Add(MakeMakeSaveBotUnitsReactiveSystem(game));
    Add(MakeMakeCreateBotToPointReactiveSystem(game, std::move(units.placeWarriorView)));
    if (units.createSavedUnit)
        Add(std::move(units.createSavedUnit));
    Add(MakeMakeClearsaveUnitsAfterBattleEndReactiveSystem(game));
    Add(MakeMakeSaveUnitsAfterTakeWeaponREactiveSystem(game));
    Add(MakeMakeRespawnDragoAfterLoadGameReactiveSystem(game));
    Add(MakeMakeSaveEnemyUnitsReactiveSystem(game));
    Add(MakeMakeSaveEnemyAfterKillNoneCombat(game));
    Add(MakeMakeLoadDeathEnemyReactiveSystem(game));
    Add(MakeMakeSavePurchaseReactiveSystem(game, *held));
    Add(MakeMakeSaveCurrentCurrencyReactiveSystem(game, *held));
    Add(MakeMakeSaveCurrentWeaponInArmoryReactivesystem(game, *held));
    Add(MakeMakeSaveCurrentQuantityResourceReactiveSystem(game, *held));
    Add(MakeMakeSaveBuildReadyForPurchaseReactiveSystem(game, *held));
    Add(MakeMakeSaveUpgradeLevelReactiveSystem(game, *held));
    Add(MakeMakeSaveElytraLevelReactiveSystem(game));
    Add(MakeMakeAvailableWinnerFlagSaveReactiveSystem(game));
    Add(MakeMakeKeysInInventorySaveReactiveSystem(game));
    Add(MakeMakeSaveUserDataGoldAndSilverReactiveSystem(game));
    Add(MakeMakeSavePlayerLoadingGameLevelStatus(game));
    Add(MakeMakeSaveUserDataPercentOfLoosedGoldReactiveSystem(game));
    Add(MakeMakeSavePlayerVendorUpgradeReactiveSystem(game));
    Add(MakeMakeSaveDragoIsLiveReactiveSystem(game));
    Add(MakeMakeSaveDragonBuffLevelReactiveSystem(game));
    Add(MakeMakeSaveMoneyOnGroundReactiveSystem(game));
    Add(MakeMakeMoneyLoadingSystem(game));
    Add(MakeMakeSaveTransferredStackReactiveSystem(game));
    Add(MakeMakeLoadTransferedStackAfterGameStartedReactiveSystem(game));
    Add(MakeMakeSaveVillagerStatusReactiveSystem(game));
    Add(MakeMakeSaveVillagerAfterFreeThemReactiveSystem(game));
    Add(MakeMakeSavableChestEmptyReactiveSystem(game));
    Add(MakeMakeSavableChestSkinEmptyReactiveSystem(game));
    Add(MakeMakeSaveEnumList(game));
    Add(MakeMakeClearAllSavableListReactiveSystem(game));
    Add(MakeMakeSaveShowVendorRewardButtonReactiveSystem(contexts.ui));
    Add(MakeMakeSaveHeldBackAfterBattleReactiveSystem(game, *held));
    held_ = std::move(held);
}
