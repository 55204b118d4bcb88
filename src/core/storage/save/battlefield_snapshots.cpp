// Snapshot savers rebuild a battlefield list of a profile from the level's entities and flag that profile;
// the chest savers keep one entry per opened chest.
#include <algorithm>
#include <functional>
#include <utility>

#include "core/storage/save/battlefield.h"
#include "engine/ecs/members.h"

namespace core::save {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Trigger;

// Nothing reads the view class back; the record names it after the kind of bot.
std::string BotViewClass(GameEntity bot) {
    // The golem test comes first, so a bot flagged both as golem and as warrior is recorded as
    // "BotIronGolem".
    if (bot.isIronGolem())
        return "BotIronGolem";
    // Whatever is neither golem nor warrior counts as an archer; a bot with no kind flag at all is
    // also written as "BotArcher".
    return bot.isWarrior() ? "BotWarrior" : "BotArcher";
}

// Both bot savers end here and differ only in the matcher they pass. The list is built from
// scratch, so a bot the matcher leaves out drops out of the record. A missing level or wait point
// is written as 0, and the record cannot tell that apart from a component whose value is 0. The
// braces fill the record by position, so their order must follow the fields of SavableAliveBot.
void WriteAliveBots(GameContext& game, const Matcher& bots) {
    std::vector<SavableAliveBot> list;
    for (GameEntity bot : Members(game, bots))
        list.push_back({bot.isIronGolem(), bot.isWarrior(), (bot.hasArmorLevel() ? bot.armorLevel().value : 0),
                        (bot.hasWeaponLevel() ? bot.weaponLevel().value : 0),
                        (bot.hasBotWaitPointIndex() ? bot.botWaitPointIndex().value : 0), bot.isBotWithTwoSwords(),
                        BotViewClass(bot)});
    // The bots go to the user data entity, not to the LevelProfile entity that takes the dead
    // enemies and the loose coins. Without a profile the list is dropped, and the next trigger
    // builds a new one.
    GameEntity profile = game.userDataEntity();
    if (profile.null())
        return;
    // An empty list is written too: when no bot matches, the earlier bots are cleared from the
    // profile.
    profile.ReplaceListOfAliveBot(std::move(list));
    // The flag is raised after the list is in place, so whatever answers it finds the new bots.
    profile.systemTriggerSaveData(true);
}

// A new allied unit (not one restored from the save, nor a creation request) rewrites the living bots.
class SaveBotUnitsReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SaveBotUnitsReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Bot.Added()), game_(game) {}

private:
    // Restored units are kept out because they come from the very list this system writes. A
    // creation request carries Bot as well but is not a unit on the field yet.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && !e.isSavedUnit() && !e.isRequestCreateGameElement();
    }
    // The new bots only decide whether to write; the content comes from all living bots. One
    // allied bot that is no dragon is enough: a dragon and an archer arriving together cause a
    // write, a dragon alone does not.
    void Execute(GameEntities bots) override {
        if (std::none_of(bots.begin(), bots.end(), [](GameEntity e) { return !e.isEnemy() && !e.isDragon(); }))
            return;
        WriteAliveBots(game_, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive}).NoneOf({GameMatcher::Dragon}));
    }
    GameContext& game_;
};

// A bot that takes a weapon at the armoury rewrites the bots that wait at points.
class SaveUnitsAfterTakeWeaponREactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SaveUnitsAfterTakeWeaponREactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PickupWeapon.Added()), game_(game) {}

private:
    // Which bot took the weapon does not matter here. All waiting bots are read again, so their
    // current weapon levels reach the record together.
    void Execute(GameEntities) override {
        WriteAliveBots(game_,
                       GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Alive, GameMatcher::BotWaitPointIndex}));
    }
    GameContext& game_;
};

// Every enemy killed on this level so far, into the running level's profile.
class DeadEnemySnapshotSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    // `admits` tells which triggering entities count; none lets every one through.
    DeadEnemySnapshotSystem(const char* name, GameContext& game, Trigger trigger,
                            std::function<bool(GameEntity)> admits = {})
        : ReactiveSystem(game, std::move(trigger)), name_(name), game_(game), admits_(std::move(admits)) {}
    // Two makers build this class for different moments, so the name comes from the instance and
    // not from the type.
    std::string_view name() const override { return name_; }

