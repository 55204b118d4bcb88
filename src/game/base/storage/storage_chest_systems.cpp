/*
 * Runs the silver storage: chests the hero fills or empties by standing in their areas, and a HUD
 * widget that fills them by a tap. Area and capacity flags on each chest decide which hero tick
 * may start; a request for silver then turns one stored unit into a coin entity. The widget keeps
 * its own item count, and a tap adds the same amount to it and to the chests. Most steps talk
 * through components, so a system reacts to what another one wrote, and the order in the
 * constructor decides who sees a change first.
 */
#include "game/base/storage/storage_chest_systems.h"

#include <algorithm>

#include "core/common/current_game.h"
#include "core/common/set_active.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

// Handed to both tick starters, so paying in and taking out use the same value.
constexpr float kTick = 0.1f;
// Added to the chest's scene position: a chest at (10, 0, 4) releases its coin at (7.5, 1, 4).
const engine::Vec3 kCoinOffset{-2.5f, 1.0f, 0.0f};

// The mode is fixed when the hero steps in and kept until the hero has left both areas.
class StorageMoneySystem final : public engine::ecs::IExecuteSystem {
public:
    explicit StorageMoneySystem(GameContext& game)
        : heroes_(game, GameMatcher::Player),
          storages_(game, GameMatcher::AllOf(
                              {GameMatcher::Storage, GameMatcher::InputAreaBounds, GameMatcher::OutputAreaBounds})) {}

    void Execute() override {
        for (GameEntity hero : Members(heroes_)) {
            const engine::Vec3 p = ScenePosition(hero);
            for (GameEntity storage : Members(storages_)) {
                // A chest that is not active is skipped whole, so its two flags stay as they last
                // were.
                if (!SetActiveOn(storage))
                    continue;
                const bool input = GameTools::IsInFlatArea(p, storage.inputAreaBounds().value);
                const bool output = GameTools::IsInFlatArea(p, storage.outputAreaBounds().value);
                // Leaving one area for the other is not enough to end a visit: the flags are
                // cleared only when the hero stands in neither.
                if (!input && !output) {
                    storage.isPlayerInsideDetectionArea(false);
                    storage.isStorageOutputProcess(false);
                } else if (!storage.isPlayerInsideDetectionArea()) {
                    // This branch runs once per visit, as the flag it sets blocks it on the next
                    // frame. A hero who enters by the input area and walks on into the output area
                    // therefore keeps paying in.
                    storage.isPlayerInsideDetectionArea(true);
                    // Where the two areas overlap, input wins: taking out needs the output area
                    // alone at the moment of entry.
                    storage.isStorageOutputProcess(output && !input);
                }
            }
        }
    }

private:
    GameGroup heroes_;
    GameGroup storages_;
};

// Derives the full and empty flags from the item count, so the tick conditions need not compare
// numbers. It also reacts to SetActive, because counts written while a chest was inactive were
// filtered out and its flags have to be worked out when it opens.
class CheckStorageCapacitySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckStorageCapacitySystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::StorageItemCount.Added(), GameMatcher::SetActive.Added()}) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isStorage() && SetActiveOn(e) && e.hasStorageItemCount() && e.hasStorageMaxCount();
    }
    void Execute(GameEntities storages) override {
        for (GameEntity storage : storages) {
            const int count = storage.storageItemCount().value;
            // With a maximum of 50, a count of 50 or more is full, below 1 is empty, and 1 to 49
            // sets neither flag.
            storage.isStorageFull(count >= storage.storageMaxCount().value);
            storage.isStorageEmpty(count < 1);
        }
    }
};

// Activates the chests whose opening level has been reached each time a VillagerCounter is
// written. It only ever switches on: a chest above the current level is left as it is, not
// switched off.
class InitializeStorageSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit InitializeStorageSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::VillagerCounter.Added()),
          game_(game),
          storages_(game, GameMatcher::AllOf({GameMatcher::Storage, GameMatcher::StorageLevelActivateAndroid})) {}

