/*
 * Runs the collector animal's coin trips, from spotting a coin near the hero to paying the load
 * into the wallet. The systems do not call each other; they pass control through flags and
 * components on the animal and the coins. AnimalCanCollect starts a search, which sets a target
 * coin and a deadline; arrival marks the coin as relocating, and its landing raises the saved
 * count and hangs it on the back. Removing AnimalTimerCollecting is the common way to end a trip,
 * and it turns the animal back to the hero. There AnimalGiveMoney empties the back, and the next
 * search can start. Carried coins hold no link to their animal, so the code works with a single
 * collector.
 */
#include <vector>

#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/take_coin.h"
#include "game/units/animals/animal_systems.h"
#include "game/units/animals/animal_views.h"

namespace {

using engine::Vec3;
using engine::ecs::Matcher;
using namespace allies;

// Coins that may be picked as a target. UnStackedMoney is the part that matters during a trip: the
// pick-up clears it, so a coin already on its way to the back drops out of this set and cannot be
// chosen twice.
const Matcher& FreeCoins() {
    static const Matcher m = money::CollectableCoins()
                                 .AllOf({GameMatcher::UnStackedMoney})
                                 .AnyOf({GameMatcher::SilverForConvertor, GameMatcher::Silver, GameMatcher::Gold})
                                 .NoneOf({GameMatcher::DroppedGoldMoney, GameMatcher::StackedAnimalMoney});
    return m;
}

// Coins already landed on the back. One still turning in its tween is not in here, as
// StackedAnimalMoney is set only when it lands, together with its count.
const Matcher& CarriedCoins() {
    static const Matcher m = money::CollectableCoins()
                                 .AllOf({GameMatcher::StackedAnimalMoney})
                                 .AnyOf({GameMatcher::SilverForConvertor, GameMatcher::Silver, GameMatcher::Gold})
                                 .NoneOf({GameMatcher::DroppedGoldMoney});
    return m;
}

// The presence check comes first because callers pass animals that may have no effect type.
bool IsCollector(GameEntity e) {
    return e.hasAnimalEffectType() && e.animalEffectType().value == AnimalEffectType::Collector;
}

// The first collector among the animals that also carry `extra`.
GameEntity Collector(GameContext& game, std::initializer_list<Matcher> extra = {}) {
    // The matcher can ask only whether an effect type is present, not which one it is, so the loop
    // checks the value. The result is a null entity when no animal fits, and callers test for
    // that.
    Matcher m = GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::AnimalEffectType});
    if (extra.size() > 0)
        m = m.AllOf(extra);
    for (GameEntity animal : Members(game, m))
        if (IsCollector(animal))
            return animal;
    return {};
}

// Null both for an animal without a view and for one whose view is of another class, so a caller
// needs just one test.
AnimalCollector* CollectorView(GameEntity animal) {
    return animal.hasAnimalView() ? dynamic_cast<AnimalCollector*>(animal.animalView().value.get()) : nullptr;
}

// The code below treats a coin that is not gold as silver, and that includes one marked only
// SilverForConvertor.
bool IsGold(GameEntity coin) {
    return coin.isGold();
}

// A level load rebuilds the coins on the collector's back from its saved counts.
class AnimalUpdateMoneyOnBackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalUpdateMoneyOnBackSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UpdateMoneyStackOnBackOfAnimal.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData(); }

    void Execute(GameEntities) override {
        GameEntity animal = Collector(game_);
        if (animal.null())
            return;
        // A missing count reads as zero. With gold 2 and silver 3, five requests are made, the
        // gold ones first.
        const int gold = animal.hasAnimalGoldCount() ? animal.animalGoldCount().value : 0;
        const int silver = animal.hasAnimalSilverCount() ? animal.animalSilverCount().value : 0;
        for (int i = 0; i < gold; ++i)
            Request(true);
        for (int i = 0; i < silver; ++i)
            Request(false);
    }

    // Only asks for a coin by creating a request entity. The counts stay as they are, since they
    // already include the coins being rebuilt; raising them here would double the load at each
    // level load.
    void Request(bool gold) {
        GameEntity request = game_.CreateEntity();
        request.isRequestMoney(true);
        if (gold)
            request.isGold(true);
        else
            request.isSilver(true);
        request.isStackedAnimalMoney(true);
    }

    GameContext& game_;
};

