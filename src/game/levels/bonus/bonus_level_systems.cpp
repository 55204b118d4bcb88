/*
 * Runs the state around a bonus level: its saved data, what is hidden in the base while it lasts,
 * and the order in which the bonus rules are registered. When a bonus level loads, the start rule
 * sets the launch flag on the user data, hides buildings and other base objects, and marks the
 * buildings it hid. When the level's BonusLevel flag goes, the end rule clears the launch flag and
 * uses those marks to restore the right buildings. Two small UI rules follow the launch flag in
 * both directions.
 */
#include "game/levels/bonus/bonus_level_systems.h"

#include "core/common/entity_position.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/time/date_time_source.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/money/money_stacks.h"
#include "game/levels/bonus/bonus_chest_systems.h"
#include "game/levels/bonus/bonus_entry_systems.h"

namespace {

using engine::ecs::Matcher;

// Empties the progress of one bonus run, on the request that a confirmed exit makes. The completed
// level and the gold help flag are left alone, as they outlast a run.
class BonusLevelUserDataCleaningSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BonusLevelUserDataCleaningSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BonusLevelUserDataCleanupRequest.Added()), game_(game) {}

private:
    void Execute(GameEntities requests) override {
        // The user data entity is made by the initialization system; without it there is nothing
        // to clean, and fetching it below would have no entity to give.
        if (!game_.isBonusLevelUserData())
            return;
        for (size_t i = 0; i < requests.size(); ++i) {
            GameEntity data = game_.bonusLevelUserDataEntity();
            data.ReplaceListOfMoney({});
            data.ReplaceListOfFreeVillagers({});
            data.ReplaceListOfEmptyChests({});
            data.ReplaceListOfDeathEnemy({});
            data.ReplaceUserDataGold(0);
            data.ReplaceUserDataSilver(0);
            // The trigger comes after the replacements, so the emptied lists and zero sums are
            // what gets saved.
            data.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
};

// Creates the entity that holds the bonus progress, with a default in each field before loading is
// asked for, so the fields exist even when nothing was saved.
class BonusLevelUserDataInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    explicit BonusLevelUserDataInitializationSystem(GameContext& game) : game_(game) {}
    void Initialize() override {
        GameEntity data = game_.CreateEntity();
        data.isBonusLevelUserData(true);
        data.AddDataKey("bonus_level_user_data");
        data.AddListOfDeathEnemy({});
        data.AddListOfMoney({});
        data.AddUserDataGold(0);
        data.AddUserDataSilver(0);
        data.AddListOfFreeVillagers({});
        data.AddListOfEmptyChests({});
        data.AddUserDataHelpToPlayerWithGold(true);
        // Bonus levels count from 0, so -1 stands for none completed yet.
        data.AddCompletedBonusLevel(-1);
        data.systemTriggerLoadData(true);
    }

private:
    GameContext& game_;
};

// Follows the launch flag both ways: set, the grids are hidden; removed, isBonusLevelLaunch()
// gives false and they return.
class BonusLevelHideUIRewardReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelHideUIRewardReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::BonusLevelLaunch.AddedOrRemoved()), ui_(ui) {}

private:
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles)
            for (UiEntity grid : Members(ui_, UiMatcher::UIHideGrid))
                grid.ReplaceUIHideGrid(profile.isBonusLevelLaunch());
    }
    UiContext& ui_;
};

Matcher Buildings() {
    return GameMatcher::AllOf({GameMatcher::Build, GameMatcher::BuildHide, GameMatcher::Active});
}

bool IsAirBuilding(GameEntity e) {
    return e.isLauncher() || e.isElytraAirport();
}

// Looks up the wrapping object by name and does nothing if the area has no transform or no such
// child. The name must match the scene.
void SetLockedPlaces(GameEntity area, bool active) {
    if (engine::SceneTransform* t = TransformOf(area))
        if (engine::SceneTransform* wrap = t->Find("LockedPlacesWrapObject"))
            wrap->object().SetActive(active);
}

// Puts the base away for a bonus level. The end rule reverses most of these steps, so a change
// here usually needs its match there.
class BonusLevelStartLoadSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusLevelStartLoadSystem(GameContext& game, const engine::DateTimeSource& dates)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game), dates_(dates) {}

