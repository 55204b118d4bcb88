/*
 * Runs the allied bots from an empty wait point to the end of the level. A spawner reserves a
 * point, waits and makes a unit; the unit fetches a weapon, stands on its point, fights when
 * combat starts and walks to a finish point when the level ends. The systems hand work to one
 * another through marks and components on entities, so a system's trigger is usually something
 * another one has set. Their order in BotSystems therefore decides which step still sees a mark in
 * the same pass. Some systems are created by the Make functions at the end, for a caller to place.
 */
#include "game/units/bots/bot_systems.h"

#include <algorithm>
#include <vector>

#include "core/common/current_game.h"
#include "core/configs/game_config.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/camera/camera.h"
#include "engine/time/random.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/camera/game_cameras.h"
#include "game/units/bots/bot_spawning.h"
#include "game/units/model/nearest_in_reach.h"
#include "game/units/model/unit_services.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace {

using engine::Vec3;
using engine::ecs::Matcher;
using namespace allies;

// Members have all four components, so code that walks this matcher reads the index, the free flag
// and the hide flag without testing for them.
const Matcher& WaitPoints() {
    static const Matcher m =
        GameMatcher::AllOf({GameMatcher::BotWaitPoint, GameMatcher::BotWaitPointIndexPoint,
                            GameMatcher::BotWaitPointPositionEmpty, GameMatcher::BotWaitPointHide});
    return m;
}

const Matcher& AliveBots() {
    static const Matcher m = GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Alive});
    return m;
}

// Two kinds of building make bots: ordinary spawn points and golem buildings.
bool IsSpawner(GameEntity e) {
    return e.isBotSpawnPoint() || e.isGolemSpawnBuilding();
}

// ---- wait points and spawn timers ------------------------------------------------------------------------------

// A spawner takes the first free, open wait point of its kind and starts a full wait for its unit.
class CheckEmptyBotWaitPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckEmptyBotWaitPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CheckEmptyBotWaitPoint.Added()), game_(game) {}

private:
    void Execute(GameEntities spawners) override {
        for (GameEntity spawner : spawners) {
            // The two tests are independent of each other: one looks for an ordinary point, the
            // other for a golem point.
            if (spawner.isBotSpawnPoint()) {
                if (GameEntity point = FreePoint(false); !point.null())
                    Reserve(spawner, point);
            }
            // A golem building reserves just while its spawned flag is present and false. The flag
            // turns true together with the reservation, so a later check does not book a second
            // golem until something resets it.
            if (spawner.isGolemSpawnBuilding() && spawner.hasGolemSpawned() && !spawner.golemSpawned().value) {
                if (GameEntity point = FreePoint(true); !point.null()) {
                    spawner.ReplaceGolemSpawned(true);
                    Reserve(spawner, point);
                }
            }
        }
    }

    // Gives the first point that is free, not hidden and of the wanted kind, or a null entity. A
    // point without a unit type counts as an ordinary one, so it can go to a bot but not to a
    // golem.
    GameEntity FreePoint(bool golem) {
        for (GameEntity point : Members(game_, GameMatcher::BotWaitPointPositionEmpty)) {
            if (!point.botWaitPointPositionEmpty().value)
                continue;
            if (point.hasBotWaitPointHide() && point.botWaitPointHide().value)
                continue;
            const bool isGolemPoint =
                point.hasBotWaitPointUnitType() && point.botWaitPointUnitType().value == UnitType::Golem;
            if (isGolemPoint == golem)
                return point;
        }
        return {};
    }

    // Ties the spawner to the point by index, which the spawned bot later uses to find its way
    // there. The zero timer starts the wait. Marking the point taken at once makes the next
    // spawner in the same loop find another one.
    static void Reserve(GameEntity spawner, GameEntity point) {
        spawner.ReplaceBotSpawnPointTargetPointForBot(point.hasBotWaitPointGameObject()
                                                          ? point.botWaitPointGameObject().value
                                                          : engine::Ref<engine::SceneObject>{});
        spawner.ReplaceBotSpawnPointTargetPointForBotIndex(point.botWaitPointIndexPoint().value);
        spawner.ReplaceBotSpawnPointSpawnTimer(0.0f);
        point.ReplaceBotWaitPointPositionEmpty(false);
    }

    GameContext& game_;
};

// Running spawn timers count up by the scaled frame time, shortened by the village's multiplier; a full wait
// spawns. With no living enemy left the timers are dropped.
class BotSpawnTimerExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    // The config flag is copied at construction, so a later change in the config does not reach
    // this system.
    BotSpawnTimerExecuteSystem(GameContext& game, const AllyServices& services, const GameConfig& config)
        : game_(game),
          services_(services),
          spawnSecondBot_(config.spawnSecondBot),
          timers_(game, GameMatcher::AllOf({GameMatcher::BotSpawnPointSpawnTimer})
                            .AnyOf({GameMatcher::BotSpawnPoint, GameMatcher::GolemSpawnBuilding})),
          levels_(game, GameMatcher::Level) {}

    void Execute() override {
        // Before the level and its units are loaded, or while the game is not in play, the timers
        // keep their values and simply do not advance.
        if (levels_.empty() || !game_.isUnitsLoaded() || !InPlay(game_))
            return;
        const bool noEnemies = NoEnemyLeft(game_);
        for (GameEntity spawner : Members(timers_)) {
            // Dropping a timer cancels the wait but leaves the reserved point marked taken;
            // ClearAllWaitPointReactiveSystem is what frees points again.
            if (noEnemies) {
                spawner.ReplaceBotSpawnPointSpawnTimer(0.0f);
                spawner.RemoveBotSpawnPointSpawnTimer();
                continue;
            }
            // A multiplier above 1 makes the wait shorter. With a frame time of 0.02 s and a
            // multiplier of 1.5 the timer gains 0.03 a frame, so a wait of 3 is full after about
            // 100 frames instead of 150.
            const float timer = spawner.botSpawnPointSpawnTimer().value + DeltaTime(services_) * Multiplier();
            spawner.ReplaceBotSpawnPointSpawnTimer(timer);
            // A spawner without a spawn time has a full wait of 0, so its unit is due at the first
            // update.
            const float full = spawner.hasBotSpawnPointSpawnTime() ? spawner.botSpawnPointSpawnTime().value : 0.0f;
            if (timer < full)
                continue;
            // The mark triggers SpawnPointSpawnBotSystem. The timer is removed with it, as a timer
            // left in place would stay full and ask for another unit in the next frame.
            spawner.isBotSpawnPointSpawnBot(true);
            spawner.RemoveBotSpawnPointSpawnTimer();
            if (spawnSecondBot_ && spawner.hasForVideoCreateSecondBot())
                spawner.ReplaceForVideoCreateSecondBot(!spawner.forVideoCreateSecondBot().value);
        }
    }