// A coin that lands on the back hangs under its currency's anchor.
class MoneyGetOnPositionBehindAnimalSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyGetOnPositionBehindAnimalSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::StackedAnimalMoney.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney() && e.isStackedAnimalMoney(); }

    void Execute(GameEntities coins) override {
        // Both counts are required here, unlike in the plain lookup, and the collector must also
        // be switched on. Otherwise the coins keep the parent they have.
        GameEntity animal = Collector(game_, {GameMatcher::AnimalGoldCount, GameMatcher::AnimalSilverCount});
        if (animal.null() || !animal.hasActivateAnimal() || !animal.activateAnimal().value)
            return;
        AnimalCollector* view = CollectorView(animal);
        if (view == nullptr)
            return;
        for (GameEntity coin : coins) {
            engine::SceneObject* anchor = IsGold(coin) ? view->GoldStack.get() : view->SilverStack.get();
            engine::SceneTransform* at = TransformOf(coin);
            // A missing anchor or transform skips this coin alone; the rest of the batch still
            // gets its parent.
            if (anchor == nullptr || at == nullptr)
                continue;
            at->SetParent(&anchor->transform(), true);
        }
    }

    GameContext& game_;
};

// Every carried coin sits at its anchor.
class AnimalStackSortReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Reacts to removal as well as to adding, so the coins left on the back are set straight again
    // after one leaves it.
    explicit AnimalStackSortReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::StackedAnimalMoney.AddedOrRemoved()),
          game_(game),
          silver_(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Silver, GameMatcher::StackedAnimalMoney})
                            .NoneOf({GameMatcher::StarterMoney, GameMatcher::TransferredMoney})),
          gold_(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold, GameMatcher::StackedAnimalMoney})
                          .NoneOf({GameMatcher::StarterMoney, GameMatcher::TransferredMoney})) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney(); }

    void Execute(GameEntities) override {
        if (Collector(game_, {GameMatcher::Alive}).null())
            return;
        // Resets all coins in both groups, not just those that changed. Starter and transferred
        // coins are outside the groups and keep their pose.
        for (const GameGroup* kind : {&silver_, &gold_})
            for (GameEntity coin : Members(*kind)) {
                // Scale is written straight to the transform, while rotation and position go
                // through the entity's components. A coin without a transform still gets those
                // two.
                if (engine::SceneTransform* at = TransformOf(coin))
                    at->SetLocalScale(Vec3{1.0f});
                coin.ReplaceLocalRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
                coin.ReplaceLocalPosition(Vec3{0.0f});
            }
    }

    GameContext& game_;
    GameGroup silver_;
    GameGroup gold_;
};

// Back beside the hero: hand over what it carries, or set out when its back is empty.
class AnimalCollectorReachPlayer final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalCollectorReachPlayer(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AnimalActivateEffect.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isAnimal() && e.isAlive() && IsCollector(e); }

    void Execute(GameEntities animals) override {
        if (!InPlay(game_))
            return;
        for (GameEntity animal : animals) {
            // A running trip clock means the animal is still out collecting, so passing the hero
            // then neither hands over coins nor starts a second search.
            if (!animal.hasActivateAnimal() || !animal.activateAnimal().value || animal.hasAnimalTimerCollecting())
                continue;
            // The decision rests on the saved counts, not on the coin entities. One silver and no
            // gold is enough to choose handing over.
            const bool carries = (animal.hasAnimalGoldCount() && animal.animalGoldCount().value > 0) ||
                                 (animal.hasAnimalSilverCount() && animal.animalSilverCount().value > 0);
            if (carries)
                animal.isAnimalGiveMoney(true);
            else
                animal.isAnimalCanCollect(true);
        }
    }

    GameContext& game_;
};

// A teleport that ends during a trip resumes the search, unless the trip's time is up.
class AnimalStopCollectWhileTeleportSystems final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalStopCollectWhileTeleportSystems(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::AnimalTeleporting.Removed()), services_(services) {}

