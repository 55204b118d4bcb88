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
SystemPtr MakeMakeSavePurchaseReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeMakeSaveCurrentCurrencyReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeMakeSaveCurrentWeaponInArmoryReactivesystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeMakeSaveCurrentQuantityResourceReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeMakeSaveBuildReadyForPurchaseReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeMakeSaveUpgradeLevelReactiveSystem(GameContext& game, HeldBackSaves& held);
SystemPtr MakeMakeSaveElytraLevelReactiveSystem(GameContext& game);
SystemPtr MakeMakeAvailableWinnerFlagSaveReactiveSystem(GameContext& game);
SystemPtr MakeMakeKeysInInventorySaveReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveUserDataGoldAndSilverReactiveSystem(GameContext& game);
SystemPtr MakeMakeSavePlayerLoadingGameLevelStatus(GameContext& game);
SystemPtr MakeMakeSaveUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game);
SystemPtr MakeMakeSavePlayerVendorUpgradeReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveDragoIsLiveReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveDragonBuffLevelReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveEnumList(GameContext& game);
SystemPtr MakeMakeSaveShowVendorRewardButtonReactiveSystem(UiContext& ui);
SystemPtr MakeMakeSaveHeldBackAfterBattleReactiveSystem(GameContext& game, HeldBackSaves& held);

// Snapshot and entry savers (battlefield snapshots file).
SystemPtr MakeMakeSaveBotUnitsReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveUnitsAfterTakeWeaponREactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveEnemyUnitsReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveEnemyAfterKillNoneCombat(GameContext& game);
SystemPtr MakeMakeSaveMoneyOnGroundReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveTransferredStackReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveVillagerStatusReactiveSystem(GameContext& game);
SystemPtr MakeMakeSavableChestEmptyReactiveSystem(GameContext& game);
SystemPtr MakeMakeSavableChestSkinEmptyReactiveSystem(GameContext& game);

// Restore and clearing rules (battlefield restore file).
SystemPtr MakeMakeSavedUnitsDisposableCleanupSystem(GameContext& game, engine::PreferenceStore& store);
SystemPtr MakeMakeCreateBotToPointReactiveSystem(GameContext& game,
                                                 std::function<void(GameEntity, engine::Vec3)> placeWarriorView);
SystemPtr MakeMakeClearsaveUnitsAfterBattleEndReactiveSystem(GameContext& game);
SystemPtr MakeMakeRespawnDragoAfterLoadGameReactiveSystem(GameContext& game);
SystemPtr MakeMakeLoadDeathEnemyReactiveSystem(GameContext& game);
SystemPtr MakeMakeMoneyLoadingSystem(GameContext& game);
SystemPtr MakeMakeLoadTransferedStackAfterGameStartedReactiveSystem(GameContext& game);
SystemPtr MakeMakeSaveVillagerAfterFreeThemReactiveSystem(GameContext& game);
SystemPtr MakeMakeClearAllSavableListReactiveSystem(GameContext& game);

}  // namespace core::save