private:
    // Without a profile or its improvements the wait runs at normal speed.
    float Multiplier() {
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasMetaImprovements())
            return 1.0f;
        return profile.metaImprovements().BotSpawnTimeMultiplier;
    }

    GameContext& game_;
    AllyServices services_;
    bool spawnSecondBot_;
    GameGroup timers_;
    GameGroup levels_;
};

// The loaded level entity is a bonus level's (not the profile's launch flag).
bool LoadedLevelIsBonus(GameContext& game) {
    GameEntity level = FirstMember(game, GameMatcher::Level);
    return !level.null() && level.isBonusLevel();
}

// A full wait makes one unit per spawner at its spawn point. A spawner that still holds its reservation makes its
// unit even when every wait point is marked taken, since its own reservation is among them; a bonus level makes none.
class SpawnPointSpawnBotSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SpawnPointSpawnBotSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::BotSpawnPointSpawnBot.Added()), game_(game), services_(services) {}

private:
    // A spawner needs a place to make the unit and a reserved index to send it to. A building that
    // has already filled the open points at its purchase is left out for as long as it carries
    // that mark.
    bool Filter(GameEntity e) const override {
        return IsSpawner(e) && e.hasSpawnPoint() && e.hasBotSpawnPointTargetPointForBotIndex() &&
               !e.isBuildPurchasedOnFirstStageForFirstTime();
    }

    void Execute(GameEntities spawners) override {
        const auto points = Members(game_, WaitPoints());
        // With no wait points none_of gives true, so an empty map counts as fully occupied and no
        // reservation can be found in it either.
        const bool allOccupied = std::none_of(points.begin(), points.end(),
                                              [](GameEntity p) { return p.botWaitPointPositionEmpty().value; });
        for (GameEntity spawner : spawners) {
            if (LoadedLevelIsBonus(game_))
                return;
            // Say points 0 to 3 are all taken and this spawner holds index 2. Point 2 is among the
            // taken ones, so the reservation stands and the unit is made; an index of 7 matches no
            // point, and no unit is made.
            const int index = spawner.botSpawnPointTargetPointForBotIndex().value;
            if (allOccupied && !HoldsReservation(points, index))
                return;
            // The unit appears at the building's spawn point and gets the index of its wait point,
            // to which it walks later.
            SpawnBotUnit(game_, spawner, spawner.spawnPoint().value, index);
        }
    }

    // A reservation is recognised by a point with this index that is marked taken. A point with
    // the index that is free again does not count.
    static bool HoldsReservation(GameEntities points, int index) {
        return std::any_of(points.begin(), points.end(), [index](GameEntity p) {
            return p.botWaitPointIndexPoint().value == index && !p.botWaitPointPositionEmpty().value;
        });
    }

    GameContext& game_;
    AllyServices services_;
};

// On the first level, buying a spawn point of the first purchase puts a unit on every open wait point at once.
class SpawnBotAfterFirstBuildOnFirstStageReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SpawnBotAfterFirstBuildOnFirstStageReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()),
          game_(game),
          buildings_(game,
                     GameMatcher::AllOf({GameMatcher::Build, GameMatcher::BuildPurchased, GameMatcher::FirstBuild})) {}

private:
    // The spawn mark must be on the building as well as the purchase, so a purchase alone does not
    // fill the points.
    bool Filter(GameEntity e) const override {
        if (!(e.isBotSpawnPoint() && e.hasSpawnPoint() && e.isFirstBuild() && e.isBotSpawnPointSpawnBot()))
            return false;
        GameEntity profile = game_.userDataEntity();
        // The profile's stage row, not the level number: the campaign's first stage.
        return !profile.null() && profile.hasUserDataGameLevel() && profile.userDataGameLevel().value == 0;
    }

    // The entities that triggered the rule are not used: the group gives the first-purchase
    // buildings, and Bought picks those that are really bought.
    void Execute(GameEntities) override {
        for (GameEntity building : Members(buildings_)) {
            if (!base_buildings::Bought(building))
                continue;
            for (GameEntity point : Members(game_, WaitPoints())) {
                if (point.botWaitPointHide().value)
                    continue;
                point.ReplaceBotWaitPointPositionEmpty(false);
                // Setting this mark keeps SpawnPointSpawnBotSystem, whose filter rejects it, from
                // making one more unit for the same building.
                building.isBuildPurchasedOnFirstStageForFirstTime(true);
                // Unlike a timed spawn, the unit is placed on the wait point itself, so it has no
                // walk from the building.
                SpawnBotUnit(game_, building, ScenePosition(point), point.botWaitPointIndexPoint().value);
            }
        }
    }

    GameContext& game_;
    GameGroup buildings_;
};

