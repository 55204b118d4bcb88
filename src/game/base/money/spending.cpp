// Spent coins leave the hero: the transfer tick has already lowered the counter and marked the zone, and here the
// carried coin with index 0 flies from the hero's spending point into the zone and vanishes on arrival. A won
// stage's loose coins become the transferred pile, laid out in two columns on the starter stack.
#include <algorithm>

#include "core/common/level_profile.h"
#include "core/views/instance_heap.h"
#include "core/views/scene_parts.h"
#include "engine/core/rotation.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "game/base/money/carried_stack.h"
#include "game/base/money/money_parts.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/money_view.h"

namespace money {
namespace {

using engine::ecs::Matcher;
namespace tw = engine::tweens;

// A quarter turn about the vertical axis. Callers set it as a local rotation, so it is relative to
// whatever the coin hangs on, and a coin must be reparented before the turn means what is
// intended.
engine::Quat Yaw90() {
    return engine::QuatFromEulerDegrees({0.0f, 90.0f, 0.0f});
}

// Index is part of the match on purpose: ChooseCoin and the bulk spend read index() without asking
// whether the coin has one. Dropping StackedMoney takes a coin out of this match, and that is how
// a spent coin stops being a candidate.
Matcher Carried(const engine::ecs::SlotMatcher& currency) {
    return GameMatcher::AllOf({GameMatcher::Money, currency, GameMatcher::Index, GameMatcher::StackedMoney});
}

// Gold is spent from the bottom of the group, silver from the top; null when no carried coin has index 0.
GameEntity ChooseCoin(GameContext& game, bool gold) {
    // The direction of the search matters only while several coins have index 0 at once. With a
    // single such coin, both searches return the same one.
    const auto coins = Members(game, Carried(gold ? GameMatcher::Gold : GameMatcher::Silver));
    auto first = [](GameEntity c) { return c.index().value == 0; };
    if (gold) {
        auto it = std::find_if(coins.begin(), coins.end(), first);
        return it == coins.end() ? GameEntity{} : *it;
    }
    auto it = std::find_if(coins.rbegin(), coins.rend(), first);
    return it == coins.rend() ? GameEntity{} : *it;
}

// Releases one carried coin and gives it a destination; nothing moves here. Adding TargetPosition
// is what wakes RelocateMoneyFromStackSystem, which runs the flight and destroys the coin. The
// target is a position read once, so a zone that moves later does not redirect the coin.
void SendToZone(MoneyServices& s, GameEntity coin, GameEntity zone) {
    const engine::Vec3 target = ScenePosition(zone);
    const bool gold = coin.isGold();
    // Read before the coin loses StackedMoney, because BringHiddenCoinsToTheBack below needs the
    // number from before the spend. Moving this line below the flag change would measure the stack
    // without this coin.
    const int shown = ShownCarriedCoins(s.game(), gold);
    // Must be cleared before the relocation system looks at the coin, since its filter turns away
    // coins that are still StackedMoney. It also keeps the next ChooseCoin from returning this
    // coin again.
    coin.isStackedMoney(false);
    Reparent(coin, &InstanceHeap::Parent(s.world));
    coin.ReplaceTargetPosition(target);
    BringHiddenCoinsToTheBack(s.game(), gold, shown);
}

// Each silver zone the hero stands in that is not yet bought takes the next carried coin; false once none is left.
bool SendSilverTo(MoneyServices& s, const Matcher& zones) {
    GameContext& game = s.game();
    // With no matching zone the loop does not run and the result is true, so true means "not known
    // to be out of coins" and not "a coin was sent".
    for (GameEntity zone : Members(game, zones)) {
        // The coin is only looked up here, not taken. If the zone turns out to be bought, the coin
        // stays in the stack and the next zone is offered the same one. The lookup comes before
        // the zone check, so running out of coins ends the pass even at a bought zone.
        GameEntity coin = ChooseCoin(game, false);
        if (coin.null())
            return false;
        if (!zone.isBuildPurchase())
            SendToZone(s, coin, zone);
    }
    return true;
}

// Answers SpendGold by sending a coin to the zones the hero stands in, and marks the hero's gold
// stack for its change afterwards. The triggering entities are ignored: what happens depends on
// the zones found now, not on how many signals came in.
class DecreaseGoldSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DecreaseGoldSystem(MoneyServices& s) : ReactiveSystem(s.game(), GameMatcher::SpendGold.Added()), s_(s) {}

private:
    void Execute(GameEntities) override {
        GameContext& game = s_.game();
        const Matcher zones =
            GameMatcher::AllOf({GameMatcher::PlayerInsideDetectionArea})
                .AnyOf({GameMatcher::PlayerUpgradeZone, GameMatcher::Convertor, GameMatcher::TraderBuffButton});
        // A Convertor zone matches too, but neither branch below sends a coin to it; for such a
        // zone only the flag on the hero's stack is set. Without a coin of index 0 the pass ends
        // before that flag is touched.
        for (GameEntity zone : Members(game, zones)) {
            GameEntity coin = ChooseCoin(game, true);
            if (coin.null())
                return;
            if (zone.isPlayerUpgradeZone())
                SendToZone(s_, coin, zone);
            if (zone.isTraderBuffButton())
                SendToZone(s_, coin, zone);
            GameEntity stack = FirstMember(game, HeroGoldStacks());
            stack.isChangeMoneyToPillarStack(true);
        }
    }
    MoneyServices& s_;
};

class DecreaseSilverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DecreaseSilverSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::SpendSilver.Added()), s_(s) {}

