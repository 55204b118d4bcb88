// Coins come to the hero: loose coins within its radius, at a limited rate, and pile and chest coins one at a
// time. A coin is counted when it is taken; it then flies to the corner of the screen and joins the carried stack
// of its currency, whose indices say which coin is spent first.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/common/entity_position.h"
#include "core/common/level_profile.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/camera/camera.h"
#include "engine/scene/world.h"
#include "game/base/money/carried_stack.h"
#include "game/base/money/money_parts.h"
#include "game/base/money/money_stacks.h"
#include "game/base/money/take_coin.h"
#include "game/levels/camera/game_cameras.h"

namespace money {
namespace {

using engine::ecs::Matcher;

float Radius(GameEntity hero) {
    const float extra =
        hero.hasPlayerMoneyCollectionAdditionalRadius() ? hero.playerMoneyCollectionAdditionalRadius().value : 0.0f;
    return hero.playerCollectMoneyRadius().value + extra;
}

// A coin that may join the hero's stack: neither held back from collectors nor the starter pile's nor one the hero
// let fall.
bool CarriedFilter(GameEntity e) {
    return e.isMoney() && !e.isMoneyUncollectable() && !e.isStarterMoney() && !e.isPlayerMoneyDrop();
}

// After a level load the carried coins come back, as many as the counters say and the back shows.
class MoneySpawnOnBackOfPlayerAfterLoadingReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneySpawnOnBackOfPlayerAfterLoadingReactSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::UpdateMoneyStackOnBackOfPlayer.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataSilver() || e.hasUserDataGold(); }
    void Execute(GameEntities wallets) override {
        for (GameEntity wallet : wallets) {
            if (wallet.hasUserDataGold())
                Rebuild(GameMatcher::Gold, wallet.userDataGold().value, true);
            if (wallet.hasUserDataSilver())
                Rebuild(GameMatcher::Silver, wallet.userDataSilver().value, false);
        }
    }
    void Rebuild(const engine::ecs::SlotMatcher& currency, int counter, bool gold) {
        GameContext& game = s_.game();
        for (GameEntity stack : Members(game, HeroStacks(currency))) {
            const int shown = std::min(counter, kMostCarriedCoinsShown);
            for (int i = stack.count().value; i < shown; ++i) {
                GameEntity request = game.CreateEntity();
                request.isRequestMoney(true);
                request.isGold(gold);
                request.isSilver(!gold);
                request.isStackedMoney(true);
            }
            stack.ReplaceCount(shown);
        }
    }
    MoneyServices& s_;
};

// Loose coins within the hero's radius, gold before silver, at most CollectedMoneyPerFrame between two resets.
class MoneyCollectedByPlayerSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit MoneyCollectedByPlayerSystem(MoneyServices& s)
        : s_(s),
          heroes_(s.game(),
                  GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive, GameMatcher::PlayerCollectMoneyRadius})),
          gold_(s.game(), CollectableCoins()
                              .AllOf({GameMatcher::Gold, GameMatcher::UnStackedMoney})
                              .NoneOf({GameMatcher::DroppedGoldMoney})),
          silver_(s.game(), CollectableCoins()
                                .AllOf({GameMatcher::Silver, GameMatcher::UnStackedMoney})
                                .NoneOf({GameMatcher::DroppedSilverMoney})) {}

    void Execute() override {
        for (GameEntity hero : Members(heroes_)) {
            const engine::Vec3 p = ScenePosition(hero);
            const float r = Radius(hero);
            if (Take(gold_, p, r, true) || Take(silver_, p, r, false))
                return;
        }
    }

private:
    // True when the limit was reached, which ends the pick-up for this frame.
    bool Take(const GameGroup& group, engine::Vec3 p, float r, bool gold) {
        GameContext& game = s_.game();
        for (GameEntity coin : Members(group)) {
            // The distance first: it turns away nearly every coin, and it reads the coin's transform, where the
            // activity behind it would be a second cold read.
            if (!GameTools::IsInRange(ScenePosition(coin), p, r) || !ActiveInHierarchy(coin))
                continue;
            TakeCoin(game, LevelProfile(game), coin, gold);
            if (++taken_ >= s_.settings.collectedMoneyPerFrame) {
                taken_ = 0;
                return true;
            }
        }
        return false;
    }

    MoneyServices& s_;
    GameGroup heroes_;
    GameGroup gold_;
    GameGroup silver_;
    int taken_ = 0;
};

// The coins of one currency that a pile or a chest may give up.
Matcher PileAndChestCoins(const engine::ecs::SlotMatcher& currency) {
    return GameMatcher::AllOf({GameMatcher::Money, currency})
        .AnyOf({GameMatcher::ChestMoney, GameMatcher::StarterMoney, GameMatcher::TransferredMoney})
        .NoneOf({GameMatcher::RelocatingMoney, GameMatcher::MoneyUncollectable, GameMatcher::PlayerMoneyDrop});
}