// A new bot asks for a weapon and joins a battle that is already on.
class NewBotCreatedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit NewBotCreatedReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Bot.Added()), game_(game) {}

private:
    // Bots restored from a save and bots without a wait point are left alone.
    bool Filter(GameEntity e) const override { return e.isUnit() && e.hasBotWaitPointIndex() && !e.isSavedUnit(); }

    void Execute(GameEntities bots) override {
        // The battle state is read once, so bots created together get the same answer.
        const bool combat = InCombat(game_);
        for (GameEntity bot : bots) {
            // This mark starts the search for a weapon. Setting the combat mark to true also
            // triggers BotChargeToTheBattleSystem, which gives the newcomer the same treatment as
            // the bots already there.
            bot.isCheckAvailableWeapon(true);
            bot.isCombatMode(combat);
        }
    }

    GameContext& game_;
};

// The end of a battle frees every taken wait point; free ones are left as they are.
class ClearAllWaitPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClearAllWaitPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::StartClearAllWaitPoint.Added()),
          points_(game, GameMatcher::AllOf({GameMatcher::BotWaitPoint, GameMatcher::BotWaitPointPositionEmpty})) {}

private:
    void Execute(GameEntities) override {
        // Replacing a value raises a change event, so writing just the taken points spares the
        // free ones a change that changes nothing.
        for (GameEntity point : Members(points_))
            if (!point.botWaitPointPositionEmpty().value)
                point.ReplaceBotWaitPointPositionEmpty(true);
    }

    GameGroup points_;
};

// ---- armoury, wait points and battle -----------------------------------------------------------------------------

int ArmouryLevel(GameContext& game) {
    GameEntity armoury = FirstMember(
        game, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::Armoury, GameMatcher::BuildUpgradeLevel}));
    return armoury.null() ? 0 : armoury.buildUpgradeLevel().value;
}

// The profile's flat bonus, added to the damage from the unit's own table; 0 without a profile or
// its improvements.
int AdditionalDamage(GameContext& game) {
    GameEntity profile = game.userDataEntity();
    return profile.null() || !profile.hasMetaImprovements() ? 0 : profile.metaImprovements().AdditionalDamage;
}

// A golem goes straight to its wait point; every other bot asks the armoury for a weapon.
class BotCheckAvailableWeaponInArmouryBuildSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotCheckAvailableWeaponInArmouryBuildSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CheckAvailableWeapon.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isBot() && e.isAlive() && !e.isSavedUnit(); }

    void Execute(GameEntities bots) override {
        for (GameEntity bot : bots) {
            // The golem skips the armoury and requests the walk directly. For the others the claim
            // is an entity of its own that carries the bot's hash code, so the rule that answers
            // it can tell which bot asked.
            if (bot.isIronGolem())
                bot.requestSetMoveStateGoToWaitPoint(true);
            else
                game_.CreateEntity().AddClaimWeapon(bot.hashCode().value);
        }
    }

    GameContext& game_;
};

// Sends a bot that has been promised a weapon to the pick-up point. The going-for-weapon mark
// tells two later steps what the bot is doing: the arrival rule, and the battle rule that hands
// the promise back.
class BotGoForWeaponReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotGoForWeaponReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SetMoveStateGoForWeapon.Added()),
          armouries_(game, GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::PickupWeaponPoint})) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isBot() && e.isAlive(); }

    void Execute(GameEntities bots) override {
        const auto armouries = Members(armouries_);
        for (GameEntity bot : bots) {
            // Should there be several armouries, the last one in the group is the goal.
            if (!armouries.empty())
                bot.ReplaceAiPathSetDestination(armouries.back().pickupWeaponPoint().value);
            bot.isMoveStateGoingForWeapon(true);
        }
    }

    GameGroup armouries_;
};

// At the pick-up point the bot takes the armoury's level as its weapon, with two swords, and walks home.
class BotReachedArmouryPointSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotReachedArmouryPointSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AiPathDestinationReached.Added()), game_(game) {}

private:
    // The arrival event is the same for every kind of walk, so the going-for-weapon mark is what
    // tells this arrival from one at a wait point or a finish point.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isBot() && e.isAlive() && e.isMoveStateGoingForWeapon();
    }

    void Execute(GameEntities bots) override {
        const int level = ArmouryLevel(game_);
        for (GameEntity bot : bots) {
            bot.ReplaceWeaponLevel(level);
            bot.isBotWithTwoSwords(true);
            // The damage is the profile's bonus plus the unit's table entry for the weapon level:
            // a bonus of 3 and an entry of 10 give 13.
            bot.ReplaceDamage(AdditionalDamage(game_) + UnitDamageAt(bot, level));
            // The mark has to go before the walk home. If it stayed, the arrival at the wait point
            // would pass this filter too and the bot would be armed a second time.
            bot.isMoveStateGoingForWeapon(false);
            // BotGoToWaitPointReactSystem answers this request and is added after this system.
            bot.requestSetMoveStateGoToWaitPoint(true);
            game_.CreateEntity().requestPickupWeapon(true);
        }
    }

    GameContext& game_;
};

