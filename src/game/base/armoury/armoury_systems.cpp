/*
 * Runs the armoury from purchase to handing out weapons, with its state kept in components on the
 * armoury's entity. Silver and weapon counts change through request entities; each change
 * refreshes the empty or full flags, and those flags switch the factory. Weapons have two
 * counters, one for the pile and one for those not yet promised to a bot: a claim lowers the
 * second, the pickup lowers the first. Other code drives all this by creating requests and claims,
 * and by reading the flags.
 */
#include "game/base/armoury/armoury_systems.h"

#include <utility>

#include "ecs/ecs.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using engine::ecs::Matcher;

// The hero's tick while paying is a third of the one while feeding, which is why a tick left over
// from the purchase is dropped below.
constexpr float kPurchaseTick = 0.1f;
constexpr float kFeedTick = 0.3f;
constexpr int kResourceOnPurchase = 10;
constexpr int kWeaponsPerBox = 2;

// The board announces the armoury one hero level before it unlocks, once the level's first building is bought.
class ArmouryPointLockShowReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmouryPointLockShowReactSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLevelNumber.Added(),
                                GameMatcher::BuildPurchased.Added()}),
          game_(game),
          firstBuilds_(game,
                       GameMatcher::AllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased})),
          armouries_(game, GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::Build,
                                               GameMatcher::ArmouryPointLockShow, GameMatcher::PlayerLevelForActive})) {
    }

private:
    // The entities that woke the system are ignored: the facts are read as a whole and every
    // armoury in the group is judged again, since any one of the three triggers can change the
    // answer.
    void Execute(GameEntities) override {
        const auto facts = base_buildings::ReadLockBoardFacts(game_, firstBuilds_);
        // Until the facts are known and a first building is found, the boards keep the value they
        // have.
        if (!facts.known || !facts.firstBuildFound)
            return;
        for (GameEntity armoury : Members(armouries_))
            armoury.ReplaceArmouryPointLockShow(
                base_buildings::ShowLockBoard(facts, armoury.playerLevelForActive().value));
    }

    GameContext& game_;
    GameGroup firstBuilds_;
    GameGroup armouries_;
};

// Once bought, a running purchase tick is dropped so that the next one starts at the feeding rate.
class ArmouryBuildPurchasedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmouryBuildPurchasedReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()), heroes_(game, GameMatcher::Player) {}

private:
    bool Filter(GameEntity e) const override { return e.isArmoury() && base_buildings::Bought(e); }
    void Execute(GameEntities) override {
        for (GameEntity hero : Members(heroes_))
            if (hero.hasTimerMoveCurrency())
                hero.RemoveTimerMoveCurrency();
    }

    GameGroup heroes_;
};

// Full when the store holds its capacity; empty at 0 or less.
class FullResourceInArmouryReactiveSystems final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FullResourceInArmouryReactiveSystems(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CurrentQuantityResource.AddedOrRemoved()) {}

private:
    // Removing the count wakes the system too, so the filter must check that there is still one to
    // read.
    bool Filter(GameEntity e) const override {
        return e.hasCurrentQuantityResource() && e.hasArmouryMaxResource() && e.hasArmouryResourceEmpty();
    }
    void Execute(GameEntities armouries) override {
        for (GameEntity armoury : armouries) {
            const int resource = armoury.currentQuantityResource().value;
            armoury.ReplaceArmouryFullResource(resource == armoury.armouryMaxResource().value);
            // The empty flag is written only when it flips, as each write wakes the factory
            // switch. Going from 5 to 4 leaves it alone, 1 to 0 sets it and 0 to 1 clears it.
            const bool empty = armoury.armouryResourceEmpty().value;
            if (resource <= 0 && !empty)
                armoury.ReplaceArmouryResourceEmpty(true);
            else if (resource >= 1 && empty)
                armoury.ReplaceArmouryResourceEmpty(false);
        }
    }
};

// A request entity of the making sequence moves the counters of every armoury once.
class ArmouryRequestSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    // One class serves four kinds of request that differ only in trigger and action. The action is
    // a plain function, so it can hold no state, and the name is kept as a bare pointer that must
    // outlive the system, as the string literals below do.
    ArmouryRequestSystem(const char* name, GameContext& game, engine::ecs::Trigger trigger,
                         void (*apply)(GameEntity armoury))
        : ReactiveSystem(game, std::move(trigger)),
          apply_(apply),
          armouries_(game, GameMatcher::Armoury),
          name_(name) {}
    std::string_view name() const override { return name_; }

