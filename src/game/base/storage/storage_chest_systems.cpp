#include "game/base/storage/storage_chest_systems.h"

#include "engine/scene/scene_object.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using base_buildings::GameGroup;
using engine::ecs::Matcher;

constexpr float kTick = 0.1f;
const engine::Vec3 kCoinOffset{-2.5f, 1.0f, 0.0f};

bool Open(GameEntity storage) {
    return storage.hasSetActive() && storage.setActive().value;
}

engine::Vec3 PositionOf(GameEntity e) {
    if (e.hasTransform())
        if (engine::SceneTransform* t = e.transform().value.get())
            return t->position();
    return e.hasPosition() ? e.position().value : engine::Vec3{0.0f};
}

bool InFlatArea(engine::Vec3 p, const engine::Bounds& b) {
    return b.center.x - b.extents.x < p.x && p.x < b.center.x + b.extents.x && b.center.z - b.extents.z < p.z &&
           p.z < b.center.z + b.extents.z;
}

// The mode is fixed when the hero steps in and kept until the hero has left both areas.
class StorageMoneySystem final : public engine::ecs::IExecuteSystem {
public:
    explicit StorageMoneySystem(GameContext& game)
        : heroes_(game, GameMatcher::Player),
          storages_(game, Matcher::MakeAllOf(
                              {GameMatcher::Storage, GameMatcher::InputAreaBounds, GameMatcher::OutputAreaBounds})) {}

    void Execute() override {
        for (GameEntity hero : heroes_.entities()) {
            const engine::Vec3 p = PositionOf(hero);
            for (GameEntity storage : storages_.entities()) {
                if (!Open(storage))
                    continue;
                const bool input = InFlatArea(p, storage.inputAreaBounds().value);
                const bool output = InFlatArea(p, storage.outputAreaBounds().value);
                if (!input && !output) {
                    storage.isPlayerInsideDetectionArea(false);
                    storage.isStorageOutputProcess(false);
                } else if (!storage.isPlayerInsideDetectionArea()) {
                    storage.isPlayerInsideDetectionArea(true);
                    storage.isStorageOutputProcess(output && !input);
                }
            }
        }
    }

private:
    GameGroup heroes_;
    GameGroup storages_;
};

class CheckStorageCapacitySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckStorageCapacitySystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::StorageItemCount.Added(), GameMatcher::SetActive.Added()}) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isStorage() && Open(e) && e.hasStorageItemCount() && e.hasStorageMaxCount();
    }
    void Execute(GameEntities storages) override {
        for (GameEntity storage : storages) {
            const int count = storage.storageItemCount().value;
            storage.isStorageFull(count >= storage.storageMaxCount().value);
            storage.isStorageEmpty(count < 1);
        }
    }
};

class InitializeStorageSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit InitializeStorageSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::VillagerCounter.Added()),
          game_(game),
          storages_(game, Matcher::MakeAllOf({GameMatcher::Storage, GameMatcher::StorageLevelActivateAndroid})) {}

private:
    bool Filter(GameEntity) const override {
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && !profile.isBonusLevelLaunch();
    }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        const int level = profile.hasUserDataGameLevelNumber() ? profile.userDataGameLevelNumber().value : 0;
        for (GameEntity storage : storages_.entities())
            if (storage.storageLevelActivateAndroid().value <= level)
                storage.ReplaceSetActive(true);
    }

    GameContext& game_;
    GameGroup storages_;
};

class PlayerInsideStorageInputAreaSystem final : public base_buildings::StartHeroTickSystem {
public:
    explicit PlayerInsideStorageInputAreaSystem(GameContext& game)
        : StartHeroTickSystem(
              game,
              [](GameEntity e) {
                  return e.isStorage() && Open(e) && !e.isStorageFull() && !e.isStorageOutputProcess();
              },
              kTick) {}
};

class PlayerInsideOutputAreaSystem final : public base_buildings::StartHeroTickSystem {
public:
    explicit PlayerInsideOutputAreaSystem(GameContext& game)
        : StartHeroTickSystem(
              game,
              [](GameEntity e) {
                  return e.isStorage() && Open(e) && e.isStorageOutputProcess() && !e.isStorageEmpty();
              },
              kTick) {}
};

// One coin comes out beside the chest and the next tick is asked for.
class PickupStorageMoney final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PickupStorageMoney(GameContext& game)
        : ReactiveSystem(game, GameMatcher::GivePlayerSilver.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isStorage() && Open(e) && e.hasStorageItemCount(); }
    void Execute(GameEntities storages) override {
        for (GameEntity storage : storages) {
            GameEntity coin = game_.CreateEntity();
            coin.isRequestMoney(true);
            coin.isSilver(true);
            coin.isStorageSilver(true);
            coin.isUnStackedMoney(true);
            coin.AddPosition(PositionOf(storage) + kCoinOffset);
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

    void Execute() override {
        for (GameEntity storage : storages_.entities())
            if (storage.isPlayerInsideDetectionArea() && storage.isStorageChestClosed()) {
                storage.playStorageOpenAnimation(true);
                storage.isStorageChestClosed(false);
                storage.isStorageChestOpen(true);
                return;
            }
        for (GameEntity storage : storages_.entities())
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

class StorageLevelUpReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StorageLevelUpReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::StorageLevelUp.Added(), GameMatcher::StorageLevelDown.Added()}),
          storages_(game, Matcher::MakeAllOf({GameMatcher::Storage, GameMatcher::StorageLevelUpgrade})) {}

private:
    bool Filter(GameEntity) const override { return true; }
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests)
            for (GameEntity storage : storages_.entities()) {
                const int level = storage.storageLevelUpgrade().value;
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
    bool Filter(GameEntity) const override { return true; }
    void Execute(GameEntities) override {}
};

}  // namespace

StorageChestSystems::StorageChestSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<StorageMoneySystem>(game);
    Add<CheckStorageCapacitySystem>(game);
    Add<InitializeStorageSystem>(game);
    Add<PlayerInsideStorageInputAreaSystem>(game);
    Add<PlayerInsideOutputAreaSystem>(game);
    Add<PickupStorageMoney>(game);
    Add<StorageAnimationsReactSystem>(game);
    Add<StorageLevelUpReactiveSystem>(game);
    Add<StorageLevelUpgradeReactiveSystem>(game);
}