// Pile and chest coins: while the hero touches one, the top coin of that same pile or chest is taken, one a
// currency and frame.
class StackCollectedByPlayerSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit StackCollectedByPlayerSystem(MoneyServices& s)
        : s_(s),
          pileMatcher_(StarterStacks().NoneOf({GameMatcher::ChestMoney, GameMatcher::PlayerMoneyDrop})),
          heroMatcher_(GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive})),
          goldMatcher_(PileAndChestCoins(GameMatcher::Gold)),
          silverMatcher_(PileAndChestCoins(GameMatcher::Silver)) {}

    void Execute() override {
        GameContext& game = s_.game();
        GameEntity pile = FirstMember(Kept(piles_, pileMatcher_));
        if (!pile.null() && (!pile.hasUnwrap() || !pile.unwrap().value || pile.isAnimating()))
            return;
        GameEntity wallet = LevelProfile(game);
        for (GameEntity hero : Members(Kept(heroes_, heroMatcher_))) {
            const engine::Vec3 p = ScenePosition(hero);
            const float r = hero.hasPlayerCollectMoneyRadius() ? Radius(hero) : 0.0f;
            // A touched coin with no numbered coin to take ends the pick-up for this frame, gold and later heroes
            // included; the coins are numbered again by the next frame.
            if (!Take(pile, wallet, p, r, false) || !Take(pile, wallet, p, r, true))
                return;
        }
    }

private:
    // Each group is found where this rule first looks for it and kept from then on, rather than in the constructor:
    // the coin taken follows the order the candidates stood in at that first look, and a group found in the
    // constructor, still empty, would order them by when each became one. Its matcher is made with the rule.
    const GameGroup& Kept(std::optional<GameGroup>& kept, const Matcher& matcher) {
        if (!kept)
            kept.emplace(s_.game(), matcher);
        return *kept;
    }

    // Takes at most one coin of the currency near the hero; false when a coin was touched but none could be taken.
    bool Take(GameEntity pile, GameEntity wallet, engine::Vec3 p, float r, bool gold) {
        GameContext& game = s_.game();
        const GameGroup& candidates = gold ? Kept(gold_, goldMatcher_) : Kept(silver_, silverMatcher_);
        const auto coins = Members(candidates);
        auto touched = std::find_if(coins.begin(), coins.end(), [&](GameEntity c) {
            return GameTools::IsInRange(ScenePosition(c), p, r) && ActiveInHierarchy(c);
        });
        if (touched == coins.end())
            return true;
        // The coin taken comes from the touched coin's own source: its chest, or the starter pile.
        const bool fromChest = touched->isChestMoney() && touched->hasLinkedChestEntity();
        const GameEntity source = fromChest ? touched->linkedChestEntity().Value : GameEntity{};
        GameEntity taken;
        for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
            if (!it->hasIndex() || it->index().value < 0)
                continue;
            const bool sameSource = fromChest ? (it->isChestMoney() && it->hasLinkedChestEntity() &&
                                                 it->linkedChestEntity().Value.id() == source.id())
                                              : !it->isChestMoney();
            if (sameSource) {
                taken = *it;
                break;
            }
        }
        if (taken.null())
            return false;
        if (!taken.isChestMoney()) {
            if (!pile.null())
                pile.ReplaceCount(pile.count().value - 1);
            TakeCoin(game, wallet, taken, gold);
            return true;
        }
        GameEntity chest = taken.linkedChestEntity().Value;
        const int left = chest.hasCount() ? chest.count().value - 1 : 0;
        chest.ReplaceCount(left);
        if (gold)
            chest.ReplaceChestGoldCount(chest.hasChestGoldCount() ? chest.chestGoldCount().Value - 1 : 0);
        else
            chest.ReplaceChestSilverCount(chest.hasChestSilverCount() ? chest.chestSilverCount().Value - 1 : 0);
        chest.isChestIsEmpty(left < 1);
        chest.isChestIsFull(left > 0);
        TakeCoin(game, wallet, taken, gold);
        return true;
    }

    MoneyServices& s_;
    const Matcher pileMatcher_, heroMatcher_, goldMatcher_, silverMatcher_;
    std::optional<GameGroup> piles_, heroes_, gold_, silver_;
};

// A taken coin flies to the top right corner of the screen, 25 in front of the camera.
class RelocateMoneyToStackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RelocateMoneyToStackSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::RelocatingMoney.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return CarriedFilter(e); }
    void Execute(GameEntities coins) override {
        GameEntity hero = FirstMember(s_.game(), GameMatcher::Player);
        engine::Vec3 corner = ScenePosition(hero) + engine::Vec3{0.0f, 2.5f, 0.0f};
        if (const engine::Camera* camera = GameCamera(s_.game()))
            corner = camera->ViewportToWorldPoint({1.0f, 1.0f, 25.0f});
        for (GameEntity coin : coins) {
            if (!hero.isAlive())
                return;
            coin.isTweenAnimationPlaying(true);
            coin.ReplaceRelocatingTweenAnimationToPosition(corner);
        }
    }
    MoneyServices& s_;
};

