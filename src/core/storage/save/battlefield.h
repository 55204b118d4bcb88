#pragma once
// What the save and restore rules share: the level type, the profile it selects, the combat test, the saves
// put off by a battle, and the factories of the rules in the order the list registers them.

#include <memory>
#include <optional>
#include <vector>

#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "core/storage/save/save_systems.h"

namespace core::save {

// The main profile's level type; empty when the profile has none.
std::optional<LevelType> LevelTypeOf(GameContext& game);
bool InCombat(GameContext& game);

// Entities whose save a battle held back, each once, in the order they were held.
class HeldBackSaves {
public:
    void Hold(GameEntity e);
    std::vector<GameEntity> Take();

private:
    std::vector<GameEntity> held_;
};

using SystemPtr = std::unique_ptr<engine::ecs::ISystem>;

// Savers of values (feature savers file).
SystemPtr MakeSavePurchaseReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeSaveCurrentCurrencyReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeSaveCurrentWeaponInArmoryReactivesystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeSaveCurrentQuantityResourceReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeSaveBuildReadyForPurchaseReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeSaveUpgradeLevelReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeSaveElytraLevelReactiveSystem(GameContext& game);
SystemPtr MakeAvailableWinnerFlagSaveReactiveSystem(GameContext& game);
SystemPtr MakeKeysInInventorySaveReactiveSystem(GameContext& game);
SystemPtr MakeSaveUserDataGoldAndSilverReactiveSystem(GameContext& game);
SystemPtr MakeSavePlayerLoadingGameLevelStatus(GameContext& game);
SystemPtr MakeSaveUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game);
SystemPtr MakeSavePlayerVendorUpgradeReactiveSystem(GameContext& game);
SystemPtr MakeSaveDragoIsLiveReactiveSystem(GameContext& game);
SystemPtr MakeSaveDragonBuffLevelReactiveSystem(GameContext& game);
SystemPtr MakeSaveEnumList(GameContext& game);
SystemPtr MakeSaveShowVendorRewardButtonReactiveSystem(UiContext& ui);
SystemPtr MakeSaveHeldBackAfterBattleReactiveSystem(GameContext& game, HeldBackSaves& held);

// Snapshot and entry savers (battlefield snapshots file).
SystemPtr MakeSaveBotUnitsReactiveSystem(GameContext& game);
SystemPtr MakeSaveUnitsAfterTakeWeaponREactiveSystem(GameContext& game);
SystemPtr MakeSaveEnemyUnitsReactiveSystem(GameContext& game);
SystemPtr MakeSaveEnemyAfterKillNoneCombat(GameContext& game);
SystemPtr MakeSaveMoneyOnGroundReactiveSystem(GameContext& game);
SystemPtr MakeSaveTransferredStackReactiveSystem(GameContext& game);
SystemPtr MakeSaveVillagerStatusReactiveSystem(GameContext& game);
SystemPtr MakeSavableChestEmptyReactiveSystem(GameContext& game);
SystemPtr MakeSavableChestSkinEmptyReactiveSystem(GameContext& game);

// Restore and clearing rules (battlefield restore file).
SystemPtr MakeSavedUnitsDisposableCleanupSystem(GameContext& game, engine::PreferenceStore& store);
SystemPtr MakeCreateBotToPointReactiveSystem(GameContext& game,
                                             std::function<void(GameEntity, engine::Vec3)> placeWarriorView);
SystemPtr MakeClearsaveUnitsAfterBattleEndReactiveSystem(GameContext& game);
SystemPtr MakeRespawnDragoAfterLoadGameReactiveSystem(GameContext& game);
SystemPtr MakeLoadDeathEnemyReactiveSystem(GameContext& game);
SystemPtr MakeMoneyLoadingSystem(GameContext& game);
SystemPtr MakeLoadTransferedStackAfterGameStartedReactiveSystem(GameContext& game);
SystemPtr MakeSaveVillagerAfterFreeThemReactiveSystem(GameContext& game);
SystemPtr MakeClearAllSavableListReactiveSystem(GameContext& game);

}  // namespace core::save