private:
    void Execute(GameEntities requests) override {
        // Only the number of requests matters, not what they carry: three in one batch apply the
        // action three times. They are not destroyed here.
        for (std::size_t i = 0; i < requests.size(); ++i)
            for (GameEntity armoury : Members(armouries_))
                apply_(armoury);
    }

    void (*apply_)(GameEntity);
    GameGroup armouries_;
    const char* name_;
};

// A missing count reads as 0, here and in the two weapon counters below, so the first change can
// create the component.
int Resource(GameEntity a) {
    return a.hasCurrentQuantityResource() ? a.currentQuantityResource().value : 0;
}

// Of the four request actions this alone also asks for a save.
void UseOneResource(GameEntity armoury) {
    armoury.ReplaceCurrentQuantityResource(Resource(armoury) - 1);
    armoury.systemTriggerSaveData(true);
}

// Weapons lying in the pile, including those promised to bots still on their way.
int Weapons(GameEntity a) {
    return a.hasArmouryCurentQuantityWeapon() ? a.armouryCurentQuantityWeapon().value : 0;
}
// Weapons no bot has claimed yet. The pile less this number is the claims still under way.
int Available(GameEntity a) {
    return a.hasArmouryCurrentQuantityAvailableWeapon() ? a.armouryCurrentQuantityAvailableWeapon().value : 0;
}

// A new box is unclaimed, so both counters rise together: from 0 and 0 to 2 in the pile and 2
// free. One claim makes that 2 and 1, and its pickup 1 and 1.
void AddOneBox(GameEntity armoury) {
    armoury.ReplaceArmouryCurentQuantityWeapon(Weapons(armoury) + kWeaponsPerBox);
    armoury.ReplaceArmouryCurrentQuantityAvailableWeapon(Available(armoury) + kWeaponsPerBox);
}

// Undoes a claim that was not picked up; the weapon never left the pile, so the pile's count
// stays.
void ReturnReservation(GameEntity armoury) {
    armoury.ReplaceArmouryCurrentQuantityAvailableWeapon(Available(armoury) + 1);
}

// The free count stays as it is, because the claim already lowered it; lowering it here would
// count the weapon twice.
void TakeOneWeapon(GameEntity armoury) {
    armoury.ReplaceArmouryCurentQuantityWeapon(Weapons(armoury) - 1);
}

// The factory runs exactly while the store has silver and the pile has room.
class ArmouryFacrotyOnOffREactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmouryFacrotyOnOffREactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::ArmouryFullWeapon.Added(), GameMatcher::ArmouryResourceEmpty.Added()}),
          armouries_(game, GameMatcher::AllOf({GameMatcher::Armoury, GameMatcher::ArmouryFullWeapon,
                                               GameMatcher::ArmouryResourceEmpty})) {}

private:
    // Either flag can stop the factory, so both are read again whichever of them changed. An
    // armoury lacking one of the flags is outside the group and is not switched.
    void Execute(GameEntities) override {
        for (GameEntity armoury : Members(armouries_)) {
            const bool run = !armoury.armouryResourceEmpty().value && !armoury.armouryFullWeapon().value;
            // Writing only a changed answer keeps a repeated flag from announcing the factory's
            // state again; the first time, with no component yet, it is written in any case.
            if (!armoury.hasArmouryInstantiateWeapon() || armoury.armouryInstantiateWeapon().value != run)
                armoury.ReplaceArmouryInstantiateWeapon(run);
        }
    }

    GameGroup armouries_;
};

class CheckArmouryQuantityWeaponreactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckArmouryQuantityWeaponreactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ArmouryCurentQuantityWeapon.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasArmouryCurentQuantityWeapon() && e.hasArmouryMaxQuantityWeapon();
    }
    // Boxes add two at a time and can step over the maximum, so full means not below it: with a
    // maximum of 5, a pile of 4 has room and the next box, making 6, fills it. The flag is written
    // at every change of the count, even when it stays the same.
    void Execute(GameEntities armouries) override {
        for (GameEntity armoury : armouries)
            armoury.ReplaceArmouryFullWeapon(
                !(armoury.armouryCurentQuantityWeapon().value < armoury.armouryMaxQuantityWeapon().value));
    }
};

