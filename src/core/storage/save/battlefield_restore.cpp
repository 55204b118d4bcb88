// Bringing the battlefield of the stage in progress back from the profiles' lists, and emptying the lists when a
// battle or a stage is over.
#include <algorithm>
#include <limits>

#include "core/storage/save/battlefield.h"
#include "engine/ecs/members.h"
#include "engine/platform/preference_store.h"

namespace core::save {
namespace {

// Once per installation, the first record that loads empties the saved bots.
class SavedUnitsDisposableCleanupSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SavedUnitsDisposableCleanupSystem(GameContext& game, engine::PreferenceStore& store)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()), game_(game), store_(store) {}

private:
    // Kept in the preference store and not in an entity record, so the mark outlasts the session
    // and does not depend on which record loads.
    static constexpr const char* kKey = "SavedUnitsCleanup";
    // There is no test of which record was loaded: the answer of any Game entity sets this off,
    // and the profile is then looked up separately.
    void Execute(GameEntities entities) override {
        for (size_t i = 0; i < entities.size(); ++i) {
            // A key that was never written reads as 0, which means the cleanup is still to be
            // done.
            if (store_.GetInt(kKey, 0) != 0)
                continue;
            GameEntity profile = game_.userDataEntity();
            if (!profile.null())
                profile.ReplaceListOfAliveBot({});
            // Written inside the loop, so with three records loaded in one pass the first does the
            // work and the other two are skipped by the test above.
            store_.SetInt(kKey, 1);
        }
    }
    GameContext& game_;
    engine::PreferenceStore& store_;
};

// The free wait point with the lowest index; the earlier one in group order on a tie.
GameEntity FreeWaitPoint(GameContext& game) {
    // Stays a null entity when no point is free; RestoreInto relies on that to stop.
    GameEntity best;
    int lowest = std::numeric_limits<int>::max();
    for (GameEntity point :
         Members(game, GameMatcher::AllOf({GameMatcher::BotWaitPoint, GameMatcher::BotWaitPointPositionEmpty,
                                           GameMatcher::BotWaitPointIndexPoint}))) {
        // With points 3 (taken), 5 and 4 (both free), 5 is picked first and then gives way to 4.
        // The strict comparison in the next test is what keeps the earlier of two equal indices.
        const int index = point.botWaitPointIndexPoint().value;
        if (point.botWaitPointPositionEmpty().value && index < lowest) {
            best = point;
            lowest = index;
        }
    }
    return best;
}

// When a Main level is built, the saved warriors come back at the free wait points, lowest index first.
class CreateBotToPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CreateBotToPointReactiveSystem(GameContext& game, std::function<void(GameEntity, engine::Vec3)> placeView)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game), placeView_(std::move(placeView)) {}