private:
    // Accepts only an animal in the middle of a trip: it has both a target chosen and a clock
    // running. Execute relies on this when it reads the clock without a check.
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && IsCollector(e) && e.isAnimalStartingCollect() && e.hasAnimalTimerCollecting();
    }

    void Execute(GameEntities animals) override {
        GameEntity animal = animals.front();
        // The clock holds a moment, not a remaining time. With a deadline of 40, a teleport ending
        // at 41 ends the trip, while one ending at exactly 40 still searches on.
        if (animal.animalTimerCollecting().value < Now(services_.clock))
            animal.RemoveAnimalTimerCollecting();
        else
            animal.isAnimalCanCollect(true);
    }

    AllyServices services_;
};

// At the coin: it is taken onto the back, or the trip ends when the coin is gone or the time is up.
class AnimalPickUpMoneySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalPickUpMoneySystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::AiPathDestinationReached.Added()),
          coins_(game, FreeCoins()),
          services_(services) {}

private:
    // The running clock is part of the filter because Execute reads it and may remove it. Arrivals
    // outside a trip, such as reaching the hero, are ignored.
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.isAlive() && IsCollector(e) && e.isAnimalStartingCollect() &&
               e.hasAnimalTimerCollecting() && !e.isAnimalTeleporting();
    }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            if (animal.animalTimerCollecting().value >= Now(services_.clock) && !coins_.empty() &&
                animal.hasAgroRangeTarget()) {
                // The target is kept as a hash code and looked up among the free coins only. A
                // coin that was taken by someone else since the search is not found, and the trip
                // ends below.
                GameEntity coin = FindInGroup(coins_, animal.agroRangeTarget().value);
                if (!coin.null()) {
                    coin.isRelocatingToAnimal(true);
                    // Takes the coin out of FreeCoins before the next search runs; left set, the
                    // same coin could be targeted again while it is still turning.
                    coin.isUnStackedMoney(false);
                    // Leaves with the clock untouched, so the trip goes on: the relocating coin
                    // triggers the next search.
                    return;
                }
            }
            // Reached when the time is up, no free coin is left, or the target is missing or gone.
            // The removal itself is the signal that sends the animal home.
            animal.RemoveAnimalTimerCollecting();
        }
    }

    GameGroup coins_;
    AllyServices services_;
};

// Looks for the first free coin near the hero; the first pick of a trip starts its clock.
class AnimalStartPickUpMoneySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalStartPickUpMoneySystem(Contexts& contexts, const AllyServices& services)
        : ReactiveSystem(contexts.game, GameMatcher::AnimalCanCollect.Added()),
          game_(contexts.game),
          ui_(contexts.ui),
          services_(services) {}

private:
    // AnimalTimeCollecting is the length of a trip, while AnimalTimerCollecting is the deadline
    // worked out from it. The length must be present because it is read when the clock starts.
    bool Filter(GameEntity e) const override { return e.hasAnimalTimeCollecting(); }

    void Execute(GameEntities animals) override {
        GameEntity hero = FirstMember(game_, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView}));
        const double now = Now(services_.clock);
        for (GameEntity animal : animals) {
            // Cleared before the search and set again only when a coin is chosen, so a failed
            // search leaves the animal out of the systems that steer and pick up.
            animal.isAnimalStartingCollect(false);
            const bool noCoins = MemberCount(game_, FreeCoins()) == 0;
            // Ends a trip that is already running. Without a clock there is no trip to end, and
            // the code goes on to look for a first coin.
            if (animal.hasAnimalTimerCollecting() && (animal.animalTimerCollecting().value < now || noCoins)) {
                animal.RemoveAnimalTimerCollecting();
                continue;
            }
            if (hero.null())
                continue;
            const Vec3 heroPosition = ScenePosition(hero);
            // The radius is measured around the hero, not around the animal, so a long trip does
            // not drift away from him. A missing radius counts as zero.
            const float radius = animal.hasAnimalRadiusCollecting() ? animal.animalRadiusCollecting().value : 0.0f;
            const auto circles = Members(ui_, UiMatcher::AnimalAbilityTimer);
            for (UiEntity circle : circles) {
                // The search runs only through an ability circle that may act. If there is none,
                // no coin is looked at and a running trip ends below.
                if (!MayAct(circle))
                    continue;
                // Takes the first match in the group's order, which need not be the nearest. A
                // coin without a hash code is passed over because the target is stored as that
                // code.
                for (GameEntity coin : Members(game_, FreeCoins())) {
                    if (!ActiveInHierarchy(coin) || !coin.hasHashCode() ||
                        !GameTools::IsInRange(ScenePosition(coin), heroPosition, radius))
                        continue;
                    // Only a circle in the Expecting state is switched to Acting, so later picks
                    // of the same trip do not set the state again.
                    if (circle.hasAnimalAbilityStateType() &&
                        circle.animalAbilityStateType().value == AbilityStateType::Expecting)
                        circle.ReplaceAnimalAbilityStateType(AbilityStateType::Acting);
                    animal.isAnimalStartingCollect(true);
                    // The deadline is set once per trip. Starting at 100 with a length of 20 gives
                    // 120, and later coins keep 120 instead of stretching the trip.
                    if (!animal.hasAnimalTimerCollecting())
                        animal.AddAnimalTimerCollecting(static_cast<float>(now + animal.animalTimeCollecting().value));
                    animal.ReplaceAgroRangeTarget(coin.hashCode().value);
                    // Leaves all three loops, so one run sets at most one target.
                    return;
                }
            }
            // No coin was in reach: a running trip ends, while an animal that had not set out
            // simply stays without a clock.
            if (animal.hasAnimalTimerCollecting())
                animal.RemoveAnimalTimerCollecting();
        }
    }

    GameContext& game_;
    UiContext& ui_;
    AllyServices services_;
};