// An armoury upgrade lifts every armed bot to one level above the armoury's.
class ArmouryUpgradeLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmouryUpgradeLevelReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildUpgradeLevel.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isBuild() && e.isArmoury() && e.hasBuildUpgradeLevel(); }

    void Execute(GameEntities armouries) override {
        for (GameEntity armoury : armouries) {
            // An armoury that has just reached level 2 gives its armed bots weapon level 3.
            const int level = armoury.buildUpgradeLevel().value + 1;
            for (GameEntity bot : Members(game_, AliveBots())) {
                // Level 0 is what a bot is created with, so it means that no weapon has been
                // fetched yet. Such a bot gets its level at the pick-up point.
                if (!bot.hasWeaponLevel() || bot.weaponLevel().value == 0)
                    continue;
                bot.ReplaceWeaponLevel(level);
                bot.ReplaceDamage(AdditionalDamage(game_) + UnitDamageAt(bot, level));
            }
        }
    }

    GameContext& game_;
};

// Turns the request to go home into a path goal by finding the wait point with the bot's own
// index. A bot in combat is filtered out, so a request that arrives during a battle does not pull
// it away from the fight.
class BotGoToWaitPointReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotGoToWaitPointReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SetMoveStateGoToWaitPoint.Added()),
          points_(game, GameMatcher::AllOf({GameMatcher::BotWaitPoint, GameMatcher::BotWaitPointIndexPoint})) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isBot() && e.isAlive() && !e.isCombatMode() && e.hasBotWaitPointIndex();
    }

    void Execute(GameEntities bots) override {
        for (GameEntity bot : bots) {
            for (GameEntity point : Members(points_)) {
                // Indices tie bots to points, and the first point that matches is used. A bot
                // whose index belongs to no point gets neither a goal nor a walking mark.
                if (point.botWaitPointIndexPoint().value != bot.botWaitPointIndex().value)
                    continue;
                bot.ReplaceAiPathSetDestination(ScenePosition(point));
                bot.isMoveStateGoingToWaitPoint(true);
                break;
            }
        }
    }

    GameGroup points_;
};

// Arrival at the wait point or the finish point: the walking mark gives way to the standing one.
class BotReachedPlaceReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                         public engine::ecs::INamedSystem {
public:
    // One class serves both places: finish chooses which pair of marks is read and written, and
    // needsAlive adds the test for a living bot. The name tells the two instances apart and is
    // kept as a plain pointer, so it must outlive the system, as a string literal does.
    BotReachedPlaceReactSystem(const char* name, GameContext& game, bool finish, bool needsAlive)
        : ReactiveSystem(game, GameMatcher::AiPathDestinationReached.Added()),
          name_(name),
          finish_(finish),
          needsAlive_(needsAlive) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override {
        if (!e.isUnit() || !e.isBot() || (needsAlive_ && !e.isAlive()))
            return false;
        // The arrival event does not say where the bot was going, so the walking mark decides
        // whether this instance handles it.
        return finish_ ? e.isMoveStateGoingToFinishPoint() : e.isMoveStateGoingToWaitPoint();
    }

    void Execute(GameEntities bots) override {
        for (GameEntity bot : bots) {
            if (finish_) {
                bot.isMoveStateGoingToFinishPoint(false);
                bot.isMoveStateOnFinishPoint(true);
            } else {
                // The standing mark set below also puts the bot into BotAimOnWaitPointSystem's
                // group, which starts turning it from then on.
                bot.isMoveStateGoingToWaitPoint(false);
                bot.isMoveStateOnWaitPoint(true);
            }
        }
    }

    const char* name_;
    bool finish_;
    bool needsAlive_;
};

// Standing bots face the enemy on their wait points and the base on their finish points, every frame.
class BotAimOnWaitPointSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit BotAimOnWaitPointSystem(GameContext& game)
        : standing_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Alive})
                              .AnyOf({GameMatcher::MoveStateOnWaitPoint, GameMatcher::MoveStateOnFinishPoint})) {}

    void Execute() override {
        if (standing_.empty())
            return;
        for (GameEntity bot : Members(standing_)) {
            // The wait-point mark wins if a bot carries both. The first quaternion, with w in
            // front, is no rotation at all; the second is half a turn about the y axis, so
            // finish-point bots look in exactly the opposite direction.
            if (bot.isMoveStateOnWaitPoint())
                bot.ReplaceRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
            else
                bot.ReplaceRotation(engine::Quat{0.0f, 0.0f, 1.0f, 0.0f});
        }
    }

private:
    GameGroup standing_;
};

// A battle pulls every bot off its errands: it avoids the other bots, widens its agent, and a weapon it was
// promised goes back to the armoury.
class BotChargeToTheBattleSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotChargeToTheBattleSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CombatMode.Added()), game_(game) {}

private:
    // The dragon is left out, so entering combat changes none of the marks below on it.
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isBot() && e.isAlive() && !e.isDragon(); }

    void Execute(GameEntities bots) override {
        for (GameEntity bot : bots) {
            // The controller is optional twice over: the component may be absent, and the
            // reference inside it may be empty.
            if (bot.hasAiRVOController())
                if (AvoidanceController* rvo = bot.aiRVOController().value.get())
                    rvo->SetCollidesWith(5u);
            bot.isIncreaseAiPathRange(true);
            bot.isMoveStateGoingToWaitPoint(false);
            bot.isMoveStateOnWaitPoint(false);
            // The promise is handed back while the mark still shows that there is one; clearing
            // the mark first would lose that knowledge and the weapon would stay claimed.
            if (bot.isMoveStateGoingForWeapon())
                game_.CreateEntity().requestReclaimWeapon(true);
            bot.isMoveStateGoingForWeapon(false);
            bot.isSearchTargetInAgroRange(true);
        }
    }

    GameContext& game_;
};