private:
    // Main levels raise Level.Added too; without this filter they would hide the base as well.
    bool Filter(GameEntity e) const override { return e.isBonusLevel(); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        profile.isBonusLevelLaunch(true);
        game_.CreateEntity().AddAbilityResetting(true);
        profile.ReplaceUserDataGameLevelStartPlayTime(dates_.LocalNow());
        // A missing loop component counts as no loop, and the has check must come first to guard
        // the read.
        const bool loop = profile.hasUserDataGameLoop() && profile.userDataGameLoop().value;
        profile.ReplaceUserDataGameLevelStartType(loop ? "continue_random" : "continue");
        profile.ReplaceUserDataBonusLevelContinueForAd(0);
        profile.systemTriggerSaveData(true);
        for (GameEntity player : Members(game_, GameMatcher::Player)) {
            player.isPlayerOnBonusLevel(true);
            player.systemTriggerLoadData(true);
        }
        for (GameEntity building : Members(game_, Buildings())) {
            if (IsAirBuilding(building)) {
                // Only air buildings that are active are marked and switched off. One that was
                // inactive already gets no mark, so the end rule will not switch it on.
                if (building.active().value) {
                    building.isHiddenOnBonusLevel(true);
                    building.ReplaceBuildHide(true);
                    building.ReplaceSetActive(false);
                }
                continue;
            }
            // Buildings already hidden, inactive or unbought, and upgrade zones, are passed over
            // without a mark. If 2 of 10 were hidden before, 8 are marked, and the end brings back
            // those 8 and not the other 2.
            if (building.buildHide().value || building.isPlayerUpgradeZone() || !building.active().value ||
                base_buildings::Unbought(building))
                continue;
            building.isHiddenOnBonusLevel(true);
            building.ReplaceBuildHide(true);
        }
        for (GameEntity zone : Members(game_, GameMatcher::PlayerUpgradeZone))
            zone.ReplaceSetActive(false);
        for (GameEntity storage : Members(game_, GameMatcher::AllOf({GameMatcher::Storage, GameMatcher::SetActive})))
            storage.ReplaceSetActive(false);
        for (GameEntity area :
             Members(game_, GameMatcher::AllOf({GameMatcher::BotWaitPointArea, GameMatcher::BotAreaSetOffForBonusLvl})))
            area.ReplaceBotAreaSetOffForBonusLvl(true);
        for (GameEntity point : Members(game_, GameMatcher::AllOf({GameMatcher::StartAttackPoint,
                                                                   GameMatcher::StartAttackPointSetOffOnBonusLvL})))
            point.ReplaceStartAttackPointSetOffOnBonusLvL(true);
        // Requiring SetActive limits this to stacks that already have the component, so none is
        // added to the others.
        for (GameEntity stack : Members(game_, money::StarterStacks().AllOf({GameMatcher::SetActive})))
            stack.ReplaceSetActive(false);
        for (GameEntity area : Members(game_, GameMatcher::BotLogicArea)) {
            SetLockedPlaces(area, false);
            area.ReplaceBotLogicAreaSetOffOnBonusLvL(true);
        }
        for (GameEntity button : Members(game_, GameMatcher::WardenDungeonButton))
            button.ReplaceWardenDungeonOnBonusLvL(true);
    }
    GameContext& game_;
    const engine::DateTimeSource& dates_;
};