private:
    // The test for an empty function must stay in front, since calling an empty std::function
    // throws std::bad_function_call.
    bool Filter(GameEntity e) const override { return !admits_ || admits_(e); }
    void Execute(GameEntities) override {
        // An enemy counts as dead when it is still an entity but no longer has Alive, so the list
        // can hold only enemies whose entities still exist. Each is known by squad and place:
        // squad 2, index 5 gives {2, 5}, and a missing component gives 0 in its slot.
        std::vector<SavableDeathEnemy> list;
        for (GameEntity enemy :
             Members(game_, GameMatcher::AllOf({GameMatcher::Enemy, GameMatcher::Unit}).NoneOf({GameMatcher::Alive})))
            list.push_back(
                {(enemy.hasSquadIndex() ? enemy.squadIndex().value : 0), (enemy.hasIndex() ? enemy.index().value : 0)});
        GameEntity profile = LevelProfile(game_);
        if (profile.null())
            return;
        // The whole list is replaced and not appended to, so repeated triggers do not add the same
        // enemy twice.
        profile.ReplaceListOfDeathEnemy(std::move(list));
        profile.systemTriggerSaveData(true);
    }
    // Only the pointer is kept, so the text must outlive the system. The makers below pass string
    // literals, which do.
    const char* name_;
    GameContext& game_;
    std::function<bool(GameEntity)> admits_;
};

// The loose coins on the ground. During a battle only the hero's respawn writes them; the respawn event's
// entity is gone by the time this runs, so its collection is noted here as it happens.
class SaveMoneyOnGroundReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Any one of these seven events asks for a rewrite. They arrive in one batch without telling
    // which event brought an entity, which is why respawns_ collects the respawn event a second
    // time.
    explicit SaveMoneyOnGroundReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::DroppedSilverMoney.Added(), GameMatcher::DroppedGoldMoney.Added(),
                                GameMatcher::StackedMoney.Added(), GameMatcher::BattleEnd.Added(),
                                GameMatcher::UnStackedMoney.Added(), GameMatcher::PlayerRespawnEvent.Added(),
                                GameMatcher::StackedAnimalMoney.Added()}),
          game_(game),
          respawns_(game, {GameMatcher::PlayerRespawnEvent.Added()}) {}

private:
    // The comparison is by id because the respawn entity itself may no longer exist. A coin
    // dropped during a battle is not in respawns_ and is refused by the combat test; the same coin
    // dropped in peace passes.
    bool Filter(GameEntity e) const override {
        const auto& respawns = respawns_.entities();
        const bool respawn = std::find(respawns.begin(), respawns.end(), e.id()) != respawns.end();
        // This holds for BattleEnd as well: its entity gets through only once InCombat answers
        // false.
        if (!respawn && InCombat(game_))
            return false;
        // Starter, chest and transferred money are not loose coins, and the matcher in Execute
        // leaves them out too, so a change to them need not rebuild the list.
        return !e.isStarterMoney() && !e.isChestMoney() && !e.isTransferredMoney();
    }
    void Execute(GameEntities) override {
        // Filter has already judged this batch, so the noted respawns can go. Clearing them sooner
        // would make Filter refuse the respawn during a battle; keeping them would let an old id
        // pass in a later one.
        respawns_.Clear();
        std::vector<SavableMoneyOnBattlefield> list;
        // A coin must be unstacked, be gold or silver, and carry none of the four excluded marks.
        // Silver meant for the convertor is left out here although Filter does not test for it.
        const Matcher loose = GameMatcher::AllOf({GameMatcher::Money, GameMatcher::UnStackedMoney})
                                  .AnyOf({GameMatcher::Gold, GameMatcher::Silver})
                                  .NoneOf({GameMatcher::StarterMoney, GameMatcher::SilverForConvertor,
                                           GameMatcher::TransferredMoney, GameMatcher::ChestMoney});
        for (GameEntity coin : Members(game_, loose)) {
            const engine::Vec3 at = PlacedPosition(coin);
            list.push_back({coin.isGold(), coin.isSilver(), at.x, at.y, at.z});
        }
        GameEntity profile = LevelProfile(game_);
        if (profile.null())
            return;
        // The list is replaced even when no coin is left, so coins picked up since the last write
        // vanish from the save.
        profile.ReplaceListOfMoney(std::move(list));
        profile.systemTriggerSaveData(true);
    }
    GameContext& game_;
    // It watches PlayerRespawnEvent alone and is emptied by Execute, not by the system's own
    // trigger handling.
    engine::ecs::Collector respawns_;
};