// With the level's enemies dead the fighters walk to the finish points, place i to entry i of their kind's list;
// more fighters than entries wrap round the list, and an empty list leaves them where they are.
class BotKnowThatAllEnemyIsDeadReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Both groups leave out units that stand on a wait point, walk to one or fetch a weapon, so
    // just those that were drawn into the battle are sent on.
    explicit BotKnowThatAllEnemyIsDeadReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LevelEnd.Added()),
          game_(game),
          fighters_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Alive})
                              .NoneOf({GameMatcher::IronGolem, GameMatcher::MoveStateOnWaitPoint,
                                       GameMatcher::MoveStateGoingToWaitPoint, GameMatcher::MoveStateGoingForWeapon})),
          golems_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::IronGolem, GameMatcher::Alive})
                            .NoneOf({GameMatcher::MoveStateOnWaitPoint, GameMatcher::MoveStateGoingToWaitPoint,
                                     GameMatcher::MoveStateGoingForWeapon})) {}

private:
    void Execute(GameEntities) override {
        const auto fighters = Members(fighters_), golems = Members(golems_);
        // An area may carry either list or both, and the two kinds are numbered separately, so
        // fighters and golems each start at entry 0 of their own list.
        for (GameEntity area : Members(game_, GameMatcher::BotFinishPointArea)) {
            if (area.hasBotFinishListPoints())
                Send(fighters, area.botFinishListPoints().value);
            if (area.hasIronGolemFinishListPoints())
                Send(golems, area.ironGolemFinishListPoints().value);
        }
    }

    static void Send(GameEntities units, const std::vector<engine::Ref<engine::SceneTransform>>& points) {
        if (points.empty())
            return;
        // The remainder wraps the index: five fighters on three points go to entries 0, 1, 2, 0
        // and 1. A point whose object is gone is skipped together with the unit that would have
        // gone there, and the later units keep their numbers.
        for (std::size_t i = 0; i < units.size(); ++i) {
            engine::SceneTransform* point = points[i % points.size()].get();
            if (point == nullptr)
                continue;
            units[i].ReplaceAiPathSetDestination(point->position());
            // The mark is what the finish instance of BotReachedPlaceReactSystem looks for on
            // arrival.
            units[i].isMoveStateGoingToFinishPoint(true);
        }
    }

    GameContext& game_;
    GameGroup fighters_;
    GameGroup golems_;
};

// ---- target search -----------------------------------------------------------------------------------------------

// The nearest living enemy within reach on the ground plane; a later one at the same distance wins.
class BotSearchEnemyInAttackRangeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotSearchEnemyInAttackRangeSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SearchTargetInAttackRange.Added()),
          enemies_(game, units::LivingEnemies()) {}

private:
    // A bot that is still recharging is skipped, so it keeps its present target and starts no new
    // attack until a later pulse.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isBot() && e.isCombatMode() && e.isAlive() && !e.isRecharge() && e.hasAttackRange();
    }

    void Execute(GameEntities bots) override {
        // Naming a target moves nobody, so the enemies are placed once for the whole pulse.
        const std::vector<units::Placed>& enemies = units::PlacedMembers(enemies_, placed_);
        for (GameEntity bot : bots) {
            GameEntity best = units::NearestInReach(enemies, ScenePosition(bot), bot.attackRange().value);
            // Targets are stored as hash codes rather than entities, so an enemy without one
            // cannot be named.
            if (!best.null() && best.hasHashCode()) {
                bot.ReplaceAttackRangeTarget(best.hashCode().value);
                bot.isStartAttack(true);
            } else if (bot.hasAttackRangeTarget()) {
                bot.RemoveAttackRangeTarget();
            }
        }
    }

    GameGroup enemies_;
    std::vector<units::Placed> placed_;  // each pass lists its candidates again here
};

// At a battle's start and at each squad's death, fighting bots without a living squad turn to the living squad
// nearest to the bots as a whole.
class DefineNearestEnemySquadIndexSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The rule runs for either event, and its work does not depend on which entity raised it: it
    // looks at the living bots as a whole.
    explicit DefineNearestEnemySquadIndexSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::CombatMode.Added(), GameMatcher::SquadDeath.Added()}),
          game_(game),
          areas_(game, GameMatcher::AllOf({GameMatcher::EnemyUnitArea, GameMatcher::SquadIndex})),
          aliveAreas_(game, GameMatcher::AllOf(
                                {GameMatcher::EnemyUnitArea, GameMatcher::SquadIndex, GameMatcher::SquadAlive})) {}