// Brings the base back when a level loses its BonusLevel flag, and clears the launch flag first.
class BonusLevelEndedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BonusLevelEndedReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BonusLevel.Removed()), game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        profile.isBonusLevelLaunch(false);
        for (GameEntity player : Members(game_, GameMatcher::Player)) {
            player.isPlayerOnBonusLevel(false);
            // Health is refilled before the save trigger, so the player does not carry wounds from
            // the bonus level into the save.
            if (player.hasMaxHealth())
                player.ReplaceHealth(player.maxHealth().value);
            player.systemTriggerSaveData(true);
        }
        for (GameEntity building :
             Members(game_, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::BuildHide, GameMatcher::Active,
                                                GameMatcher::HiddenOnBonusLevel}))) {
            // A marked building that something else has shown in the meantime is left as it is.
            if (!building.buildHide().value)
                continue;
            if (IsAirBuilding(building)) {
                // The mark is taken off with the restore, so the next bonus level starts by
                // marking afresh. Air buildings also need SetActive back, because the start
                // switched it off for them alone.
                building.isHiddenOnBonusLevel(false);
                building.ReplaceBuildHide(false);
                building.ReplaceSetActive(true);
            } else if (!building.isPlayerUpgradeZone()) {
                building.isHiddenOnBonusLevel(false);
                building.ReplaceBuildHide(false);
            }
        }
        for (GameEntity area :
             Members(game_, GameMatcher::AllOf({GameMatcher::BotWaitPointArea, GameMatcher::BotAreaSetOffForBonusLvl})))
            area.ReplaceBotAreaSetOffForBonusLvl(false);
        for (GameEntity zone : Members(game_, GameMatcher::PlayerUpgradeZone))
            zone.ReplaceSetActive(true);
        for (GameEntity point : Members(game_, GameMatcher::AllOf({GameMatcher::StartAttackPoint,
                                                                   GameMatcher::StartAttackPointSetOffOnBonusLvL})))
            point.ReplaceStartAttackPointSetOffOnBonusLvL(false);
        for (GameEntity stack : Members(game_, money::StarterStacks().AllOf({GameMatcher::SetActive})))
            stack.ReplaceSetActive(true);
        for (GameEntity area : Members(game_, GameMatcher::BotLogicArea)) {
            SetLockedPlaces(area, true);
            area.ReplaceBotLogicAreaSetOffOnBonusLvL(false);
        }
        for (GameEntity button : Members(game_, GameMatcher::WardenDungeonButton))
            button.ReplaceWardenDungeonOnBonusLvL(false);
    }
    GameContext& game_;
};

// Sends the analytic event for the end of the previous bonus level when a bonus level is started
// as a continuation.
class BonusLevelContinueReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BonusLevelContinueReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataBonusLevelStartType.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        // Each component is checked before its value is read, and a start type set while the level
        // type is Main is dropped.
        if (!e.hasUserDataBonusLevelStartType() || !e.hasUserDataLevelType() ||
            e.userDataLevelType().Value != LevelType::Bonus)
            return false;
        const std::string& type = e.userDataBonusLevelStartType().value;
        return type == "continue_bonus" || type == "continue_bonus_random";
    }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.isUserDataSendAnalyticEventPreviousEndBonus(true);
    }
};

// Takes the attack pads out of combat mode on both entering and leaving, so a fight cut short by
// the change of level does not leave a pad in it.
class ResetUIElementsForBonusLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ResetUIElementsForBonusLevelReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::BonusLevelLaunch.AddedOrRemoved()), ui_(ui) {}

private:
    void Execute(GameEntities entities) override {
        for (size_t i = 0; i < entities.size(); ++i)
            for (UiEntity pad : Members(ui_, UiMatcher::UIAttackPad))
                pad.isCombatMode(false);
    }
    UiContext& ui_;
};

}  // namespace

// The order of the calls is the order of registration. The list's visibility comes last, after the
// rules that open and close the list, so it can react to what they wrote.
BonusLevelsSystems::BonusLevelsSystems(Contexts& contexts, const BonusEntrySettings& entry) {
    Add<BonusLevelUserDataCleaningSystem>(contexts.game);
    AddBonusLevelScreenInitialization(*this, contexts);
    Add<BonusLevelUserDataInitializationSystem>(contexts.game);
    AddBonusEntryRules(*this, contexts, entry);
    Add<BonusLevelHideUIRewardReactSystem>(contexts.game, contexts.ui);
    Add<BonusLevelChestSystems>(contexts, BonusChestServices{entry.settings, entry.clock, entry.prefs});
    Add<EventChestSystems>(contexts, entry.settings);
    AddBonusLevelListScreenVisibility(*this, contexts);
}

// Registered in a list of the caller's choosing, apart from the constructor above. The start rule
// stands before the end rule, and both change the launch flag that the last one reacts to.
void AddBonusLevelRunSystems(engine::ecs::Feature& list, Contexts& contexts, const engine::DateTimeSource& dates) {
    list.Add<BonusLevelStartLoadSystem>(contexts.game, dates);
    list.Add<BonusLevelEndedReactSystem>(contexts.game);
    list.Add<BonusLevelContinueReactSystem>(contexts.game);
    list.Add<ResetUIElementsForBonusLevelReactSystem>(contexts.game, contexts.ui);
}
