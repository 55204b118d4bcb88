/*
 * Runs the key and lock rules as a chain of entity changes. A picked-up key raises the count in
 * the user data; entering a lock's zone with a key starts a timer; the timer's end sets LockOpened
 * and takes a key; that sets UnlockedDoor, which for a money chest leads to reward requests, then
 * coins, then their flight. The steps pass their results on through entities, so each system's
 * filter decides whether the chain goes on. Beside it, one system clears saved data and the count
 * on a level change, and another shows the count in the interface.
 */
#include "game/levels/doors/door_systems.h"

#include "core/common/entity_position.h"
#include "core/configs/game_config.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/base/money/money_view.h"
#include "game/levels/doors/door_views.h"

namespace {

using engine::ecs::Matcher;

// A profile without the component counts as zero keys, so the first pick-up writes 1.
int Keys(GameContext& game) {
    GameEntity profile = game.userDataEntity();
    return profile.hasUserDataKeyInInventory() ? profile.userDataKeyInInventory().value : 0;
}

// Compares the living players with the keys each frame. A taken key stays in the group, since the
// group asks for the PickedUpKey component and not for its value.
class PickUpKeySystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PickUpKeySystem(GameContext& game)
        : game_(game),
          keys_(game, GameMatcher::AllOf({GameMatcher::Key, GameMatcher::PickedUpKey})),
          players_(game, GameMatcher::AllOf(
                             {GameMatcher::Player, GameMatcher::Alive, GameMatcher::PlayerCollectMoneyRadius})) {}
    void Execute() override {
        const auto keys = Members(keys_);
        if (keys.empty())
            return;
        for (GameEntity player : Members(players_))
            for (GameEntity key : keys) {
                const float radius = player.playerCollectMoneyRadius().value;
                // The value is read again for each player, so once one player has taken a key, a
                // second one in range does not add it to the count again.
                if (GameTools::IsInRange(ScenePosition(player), ScenePosition(key), radius) &&
                    !key.pickedUpKey().value) {
                    key.ReplacePickedUpKey(true);
                    key.systemTriggerSaveData(true);
                    game_.userDataEntity().ReplaceUserDataKeyInInventory(Keys(game_) + 1);
                }
            }
    }

private:
    GameContext& game_;
    GameGroup keys_;
    GameGroup players_;
};

class KeySystems final : public engine::ecs::Feature {
public:
    explicit KeySystems(GameContext& game) { Add<PickUpKeySystem>(game); }
};

// Reacts to the zone flag being set and cleared alike, and turns it into a value component that
// the lock's view listens to.
class PlayerInsideDoorDetectionArea final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideDoorDetectionArea(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return (e.isDoor() || e.isChestKey()) && e.hasDoorButtonTime(); }
    void Execute(GameEntities locks) override {
        for (GameEntity lock : locks) {
            const bool inside = lock.isPlayerInsideDetectionArea();
            lock.ReplacePlayerInsideDoorDetectionArea(inside);
            // An open lock spends no second key.
            const bool open = lock.hasUnlockedDoor() && lock.unlockedDoor().value;
            // Each entry starts from the full time: with 2 seconds set, leaving at 0.5 left
            // removes the timer and coming back starts at 2 again. Entering without a key starts
            // no timer.
            if (inside && Keys(game_) > 0 && !open)
                lock.ReplaceDoorButtonTimer(lock.doorButtonTime().value);
            else if (!inside && lock.hasDoorButtonTimer())
                lock.RemoveDoorButtonTimer();
        }
    }
    GameContext& game_;
};

class DoorButtonTimerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    DoorButtonTimerExecuteSystem(GameContext& game, const engine::FrameClock& clock)
        : game_(game),
          clock_(clock),
          locks_(game, GameMatcher::AllOf({GameMatcher::OpenedByKey, GameMatcher::DoorButtonTimer})) {}
    void Execute() override {
        for (GameEntity lock : Members(locks_)) {
            const float left = lock.doorButtonTimer().value - clock_.deltaTime();
            // With 0.02 left and a frame of 0.03 the result is -0.01, which opens the lock in this
            // frame. Removing the timer takes the lock out of the group, so it cannot run out
            // twice.
            if (left <= 0) {
                lock.RemoveDoorButtonTimer();
                lock.ReplaceLockOpened(true);
                game_.userDataEntity().ReplaceUserDataKeyInInventory(Keys(game_) - 1);
                // One opening ends the pass, so a frame spends at most one key; locks after this
                // one go on counting in the next frame.
                return;
            }
            lock.ReplaceDoorButtonTimer(left);
        }
    }