private:
    void Execute(GameEntities) override {
        const auto bots = Members(game_, AliveBots());
        if (bots.empty())
            return;
        std::vector<Vec3> positions;
        positions.reserve(bots.size());
        for (GameEntity bot : bots)
            positions.push_back(ScenePosition(bot));
        // This is the middle of the box around the bots, not their average. Bots at x = 0, 1 and
        // 10 give 5, where the average would be about 3.7, so one straggler can shift the choice.
        const Vec3 centre = GameTools::GetBoundsOfPoints(positions).center;
        GameEntity nearest;
        float best = 0.0f;
        for (GameEntity area : Members(aliveAreas_)) {
            const float distance = GameTools::GetSqrDistance(ScenePosition(area), centre);
            // Squared distances keep the same order as real ones, so no root is needed. At equal
            // distance the area found first is kept.
            if (nearest.null() || distance < best) {
                nearest = area;
                best = distance;
            }
        }
        // When no squad is left alive the bots keep whatever squad they had.
        if (nearest.null())
            return;
        // The squads that have an area but no living mark; a bot that points at one of these needs
        // a new squad.
        std::vector<int> dead;
        for (GameEntity area : Members(areas_))
            if (!area.isSquadAlive())
                dead.push_back(area.squadIndex().value);
        const int squad = nearest.squadIndex().value;
        for (GameEntity bot : bots) {
            if (!bot.isCombatMode())
                return;
            // Say squad 1 dies while squad 2 lives and is nearest: a bot without a squad gets 2, a
            // bot on squad 1 moves to 2, and a bot already fighting another living squad stays
            // with it.
            if (!bot.hasAgroRangeSquadIndexTarget())
                bot.AddAgroRangeSquadIndexTarget(squad);
            else if (std::find(dead.begin(), dead.end(), bot.agroRangeSquadIndexTarget().value) != dead.end())
                bot.ReplaceAgroRangeSquadIndexTarget(squad);
        }
    }

    GameContext& game_;
    GameGroup areas_;
    GameGroup aliveAreas_;
};

// At each search pulse a bot without a living chase target in its squad chases a random living member of it. One
// it already chases is kept while it lives: drawn afresh at every pulse, five times a second, the bots turned to
// another enemy across the field before reaching the last and never came to blows.
class AgroRangeSquadIndexTargetReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AgroRangeSquadIndexTargetReactSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::SearchTargetInAttackRange.Added()),
          services_(services),
          enemies_(game, units::LivingEnemies()) {}

private:
    struct SquadMember {
        int squad;
        int hash;
    };

    // Negative squad indices are rejected here, which lets Execute use -1 to mean that no squad
    // has been listed yet.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isBot() && e.isAlive() && e.hasAgroRangeSquadIndexTarget() &&
               e.agroRangeSquadIndexTarget().value >= 0;
    }

    void Execute(GameEntities bots) override {
        // Naming a chase target changes no enemy, so the enemies are read once for the pulse, and a squad's list
        // is made once for the bots after one another that chase the same squad.
        std::vector<SquadMember>& enemies = squadMembers_;
        enemies.clear();
        // The group holds living enemies, so a chase target that has died is missing from this
        // list and gets replaced below.
        for (GameEntity enemy : Members(enemies_))
            if (enemy.hasSquadIndex() && enemy.hasHashCode())
                enemies.push_back({enemy.squadIndex().value, enemy.hashCode().value});
        std::vector<int>& hashes = squadHashes_;
        hashes.clear();
        // It matches no bot that passes the filter, so the first bot builds its squad's list in
        // any case.
        int listed = -1;
        for (GameEntity bot : bots) {
            const int squad = bot.agroRangeSquadIndexTarget().value;
            // The list is rebuilt when the squad differs from the previous bot's. Bots with squads
            // 2, 2, 5 and 2 cause three builds; the result is right in any order, and a sorted
            // order just costs less.
            if (squad != listed) {
                hashes.clear();
                for (const SquadMember& enemy : enemies)
                    if (enemy.squad == squad)
                        hashes.push_back(enemy.hash);
                listed = squad;
            }
            // -1 stands for having no chase target.
            const int current = bot.hasAgroRangeTarget() ? bot.agroRangeTarget().value : -1;
            // Two cases leave the bot as it is: its squad has no living member to choose, or its
            // present target is still one of them. A living target from another squad is not in
            // the list, so it is replaced.
            if (hashes.empty() || std::find(hashes.begin(), hashes.end(), current) != hashes.end())
                continue;
            // The result is used as an index, so Range has to exclude its upper bound: with three
            // members the picks are 0, 1 and 2.
            const int pick =
                hashes[static_cast<std::size_t>(services_.random.Range(0, static_cast<int>(hashes.size())))];
            // A hash of -1 would look like no target at the next pulse, so it is not stored.
            if (pick != -1)
                bot.ReplaceAgroRangeTarget(pick);
        }
    }

    AllyServices services_;
    GameGroup enemies_;
    // Each pulse's lists, kept so that a pulse allocates nothing.
    std::vector<SquadMember> squadMembers_;
    std::vector<int> squadHashes_;
};

// The nearest living enemy at any distance becomes the chase target on the slow pulse; with `unique` an enemy that
// another bot already chases is passed over. Neither is registered: squads give the bots their chase targets.
class BotSearchEnemyInAgroRangeRule final : public engine::ecs::ReactiveSystem<GameEntity>,
                                            public engine::ecs::INamedSystem {
public:
    BotSearchEnemyInAgroRangeRule(const char* name, GameContext& game, bool unique)
        : ReactiveSystem(game, GameMatcher::SearchTargetInAgroRange.Added()),
          name_(name),
          game_(game),
          unique_(unique) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isBot() && e.isCombatMode() && e.isAlive(); }

    // The bots are handled one after another and their targets are written straight away, so with
    // unique a later bot already sees the earlier choices. If two bots both stand nearest to the
    // same enemy, the first gets it and the second takes the next nearest. A bot that finds no
    // candidate keeps its old target.
    void Execute(GameEntities bots) override {
        for (GameEntity bot : bots) {
            const Vec3 own = ScenePosition(bot);
            GameEntity best;
            float bestDistance = 0.0f;
            for (GameEntity enemy : Members(game_, units::LivingEnemies())) {
                if (!enemy.hasHashCode() || (unique_ && ChasedByAnother(bot, enemy.hashCode().value)))
                    continue;
                const float d = GameTools::GetFlatSqrDistance(own, ScenePosition(enemy));
                // A strict comparison keeps the first enemy at equal distance, and the distance
                // ignores height.
                if (best.null() || d < bestDistance) {
                    best = enemy;
                    bestDistance = d;
                }
            }
            if (!best.null())
                bot.ReplaceAgroRangeTarget(best.hashCode().value);
        }
    }

    bool ChasedByAnother(GameEntity bot, int hash) {
        // The bot itself is not counted, so the enemy it already chases remains open to it.
        for (GameEntity other : Members(game_, AliveBots()))
            if (other != bot && other.hasAgroRangeTarget() && other.agroRangeTarget().value == hash)
                return true;
        return false;
    }

    const char* name_;
    GameContext& game_;
    bool unique_;
};