private:
    // Both tests count: a level entity flagged as bonus is refused even while the current game's
    // type is Main.
    bool Filter(GameEntity e) const override { return !e.isBonusLevel() && LevelTypeOf(game_) == LevelType::Main; }
    void Execute(GameEntities levels) override {
        for (size_t i = 0; i < levels.size(); ++i) {
            // Raised before the list is looked at, so it is set even when there is nothing to
            // restore.
            game_.isUnitsLoaded(true);
            GameEntity profile = game_.userDataEntity();
            if (!profile.hasListOfAliveBot())
                continue;
            // A copy, because the restore below creates entities and raises flags, and rules
            // reacting to those must not be able to change the list under the loop.
            const std::vector<SavableAliveBot> saved = profile.listOfAliveBot().value;
            // RestoreInto takes the finish flag off an area once it has handled a record, so that
            // area no longer matches here until the flag is set again.
            for (GameEntity area : Members(game_, GameMatcher::AllOf({GameMatcher::BotWaitPointArea,
                                                                      GameMatcher::BotWaitPointAreaFinishInit})))
                RestoreInto(area, saved);
        }
    }

    void RestoreInto(GameEntity area, const std::vector<SavableAliveBot>& saved) {
        for (const SavableAliveBot& record : saved) {
            // Asked anew for each record, since CreateWarrior marks its point as taken. With free
            // points 2, 5 and 7 and the records warrior, other, warrior, the first goes to 2, the
            // second leaves 5 free and the third goes to 5. When no point is left the remaining
            // records are passed over, but they stay in the profile's list.
            GameEntity point = FreeWaitPoint(game_);
            if (point.null())
                return;
            // Only warriors come back; any other record leaves its point free.
            if (record.isWarrior)
                CreateWarrior(record, point);
            area.isBotWaitPointAreaFinishInit(false);
        }
    }

    // Builds the unit as a request entity: first its flags and levels from the record, then its
    // place from the wait point, and last the flag that asks for its creation.
    void CreateWarrior(const SavableAliveBot& record, GameEntity point) {
        const int index = point.botWaitPointIndexPoint().value;
        const engine::Vec3 at = ScenePosition(point);
        GameEntity request = game_.CreateEntity();
        // ClearAllSavableListReactiveSystem finds restored units by this flag when the stage is
        // won.
        request.isSavedUnit(true);
        request.isUnit(true);
        request.isBot(true);
        // Being pooled, the unit is left out of the level cleanup which
        // ClearAllSavableListReactiveSystem sets for other saved units.
        request.isPoolObject(true);
        request.isBotWithTwoSwords(record.with2Swords);
        request.AddArmorLevel(record.armorLevel);
        request.AddWeaponLevel(record.weaponLevel);
        request.AddPosition(at);
        request.AddBotWaitPointIndex(index);
        request.AddSquadIndex(0);
        if (placeView_)
            placeView_(request, at);
        // Raised last, so a rule reacting to the request finds levels, position and indices
        // already in place.
        request.isRequestCreateGameElement(true);
        // Marks each wait point with this index and not just the one chosen: if two points share
        // index 4, both become taken. Without this step FreeWaitPoint would return the same point
        // for the next record.
        for (GameEntity other :
             Members(game_, GameMatcher::AllOf({GameMatcher::BotWaitPoint, GameMatcher::BotWaitPointIndexPoint})))
            if (other.botWaitPointIndexPoint().value == index)
                other.ReplaceBotWaitPointPositionEmpty(false);
    }

    GameContext& game_;
    std::function<void(GameEntity, engine::Vec3)> placeView_;
};

// After a battle on a Main level the saved bots are dropped, so a later level build does not bring
// them back unless they have been listed again.
class ClearsaveUnitsAfterBattleEndReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClearsaveUnitsAfterBattleEndReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BattleEnd.Added()), game_(game) {}

private:
    bool Filter(GameEntity) const override { return LevelTypeOf(game_) == LevelType::Main; }
    // The list is replaced by an empty one and not removed, so hasListOfAliveBot stays true and a
    // restore simply finds no records.
    void Execute(GameEntities) override { game_.userDataEntity().ReplaceListOfAliveBot({}); }
    GameContext& game_;
};

// A dragon that was alive at the save is asked for again, unless one is about already.
class RespawnDragoAfterLoadGameReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RespawnDragoAfterLoadGameReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SpawnSaveableDragon.Added()), game_(game) {}

private:
    // The component is checked before its value is read, and the count of dragons keeps a second
    // one from being asked for.
    bool Filter(GameEntity) const override {
        GameEntity profile = game_.userDataEntity();
        return profile.hasDragoIsLive() && profile.dragoIsLive().value && MemberCount(game_, GameMatcher::Dragon) == 0;
    }
    // The triggering entities are not walked, so several triggers in one pass still ask for a
    // single dragon.
    void Execute(GameEntities) override { game_.CreateEntity().isSpawnDragon(true); }
    GameContext& game_;
};

// Enemies listed as dead die again at once, and drop nothing.
class LoadDeathEnemyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDeathEnemyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Enemy.Added()), game_(game) {}

private:
    // Enemies that are already dead are left alone, so their health is not set to 0 a second time.
    bool Filter(GameEntity e) const override { return e.isAlive(); }
    void Execute(GameEntities enemies) override {
        // The list comes from the profile of the level being played; if it has none, the whole
        // batch is left as it is.
        GameEntity profile = LevelProfile(game_);
        if (!profile.hasListOfDeathEnemy())
            return;
        const std::vector<SavableDeathEnemy> dead = profile.listOfDeathEnemy().value;
        // Squad and index must both match: a record of squad 2, index 5 kills that enemy and
        // spares squad 1, index 5. An enemy lacking either component is passed over before its
        // values are read.
        for (const SavableDeathEnemy& record : dead)
            for (GameEntity enemy : enemies)
                if (enemy.hasSquadIndex() && enemy.hasIndex() && enemy.squadIndex().value == record.squadNumber &&
                    enemy.index().value == record.indexEnemy) {
                    // Set before the health drops to 0, so whatever reacts to the death already
                    // finds that no money is due.
                    enemy.isDontDropMoney(true);
                    enemy.ReplaceHealth(0);
                }
    }
    GameContext& game_;
};

