// Savers of values: a changed component flags its entity for saving. Buildings and zones are not written while
// a battle is on; what a battle held back is written once the battle is over, so a payment made during it is
// not lost with a restart.
#include <vector>

#include "core/common/current_game.h"
#include "core/storage/save/battlefield.h"

namespace core::save {
namespace {

using engine::ecs::Trigger;

// OnProfile and GameStarted are decided in Filter and drop what they refuse. NotInCombat is
// decided in Execute and only delays the save.
enum class SaveWhen { Always, NotInCombat, OnProfile, GameStarted };

// A changed component flags its entity for saving; the rows differ in their triggers and in when they save.
class SaveOnChangeSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    // The held list may be left out except with NotInCombat, because Execute then uses the pointer
    // without a check.
    SaveOnChangeSystem(const char* name, GameContext& game, std::vector<Trigger> triggers, SaveWhen when,
                       HeldBackSaves* held = nullptr)
        : ReactiveSystem(game, std::move(triggers)), name_(name), game_(game), when_(when), held_(held) {}
    std::string_view name() const override { return name_; }

private:
    // Battle is not tested here on purpose: an entity refused by Filter never reaches Execute and
    // could not be held for later.
    bool Filter(GameEntity e) const override {
        switch (when_) {
            // The component alone is not enough; the entity must also be the user data entity.
            case SaveWhen::OnProfile:
                return e.isUserData();
            // A change made before the game has started is dropped and not remembered, so only a
            // later change flags the entity.
            case SaveWhen::GameStarted:
                return GameStarted(game_);
            case SaveWhen::Always:
            case SaveWhen::NotInCombat:
                return true;
        }
        // Reached only if when_ has a value outside the enum; every named case returns above.
        return false;
    }
    void Execute(GameEntities entities) override {
        // Combat is asked about once per batch, so all its entities are treated alike, either held
        // or flagged.
        const bool holdBack = when_ == SaveWhen::NotInCombat && InCombat(game_);
        for (GameEntity e : entities) {
            // What is held is the entity and not the changed value, so several changes in one
            // battle end in one flag per entity.
            if (holdBack)
                held_->Hold(e);
            else
                e.systemTriggerSaveData(true);
        }
    }
    const char* name_;
    GameContext& game_;
    SaveWhen when_;
    // Not owned. It is null for the savers that do not wait for the end of a battle.
    HeldBackSaves* held_;
};

// The vendor panel's reward buttons keep their state in Ui records.
class SaveShowVendorRewardButtonReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit SaveShowVendorRewardButtonReactiveSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::ShowVendorRewardButton.Added()) {}

private:
    // Ui entities belong to another context and have a save flag of their own, so
    // SaveOnChangeSystem, which works on GameEntity, cannot serve them.
    void Execute(UiEntities buttons) override {
        for (UiEntity button : buttons)
            button.systemTriggerUISaveData(true);
    }
};

// When the current game leaves combat, every entity whose save the battle held back is written.
class SaveHeldBackAfterBattleReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The trigger is the removal of CombatMode, the one saver here that reacts to a component
    // going away.
    SaveHeldBackAfterBattleReactiveSystem(GameContext& game, HeldBackSaves& held)
        : ReactiveSystem(game, GameMatcher::CombatMode.Removed()), held_(held) {}

private:
    // Other entities may lose CombatMode too, so only the current game counts. The mode is tested
    // again because it may have been put back since the removal; in that case the held saves wait
    // for the next end of combat.
    bool Filter(GameEntity e) const override { return e.isStaticCurrentGame() && !e.isCombatMode(); }
    void Execute(GameEntities) override {
        // Take empties the shared list before the first flag is set, and the loop works on the
        // returned vector, which lives until the loop ends.
        for (GameEntity e : held_.Take())
            if (e.alive())
                e.systemTriggerSaveData(true);
    }
    // The list is shared with the building savers and must outlive this system.
    HeldBackSaves& held_;
};