private:
    void Execute(GameEntities) override {
        // Building zones have to be Active here, a condition the armoury and storage system below
        // does not set. The result can be dropped because there is no second group of zones to
        // skip.
        SendSilverTo(s_, GameMatcher::AllOf({GameMatcher::Active, GameMatcher::PlayerInsideDetectionArea})
                             .AnyOf({GameMatcher::Build, GameMatcher::BuildUpgradeZone}));
    }
    MoneyServices& s_;
};

class ArmoryDecreaseSilverSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmoryDecreaseSilverSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::PutSilver.Added()), s_(s) {}

private:
    void Execute(GameEntities) override {
        // Armoury zones are served before storage zones. When silver runs out at an armoury the
        // storage lookup is skipped, as both draw on the same carried coins.
        for (const auto& kind : {GameMatcher::Armoury, GameMatcher::Storage}) {
            if (!SendSilverTo(s_, GameMatcher::AllOf({kind, GameMatcher::PlayerInsideDetectionArea})))
                return;
        }
    }
    MoneyServices& s_;
};

// A spent coin appears at the hero's spending point, grows and flies to its zone, where it vanishes.
class RelocateMoneyFromStackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RelocateMoneyFromStackSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::TargetPosition.Added()), s_(s) {}

private:
    // TargetPosition alone is not enough. A coin still in a stack or lying loose is left where it
    // is; a coin released by SendToZone has lost StackedMoney and can pass.
    bool Filter(GameEntity e) const override {
        return e.hasTargetPosition() && !e.isUnStackedMoney() && !e.isStackedMoney();
    }
    void Execute(GameEntities coins) override {
        GameContext& game = s_.game();
        GameEntity wallet = LevelProfile(game);
        GameEntity hero = FirstMember(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive}));
        for (GameEntity coin : coins) {
            // The hero's own position is the fallback, used when there is no spending point
            // component or when its reference no longer leads to a transform.
            engine::Vec3 start = ScenePosition(hero);
            if (hero.hasSpendingIngotPoint())
                if (engine::SceneTransform* point = hero.spendingIngotPoint().value.get())
                    start = point->position();
            coin.ReplacePosition(start);
            coin.ReplaceRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
            if (engine::SceneTransform* t = TransformOf(coin)) {
                // The listener moves the view only at the end of the pass; the flight starts from the point now.
                t->SetPosition(start);
                tw::Scale(s_.tweens(), *t, {1.65f, 1.65f, 1.65f}, 0.4f, engine::Ease::OutQuad);
                const float duration =
                    coin.hasTweenJumpAnimationDuration() ? coin.tweenJumpAnimationDuration().Value : 0.35f;
                // The callback runs after Execute has returned, so the entity handle is captured
                // by value; a reference to the loop variable would dangle by then. Destroying the
                // coin only on completion keeps it visible for the whole flight.
                tw::Move(s_.tweens(), *t, coin.targetPosition().Value, duration, engine::Ease::OutQuad)
                    .OnComplete([coin] { coin.Destroy(); });
            } else {
                // Without a transform there is nothing to animate and no completion callback would
                // ever come, so the coin is removed at once.
                coin.Destroy();
            }
            // Carried coins never outlive an empty counter.
            if (wallet.hasUserDataSilver() && wallet.userDataSilver().value == 0)
                for (GameEntity c : Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Silver,
                                                                      GameMatcher::StackedMoney})))
                    c.Destroy();
            // Gold is swept separately, so an empty gold counter does not touch silver. A missing
            // counter is not taken for zero. Coins already in flight have no StackedMoney, so the
            // sweep passes them by and they still land.
            if (wallet.hasUserDataGold() && wallet.userDataGold().value == 0)
                for (GameEntity c : Members(
                         game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold, GameMatcher::StackedMoney})))
                    c.Destroy();
        }
    }
    MoneyServices& s_;
};

