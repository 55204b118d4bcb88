// Coins come and go: a request becomes a coin with its view, dying units drop coins, the hero's carried coins
// scatter when it dies, and the level clean-ups clear what the next level must not see.
#include "core/common/current_game.h"
#include "core/common/level_profile.h"
#include "core/views/instance_heap.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/tween/transform_tweens.h"
#include "game/base/money/carried_stack.h"
#include "game/base/money/money_parts.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/money_view.h"

namespace money {

engine::TweenManager& MoneyServices::tweens() const {
    return world.service<engine::TweenManager>();
}
engine::Random& MoneyServices::random() const {
    return world.service<engine::Random>();
}

// A coin without a scene transform is left as it is.
void Reparent(GameEntity coin, engine::SceneTransform* parent) {
    if (engine::SceneTransform* t = TransformOf(coin))
        t->SetParent(parent, true);
}

namespace {

using engine::ecs::Matcher;
namespace tw = engine::tweens;

void DestroyAll(GameContext& game, const Matcher& matcher) {
    for (GameEntity e : Members(game, matcher))
        e.Destroy();
}

void ZeroCounts(GameContext& game, const Matcher& matcher) {
    for (GameEntity stack : Members(game, matcher))
        stack.ReplaceCount(0);
}

// Animal collectors carry coins of their own; their counts go with the coins.
void EmptyAnimalCollectors(GameContext& game) {
    // The matcher asks for both counts, so the replacements below only touch animals that already
    // carry them. Animals of other effect types keep their numbers.
    for (GameEntity animal :
         Members(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::AnimalEffectType,
                                           GameMatcher::AnimalGoldCount, GameMatcher::AnimalSilverCount}))) {
        if (animal.animalEffectType().value != AnimalEffectType::Collector)
            continue;
        animal.ReplaceAnimalGoldCount(0);
        animal.ReplaceAnimalSilverCount(0);
    }
}

// A new level: every coin that is not in the transferred pile goes, and the carried counts start again at 0.
class MoneyCleanupSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyCleanupSystem(MoneyServices& s) : ReactiveSystem(s.game(), GameMatcher::Level.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isLevel(); }
    void Execute(GameEntities levels) override {
        GameContext& game = s_.game();
        for (GameEntity level : levels) {
            // A coin goes if it is stacked or lies loose; the transferred mark spares it in either
            // state.
            const Matcher coins = GameMatcher::AllOf({GameMatcher::Money})
                                      .AnyOf({GameMatcher::StackedMoney, GameMatcher::UnStackedMoney})
                                      .NoneOf({GameMatcher::TransferredMoney});
            DestroyAll(game, coins);
            ZeroCounts(game, HeroGoldStacks());
            ZeroCounts(game, HeroSilverStacks());
            // Raised last, so a rule that reacts to it finds the coins gone and the counts at 0.
            level.isMoneyCleanupEvent(true);
        }
    }
    MoneyServices& s_;
};

// A request becomes a coin: its view under the "-money" container, its flags copied, the view listening.
class RequestMoneyReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RequestMoneyReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::RequestMoney.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isRequestMoney(); }
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests) {
            // Silver has to be asked for; a request without the silver flag gets the gold prefab.
            const engine::SceneTemplate* source =
                request.isSilver() ? s_.settings.silverMoneyPrefab : s_.settings.goldMoneyPrefab;
            MakeCoin(s_.game(), s_.world, request, source, s_.settings.moneyHeight);
            // ShownCarriedCoins counts both stacked coins and stacked requests, so a request left
            // alive would count its coin twice.
            request.Destroy();
        }
    }
    MoneyServices& s_;
};

// A completed or won level asks for the level-end clean-up.
class RemoveAllMoneyAfterLevelCompletedReactSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    // Either mark on the state side is enough. This system only posts the event;
    // SavedMoneyCleanupSystem does the clearing when it reacts to it.
    explicit RemoveAllMoneyAfterLevelCompletedReactSystem(MoneyServices& s)
        : ReactiveSystem(s.contexts.state, {StateMatcher::CompleteLevel.Added(), StateMatcher::Victory.Added()}),
          s_(s) {}

private:
    void Execute(StateEntities states) override {
        // One event is posted for each state entity collected, and the clean-up runs once per
        // event. A repeat finds the coins already gone and writes the same zeros.
        for (size_t i = 0; i < states.size(); ++i)
            s_.game().CreateEntity().isSavedMoneyCleanupEvent(true);
    }
    MoneyServices& s_;
};