// Buildings, zones and the armoury: not written during a battle.
std::unique_ptr<engine::ecs::ISystem> MakeBuildingSaver(const char* name, GameContext& game, HeldBackSaves& held,
                                                        Trigger trigger) {
    // Passing the list together with NotInCombat is what meets the condition of the constructor; a
    // saver that waits for the end of battle should be made through here.
    return std::make_unique<SaveOnChangeSystem>(name, game, std::vector<Trigger>{std::move(trigger)},
                                                SaveWhen::NotInCombat, &held);
}

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeSavePurchaseReactiveSystem(GameContext& game, HeldBackSaves& held) {
    // Like the five makers after it, this one differs only in its name and trigger; waiting for
    // the battle's end comes from MakeBuildingSaver.
    return MakeBuildingSaver("SavePurchaseReactiveSystem", game, held, GameMatcher::BuildPurchased.Added());
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveCurrentCurrencyReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return MakeBuildingSaver("SaveCurrentCurrencyReactiveSystem", game, held, GameMatcher::CurrentCurrency.Added());
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveCurrentWeaponInArmoryReactivesystem(GameContext& game,
                                                                                  HeldBackSaves& held) {
    return MakeBuildingSaver("SaveCurrentWeaponInArmoryReactivesystem", game, held,
                             GameMatcher::ArmouryCurentQuantityWeapon.Added());
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveCurrentQuantityResourceReactiveSystem(GameContext& game,
                                                                                    HeldBackSaves& held) {
    // A stock that changes many times in one battle is held once, since Hold ignores an entity it
    // already has.
    return MakeBuildingSaver("SaveCurrentQuantityResourceReactiveSystem", game, held,
                             GameMatcher::CurrentQuantityResource.Added());
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveBuildReadyForPurchaseReactiveSystem(GameContext& game,
                                                                                  HeldBackSaves& held) {
    return MakeBuildingSaver("SaveBuildReadyForPurchaseReactiveSystem", game, held,
                             GameMatcher::GolemSpawnBuildReadyForPurchase.Added());
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveUpgradeLevelReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return MakeBuildingSaver("SaveUpgradeLevelReactiveSystem", game, held, GameMatcher::BuildUpgradeLevel.Added());
}
// Written on every change, battle or not.
std::unique_ptr<engine::ecs::ISystem> MakeSaveElytraLevelReactiveSystem(GameContext& game) {
    // No list is passed, which is fine because Always does not touch it.
    return std::make_unique<SaveOnChangeSystem>("SaveElytraLevelReactiveSystem", game,
                                                std::vector<Trigger>{GameMatcher::ElytraLevelUpgrade.Added()},
                                                SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeAvailableWinnerFlagSaveReactiveSystem(GameContext& game) {
    return std::make_unique<SaveOnChangeSystem>("AvailableWinnerFlagSaveReactiveSystem", game,
                                                std::vector<Trigger>{GameMatcher::AvailableWinnerFlag.Added()},
                                                SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeKeysInInventorySaveReactiveSystem(GameContext& game) {
    return std::make_unique<SaveOnChangeSystem>("KeysInInventorySaveReactiveSystem", game,
                                                std::vector<Trigger>{GameMatcher::UserDataKeyInInventory.Added()},
                                                SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveUserDataGoldAndSilverReactiveSystem(GameContext& game) {
    // This is one trigger on both components together, so an entity that has only silver or only
    // gold does not cause a save.
    return std::make_unique<SaveOnChangeSystem>(
        "SaveUserDataGoldAndSilverReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::AllOf({GameMatcher::UserDataSilver, GameMatcher::UserDataGold}).Added()},
        SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeSavePlayerLoadingGameLevelStatus(GameContext& game) {
    // The start type is saved only from the user data entity; the same component on another entity
    // is ignored.
    return std::make_unique<SaveOnChangeSystem>("SavePlayerLoadingGameLevelStatus", game,
                                                std::vector<Trigger>{GameMatcher::UserDataGameLevelStartType.Added()},
                                                SaveWhen::OnProfile);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game) {
    return std::make_unique<SaveOnChangeSystem>("SaveUserDataPercentOfLoosedGoldReactiveSystem", game,
                                                std::vector<Trigger>{GameMatcher::UserDataPercentOfLoosedGold.Added()},
                                                SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeSavePlayerVendorUpgradeReactiveSystem(GameContext& game) {
    // AnyOf makes one trigger of the four upgrades, so any of them is enough. Levels set while the
    // game is still starting up, before GameStarted holds, cause no save.
    return std::make_unique<SaveOnChangeSystem>(
        "SavePlayerVendorUpgradeReactiveSystem", game,
        std::vector<Trigger>{
            GameMatcher::AnyOf({GameMatcher::PlayerSpeedLevelUpgrade, GameMatcher::PlayerAuraLevelUpgrade,
                                GameMatcher::PlayerMagnetLevelUpgrade, GameMatcher::PlayerAoeAttackLevelUpgrade})
                .Added()},
        SaveWhen::GameStarted);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveDragoIsLiveReactiveSystem(GameContext& game) {
    return std::make_unique<SaveOnChangeSystem>("SaveDragoIsLiveReactiveSystem", game,
                                                std::vector<Trigger>{GameMatcher::DragoIsLive.Added()},
                                                SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveDragonBuffLevelReactiveSystem(GameContext& game) {
    return std::make_unique<SaveOnChangeSystem>("SaveDragonBuffLevelReactiveSystem", game,
                                                std::vector<Trigger>{GameMatcher::DragonBuffLevel.Added()},
                                                SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveEnumList(GameContext& game) {
    // Replacing the list component is what triggers the save, in battle as well as outside it.
    return std::make_unique<SaveOnChangeSystem>(
        "SaveEnumList", game, std::vector<Trigger>{GameMatcher::VendorEnumList.Added()}, SaveWhen::Always);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveShowVendorRewardButtonReactiveSystem(UiContext& ui) {
    // This maker takes the Ui context, unlike the others here, because its buttons live there.
    return std::make_unique<SaveShowVendorRewardButtonReactiveSystem>(ui);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveHeldBackAfterBattleReactiveSystem(GameContext& game,
                                                                                HeldBackSaves& held) {
    // The reference is stored, not copied, so the caller has to pass the list the building savers
    // were given and keep it alive.
    return std::make_unique<SaveHeldBackAfterBattleReactiveSystem>(game, held);
}

}  // namespace core::save