private:
    GameContext& game_;
    const engine::FrameClock& clock_;
    GameGroup locks_;
};

// Confirms an opening while the player still stands in the zone. LockOpened is the timer's result;
// UnlockedDoor is the state that plays the door's or chest's opening, brings the reward and is
// saved.
class PlayerUnlockDoorReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerUnlockDoorReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LockOpened.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasLockOpened() && e.lockOpened().value && e.isOpenedByKey() && e.isPlayerInsideDetectionArea();
    }
    void Execute(GameEntities locks) override {
        for (GameEntity lock : locks) {
            lock.ReplaceUnlockedDoor(true);
            lock.systemTriggerSaveData(true);
        }
    }
};

// Turns an unlocked chest into reward requests. LockOpened must hold as well: a lock starts with
// it false, so an UnlockedDoor value set without an opening pays no coins.
class SpawnObjectInsideAfterUnlockReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpawnObjectInsideAfterUnlockReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UnlockedDoor.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isOpenedByKey() && e.isChestKey() && e.hasUnlockedDoor() && e.unlockedDoor().value &&
               e.hasLockOpened() && e.lockOpened().value;
    }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests) {
            if (!chest.hasChestWithKeyPack() || chest.chestWithKeyPack().value != ChestWithKeyPackType::MoneyReward)
                continue;
            ChestKeyView* view = chest.hasChestKeyView() ? chest.chestKeyView().value.get() : nullptr;
            // A reward count of 3 makes three separate requests. The view gives its next spawn
            // point on each call, so the coins spread over the points; without a view they start
            // at the chest's own position.
            for (int i = 0; i < chest.rewardCount().value; ++i) {
                GameEntity request = game_.CreateEntity();
                request.isRequestedReward(true);
                request.isGold(true);
                request.isChestForKeyMoney(true);
                request.AddPosition(view != nullptr ? view->GetSpawnPoint() : ScenePosition(chest));
            }
        }
    }
    GameContext& game_;
};

// A reward request becomes a coin like any other: a copy of the coin template under the coins' container, with the
// request's kind and place, its view listening.
class SpawnMoneyRewardReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SpawnMoneyRewardReactSystem(GameContext& game, engine::World& world, const GameConfig& config)
        : ReactiveSystem(game, GameMatcher::RequestedReward.Added()), game_(game), world_(world), config_(config) {}

private:
    bool Filter(GameEntity e) const override { return e.isRequestedReward(); }
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests) {
            MakeCoin(game_, world_, request,
                     request.isSilver() ? config_.SilverMoneyPrefab() : config_.GoldMoneyPrefab(),
                     config_.MoneyHeight());
            // A request stands for a single coin and goes once the coin has been made from it.
            request.Destroy();
        }
    }
    GameContext& game_;
    engine::World& world_;
    const GameConfig& config_;
};

// A chest's coins fly out around it and can be taken once they have landed.
class ReplaceChestForKeyMoneyReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ReplaceChestForKeyMoneyReactSystem(GameContext& game, engine::TweenManager& tweens, engine::Random& random)
        : ReactiveSystem(game, GameMatcher::ChestForKeyMoney.Added()), game_(game), tweens_(tweens), random_(random) {}