// The coins of the transferred pile, on Main levels only; their height is always written as 0.05.
class SaveTransferredStackReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Level is among the triggers, so the pile is also written when a level entity appears and not
    // only when money moves.
    explicit SaveTransferredStackReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::TransferredMoney.Added(), GameMatcher::BattleEnd.Added(),
                                GameMatcher::StackedMoney.Added(), GameMatcher::Level.Added()}),
          game_(game) {}

private:
    // The triggering entity is ignored; the level type alone decides, so on other levels the
    // stored pile stays untouched.
    bool Filter(GameEntity) const override { return LevelTypeOf(game_) == LevelType::Main; }
    void Execute(GameEntities) override {
        std::vector<SavableMoneyInTransferredStack> list;
        // Either state of the coin will do, unstacked or stacked animal money. Coins still marked
        // as dropped are excluded, even when they already carry TransferredMoney.
        const Matcher pile = GameMatcher::AllOf({GameMatcher::Money, GameMatcher::TransferredMoney})
                                 .AnyOf({GameMatcher::UnStackedMoney, GameMatcher::StackedAnimalMoney})
                                 .NoneOf({GameMatcher::SilverForConvertor, GameMatcher::DroppedGoldMoney,
                                          GameMatcher::DroppedSilverMoney});
        for (GameEntity coin : Members(game_, pile)) {
            // Only x and z are taken from the position: a coin at (3, 1.2, -4) is stored as (3,
            // 0.05, -4).
            const engine::Vec3 at = PlacedPosition(coin);
            list.push_back({coin.isStarterMoney(), coin.isGold(), coin.isSilver(), at.x, 0.05f, at.z});
        }
        GameEntity profile = game_.userDataEntity();
        profile.ReplaceListOfTransferredMoney(std::move(list));
        profile.systemTriggerSaveData(true);
    }
    GameContext& game_;
};

// The freed villagers of the level; a level without any leaves the list as it was.
class SaveVillagerStatusReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SaveVillagerStatusReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::FreeVillager.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        // Index is part of the matcher because the loop below reads it without asking whether it
        // is there.
        const auto villagers =
            Members(game_, GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::FreeVillager, GameMatcher::Index}));
        GameEntity profile = LevelProfile(game_);
        // This return must come before the replacement, or an empty result would wipe the
        // villagers already stored.
        if (villagers.empty() || profile.null())
            return;
        std::vector<SaveVillagerOnBattlefield> list;
        for (GameEntity villager : villagers) {
            SaveVillagerOnBattlefield record;
            // This is true for each record, since the matcher admits only freed villagers; what
            // sets the records apart is the index.
            record.isFreeVillager = villager.isFreeVillager();
            record.villagerIndexForSave = villager.index().value;
            list.push_back(record);
        }
        profile.ReplaceListOfFreeVillagers(std::move(list));
        profile.systemTriggerSaveData(true);
    }
    GameContext& game_;
};

// Puts the chest's new entry at the end of the list, in place of its old one.
template <class Record>
void PutEntryLast(std::vector<Record>& list, Record entry) {
    // The chest index is the key of the list. With chests 1, 2, 3 stored, a new entry for 1 leaves
    // 2, 3, 1, so the order follows the latest change.
    const auto old =
        std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.ChestIndex == entry.ChestIndex; });
    // At most one entry is removed, which is enough as long as entries are added through this
    // function. The iterator is invalid after the erase and is not used again.
    if (old != list.end())
        list.erase(old);
    list.push_back(entry);
}

// Keeps what an opened money chest holds. The count triggers matter as much as Open: when an
// opened chest goes from 50 gold to 30, its entry is replaced by one with 30. Unlike the snapshot
// savers it edits the stored list, so chests outside the batch keep their entries.
class SavableChestEmptyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SavableChestEmptyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::Open.Added(), GameMatcher::ChestGoldCount.Added(),
                                GameMatcher::ChestSilverCount.Added()}),
          game_(game) {}

