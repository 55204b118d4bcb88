#pragma once
// The counted coin stacks the money rules, the trader's payment and the saves find: the hero's carried stack of
// each currency and the base's starter pile.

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

// The base's starter pile, with its count.
inline const engine::ecs::Matcher& StarterStacks() {
    static const engine::ecs::Matcher m =
        GameMatcher::AllOf({GameMatcher::Stack, GameMatcher::StarterMoney, GameMatcher::Count});
    return m;
}

}  // namespace money