// The spawn timer as a reactive rule that re-triggers itself, without the village's multiplier; registered nowhere.
class BotSpawnTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BotSpawnTimerReactiveSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::BotSpawnPointSpawnTimer.Added()), services_(services) {}

private:
    bool Filter(GameEntity e) const override { return IsSpawner(e) && e.hasBotSpawnPointSpawnTimer(); }

    void Execute(GameEntities spawners) override {
        for (GameEntity spawner : spawners) {
            const float timer = spawner.botSpawnPointSpawnTimer().value + DeltaTime(services_);
            const float full = spawner.hasBotSpawnPointSpawnTime() ? spawner.botSpawnPointSpawnTime().value : 0.0f;
            // Writing the timer raises the event this rule listens to, which brings the spawner
            // back for the next step. At a full wait the timer is removed instead, and that ends
            // the chain.
            if (timer < full) {
                spawner.ReplaceBotSpawnPointSpawnTimer(timer);
                continue;
            }
            spawner.isBotSpawnPointSpawnBot(true);
            spawner.RemoveBotSpawnPointSpawnTimer();
        }
    }

    AllyServices services_;
};

// ---- the hero's aura ---------------------------------------------------------------------------------------------

// Bots take up the aura inside the hero's radius only in battle, and keep it until they leave the radius.
class BotBuffSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit BotBuffSystem(GameContext& game)
        : heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerBuffRadius, GameMatcher::Alive})),
          bots_(game, AliveBots()) {}

    void Execute() override {
        if (heroes_.empty())
            return;
        for (GameEntity hero : Members(heroes_)) {
            const float r = hero.playerBuffRadius().value;
            const Vec3 centre = ScenePosition(hero);
            for (GameEntity bot : Members(bots_)) {
                // Comparing squares avoids a root. With a radius of 4, a bot 3 to the side and 2
                // ahead gives 13, which is within 16; a bot exactly on the edge counts as inside.
                const bool inside = GameTools::GetFlatSqrDistance(centre, ScenePosition(bot)) <= r * r;
                // BuffActive is the lasting state, and BuffActivate and BuffDeactivate are the
                // signals that the two systems below react to. Testing the state first sends a
                // signal just when a bot crosses the edge, not in every frame. The end of combat
                // alone does not take the aura away.
                if (inside && !bot.isBuffActive() && bot.isCombatMode()) {
                    bot.isBuffActivate(true);
                    bot.isBuffActive(true);
                } else if (!inside && bot.isBuffActive()) {
                    bot.isBuffDeactivate(true);
                    bot.isBuffActive(false);
                }
            }
        }
    }

private:
    GameGroup heroes_;
    GameGroup bots_;
};

// Copies the hero's aura values onto the bots that have just entered the radius. They are copies,
// so a later change in the hero's values reaches a bot the next time it takes up the aura.
class BotBuffActivateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotBuffActivateSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuffActivate.Added()),
          hero_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive, GameMatcher::PlayerBuffDamage,
                                          GameMatcher::PlayerBuffHealth, GameMatcher::PlayerBuffAttackRate})) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isBot() && e.isAlive(); }

    void Execute(GameEntities bots) override {
        GameEntity hero = FirstMember(hero_);
        // If no living hero has all three values at this moment, the bots get the ones read last,
        // which is why they are fields and not locals.
        if (!hero.null()) {
            damage_ = hero.playerBuffDamage().value;
            health_ = hero.playerBuffHealth().value;
            attackRate_ = hero.playerBuffAttackRate().value;
        }
        for (GameEntity bot : bots) {
            bot.ReplaceBuffDamage(damage_);
            bot.ReplaceBuffHealth(health_);
            bot.ReplaceBuffAttackRate(attackRate_);
        }
    }

    GameGroup hero_;
    int damage_ = 0;
    int health_ = 0;
    float attackRate_ = 0.0f;
};

// Undoes the aura on the bots themselves. The filter does not ask for a living bot, so one that
// died with the aura on is reset as well.
class BotBuffDeactivateSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotBuffDeactivateSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::BuffDeactivate.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isBot(); }

    void Execute(GameEntities bots) override {
        for (GameEntity bot : bots) {
            // The resting values differ: the damage and health bonuses go back to 0, the attack
            // rate to 1.
            bot.ReplaceBuffDamage(0);
            bot.ReplaceBuffHealth(0);
            bot.ReplaceBuffAttackRate(1.0f);
        }
    }
};