// The level is over: its coins go, with the transferred pile on a Main level; a Bonus level's wallet empties.
class SavedMoneyCleanupSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SavedMoneyCleanupSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::SavedMoneyCleanupEvent.Added()), s_(s) {}

private:
    void Execute(GameEntities events) override {
        GameContext& game = s_.game();
        for (size_t i = 0; i < events.size(); ++i) {
            // Coins outside the transferred pile go on every level type; what happens to the pile
            // is decided below.
            DestroyAll(game, GameMatcher::AllOf({GameMatcher::Money}).NoneOf({GameMatcher::TransferredMoney}));
            GameEntity profile = game.userDataEntity();
            // A level without a type is treated as a Main level, so its transferred pile goes too.
            const LevelType type = LevelTypeOf(game).value_or(LevelType::Main);
            if (type == LevelType::Main) {
                DestroyAll(
                    game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::TransferredMoney, GameMatcher::Silver}));
                DestroyAll(game,
                           GameMatcher::AllOf({GameMatcher::Money, GameMatcher::TransferredMoney, GameMatcher::Gold}));
            }
            GameEntity wallet = LevelProfile(game);
            // Only a Bonus level empties the wallet, and it leaves the list of transferred money
            // alone. On a Main level the wallet's counters stay as they are although the coin
            // entities are destroyed.
            if (type == LevelType::Bonus) {
                wallet.ReplaceUserDataGold(0);
                wallet.ReplaceUserDataSilver(0);
            } else {
                profile.ReplaceListOfTransferredMoney({});
                // The pile it counted is gone, so the starter stack must not show a number or draw the arrow.
                ZeroCounts(game, StarterStacks());
            }
            ZeroCounts(game, HeroStacks());
            EmptyAnimalCollectors(game);
            // The flag is raised after the counts are back at 0, so whoever reacts to it reads
            // empty stacks.
            for (GameEntity stack : Members(game, HeroStacks()))
                stack.isChangeMoneyToPillarStack(true);
        }
    }
    MoneyServices& s_;
};

// A dying unit drops its coin: gold for an enemy (an enderman five), silver for an allied bot.
class UnitDropMoneyWhenDieSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit UnitDropMoneyWhenDieSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::Death.Added()), s_(s) {}

private:
    // The hero is left out because its coins scatter through PlayerDropAllMoneyWhenDieSystem, paid
    // out of the wallet, whereas the coins here are new.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && !e.isPlayer() && !e.isDontDropMoney() && !e.isDragon() && !e.isAnimal();
    }
    void Execute(GameEntities units) override {
        engine::Random& random = s_.random();
        for (GameEntity unit : units) {
            const engine::Vec3 p = ScenePosition(unit);
            if (unit.isEnderman()) {
                for (int i = 0; i < s_.settings.enderanGoldDrop; ++i) {
                    const float h = random.Range(0.15f, 0.3f);
                    // Only x and z of the random direction are used, so the coins land at most 1
                    // unit from the body: with the body at x = 10 and d.x = 0.6 the coin is placed
                    // at x = 10.6. The height is drawn separately, which keeps it just above the
                    // ground.
                    const engine::Vec3 d = random.OnUnitSphere();
                    Request(unit, {p.x + d.x, h, p.z + d.z});
                }
            } else {
                Request(unit, {p.x, random.Range(0.15f, 0.3f), p.z});
            }
        }
    }
    // Makes no coin itself: RequestMoneyReactSystem does that and copies the flags. The dropped
    // flag must therefore be set here, as it is what later starts the coin's hop.
    void Request(GameEntity unit, engine::Vec3 at) {
        GameEntity request = s_.game().CreateEntity();
        request.isRequestMoney(true);
        request.AddPosition(at);
        if (unit.isEnemy()) {
            request.isGold(true);
            request.isDroppedGoldMoney(true);
        }
        if (unit.isBot()) {
            request.isSilver(true);
            request.isDroppedSilverMoney(true);
        }
    }
    MoneyServices& s_;
};

// A dropped coin hops up and spins; once it lands it may be picked up and starts to hover.
class DroppedMoneyJumpAnimationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DroppedMoneyJumpAnimationSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), {GameMatcher::DroppedSilverMoney.Added(), GameMatcher::DroppedGoldMoney.Added()}),
          s_(s) {}