private:
    // The changed entity itself does not matter; the test asks whether a profile exists and
    // whether a main level is being played, so a bonus level opens no chests.
    bool Filter(GameEntity) const override { return !game_.userDataEntity().null() && !OnBonusLevel(game_); }
    void Execute(GameEntities) override {
        const int level = GameLevelNumber(game_);
        // The comparison includes the opening level itself: a chest set to 3 opens on level 3 and
        // on every later one.
        for (GameEntity storage : Members(storages_))
            if (storage.storageLevelActivateAndroid().value <= level)
                storage.ReplaceSetActive(true);
    }

    GameContext& game_;
    GameGroup storages_;
};

// One coin comes out beside the chest and the next tick is asked for.
class PickupStorageMoney final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PickupStorageMoney(GameContext& game)
        : ReactiveSystem(game, GameMatcher::GivePlayerSilver.Added()), game_(game) {}

private:
    // The count must exist before Execute, which reads it without a further test.
    bool Filter(GameEntity e) const override { return e.isStorage() && SetActiveOn(e) && e.hasStorageItemCount(); }
    void Execute(GameEntities storages) override {
        for (GameEntity storage : storages) {
            GameEntity coin = game_.CreateEntity();
            coin.isRequestMoney(true);
            coin.isSilver(true);
            coin.isStorageSilver(true);
            // Marks the coin as lying loose; TakeCoin clears this flag when the hero takes it.
            coin.isUnStackedMoney(true);
            coin.AddPosition(ScenePosition(storage) + kCoinOffset);
            // The chest's count falls when the coin appears, not when the hero gets it, since
            // TakeCoin leaves the source's count to its caller. The write also triggers
            // CheckStorageCapacitySystem, so the last coin, 1 to 0, raises the empty flag and
            // stops further output ticks.
            storage.ReplaceStorageItemCount(storage.storageItemCount().value - 1);
            storage.isTimerMoveCurrencyStart(true);
        }
    }

    GameContext& game_;
};

// At most one lid moves a frame: the first occupied closed chest opens, else the first empty open one closes.
class StorageAnimationsReactSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit StorageAnimationsReactSystem(GameContext& game) : storages_(game, GameMatcher::Storage) {}

    // Each return ends the frame's work, so when two chests wait to open, the second gets its turn
    // on a later frame.
    void Execute() override {
        for (GameEntity storage : Members(storages_))
            if (storage.isPlayerInsideDetectionArea() && storage.isStorageChestClosed()) {
                storage.playStorageOpenAnimation(true);
                // Closed and open are separate flags that must change together; a chest carrying
                // neither would be passed over by both loops and its lid would never move.
                storage.isStorageChestClosed(false);
                storage.isStorageChestOpen(true);
                return;
            }
        // Reached only when no chest had to open, which gives opening priority over closing.
        for (GameEntity storage : Members(storages_))
            if (!storage.isPlayerInsideDetectionArea() && storage.isStorageChestOpen()) {
                storage.playStorageCloseAnimation(true);
                storage.isStorageChestOpen(false);
                storage.isStorageChestClosed(true);
                return;
            }
    }

private:
    GameGroup storages_;
};

// Applies a level request to all chests that carry an upgrade level, not to a chosen one. The new
// level is written by replacing the component, which in turn triggers the systems listening for
// it.
class StorageLevelUpReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StorageLevelUpReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::StorageLevelUp.Added(), GameMatcher::StorageLevelDown.Added()}),
          storages_(game, GameMatcher::AllOf({GameMatcher::Storage, GameMatcher::StorageLevelUpgrade})) {}