private:
    // The tag is put on the requests too, so only entities that are money pass. The inside-chest
    // flag, set below, keeps out coins that were already thrown.
    bool Filter(GameEntity e) const override { return e.isMoney() && !e.isMoneyInsideChest(); }
    void Execute(GameEntities coins) override {
        // ChestIsFull marks a chest that has had its throw, and the matcher leaves such chests
        // out, so later coins do not fly around an old chest.
        const Matcher chests =
            GameMatcher::AllOf({GameMatcher::ChestKey, GameMatcher::OpenedByKey}).NoneOf({GameMatcher::ChestIsFull});
        for (GameEntity chest : Members(game_, chests)) {
            if (!chest.hasUnlockedDoor() || !chest.unlockedDoor().value)
                continue;
            const engine::Vec3 c = ScenePosition(chest);
            int n = 0;
            for (GameEntity coin : coins) {
                if (!coin.isGold())
                    continue;
                engine::Vec3 d = random_.InsideUnitSphere();
                // The random vector is brought to length 1 so that a coin lands 0.8 from the
                // chest's position, and one too short to normalize becomes the x axis. For a chest
                // at (10, 0, 5) that fallback lands the coin at (10.8, 0, 5).
                d = glm::length(d) > 0.0001f ? glm::normalize(d) : engine::Vec3(1, 0, 0);
                // The flag holds through the flight and is lifted when the jump completes. The
                // callback checks the entity first, since the coin may be gone by then.
                coin.isMoneyUncollectable(true);
                coin.ReplaceLocalRotation(glm::quat(glm::radians(engine::Vec3(0, 90, 0))));
                coin.ReplaceIndex(n++);
                coin.isMoneyInsideChest(true);
                if (engine::SceneTransform* t = TransformOf(coin))
                    engine::tweens::Jump(tweens_, *t, c + 0.8f * d, 3, 1, 0.5f, engine::Ease::OutQuad)
                        .OnComplete([coin] {
                            if (coin.alive())
                                coin.isMoneyUncollectable(false);
                        });
            }
            chest.isChestIsFull(true);
        }
    }
    GameContext& game_;
    engine::TweenManager& tweens_;
    engine::Random& random_;
};

// On a level reset or the load of the next level, deletes the saved entries of the doors, chests
// and keys, so that an object of the same name does not find the old state.
class RemoveObjectwithKeyReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    RemoveObjectwithKeyReactSystem(GameContext& game, engine::PreferenceStore& prefs)
        : ReactiveSystem(game, {GameMatcher::LevelResetEvent.Added(), GameMatcher::LoadNextGameLevel.Added()}),
          game_(game),
          prefs_(prefs) {}

private:
    void Execute(GameEntities) override {
        const auto locks =
            Members(game_, GameMatcher::AnyOf({GameMatcher::Door, GameMatcher::Key, GameMatcher::ChestKey}));
        for (GameEntity e : locks)
            if (e.hasDataKey())
                prefs_.DeleteKey(e.dataKey().value);
        // The count is zeroed only when such objects exist; a level without them leaves it alone.
        if (!locks.empty())
            game_.userDataEntity().ReplaceUserDataKeyInInventory(0);
    }
    GameContext& game_;
    engine::PreferenceStore& prefs_;
};

// Passes a changed count to the key widgets: 0 is written as 0 and switches the buff off, 1 or
// more switches it on.
class ShowAvailableKeyReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ShowAvailableKeyReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::UserDataKeyInInventory.Added()), ui_(ui) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataKeyInInventory(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles)
            for (UiEntity widget : Members(ui_, UiMatcher::UIKeyView)) {
                const int count = profile.userDataKeyInInventory().value;
                widget.ReplaceUICountKey(count);
                widget.ReplaceUIBuffActive(count >= 1);
            }
    }
    UiContext& ui_;
};

}  // namespace

// The order follows the chain, so that a change made by one system can be handled by the next in
// the same pass. A step placed ahead of its cause would react a pass later.
DoorSystems::DoorSystems(Contexts& contexts, const DoorServices& services) {
    Add<KeySystems>(contexts.game);
    Add<PlayerInsideDoorDetectionArea>(contexts.game);
    Add<DoorButtonTimerExecuteSystem>(contexts.game, services.clock);
    Add<PlayerUnlockDoorReactiveSystem>(contexts.game);
    Add<SpawnObjectInsideAfterUnlockReactSystem>(contexts.game);
    Add<SpawnMoneyRewardReactSystem>(contexts.game, services.world, services.game);
    Add<ReplaceChestForKeyMoneyReactSystem>(contexts.game, services.tweens, services.random);
    Add<RemoveObjectwithKeyReactSystem>(contexts.game, services.prefs);
    Add<ShowAvailableKeyReactSystem>(contexts.game, contexts.ui);
}