private:
    // The dropped flags are first raised on the request, which is not yet money; this lets only
    // the finished coin through.
    bool Filter(GameEntity e) const override { return e.isMoney(); }
    void Execute(GameEntities coins) override {
        for (GameEntity coin : coins) {
            engine::SceneTransform* t = TransformOf(coin);
            if (t == nullptr)
                continue;
            // Rises 4 units above where the coin lies and comes back: two loops of 0.5 s make 1 s,
            // the same length as the spin below, so the spin's end is also the landing.
            tw::MoveAxis(s_.tweens(), *t, tw::kAxisY, 4.0f, 0.5f, engine::Ease::OutQuad)
                .SetRelative()
                .SetLoops(2, engine::LoopType::Yoyo);
            tw::Rotate(s_.tweens(), *t, {720.0f, 0.0f, 0.0f}, 1.0f, engine::Ease::OutQuad, engine::RotateMode::LocalAdd)
                .OnComplete([coin] {
                    // Both flags are cleared without asking which one the coin has. Their removal
                    // is what LevitateMoneyOnGroundReactSystem waits for.
                    coin.isDroppedSilverMoney(false);
                    coin.isDroppedGoldMoney(false);
                });
        }
    }
    MoneyServices& s_;
};

// Starts the hover when a dropped flag comes off, which the spin's completion does. It watches the
// flag and not the tween, so clearing the flag in some other way starts the hover as well.
class LevitateMoneyOnGroundReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LevitateMoneyOnGroundReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(),
                         {GameMatcher::DroppedGoldMoney.Removed(), GameMatcher::DroppedSilverMoney.Removed()}) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney(); }
    void Execute(GameEntities coins) override {
        for (GameEntity coin : coins)
            coin.isLevitateMoney(true);
    }
};

// The hero died: what it carries, and what is on its way but not yet flying, scatters around it.
class PlayerDropAllMoneyWhenDieSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Triggered by the loss of the alive flag, not by the death flag that makes other units drop
    // their coins.
    explicit PlayerDropAllMoneyWhenDieSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::Alive.Removed()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isPlayer(); }
    void Execute(GameEntities heroes) override {
        GameContext& game = s_.game();
        GameEntity wallet = LevelProfile(game);
        engine::Random& random = s_.random();
        engine::SceneTransform& heap = InstanceHeap::ParentInside(s_.world, "-money");
        // Loose coins on the ground have neither flag and stay where they are.
        const Matcher carried = GameMatcher::AllOf({GameMatcher::Money})
                                    .AnyOf({GameMatcher::StackedMoney, GameMatcher::TweenAnimationPlaying});
        for (GameEntity hero : heroes) {
            const engine::Vec3 p = ScenePosition(hero);
            // Counted before the loop, because scattering takes the stacked flag off and the
            // top-up afterwards needs to know how full the back was.
            const int goldShown = ShownCarriedCoins(game, true);
            const int silverShown = ShownCarriedCoins(game, false);
            for (GameEntity coin : Members(game, carried)) {
                // More carried coins than the counter holds: the spare ones vanish rather than drive it below 0.
                const bool silver = coin.isSilver();
                // Read afresh for each coin, since each scattered one lowers it. With 3 silver
                // counted and 5 silver coins carried, three scatter and two are destroyed.
                const int counter = silver ? wallet.userDataSilver().value : wallet.userDataGold().value;
                if (counter <= 0) {
                    coin.Destroy();
                    continue;
                }
                const float h = random.Range(0.15f, 0.4f);
                const engine::Vec3 d = random.OnUnitSphere();
                // These flags move the coin from carried to loose: it no longer counts as shown,
                // it no longer matches the carried group, and the drop flag starts its hop in
                // PlayerMoneyDropJumpAnimationSystem.
                coin.isUnStackedMoney(true);
                coin.isStackedMoney(false);
                coin.isPlayerMoneyDrop(true);
                coin.isTweenAnimationPlaying(false);
                if (silver)
                    wallet.ReplaceUserDataSilver(counter - 1);
                else
                    wallet.ReplaceUserDataGold(counter - 1);
                // The direction is doubled and its height ignored, so a coin lands at most 2 units
                // from the hero on the flat.
                coin.ReplacePosition({p.x + 2.0f * d.x, h, p.z + 2.0f * d.z});
                // Taken out of its former parent, the coin no longer moves along with it.
                Reparent(coin, &heap);
            }
            // What the wallet held beyond the back stays counted, and shows on the back again.
            BringHiddenCoinsToTheBack(game, true, goldShown);
            // With 150 silver held and 100 coins on the back, 100 scatter, the counter falls to 50
            // and 50 new coins are asked for. A back that showed fewer than 100 had nothing
            // hidden, so nothing is asked for.
            BringHiddenCoinsToTheBack(game, false, silverShown);
        }
    }
    MoneyServices& s_;
};