// Camera-facing images take the game camera's rotation every frame.
class BuffImageRotateExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit BuffImageRotateExecuteSystem(GameContext& game)
        : game_(game),
          buffedWarriors_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Warrior, GameMatcher::BuffActive})
                                    .NoneOf({GameMatcher::Player})),
          endermen_(game, GameMatcher::Enderman),
          spits_(game, GameMatcher::AllOf({GameMatcher::Projectile, GameMatcher::ProjectileGhastSpit,
                                           GameMatcher::ProjectileHandleRatio, GameMatcher::ProjectileDuration})),
          animals_(game, GameMatcher::Animal) {}

    void Execute() override {
        const engine::Camera* camera = GameCamera(game_);
        // Without a camera the images keep the rotation they had.
        if (camera == nullptr)
            return;
        // The rotation is read once per frame and shared, so the images turn alike.
        const engine::Quat q = camera->transform().rotation();
        Face(buffedWarriors_, q);
        Face(endermen_, q);
        // Spits take the rotation through a component of their own, while the other three groups
        // share UIBuffImageRotation; the animal view passes that one on to its health bar.
        for (GameEntity spit : Members(spits_))
            spit.ReplaceProjectileRotationToCamera(q);
        Face(animals_, q);
    }

private:
    static void Face(const GameGroup& images, engine::Quat q) {
        for (GameEntity unit : Members(images))
            unit.ReplaceUIBuffImageRotation(q);
    }

    GameContext& game_;
    GameGroup buffedWarriors_;
    GameGroup endermen_;
    GameGroup spits_;
    GameGroup animals_;
};

}  // namespace

// The squad choice comes before the chase rule, so when a squad has died its bots already have the
// new squad when the chase target is drawn in the same pass. The search in attack range needs
// neither of them.
BotDefineTargetsSystems::BotDefineTargetsSystems(GameContext& game, const AllyServices& services) {
    Add<BotSearchEnemyInAttackRangeSystem>(game);
    Add<DefineNearestEnemySquadIndexSystem>(game);
    Add<AgroRangeSquadIndexTargetReactSystem>(game, services);
}

BotSystems::BotSystems(Contexts& contexts, const AllyServices& services, const AddBotPoolSystems& poolSystems) {
    GameContext& game = contexts.game;
    // The pool's systems go in ahead of the bots' own when a function for them is given; an empty
    // one is skipped.
    if (poolSystems)
        poolSystems(*this);
    // It must come before SpawnPointSpawnBotSystem: it marks the building whose points it has
    // filled, and the next system's filter relies on that mark to leave the building out.
    Add<SpawnBotAfterFirstBuildOnFirstStageReactSystem>(game);
    Add<SpawnPointSpawnBotSystem>(game, services);
    Add<BotChargeToTheBattleSystem>(game);
    // It stands ahead of BotGoToWaitPointReactSystem on purpose. An arrival at the armoury makes
    // the bot start for its wait point in the same pass; if this rule ran after that, it would
    // take the same arrival for one at the wait point and mark the bot as standing there.
    Add<BotReachedPlaceReactSystem>("BotReachedWaitPointReactSystem", game, false, false);
    Add<BotCheckAvailableWeaponInArmouryBuildSystem>(game);
    Add<BotReachedArmouryPointSystem>(game);
    Add<ArmouryUpgradeLevelReactSystem>(game);
    Add<BotGoForWeaponReactSystem>(game);
    Add<BotGoToWaitPointReactSystem>(game);
    Add<BotDefineTargetsSystems>(game, services);
    // The system that watches the radius runs ahead of the two that carry out its signals, so a
    // bot that crosses the edge has its new values in the same pass.
    Add<BotBuffSystem>(game);
    Add<BotBuffActivateSystem>(game);
    Add<BotBuffDeactivateSystem>(game);
    Add<BotAimOnWaitPointSystem>(game);
    Add<NewBotCreatedReactSystem>(game);
    Add<BotKnowThatAllEnemyIsDeadReactSystem>(game);
    Add<BotReachedPlaceReactSystem>("BotReachedFinishWaitPointReactSystem", game, true, true);
}

// The systems made by these functions are not part of BotSystems, so the caller decides where in
// the frame they run, and it owns the returned object.
std::unique_ptr<engine::ecs::ISystem> MakeClearAllWaitPointReactiveSystem(Contexts& contexts) {
    return std::make_unique<ClearAllWaitPointReactiveSystem>(contexts.game);
}

std::unique_ptr<engine::ecs::ISystem> MakeCheckEmptyBotWaitPointReactiveSystem(Contexts& contexts) {
    return std::make_unique<CheckEmptyBotWaitPointReactiveSystem>(contexts.game);
}

// The services are copied into the system, while the config is read just during construction.
std::unique_ptr<engine::ecs::ISystem> MakeBotSpawnTimerExecuteSystem(Contexts& contexts, const AllyServices& services,
                                                                     const GameConfig& config) {
    return std::make_unique<BotSpawnTimerExecuteSystem>(contexts.game, services, config);
}

std::unique_ptr<engine::ecs::ISystem> MakeBuffImageRotateExecuteSystem(Contexts& contexts) {
    return std::make_unique<BuffImageRotateExecuteSystem>(contexts.game);
}

// Both variants are the same class; the flag chooses the behaviour, and the name keeps them apart.
std::unique_ptr<engine::ecs::ISystem> MakeBotSearchEnemyInAgroRangeSystem(Contexts& contexts, bool unique) {
    if (unique)
        return std::make_unique<BotSearchEnemyInAgroRangeRule>("BotSearchUniqueEnemyInAgroRangeSystem", contexts.game,
                                                               true);
    return std::make_unique<BotSearchEnemyInAgroRangeRule>("BotSearchEnemyInAgroRangeSystem", contexts.game, false);
}

std::unique_ptr<engine::ecs::ISystem> MakeBotSpawnTimerReactiveSystem(Contexts& contexts,
                                                                      const AllyServices& services) {
    return std::make_unique<BotSpawnTimerReactiveSystem>(contexts.game, services);
}