private:
    // A count that changes on a closed chest is passed over. The index is required because Execute
    // uses it as the key without a further check.
    bool Filter(GameEntity e) const override { return e.isChestMoney() && e.hasIndex() && e.isOpen(); }
    void Execute(GameEntities chests) override {
        GameEntity profile = LevelProfile(game_);
        // The list has to exist on the profile already; this system edits it and does not create
        // it.
        if (!profile.hasListOfEmptyChests())
            return;
        for (GameEntity chest : chests) {
            // One edit is made per chest, so two chests opened together each get an entry. A count
            // component that is absent is stored as 0.
            profile.EditListOfEmptyChests([chest](std::vector<SavableChestOnBattlefield>& list) {
                PutEntryLast(list, SavableChestOnBattlefield{
                                       chest.isOpen(), chest.index().value,
                                       (chest.hasChestGoldCount() ? chest.chestGoldCount().Value : 0),
                                       (chest.hasChestSilverCount() ? chest.chestSilverCount().Value : 0)});
            });
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
};

// Does for skin chests what the saver above does for money chests, with a single Count in place of
// gold and silver. Its list lives on the user data entity and not on the LevelProfile entity, so
// both savers can use the same index without clashing.
class SavableChestSkinEmptyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SavableChestSkinEmptyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::Open.Added(), GameMatcher::Count.Added()}), game_(game) {}

private:
    // Count may be present on other kinds of entity, so the chest mark is tested here and not in
    // the trigger.
    bool Filter(GameEntity e) const override { return e.isChestSkin() && e.hasIndex() && e.isOpen(); }
    void Execute(GameEntities chests) override {
        GameEntity profile = game_.userDataEntity();
        if (!profile.hasListOfOpenedSkinChests())
            return;
        for (GameEntity chest : chests) {
            profile.EditListOfOpenedSkinChests([chest](std::vector<SavableSkinChestOnBattlefield>& list) {
                PutEntryLast(list, SavableSkinChestOnBattlefield{chest.isOpen(), chest.index().value,
                                                                 (chest.hasCount() ? chest.count().value : 0)});
            });
            profile.systemTriggerSaveData(true);
        }
    }
    GameContext& game_;
};

}  // namespace

// The system classes are local to this file, so these makers are the only way for the save list to
// create them.
std::unique_ptr<engine::ecs::ISystem> MakeSaveBotUnitsReactiveSystem(GameContext& game) {
    return std::make_unique<SaveBotUnitsReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveUnitsAfterTakeWeaponREactiveSystem(GameContext& game) {
    return std::make_unique<SaveUnitsAfterTakeWeaponREactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveEnemyUnitsReactiveSystem(GameContext& game) {
    // No admitting function is passed, so each entity with BattleEnd leads to a rewrite, which
    // picks up the kills made during the battle.
    return std::make_unique<DeadEnemySnapshotSystem>("SaveEnemyUnitsReactiveSystem", game,
                                                     GameMatcher::BattleEnd.Added());
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveEnemyAfterKillNoneCombat(GameContext& game) {
    // Kills during a battle are refused here and left to the saver above. The lambda holds the
    // context by reference, so the context must outlive the system.
    return std::make_unique<DeadEnemySnapshotSystem>("SaveEnemyAfterKillNoneCombat", game, GameMatcher::Death.Added(),
                                                     [&game](GameEntity e) { return e.isEnemy() && !InCombat(game); });
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveMoneyOnGroundReactiveSystem(GameContext& game) {
    return std::make_unique<SaveMoneyOnGroundReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveTransferredStackReactiveSystem(GameContext& game) {
    return std::make_unique<SaveTransferredStackReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSaveVillagerStatusReactiveSystem(GameContext& game) {
    return std::make_unique<SaveVillagerStatusReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSavableChestEmptyReactiveSystem(GameContext& game) {
    return std::make_unique<SavableChestEmptyReactiveSystem>(game);
}
std::unique_ptr<engine::ecs::ISystem> MakeSavableChestSkinEmptyReactiveSystem(GameContext& game) {
    return std::make_unique<SavableChestSkinEmptyReactiveSystem>(game);
}

}  // namespace core::save