private:
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests)
            for (GameEntity storage : Members(storages_)) {
                const int level = storage.storageLevelUpgrade().value;
                // A chest without a maximum level is never raised, and one at its maximum stays
                // there: with a maximum of 5, level 4 becomes 5 and a further request changes
                // nothing.
                if (request.isStorageLevelUp() && storage.hasStorageMaxLevelUpgrade() &&
                    level < storage.storageMaxLevelUpgrade().value)
                    storage.ReplaceStorageLevelUpgrade(level + 1);
                if (request.isStorageLevelDown() && level >= 0)
                    storage.ReplaceStorageLevelUpgrade(level - 1);
            }
    }

    GameGroup storages_;
};

class StorageLevelUpgradeReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StorageLevelUpgradeReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::StorageLevelUpgrade.Added()) {}

private:
    void Execute(GameEntities) override {}
};

// The HUD widget's tap drops as much of the wallet's silver in as the widget still holds, on a level's last stage.
class TapToUIStorageReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    TapToUIStorageReactiveSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::PutSilverInUiStorage.Added()),
          game_(game),
          storages_(game, GameMatcher::Storage) {}

private:
    // A tap counts only while the widget pulses, so the conditions checked by
    // UIStorageAnimationActivateReactiveSystem also guard this transfer.
    bool Filter(UiEntity e) const override {
        return e.hasUiStorageAnimationActivate() && e.uiStorageAnimationActivate().value && e.hasStorageItemCount() &&
               e.hasStorageMaxCount();
    }
    void Execute(UiEntities widgets) override {
        GameEntity profile = game_.userDataEntity();
        // A profile without the last-stage component is treated as not being on the last stage.
        if (profile.null() || !profile.hasUserDataLastStageOfLevel() || !profile.userDataLastStageOfLevel().value)
            return;
        const int silver = profile.hasUserDataSilver() ? profile.userDataSilver().value : 0;
        for (UiEntity widget : widgets) {
            // The smaller of silver owned and room left: 30 silver with 40 of 50 stored moves 10,
            // while 5 silver moves all 5.
            const int n = std::min(silver, widget.storageMaxCount().value - widget.storageItemCount().value);
            widget.ReplaceStorageItemCount(widget.storageItemCount().value + n);
            // Raised after the new count is in place, so a save started by this flag finds the
            // updated number.
            widget.systemTriggerUISaveData(true);
            // The chests in the scene receive the same amount as the widget, which keeps both
            // displays of the storage in step; a chest without a count is left out.
            for (GameEntity storage : Members(storages_))
                if (storage.hasStorageItemCount())
                    storage.ReplaceStorageItemCount(storage.storageItemCount().value + n);
            // The wallet's silver component is not lowered here; the amount to spend is handed
            // over through this component on the profile.
            profile.ReplaceFastSilverSpend(n);
        }
    }

    GameContext& game_;
    GameGroup storages_;
};

// The widget pulses on a last stage once an enemy is down, while the wallet has silver and the widget has room.
class UIStorageAnimationActivateReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIStorageAnimationActivateReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {GameMatcher::ListOfDeathEnemy.Added(), GameMatcher::UserDataSilver.Added()}),
          game_(game),
          widgets_(ui,
                   UiMatcher::AllOf({UiMatcher::Storage, UiMatcher::StorageItemCount, UiMatcher::StorageMaxCount})) {}

