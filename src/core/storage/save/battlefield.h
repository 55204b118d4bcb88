/*
 * Declares one maker for each save, snapshot and restore rule, so the code that builds the list
 * needs the context and a few shared objects but no rule class. Each maker hands back an owning
 * pointer. The restore rules keep the contexts, and the store where they take one, by reference,
 * so both must outlive the systems. Savers given a HeldBackSaves can leave entities there during a
 * battle, and the after-battle rule takes the same type to deal with them later. The restore
 * makers at the end read the profile lists back or empty them.
 */
#pragma once
// What the save and restore rules share: the saves put off by a battle and the factories of the rules in the order
// the list registers them, beside the current game's questions and the level's profile they all ask.

#include <memory>
#include <vector>

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "core/storage/save/save_systems.h"

namespace core::save {

// Entities whose save a battle held back, each once, in the order they were held.
class HeldBackSaves {
public:
    // Takes the entity's handle and not a copy of its components, so a save made later sees the
    // values the entity has by then.
    void Hold(GameEntity e);
    // The result is the caller's own vector, so walking it is not disturbed if a rule calls Hold
    // in the meantime.
    std::vector<GameEntity> Take();

private:
    // A vector keeps the order of holding but does not refuse duplicates, so the promise of each
    // entity once has to be kept by Hold.
    std::vector<GameEntity> held_;
};

// Savers of values (feature savers file).
std::unique_ptr<engine::ecs::ISystem> MakeSavePurchaseReactiveSystem(GameContext& game, HeldBackSaves& held);
std::unique_ptr<engine::ecs::ISystem> MakeSaveCurrentCurrencyReactiveSystem(GameContext& game, HeldBackSaves& held);
std::unique_ptr<engine::ecs::ISystem> MakeSaveCurrentWeaponInArmoryReactivesystem(GameContext& game,
                                                                                  HeldBackSaves& held);
std::unique_ptr<engine::ecs::ISystem> MakeSaveCurrentQuantityResourceReactiveSystem(GameContext& game,
                                                                                    HeldBackSaves& held);
std::unique_ptr<engine::ecs::ISystem> MakeSaveBuildReadyForPurchaseReactiveSystem(GameContext& game,
                                                                                  HeldBackSaves& held);
std::unique_ptr<engine::ecs::ISystem> MakeSaveUpgradeLevelReactiveSystem(GameContext& game, HeldBackSaves& held);
// This saver and those after it, down to the vendor reward button, take no HeldBackSaves, so they
// have no way to leave a save for the after-battle rule.
std::unique_ptr<engine::ecs::ISystem> MakeSaveElytraLevelReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeAvailableWinnerFlagSaveReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeKeysInInventorySaveReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveUserDataGoldAndSilverReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSavePlayerLoadingGameLevelStatus(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSavePlayerVendorUpgradeReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveDragoIsLiveReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveDragonBuffLevelReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveEnumList(GameContext& game);
// The one rule here that works on the Ui context.
std::unique_ptr<engine::ecs::ISystem> MakeSaveShowVendorRewardButtonReactiveSystem(UiContext& ui);
// Must get the same HeldBackSaves object as the savers above; given another one, it would never
// see what they held.
std::unique_ptr<engine::ecs::ISystem> MakeSaveHeldBackAfterBattleReactiveSystem(GameContext& game, HeldBackSaves& held);

// Snapshot and entry savers (battlefield snapshots file).
std::unique_ptr<engine::ecs::ISystem> MakeSaveBotUnitsReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveUnitsAfterTakeWeaponREactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveEnemyUnitsReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveEnemyAfterKillNoneCombat(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveMoneyOnGroundReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveTransferredStackReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSaveVillagerStatusReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSavableChestEmptyReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeSavableChestSkinEmptyReactiveSystem(GameContext& game);

// Restore and clearing rules (battlefield restore file).
std::unique_ptr<engine::ecs::ISystem> MakeSavedUnitsDisposableCleanupSystem(GameContext& game,
                                                                            engine::PreferenceStore& store);
// The callback may be empty, in which case no view is placed. Otherwise it gets the new warrior
// entity and its wait point's position, before the creation request is raised.
std::unique_ptr<engine::ecs::ISystem> MakeCreateBotToPointReactiveSystem(
    GameContext& game, std::function<void(GameEntity, engine::Vec3)> placeWarriorView);
std::unique_ptr<engine::ecs::ISystem> MakeClearsaveUnitsAfterBattleEndReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeRespawnDragoAfterLoadGameReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeLoadDeathEnemyReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeMoneyLoadingSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeLoadTransferedStackAfterGameStartedReactiveSystem(GameContext& game);
// Despite its name this rule writes no list: it reads the freed villagers and raises a flag on the
// matching ones.
std::unique_ptr<engine::ecs::ISystem> MakeSaveVillagerAfterFreeThemReactiveSystem(GameContext& game);
std::unique_ptr<engine::ecs::ISystem> MakeClearAllSavableListReactiveSystem(GameContext& game);

}  // namespace core::save