// Lets the coins scattered at the hero's death grow, hop and spin, then takes the drop flag off.
// It changes only flags and tweens; the wallet was settled when the coins scattered.
class PlayerMoneyDropJumpAnimationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerMoneyDropJumpAnimationSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::PlayerMoneyDrop.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney(); }
    void Execute(GameEntities coins) override {
        for (GameEntity hero : Members(s_.game(), GameMatcher::Player)) {
            for (GameEntity coin : coins) {
                // A coin that is back on a stack, or a hero that is alive again by the time this
                // runs, gets no hop.
                if (coin.isStackedMoney() || hero.isAlive())
                    continue;
                engine::SceneTransform* t = TransformOf(coin);
                if (t == nullptr)
                    continue;
                tw::Scale(s_.tweens(), *t, {1.5f, 1.5f, 1.5f}, 0.4f, engine::Ease::OutQuad);
                // Unlike the hop of a unit's coin this move is not relative: the coin goes to
                // height 1.5 and returns to where it began. Two loops of 0.55 s match the 1.1 s
                // spin, whose end clears the flag.
                tw::MoveAxis(s_.tweens(), *t, tw::kAxisY, 1.5f, 0.55f, engine::Ease::OutQuad)
                    .SetLoops(2, engine::LoopType::Yoyo);
                tw::Rotate(s_.tweens(), *t, {360.0f, 0.0f, 0.0f}, 1.1f, engine::Ease::OutQuad,
                           engine::RotateMode::BeyondFull)
                    .SetRelative()
                    .OnComplete([coin] { coin.isPlayerMoneyDrop(false); });
                coin.ReplaceRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
            }
        }
    }
    MoneyServices& s_;
};

// Nothing raises the after-drop hover yet; the rule stays so a coin that gets it hovers.
class PlayersMoneyLevitateTweenActiveSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit PlayersMoneyLevitateTweenActiveSystem(MoneyServices& s)
        : group_(s.game(), GameMatcher::AllOf({GameMatcher::Money, GameMatcher::AfterPlayerDropMoneyLevitate})) {}
    // Polls instead of reacting: the hover flag is set again on each pass for as long as the coin
    // carries the mark, which is not removed here.
    void Execute() override {
        for (GameEntity coin : Members(group_))
            coin.isLevitateMoney(true);
    }

private:
    GameGroup group_;
};

}  // namespace

// The system classes are local to this file, so these functions are how a system list gets them.
// Except for the two hover systems, each system keeps a reference to the services, which must
// therefore outlive it.
std::unique_ptr<engine::ecs::ISystem> MakeMoneyCleanupSystem(MoneyServices& s) {
    return std::make_unique<MoneyCleanupSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRequestMoneyReactSystem(MoneyServices& s) {
    return std::make_unique<RequestMoneyReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRemoveAllMoneyAfterLevelCompletedReactSystem(MoneyServices& s) {
    return std::make_unique<RemoveAllMoneyAfterLevelCompletedReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeSavedMoneyCleanupSystem(MoneyServices& s) {
    return std::make_unique<SavedMoneyCleanupSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeUnitDropMoneyWhenDieSystem(MoneyServices& s) {
    return std::make_unique<UnitDropMoneyWhenDieSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeDroppedMoneyJumpAnimationSystem(MoneyServices& s) {
    return std::make_unique<DroppedMoneyJumpAnimationSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeLevitateMoneyOnGroundReactSystem(MoneyServices& s) {
    return std::make_unique<LevitateMoneyOnGroundReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakePlayerDropAllMoneyWhenDieSystem(MoneyServices& s) {
    return std::make_unique<PlayerDropAllMoneyWhenDieSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakePlayerMoneyDropJumpAnimationSystem(MoneyServices& s) {
    return std::make_unique<PlayerMoneyDropJumpAnimationSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakePlayersMoneyLevitateTweenActiveSystem(MoneyServices& s) {
    return std::make_unique<PlayersMoneyLevitateTweenActiveSystem>(s);
}

}  // namespace money