// Once a second the collector is sent again to its coin, or its trip ends.
class AnimalGoToCoinSystem final : public engine::ecs::IExecuteSystem {
public:
    AnimalGoToCoinSystem(GameContext& game, const AllyServices& services)
        : game_(game),
          services_(services),
          next_(Now(services.clock) + 1.0),
          group_(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::Alive,
                                           GameMatcher::AgroRangeTarget, GameMatcher::AnimalEffectType,
                                           GameMatcher::AnimalTimerCollecting, GameMatcher::AnimalStartingCollect})),
          coins_(game, FreeCoins()) {}

    void Execute() override {
        // The next check time does not move while the game is out of play, so the first check
        // after play resumes may come at once.
        if (!InPlay(game_) || Now(services_.clock) < next_)
            return;
        const double now = Now(services_.clock);
        // Counted from the current time and not from the old mark, so a long frame does not lead
        // to a burst of catch-up checks.
        next_ = now + 1.0;
        for (GameEntity animal : Members(group_)) {
            if (!IsCollector(animal))
                continue;
            if (animal.animalTimerCollecting().value < now || coins_.empty()) {
                animal.RemoveAnimalTimerCollecting();
                return;
            }
            // Looked up anew at each check, since the coin may have been taken while the animal
            // was walking.
            GameEntity coin = FindInGroup(coins_, animal.agroRangeTarget().value);
            const Vec3 own = ScenePosition(animal);
            if (!coin.null()) {
                const Vec3 c = ScenePosition(coin);
                // Too far away means a fresh path. Within 0.15, or with the coin gone, control
                // falls through to the removal of the clock below.
                if (!GameTools::IsInFlatRange(own, c, 0.15f)) {
                    const engine::Vec2 u = services_.random.InsideUnitCircle();
                    // The random point lies at most 0.135 from the coin, inside the 0.15 used
                    // above, so an animal standing on it counts as having arrived. For u = (1, 0)
                    // the point is 0.135 to the side. Raising 0.135 past 0.15 would break this.
                    const Vec3 point{c.x + 0.135f * u.x, 0.0f, c.z + 0.135f * u.y};
                    animal.ReplaceAiPathSetDestination(GameTools::GetOffsetPosition(own, point, 0.0f));
                    return;
                }
            }
            if (animal.hasAnimalTimerCollecting())
                animal.RemoveAnimalTimerCollecting();
        }
    }

private:
    GameContext& game_;
    AllyServices services_;
    double next_;
    GameGroup group_;
    GameGroup coins_;
};