private:
    // An entity without a death list, such as one that only had its silver changed, passes at
    // once. One that has the list passes when it is empty or as long as the spawn counter: with 8
    // spawned, 0 or 8 dead recompute the pulse, 3 dead do not.
    bool Filter(GameEntity e) const override {
        if (!e.hasListOfDeathEnemy())
            return true;
        const auto dead = e.listOfDeathEnemy().value.size();
        GameEntity counter = game_.enemySpawnCounterEntity();
        // Without a spawn counter only the empty list gets through.
        return dead == 0 || (!counter.null() && static_cast<int>(dead) == counter.enemySpawnCounter().value);
    }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        // For this and the next two conditions a missing component counts as false, so an
        // incomplete profile turns the pulse off.
        const bool last = profile.hasUserDataLastStageOfLevel() && profile.userDataLastStageOfLevel().value;
        const bool someDown = profile.hasListOfDeathEnemy() && !profile.listOfDeathEnemy().value.empty();
        const bool silver = profile.hasUserDataSilver() && profile.userDataSilver().value >= 1;
        const auto widgets = Members(widgets_);
        for (UiEntity widget : widgets) {
            const bool room = widget.storageItemCount().value < widget.storageMaxCount().value;
            // Written on each pass, also when false, so a full widget or an empty wallet ends the
            // pulse and closes the tap with it.
            widget.ReplaceUiStorageAnimationActivate(last && someDown && silver && room);
        }
    }

    GameContext& game_;
    UiGroup widgets_;
};

// The widget shows while a level from its opening level on is played, and goes at the victory.
class UIStorageVisibilitySystem final : public engine::ecs::ReactiveSystem<StateEntity>,
                                        public engine::ecs::INamedSystem {
public:
    // One class serves both showing and hiding: the trigger says when it runs and `shown` what it
    // writes. The name tells the two registrations apart.
    UIStorageVisibilitySystem(const char* name, StateContext& state, GameContext& game, UiContext& ui,
                              engine::ecs::Trigger trigger, bool shown)
        : ReactiveSystem(state, std::move(trigger)),
          game_(game),
          shown_(shown),
          widgets_(ui, UiMatcher::AllOf({UiMatcher::Storage, UiMatcher::UIStorageLevelActivate})),
          name_(name) {}
    std::string_view name() const override { return name_; }

private:
    void Execute(StateEntities) override {
        // The level is read when the state changes, so the widget follows the level being entered
        // and not the one at construction.
        const int level = GameLevelNumber(game_);
        const auto widgets = Members(widgets_);
        for (UiEntity widget : widgets)
            if (widget.uIStorageLevelActivate().value <= level)
                widget.ReplaceSetActive(shown_);
    }

    GameContext& game_;
    bool shown_;
    UiGroup widgets_;
    // Only the pointer is kept, so the text must outlive the system; the string literals given at
    // registration do.
    const char* name_;
};

}  // namespace

// Area flags come first, then capacity flags, then the two tick starters whose conditions read
// both. Moving the starters up would let them decide on the flags of the previous pass.
StorageChestSystems::StorageChestSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<StorageMoneySystem>(game);
    Add<CheckStorageCapacitySystem>(game);
    Add<InitializeStorageSystem>(game);
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsideStorageInputAreaSystem", game,
        [](GameEntity e) {
            // The output flag splits the two starters: this one needs it cleared, the other needs
            // it set, so one chest cannot satisfy both at once.
            return e.isStorage() && SetActiveOn(e) && !e.isStorageFull() && !e.isStorageOutputProcess();
        },
        kTick);
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsideOutputAreaSystem", game,
        [](GameEntity e) {
            return e.isStorage() && SetActiveOn(e) && e.isStorageOutputProcess() && !e.isStorageEmpty();
        },
        kTick);
    Add<PickupStorageMoney>(game);
    Add<StorageAnimationsReactSystem>(game);
    Add<StorageLevelUpReactiveSystem>(game);
    Add<StorageLevelUpgradeReactiveSystem>(game);
    // Listens in the UI context but changes game entities as well, hence both contexts are passed.
    Add<TapToUIStorageReactiveSystem>(contexts.ui, game);
    Add<UIStorageAnimationActivateReactiveSystem>(game, contexts.ui);
    Add<UIStorageVisibilitySystem>("UIStorageShowReactiveSystem", contexts.state, game, contexts.ui,
                                   StateMatcher::Game.Added(), true);
    Add<UIStorageVisibilitySystem>("UIStorageHideReactiveSystem", contexts.state, game, contexts.ui,
                                   StateMatcher::Victory.Added(), false);
}
