// Savers of values: a changed component flags its entity for saving. Buildings and zones are not written while
// a battle is on; what a battle held back is written once the battle is over, so a payment made during it is
// not lost with a restart.
#include <vector>

#include "core/storage/save/battlefield.h"

namespace core::save {
namespace {

using engine::ecs::ReactiveSystem;
using engine::ecs::Trigger;

enum class SaveWhen { Always, NotInCombat, OnProfile, GameStarted };

class SaveOnChangeSystem : public ReactiveSystem<GameEntity> {
public:
    SaveOnChangeSystem(GameContext& game, std::vector<Trigger> triggers, SaveWhen when, HeldBackSaves* held = nullptr)
        : ReactiveSystem(game, std::move(triggers)), game_(game), when_(when), held_(held) {}

private:
    bool Filter(GameEntity e) const override {
        switch (when_) {
            case SaveWhen::OnProfile:
                return e.isUserData();
            case SaveWhen::GameStarted:
                return game_.currentGameEntity().isGameStarted();
            case SaveWhen::Always:
            case SaveWhen::NotInCombat:
                return true;
        }
        return false;
    }
    void Execute(GameEntities entities) override {
        const bool holdBack = when_ == SaveWhen::NotInCombat && InCombat(game_);
        for (GameEntity e : entities) {
            if (holdBack)
                held_->Hold(e);
            else
                e.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
    SaveWhen when_;
    HeldBackSaves* held_;
};

// Buildings, zones and the armoury: not written during a battle.
#define BUILDING_SAVER(Name, Component)                                                                   \
    class Name final : public SaveOnChangeSystem {                                                        \
    public:                                                                                               \
        Name(GameContext& game, HeldBackSaves& held)                                                      \
            : SaveOnChangeSystem(game, {GameMatcher::Component.Added()}, SaveWhen::NotInCombat, &held) {} \
    };
BUILDING_SAVER(SavePurchaseReactiveSystem, BuildPurchased)
BUILDING_SAVER(SaveCurrentCurrencyReactiveSystem, CurrentCurrency)
BUILDING_SAVER(SaveCurrentWeaponInArmoryReactivesystem, ArmouryCurentQuantityWeapon)
BUILDING_SAVER(SaveCurrentQuantityResourceReactiveSystem, CurrentQuantityResource)
BUILDING_SAVER(SaveBuildReadyForPurchaseReactiveSystem, GolemSpawnBuildReadyForPurchase)
BUILDING_SAVER(SaveUpgradeLevelReactiveSystem, BuildUpgradeLevel)
#undef BUILDING_SAVER

// Written on every change, battle or not.
#define SAVER(Name, When, ...)                                                              \
    class Name final : public SaveOnChangeSystem {                                          \
    public:                                                                                 \
        explicit Name(GameContext& game) : SaveOnChangeSystem(game, {__VA_ARGS__}, When) {} \
    };
SAVER(SaveElytraLevelReactiveSystem, SaveWhen::Always, GameMatcher::ElytraLevelUpgrade.Added())
SAVER(AvailableWinnerFlagSaveReactiveSystem, SaveWhen::Always, GameMatcher::AvailableWinnerFlag.Added())
SAVER(KeysInInventorySaveReactiveSystem, SaveWhen::Always, GameMatcher::UserDataKeyInInventory.Added())
SAVER(SaveUserDataGoldAndSilverReactiveSystem, SaveWhen::Always,
      GameMatcher::AllOf({GameMatcher::UserDataSilver, GameMatcher::UserDataGold}).Added())
SAVER(SavePlayerLoadingGameLevelStatus, SaveWhen::OnProfile, GameMatcher::UserDataGameLevelStartType.Added())
SAVER(SaveUserDataPercentOfLoosedGoldReactiveSystem, SaveWhen::Always, GameMatcher::UserDataPercentOfLoosedGold.Added())
SAVER(SavePlayerVendorUpgradeReactiveSystem, SaveWhen::GameStarted,
      GameMatcher::AnyOf({GameMatcher::PlayerSpeedLevelUpgrade, GameMatcher::PlayerAuraLevelUpgrade,
                          GameMatcher::PlayerMagnetLevelUpgrade, GameMatcher::PlayerAoeAttackLevelUpgrade})
          .Added())
SAVER(SaveDragoIsLiveReactiveSystem, SaveWhen::Always, GameMatcher::DragoIsLive.Added())
SAVER(SaveDragonBuffLevelReactiveSystem, SaveWhen::Always, GameMatcher::DragonBuffLevel.Added())
SAVER(SaveEnumList, SaveWhen::Always, GameMatcher::VendorEnumList.Added())
#undef SAVER

// The vendor panel's reward buttons keep their state in Ui records.
class SaveShowVendorRewardButtonReactiveSystem final : public ReactiveSystem<UiEntity> {
public:
    explicit SaveShowVendorRewardButtonReactiveSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::ShowVendorRewardButton.Added()) {}

private:
    bool Filter(UiEntity) const override { return true; }
    void Execute(UiEntities buttons) override {
        for (UiEntity button : buttons)
            button.systemTriggerUISaveData(true);
    }
};

// When the current game leaves combat, every entity whose save the battle held back is written.
class SaveHeldBackAfterBattleReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    SaveHeldBackAfterBattleReactiveSystem(GameContext& game, HeldBackSaves& held)
        : ReactiveSystem(game, GameMatcher::CombatMode.Removed()), held_(held) {}

private:
    bool Filter(GameEntity e) const override { return e.isStaticCurrentGame() && !e.isCombatMode(); }
    void Execute(GameEntities) override {
        for (GameEntity e : held_.Take())
            if (e.alive())
                e.systemTriggerSaveData(true);
    }
    HeldBackSaves& held_;
};

}  // namespace

SystemPtr MakeSavePurchaseReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SavePurchaseReactiveSystem>(game, held);
}
SystemPtr MakeSaveCurrentCurrencyReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SaveCurrentCurrencyReactiveSystem>(game, held);
}
SystemPtr MakeSaveCurrentWeaponInArmoryReactivesystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SaveCurrentWeaponInArmoryReactivesystem>(game, held);
}
SystemPtr MakeSaveCurrentQuantityResourceReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SaveCurrentQuantityResourceReactiveSystem>(game, held);
}
SystemPtr MakeSaveBuildReadyForPurchaseReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SaveBuildReadyForPurchaseReactiveSystem>(game, held);
}
SystemPtr MakeSaveUpgradeLevelReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SaveUpgradeLevelReactiveSystem>(game, held);
}
SystemPtr MakeSaveElytraLevelReactiveSystem(GameContext& game) {
    return std::make_unique<SaveElytraLevelReactiveSystem>(game);
}
SystemPtr MakeAvailableWinnerFlagSaveReactiveSystem(GameContext& game) {
    return std::make_unique<AvailableWinnerFlagSaveReactiveSystem>(game);
}
SystemPtr MakeKeysInInventorySaveReactiveSystem(GameContext& game) {
    return std::make_unique<KeysInInventorySaveReactiveSystem>(game);
}
SystemPtr MakeSaveUserDataGoldAndSilverReactiveSystem(GameContext& game) {
    return std::make_unique<SaveUserDataGoldAndSilverReactiveSystem>(game);
}
SystemPtr MakeSavePlayerLoadingGameLevelStatus(GameContext& game) {
    return std::make_unique<SavePlayerLoadingGameLevelStatus>(game);
}
SystemPtr MakeSaveUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game) {
    return std::make_unique<SaveUserDataPercentOfLoosedGoldReactiveSystem>(game);
}
SystemPtr MakeSavePlayerVendorUpgradeReactiveSystem(GameContext& game) {
    return std::make_unique<SavePlayerVendorUpgradeReactiveSystem>(game);
}
SystemPtr MakeSaveDragoIsLiveReactiveSystem(GameContext& game) {
    return std::make_unique<SaveDragoIsLiveReactiveSystem>(game);
}
SystemPtr MakeSaveDragonBuffLevelReactiveSystem(GameContext& game) {
    return std::make_unique<SaveDragonBuffLevelReactiveSystem>(game);
}
SystemPtr MakeSaveEnumList(GameContext& game) {
    return std::make_unique<SaveEnumList>(game);
}
SystemPtr MakeSaveShowVendorRewardButtonReactiveSystem(UiContext& ui) {
    return std::make_unique<SaveShowVendorRewardButtonReactiveSystem>(ui);
}
SystemPtr MakeSaveHeldBackAfterBattleReactiveSystem(GameContext& game, HeldBackSaves& held) {
    return std::make_unique<SaveHeldBackAfterBattleReactiveSystem>(game, held);
}

}  // namespace core::save
