#pragma once
// The coin entities the money rules, the animals, the trader's payment and the saves ask for, each named once: the
// counted stacks (the hero's carried stack of each currency, the base's starter pile, a villager's coin chest) and
// the loose coins a collector may take.

#include "ecs/contexts.h"

namespace money {

// The hero's carried gold stack, with its count.
inline const engine::ecs::Matcher& HeroGoldStacks() {
    static const engine::ecs::Matcher m =
        GameMatcher::AllOf({GameMatcher::Stack, GameMatcher::Gold, GameMatcher::Count});
    return m;
}

// The hero's carried silver stack, with its count.
inline const engine::ecs::Matcher& HeroSilverStacks() {
    static const engine::ecs::Matcher m =
        GameMatcher::AllOf({GameMatcher::Stack, GameMatcher::Silver, GameMatcher::Count});
    return m;
}

// The hero's carried stack of one currency, `GameMatcher::Gold` or `GameMatcher::Silver`.
inline const engine::ecs::Matcher& HeroStacks(const engine::ecs::SlotMatcher& currency) {
    return currency == GameMatcher::Gold ? HeroGoldStacks() : HeroSilverStacks();
}

// Both of the hero's carried stacks.
inline const engine::ecs::Matcher& HeroStacks() {
    static const engine::ecs::Matcher m = GameMatcher::AllOf({GameMatcher::Stack, GameMatcher::Count})
                                              .AnyOf({GameMatcher::GoldMoneyStack, GameMatcher::SilverMoneyStack});
    return m;
}

// The base's starter pile, with its count.
inline const engine::ecs::Matcher& StarterStacks() {
    static const engine::ecs::Matcher m =
        GameMatcher::AllOf({GameMatcher::Stack, GameMatcher::StarterMoney, GameMatcher::Count});
    return m;
}

// A villager's coin chest, with its count.
inline const engine::ecs::Matcher& ChestStacks() {
    static const engine::ecs::Matcher m =
        GameMatcher::AllOf({GameMatcher::Stack, GameMatcher::ChestMoney, GameMatcher::Count});
    return m;
}

// A coin that no rule holds back from a collector: not the starter pile's or a chest's, not marked uncollectable,
// not one the hero let fall, not on its way to a building and not on the hero's back. Each collector narrows it to
// the currency and the place it takes coins from.
inline const engine::ecs::Matcher& CollectableCoins() {
    static const engine::ecs::Matcher m =
        GameMatcher::AllOf({GameMatcher::Money})
            .NoneOf({GameMatcher::StarterMoney, GameMatcher::ChestMoney, GameMatcher::MoneyUncollectable,
                     GameMatcher::PlayerMoneyDrop, GameMatcher::TransferredMoney, GameMatcher::StackedMoney});
    return m;
}

}  // namespace money
