/*
 * Notes a battle's end, a hero level-up and a freed villager on the one interstitial entity,
 * through three rules that share a single wrapper for finding that entity.
 */
#include "ads/interstitial/unlisted_interstitial_rules.h"

#include "engine/ecs/rule.h"

using engine::ecs::Rule;
using engine::ecs::Trigger;

std::vector<std::unique_ptr<engine::ecs::ISystem>> MakeUnlistedInterstitialRules(GameContext& game) {
    std::vector<std::unique_ptr<engine::ecs::ISystem>> rules;
    // Wraps a mark so that it runs once a batch on the interstitial entity, however many entities
    // were collected, and is dropped when that entity does not exist. The rules keep `game` by
    // reference, so the context must outlive them.
    auto onInterstitial = [&game](auto mark) {
        return [&game, mark](GameEntities) {
            GameEntity interstitial = game.interstitialEntity();
            if (!interstitial.null())
                mark(interstitial);
        };
    };
    rules.push_back(std::make_unique<Rule<GameEntity>>(
        "InterstitialReactionBattleEndReactionSystem", game, std::vector<Trigger>{GameMatcher::BattleEnd.Added()},
        nullptr, onInterstitial([](GameEntity e) { e.isInterstitialBattleEnd(true); })));
    rules.push_back(std::make_unique<Rule<GameEntity>>(
        "InterstitialPlayerLevelUpReactiveSystem", game, std::vector<Trigger>{GameMatcher::PlayerLevelUp.Added()},
        nullptr, onInterstitial([](GameEntity e) { e.triggerInterstitialLevelUp(true); })));
    rules.push_back(std::make_unique<Rule<GameEntity>>(
        "InterstitialVillagerFreeReactiveSystem", game, std::vector<Trigger>{GameMatcher::FreeVillager.Added()},
        nullptr, onInterstitial([](GameEntity e) { e.triggerInterstitialVillagerFree(true); })));
    return rules;
}