// Once the previous level's coins are cleared, the loose coins come back and the wallet is told again.
class MoneyLoadingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyLoadingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::MoneyCleanupEvent.Added()), game_(game) {}

private:
    void Execute(GameEntities levels) override {
        for (size_t i = 0; i < levels.size(); ++i) {
            // The call finishes before the first coin is made, so the wallet is refreshed first.
            // It returns the list by value, and that temporary lives until the loop ends.
            for (const SavableMoneyOnBattlefield& record : TakeListAndRefreshWallet()) {
                GameEntity coin = game_.CreateEntity();
                coin.isRequestMoney(true);
                coin.isGold(record.isGold);
                coin.isSilver(record.isSilver);
                // The dropped flags repeat the record's kind, so a gold record yields a coin that
                // is both Gold and DroppedGoldMoney.
                coin.isDroppedGoldMoney(record.isGold);
                coin.isDroppedSilverMoney(record.isSilver);
                coin.AddPosition({record.xPosiiton, record.yPosiiton, record.zPosiiton});
            }
        }
    }

    // On any other level type, or without a list, it returns an empty list before touching the
    // wallet. The records are copied out and the profile keeps its own list.
    std::vector<SavableMoneyOnBattlefield> TakeListAndRefreshWallet() {
        const auto type = LevelTypeOf(game_);
        if (type != LevelType::Main && type != LevelType::Bonus)
            return {};
        GameEntity profile = LevelProfile(game_);
        if (!profile.hasListOfMoney())
            return {};
        std::vector<SavableMoneyOnBattlefield> list = profile.listOfMoney().value;
        // The player's stack is refreshed on Main and Bonus levels alike, the animal's on Main
        // alone.
        profile.isUpdateMoneyStackOnBackOfPlayer(true);
        if (type == LevelType::Main)
            profile.isUpdateMoneyStackOnBackOfAnimal(true);
        // The same amount is written back, so 250 stays 250; the replace is made for the rules
        // that watch the component, which a plain read would not wake.
        if (profile.hasUserDataGold())
            profile.ReplaceUserDataGold(profile.userDataGold().value);
        if (profile.hasUserDataSilver())
            profile.ReplaceUserDataSilver(profile.userDataSilver().value);
        return list;
    }
    GameContext& game_;
};

// At start-up the transferred pile comes back on every starter stack, at the stack's place.
class LoadTransferedStackAfterGameStartedReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadTransferedStackAfterGameStartedReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadingDataSuccessful.Added()), game_(game) {}

private:
    // Any keyed record can answer that it has loaded, and only the profile carries the pile.
    bool Filter(GameEntity e) const override { return e.isUserData(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            if (profile.isBonusLevelLaunch() || !profile.hasListOfTransferredMoney())
                continue;
            const std::vector<SavableMoneyInTransferredStack> pile = profile.listOfTransferredMoney().value;
            // Each matching stack gets the full pile; it is not shared out between them.
            for (GameEntity stack : Members(
                     game_, GameMatcher::AllOf({GameMatcher::StarterMoney, GameMatcher::Stack, GameMatcher::Count}))) {
                // Only x and z come from the stack, the height comes from the record: a stack at
                // (4, 0, 9) and a PositionY of 0.6 put the coin at (4, 0.6, 9).
                const engine::Vec3 at = ScenePosition(stack);
                for (const SavableMoneyInTransferredStack& record : pile) {
                    GameEntity coin = game_.CreateEntity();
                    coin.isRequestMoney(true);
                    coin.isStarterMoney(record.IsStarterMoney);
                    coin.isGold(record.IsGold);
                    coin.isSilver(record.IsSilver);
                    coin.isTransferredMoney(true);
                    coin.AddPosition({at.x, record.PositionY, at.z});
                }
                // Set to the size of the pile and not added to: twelve records give 12 whatever
                // the count was before, and an empty pile gives 0.
                stack.ReplaceCount(static_cast<int>(pile.size()));
            }
        }
    }
    GameContext& game_;
};