// An arriving coin joins the hero's stack of its currency.
class SetParentMoneyBackOfPlayer final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SetParentMoneyBackOfPlayer(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::StackedMoney.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return CarriedFilter(e) && e.isStackedMoney(); }
    void Execute(GameEntities coins) override {
        for (GameEntity coin : coins) {
            const auto& currency = coin.isSilver() ? GameMatcher::Silver : GameMatcher::Gold;
            for (GameEntity stack : Members(s_.game(), HeroStacks(currency))) {
                engine::SceneTransform* t = TransformOf(stack);
                if (t == nullptr)
                    continue;
                Reparent(coin, t);
                coin.ReplacePosition(t->position());
            }
        }
    }
    MoneyServices& s_;
};

class MoneyGetOnPositionBehindSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyGetOnPositionBehindSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::StackedMoney.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney() && !e.isPlayerMoneyDrop() && e.isStackedMoney(); }
    void Execute(GameEntities coins) override {
        for (GameEntity coin : coins) {
            const auto& currency = coin.isSilver() ? GameMatcher::Silver : GameMatcher::Gold;
            GameEntity stack = FirstMember(s_.game(), HeroStacks(currency));
            if (engine::SceneTransform* t = TransformOf(stack))
                Reparent(coin, t);
        }
    }
    MoneyServices& s_;
};

// The carried coins of each currency are numbered 0..n-1 in group order; the stack counts them. Coins beyond what
// the back shows go: the wallet has counted them already.
class MoneyStackSortSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyStackSortSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::StackedMoney.AddedOrRemoved()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.isMoney(); }
    void Execute(GameEntities) override {
        Sort(GameMatcher::Silver);
        Sort(GameMatcher::Gold);
    }
    void Sort(const engine::ecs::SlotMatcher& currency) {
        GameContext& game = s_.game();
        int n = 0;
        for (GameEntity coin :
             Members(game, GameMatcher::AllOf({GameMatcher::Money, currency, GameMatcher::StackedMoney}))) {
            if (coin.isStarterMoney())
                continue;
            if (n == kMostCarriedCoinsShown) {
                coin.Destroy();
                continue;
            }
            coin.ReplaceRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
            coin.ReplaceIndex(n++);
        }
        for (GameEntity stack : Members(game, HeroStacks(currency)))
            stack.ReplaceCount(n);
    }
    MoneyServices& s_;
};

// Once a stage has no enemy left, every loose coin may come to the hero, when the balance sheet allows it.
class PlayerMoneyCollectionRadiusTemporaryIncreasingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerMoneyCollectionRadiusTemporaryIncreasingSystem(MoneyServices& s)
        : ReactiveSystem(s.game(), GameMatcher::AliveEnemiesCount.Added()), s_(s) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount(); }
    void Execute(GameEntities entities) override {
        GameContext& game = s_.game();
        GameEntity profile = game.userDataEntity();
        const int level = profile.hasUserDataGameLevel() ? profile.userDataGameLevel().value : 0;
        const bool lastStage = s_.settings.isLastStage && s_.settings.isLastStage(level);
        const bool enabled = (lastStage && s_.settings.allMoneyCollectionIsEnabledOnlyInLastStage) ||
                             s_.settings.allMoneyCollectionIsEnabledInEndOfStage;
        for (GameEntity e : entities) {
            const float extra = e.aliveEnemiesCount().value == 0 && enabled ? 5000.0f : 0.0f;
            for (GameEntity hero : Members(game, GameMatcher::PlayerCollectMoneyRadius))
                hero.ReplacePlayerMoneyCollectionAdditionalRadius(extra);
        }
    }
    MoneyServices& s_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeMoneySpawnOnBackOfPlayerAfterLoadingReactSystem(MoneyServices& s) {
    return std::make_unique<MoneySpawnOnBackOfPlayerAfterLoadingReactSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyCollectedByPlayerSystem(MoneyServices& s) {
    return std::make_unique<MoneyCollectedByPlayerSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeStackCollectedByPlayerSystem(MoneyServices& s) {
    return std::make_unique<StackCollectedByPlayerSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeRelocateMoneyToStackSystem(MoneyServices& s) {
    return std::make_unique<RelocateMoneyToStackSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeSetParentMoneyBackOfPlayer(MoneyServices& s) {
    return std::make_unique<SetParentMoneyBackOfPlayer>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyGetOnPositionBehindSystem(MoneyServices& s) {
    return std::make_unique<MoneyGetOnPositionBehindSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakeMoneyStackSortSystem(MoneyServices& s) {
    return std::make_unique<MoneyStackSortSystem>(s);
}
std::unique_ptr<engine::ecs::ISystem> MakePlayerMoneyCollectionRadiusTemporaryIncreasingSystem(MoneyServices& s) {
    return std::make_unique<PlayerMoneyCollectionRadiusTemporaryIncreasingSystem>(s);
}

}  // namespace money