// A stage's winner flag was taken: every loose coin, and what the animal collectors carry, goes onto the pile.
class MoneyTransformToNextLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyTransformToNextLevelReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::CapturedWinFlag.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isCapturedWinFlag(); }
    void Execute(GameEntities) override {
        GameContext& game = s_.game();
        GameEntity pile = FirstMember(game, StarterStacks());
        if (pile.null())
            return;
        engine::SceneTransform* at = TransformOf(pile);
        // One running number covers both currencies: with 3 silver and 2 gold coins, silver gets 0
        // to 2, gold 3 and 4, and the pile's count becomes 5. Newly setting TransferredMoney then
        // triggers TransferedMoneyStackSortSystem, which lays the coins out again and numbers gold
        // from 0.
        int n = 0;
        for (bool gold : {false, true}) {
            const Matcher loose =
                GameMatcher::AllOf({GameMatcher::Money, gold ? GameMatcher::Gold : GameMatcher::Silver})
                    .AnyOf({GameMatcher::UnStackedMoney, GameMatcher::StackedAnimalMoney});
            for (GameEntity coin : Members(game, loose)) {
                Reparent(coin, at);
                // The height is the coin's own size times the number of coins before it: size 0.1
                // and n = 3 give 0.3. A coin without a size lies at the bottom until the sort
                // system places it.
                coin.ReplaceLocalPosition({0.0f, coin.hasMoneySize() ? coin.moneySize().Value * n : 0.0f, 0.0f});
                coin.ReplaceIndex(n++);
                if (gold)
                    coin.ReplaceLocalRotation(Yaw90());
                // A coin taken from an animal is an ordinary pile coin now, so it cannot be handed over again.
                coin.isStackedAnimalMoney(false);
                coin.isUnStackedMoney(true);
                coin.isTransferredMoney(true);
                coin.isChestMoney(false);
                // A coin may come out of a chest with its view hidden, so the view is shown again,
                // and the chest flags and link are cleared to cut the coin's tie to the old stage.
                if (coin.hasMoneyView())
                    scene_parts::Show(coin.moneyView().value, true);
                coin.isMoneyInsideChest(false);
                if (coin.hasLinkedChestEntity())
                    coin.RemoveLinkedChestEntity();
            }
        }
        // Replaced, not added to. Coins already on the pile keep UnStackedMoney, so the loop above
        // has counted them again and n is the full total.
        pile.ReplaceCount(n);
        for (GameEntity animal : Members(
                 game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::AnimalEffectType,
                                           GameMatcher::AnimalGoldCount, GameMatcher::AnimalSilverCount}))) {
            // Only collectors have their counts cleared, because the coins behind those numbers
            // have just moved to the pile. Leaving the counts would make the same money exist
            // twice. Other animals keep theirs.
            if (animal.animalEffectType().value != AnimalEffectType::Collector)
                continue;
            animal.ReplaceAnimalGoldCount(0);
            animal.ReplaceAnimalSilverCount(0);
        }
    }
    MoneyServices& s_;
};

// A new stage starts: the pile's coins wait at the starter stack's inner point until the hero takes them.
class MoneyTransformToStarterStackFromTransferredPileReactSystem final
    : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyTransformToStarterStackFromTransferredPileReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::TransferredMoneyPlacementRequest.Added()), s_(s) {}

private:
    void Execute(GameEntities) override {
        GameContext& game = s_.game();
        // Asking for the inner transform component in the match is what allows it to be read below
        // without a check.
        GameEntity pile = FirstMember(game, StarterStacks().AllOf({GameMatcher::StarterMoneyInsideTransform}));
        if (pile.null())
            return;
        engine::SceneTransform* inside = pile.starterMoneyInsideTransform().value.get();
        int n = 0;
        for (const auto& currency : {GameMatcher::Silver, GameMatcher::Gold}) {
            for (GameEntity coin :
                 Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::TransferredMoney, currency}))) {
                Reparent(coin, inside);
                // Every coin goes to the same point, so this step builds no column. The index
                // still runs on from silver into gold and keeps the coins apart by number.
                coin.ReplaceLocalPosition({0.0f, 0.0f, 0.0f});
                coin.ReplaceIndex(n++);
                coin.isTransferredMoney(true);
                coin.isChestMoney(false);
                if (coin.hasMoneyView())
                    scene_parts::Show(coin.moneyView().value, true);
            }
        }
    }
    MoneyServices& s_;
};