// A villager listed as freed comes back free, whatever its record's flag says.
class SaveVillagerAfterFreeThemReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SaveVillagerAfterFreeThemReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::VillagerInitEnded.Added()), game_(game) {}

private:
    void Execute(GameEntities villagers) override {
        for (GameEntity villager : villagers) {
            GameEntity profile = LevelProfile(game_);
            if (!profile.hasListOfFreeVillagers() || !villager.hasIndex())
                continue;
            // A reference is enough here, as the search is over before the villager's flag is
            // raised.
            const auto& freed = profile.listOfFreeVillagers().value;
            const int index = villager.index().value;
            // Only the index is compared. A villager not on the list keeps the state it has, since
            // the flag is never lowered here.
            if (std::any_of(freed.begin(), freed.end(),
                            [&](const SaveVillagerOnBattlefield& r) { return r.villagerIndexForSave == index; }))
                villager.isFreeVillager(true);
        }
    }
    GameContext& game_;
};

// The stage is won: its lists are emptied, and restored units that are not pooled go with the next level.
class ClearAllSavableListReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Listens to the flag being taken away as well as set, so both changes lead to the clearing.
    explicit ClearAllSavableListReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CapturedWinnerFlag.AddedOrRemoved()), game_(game) {}

private:
    void Execute(GameEntities) override {
        // The transferred pile is not among the lists emptied below, so it is still there for the
        // next start-up.
        for (GameEntity profile : Members(game_, GameMatcher::UserData)) {
            const auto type = LevelTypeOf(game_);
            if (type == LevelType::Main) {
                profile.ReplaceListOfAliveBot({});
                profile.ReplaceListOfDeathEnemy({});
                profile.ReplaceListOfFreeVillagers({});
                profile.ReplaceListOfEmptyChests({});
                profile.ReplaceListOfOpenedSkinChests({});
                profile.ReplaceListOfMoney({});
                profile.ReplaceSkinReserveForObjectList({});
            } else if (type == LevelType::Bonus) {
                // The bonus lists are not emptied here; a request entity passes that work on.
                game_.CreateEntity().isBonusLevelUserDataCleanupRequest(true);
            }
            // Runs for any level type. The flag is written both ways: a pooled unit gets false,
            // even if it was marked before, and one outside the pool gets true.
            for (GameEntity unit : Members(game_, GameMatcher::SavedUnit))
                unit.isGameLevelCleanup(!unit.isPoolObject());
        }
    }
    GameContext& game_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeSavedUnitsDisposableCleanupSystem(GameContext& game,
                                                                            engine::PreferenceStore& store) {
    return std::make_unique<SavedUnitsDisposableCleanupSystem>(game, store);
}
std::unique_ptr<engine::ecs::ISystem> MakeCreateBotToPointReactiveSystem(
    GameContext& game, std::function<void(GameEntity, engine::Vec3)> placeWarriorView) {
    // The callback is moved into the system, which then owns whatever it captured by value; things
    // captured by reference must outlive the system.
    return std::make_unique<CreateBotToPointReactiveSystem>(game, std::move(placeWarriorView));
}
std::unique_ptr<engine::ecs::ISystem> MakeClearsaveUnitsAfterBattleEndReactiveSystem(GameContext& game) {
    return std::make_unique<ClearsaveUnitsAfterBattleEndReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeRespawnDragoAfterLoadGameReactiveSystem(GameContext& game) {
    return std::make_unique<RespawnDragoAfterLoadGameReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeLoadDeathEnemyReactiveSystem(GameContext& game) {
    return std::make_unique<LoadDeathEnemyReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyLoadingSystem(GameContext& game) {
    return std::make_unique<MoneyLoadingSystem>(game);
}
// Shares its trigger with the one-time cleanup of saved bots, but the two use different lists, so
// their order does not matter to each other.
std::unique_ptr<engine::ecs::ISystem> MakeLoadTransferedStackAfterGameStartedReactiveSystem(GameContext& game) {
    return std::make_unique<LoadTransferedStackAfterGameStartedReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveVillagerAfterFreeThemReactiveSystem(GameContext& game) {
    return std::make_unique<SaveVillagerAfterFreeThemReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeClearAllSavableListReactiveSystem(GameContext& game) {
    return std::make_unique<ClearAllSavableListReactiveSystem>(game);
}

}  // namespace core::save