// A taken coin turns upright as it lands; its count is raised and saved when it is on the back.
class AnimalReplishMoneyStackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalReplishMoneyStackSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::RelocatingToAnimal.Added()), game_(game), services_(services) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney() && !e.isMoneyUncollectable() && !e.isStarterMoney(); }

    void Execute(GameEntities coins) override {
        GameEntity animal = Collector(game_, {GameMatcher::Alive, GameMatcher::AnimalRadiusCollecting});
        if (animal.null())
            return;
        // Either the world or the service may be absent; each coin then lands at once, without the
        // turn.
        auto* tweens = services_.world != nullptr ? services_.world->TryService<engine::TweenManager>() : nullptr;
        for (GameEntity coin : coins) {
            const bool gold = IsGold(coin);
            // Captures by value because the tween can finish long after Execute has returned. Coin
            // or animal may be destroyed in between, so both are checked, and a coin lost on the
            // way is never counted.
            auto land = [coin, animal, gold] {
                if (!coin.alive() || !animal.alive())
                    return;
                coin.isLevitateMoney(false);
                if (gold)
                    animal.ReplaceAnimalGoldCount(animal.animalGoldCount().value + 1);
                else
                    animal.ReplaceAnimalSilverCount(animal.animalSilverCount().value + 1);
                // Saved with the raised count, so quitting now keeps this coin.
                animal.systemTriggerSaveData(true);
                // Set after the count is raised. This flag moves the coin into the carried set and
                // triggers the parenting and sorting systems.
                coin.isStackedAnimalMoney(true);
            };
            engine::SceneTransform* t = TransformOf(coin);
            // A coin without a set duration turns in zero seconds.
            const float duration =
                coin.hasTweenJumpAnimationDuration() ? coin.tweenJumpAnimationDuration().Value : 0.0f;
            if (tweens != nullptr && t != nullptr)
                engine::tweens::Rotate(*tweens, *t, Vec3{0.0f}, duration, engine::Ease::OutQuad,
                                       engine::RotateMode::Shortest, engine::tweens::Space::Local)
                    .OnComplete(land);
            else
                land();
        }
        animal.systemTriggerSaveData(true);
        // The next search starts without waiting for the coins to land, so the animal can walk on
        // while they are still turning.
        animal.isAnimalCanCollect(true);
    }

    GameContext& game_;
    AllyServices services_;
};

// A trip's end sends the collector back to the hero.
class AnimalStopPickUpMoneySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalStopPickUpMoneySystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AnimalTimerCollecting.Removed()), game_(game) {}

private:
    // There is no filter here, so each removed clock arrives and the checks sit in the loop.
    void Execute(GameEntities animals) override {
        GameEntity hero = FirstMember(game_, GameMatcher::Player);
        for (GameEntity animal : animals) {
            if (!animal.isAnimal() || !IsCollector(animal))
                continue;
            // The animal's target becomes the hero in place of the last coin. A missing hero, or
            // one without a hash code, leaves the old target standing.
            if (!hero.null() && hero.hasHashCode())
                animal.ReplaceAgroRangeTarget(hero.hashCode().value);
            animal.isAnimalStartingCollect(false);
        }
    }

    GameContext& game_;
};

// Every coin on the back flies to the hero's stack and counts into the wallet of the level kind in play. A hero who
// is down takes no coin in flight, so the collector keeps its coins until he is up again: handed over then, they
// would be counted yet hang at its anchors for good, out of every stack and every clean-up. One still at his side
// hands them over as it reaches him again; one switched off meanwhile, as he gets up.
class AnimalGiveAwayMoneySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalGiveAwayMoneySystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AnimalGiveMoney.Added()), game_(game) {}