// Bulk silver spend; only the storage building, which the game leaves out, asks for one.
class FastSilverSpendReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FastSilverSpendReactiveSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::FastSilverSpend.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData() && e.hasFastSilverSpend(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles) {
            // Caps the request at what the wallet holds, so the counter cannot drop below zero: a
            // request for 5 with 3 silver left spends 3.
            const int amount = std::min(profile.fastSilverSpend().value, profile.userDataSilver().value);
            profile.ReplaceUserDataSilver(profile.userDataSilver().value - amount);
            const int shown = ShownCarriedCoins(s_.game(), false);
            auto coins = Members(s_.game(), Carried(GameMatcher::Silver));
            // Lowest index goes first. The stable sort keeps coins with equal indices in the order
            // Members gave them.
            std::stable_sort(coins.begin(), coins.end(),
                             [](GameEntity a, GameEntity b) { return a.index().value < b.index().value; });
            // The wallet can hold more silver than there are coin entities, so the loop also stops
            // at the end of the list; the counter has already been lowered by the full amount.
            for (int i = 0; i < amount && i < static_cast<int>(coins.size()); ++i)
                coins[static_cast<size_t>(i)].Destroy();
            BringHiddenCoinsToTheBack(s_.game(), false, shown);
        }
    }
    MoneyServices& s_;
};

// The pile stands on the starter stack as a silver column with a gold column on top.
class TransferedMoneyStackSortSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TransferedMoneyStackSortSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::TransferredMoney.AddedOrRemoved()), s_(s) {}

private:
    // The trigger also fires when TransferredMoney is removed, so the filter must not ask for that
    // flag: doing so would lose the removals, and the gap left by a taken coin would stay open.
    bool Filter(GameEntity e) const override { return e.isMoney(); }
    void Execute(GameEntities) override {
        GameContext& game = s_.game();
        const float h = s_.settings.moneyHeight;
        for (GameEntity pile : Members(game, StarterStacks())) {
            engine::SceneTransform* at = TransformOf(pile);
            // Ends as the position of the last silver coin, not the height above it. With a height
            // of 0.1 and 3 silver coins it is 0.2, and the first gold coin lies at 0.2 plus
            // rangeBetweenStacks. Without silver it stays 0 and gold starts at rangeBetweenStacks.
            float top = 0.0f;
            int j = 0;
            for (GameEntity coin : Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Silver,
                                                                     GameMatcher::TransferredMoney}))) {
                Reparent(coin, at);
                top = h * static_cast<float>(j);
                coin.ReplaceLocalPosition({0.0f, top, 0.0f});
                coin.ReplaceLocalRotation(Yaw90());
                coin.ReplaceIndex(j++);
            }
            int k = 0;
            for (GameEntity coin : Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold,
                                                                     GameMatcher::TransferredMoney}))) {
                Reparent(coin, at);
                coin.ReplaceLocalPosition(
                    {0.0f, top + s_.settings.rangeBetweenStacks + h * static_cast<float>(k), 0.0f});
                coin.ReplaceLocalRotation(Yaw90());
                // Gold is numbered from 0 again, so an index identifies a pile coin only together
                // with its currency.
                coin.ReplaceIndex(k++);
            }
        }
    }
    MoneyServices& s_;
};

// Turns the start of a game into a request entity, which
// MoneyTransformToStarterStackFromTransferredPileReactSystem answers by moving the pile's coins.
// The two are linked by that component alone, not by a call.
class TransferredMoneyPlacementSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TransferredMoneyPlacementSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::GameStarted.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isGameStarted(); }
    void Execute(GameEntities started) override {
        for (size_t i = 0; i < started.size(); ++i)
            s_.game().CreateEntity().isTransferredMoneyPlacementRequest(true);
    }
    MoneyServices& s_;
};

}  // namespace

// The system classes are local to this file, so these factories are how other code gets them. Each
// system keeps a reference to s, not a copy, so the services must outlive it.
std::unique_ptr<engine::ecs::ISystem> MakeDecreaseGoldSystem(MoneyServices& s) {
    return std::make_unique<DecreaseGoldSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeDecreaseSilverSystem(MoneyServices& s) {
    return std::make_unique<DecreaseSilverSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeArmoryDecreaseSilverSystem(MoneyServices& s) {
    return std::make_unique<ArmoryDecreaseSilverSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRelocateMoneyFromStackSystem(MoneyServices& s) {
    return std::make_unique<RelocateMoneyFromStackSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyTransformToNextLevelReactSystem(MoneyServices& s) {
    return std::make_unique<MoneyTransformToNextLevelReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyTransformToStarterStackFromTransferredPileReactSystem(MoneyServices& s) {
    return std::make_unique<MoneyTransformToStarterStackFromTransferredPileReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeFastSilverSpendReactiveSystem(MoneyServices& s) {
    return std::make_unique<FastSilverSpendReactiveSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeTransferedMoneyStackSortSystem(MoneyServices& s) {
    return std::make_unique<TransferedMoneyStackSortSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeTransferredMoneyPlacementSystem(MoneyServices& s) {
    return std::make_unique<TransferredMoneyPlacementSystem>(s);
}

}  // namespace money