// A new warrior bot's claim reserves a free weapon and sends the bot for it, or sends it to its wait point when
// none is free. The claim entity goes either way.
class ClaimWeaponReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClaimWeaponReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ClaimWeapon.Added()),
          warriors_(game, GameMatcher::AllOf({GameMatcher::Bot, GameMatcher::Warrior, GameMatcher::HashCode})),
          armouries_(game, GameMatcher::Armoury) {}

private:
    bool Filter(GameEntity e) const override { return e.hasClaimWeapon(); }
    void Execute(GameEntities claims) override {
        for (GameEntity claim : claims) {
            // The claim names its bot by hash code, not by entity. If no such warrior is left,
            // nothing is reserved and the claim is simply used up.
            GameEntity bot = FindInGroup(warriors_, claim.claimWeapon().value);
            if (!bot.null()) {
                for (GameEntity armoury : Members(armouries_)) {
                    // The free count is read anew for each claim, so of two claims in one batch
                    // with a single free weapon the first bot gets it and the second is sent to
                    // wait.
                    if (Available(armoury) < 1) {
                        bot.requestSetMoveStateGoToWaitPoint(true);
                    } else {
                        // Reserving at once, before the bot walks over, keeps the same weapon from
                        // being promised to another.
                        armoury.ReplaceArmouryCurrentQuantityAvailableWeapon(Available(armoury) - 1);
                        bot.requestSetMoveStateGoForWeapon(true);
                    }
                }
            }
            claim.Destroy();
        }
    }

    GameGroup warriors_;
    GameGroup armouries_;
};

bool IsArmoury(GameEntity e) {
    return e.isArmoury();
}

}  // namespace

ArmourySystems::ArmourySystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<ArmouryPointLockShowReactSystem>(game);
    // Both hero ticks look alike and are told apart by Bought alone, so at most one of the two
    // conditions holds for an armoury: the fast tick pays for it, the slow one feeds it. An
    // armoury held back starts neither.
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsideArmouryReactiveSystem", game,
        [](GameEntity e) { return IsArmoury(e) && !base_buildings::Bought(e) && !base_buildings::HeldBack(e); },
        kPurchaseTick);
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsidePurchasedArmouryReactiveSystem", game,
        [](GameEntity e) { return IsArmoury(e) && base_buildings::Bought(e) && !base_buildings::HeldBack(e); },
        kFeedTick);
    // A bought armoury starts with silver in store.
    Add<base_buildings::BuyAtPriceSystem>(
        "CheckArmouryCurrentCurrencyReactiveSystem", game, IsArmoury,
        [](GameEntity armoury) { armoury.ReplaceCurrentQuantityResource(kResourceOnPurchase); });
    Add<ArmouryBuildPurchasedReactSystem>(game);
    Add<FullResourceInArmouryReactiveSystems>(game);
    Add<ArmouryRequestSystem>("RemoveSilverGoFromWaitPositionReactiveSystem", game,
                              GameMatcher::RemoveSilverGoFromWaitPosition.Added(), UseOneResource);
    Add<ArmouryRequestSystem>("AddWeaponBoxToArmouryReactiveSystem", game, GameMatcher::AddWeaponBoxToArmoury.Added(),
                              AddOneBox);
    Add<ArmouryFacrotyOnOffREactiveSystem>(game);
    Add<CheckArmouryQuantityWeaponreactiveSystem>(game);
    Add<ArmouryRequestSystem>("ReClaimWeaponReactiveSystem", game, GameMatcher::ReclaimWeapon.Added(),
                              ReturnReservation);
    Add<ClaimWeaponReactiveSystem>(game);
    Add<ArmouryRequestSystem>("PickupWeaponReactiveSystem", game, GameMatcher::PickupWeapon.Added(), TakeOneWeapon);
}

// Kept as a list of its own: adding ArmourySystems does not bring in the check of the hero's
// level.
ArmouryAvailabilitySystems::ArmouryAvailabilitySystems(Contexts& contexts) {
    Add<base_buildings::AvailableByPlayerLevelSystem>("AvailableArmoryReactSystem", contexts.game,
                                                      GameMatcher::Armoury);
}