private:
    // ActivateAnimal must be present because its value is read at the end, but it may be false: an
    // animal that was switched off also has to empty its back.
    bool Filter(GameEntity e) const override {
        return e.hasAnimalView() && !e.isAnimalTeleporting() && e.hasActivateAnimal() && IsCollector(e);
    }

    void Execute(GameEntities animals) override {
        if (!FirstMember(game_, GameMatcher::Player).isAlive())
            return;
        // Only the first animal is served, as the carried coins below cannot be split between
        // several.
        GameEntity a = animals.front();
        GameEntity wallet = LevelProfile(game_);
        for (GameEntity coin : Members(game_, CarriedCoins())) {
            const bool gold = IsGold(coin);
            money::TakeCoin(game_, wallet, coin, gold);
            // Takes the coin out of the carried set, so a later handover does not pay it a second
            // time.
            coin.isStackedAnimalMoney(false);
            if (engine::SceneTransform* at = TransformOf(coin))
                at->SetLocalScale(Vec3{1.0f});
            // Counts go down by one per coin and are not set to zero, so they stay in step with
            // the coins really handed over. Gold 3 and silver 2 with five coins on the back end at
            // 0 and 0.
            if (gold && a.hasAnimalGoldCount())
                a.ReplaceAnimalGoldCount(a.animalGoldCount().value - 1);
            else if (!gold && a.hasAnimalSilverCount())
                a.ReplaceAnimalSilverCount(a.animalSilverCount().value - 1);
        }
        a.ReplacePreviuosAnimalGoldCount(0);
        // Saved after the loop, when the lowered counts are final; a save with the old counts
        // would rebuild paid coins at the next load.
        a.systemTriggerSaveData(true);
        // Only a collector that is still switched on sets out again; one switched off stops here
        // with an empty back.
        if (a.activateAnimal().value)
            a.isAnimalCanCollect(true);
    }

    GameContext& game_;
};

// Switched off, the collector hands over what it carries.
class AnimalGiveAwayMoneyWhenTurnOffSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalGiveAwayMoneyWhenTurnOffSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ActivateAnimal.Added()) {}

private:
    // The component is added with either value, so the filter keeps only the change to false.
    bool Filter(GameEntity e) const override {
        return e.hasAnimalView() && e.hasActivateAnimal() && !e.activateAnimal().value && IsCollector(e);
    }

    void Execute(GameEntities animals) override { animals.front().isAnimalGiveMoney(true); }
};

// Whether the collector's own counts say it carries coins (the coins themselves name no animal).
bool Carries(GameEntity animal) {
    // A missing count reads as zero, so an animal that never collected gives false.
    return (animal.hasAnimalGoldCount() && animal.animalGoldCount().value > 0) ||
           (animal.hasAnimalSilverCount() && animal.animalSilverCount().value > 0);
}

// A collector switched off while the hero was down never reaches him again: it hands over what it kept once he is up.
class AnimalGiveAwayKeptMoneySystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalGiveAwayKeptMoneySystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Alive.Added()), game_(game) {}

private:
    // Checks Alive again when the system runs, since the hero may have gone down after the flag
    // was added.
    bool Filter(GameEntity e) const override { return e.isPlayer() && e.isAlive(); }

    void Execute(GameEntities) override {
        // With no coin on the back there is nothing to hand over, whatever the counts say.
        if (Members(game_, CarriedCoins()).empty())
            return;
        for (GameEntity animal : Members(game_, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::ActivateAnimal})))
            if (IsCollector(animal) && !animal.activateAnimal().value && Carries(animal))
                animal.isAnimalGiveMoney(true);
    }

    GameContext& game_;
};

}  // namespace

// Only the search system needs the whole Contexts, because it also reads the ability circles of
// the UI context; the others work on game entities alone.
AnimalCollectingSystems::AnimalCollectingSystems(Contexts& contexts, const AllyServices& services) {
    GameContext& game = contexts.game;
    Add<AnimalUpdateMoneyOnBackSystem>(game);
    // This system and the sorting one react to the same flag. Parenting is added first, so a coin
    // hangs under its anchor before its local position is set to zero; keep that order.
    Add<MoneyGetOnPositionBehindAnimalSystem>(game);
    Add<AnimalStackSortReactSystem>(game);
    Add<AnimalCollectorReachPlayer>(game);
    Add<AnimalStopCollectWhileTeleportSystems>(game, services);
    Add<AnimalPickUpMoneySystem>(game, services);
    Add<AnimalStartPickUpMoneySystem>(contexts, services);
    Add<AnimalGoToCoinSystem>(game, services);
    Add<AnimalReplishMoneyStackSystem>(game, services);
    Add<AnimalStopPickUpMoneySystem>(game);
    Add<AnimalGiveAwayMoneySystem>(game);
    Add<AnimalGiveAwayMoneyWhenTurnOffSystem>(game);
    Add<AnimalGiveAwayKeptMoneySystem>(game);
}
