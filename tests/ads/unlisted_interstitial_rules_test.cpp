// The interstitial marks that no list of the game holds still note their moment on the interstitial entity.
#include <gtest/gtest.h>

#include "ads/interstitial/unlisted_interstitial_rules.h"
#include "ecs/contexts.h"
#include "engine/ecs/system_names.h"

namespace {

// Runs the rules twice on one context: a pass with nothing to react to, then a pass after all
// three triggers exist.
TEST(UnlistedInterstitialRules, ABattleEndALevelUpAndAFreedVillagerAreMarkedOnTheInterstitialEntity) {
    Contexts contexts;
    // This flag gives the context its interstitial entity; without it interstitialEntity() is
    // null, as the next test shows.
    contexts.game.isInterstitial(true);
    engine::ecs::Systems rules;
    // The loop keeps the returned collection alive, so each rule can be moved out of it.
    for (auto& rule : MakeUnlistedInterstitialRules(contexts.game))
        rules.Add(std::move(rule));
    // The comparison is ordered, so reordering the rules fails here too.
    ASSERT_EQ(engine::ecs::MemberNames(rules), (std::vector<std::string>{"InterstitialReactionBattleEndReactionSystem",
                                                                         "InterstitialPlayerLevelUpReactiveSystem",
                                                                         "InterstitialVillagerFreeReactiveSystem"}));
    GameEntity interstitial = contexts.game.interstitialEntity();

    // Baseline: the marks must come from the entities created below, not from merely running.
    rules.Execute();
    EXPECT_FALSE(interstitial.isInterstitialBattleEnd());
    EXPECT_FALSE(interstitial.triggerInterstitialLevelUp());
    EXPECT_FALSE(interstitial.triggerInterstitialVillagerFree());

    // Each trigger sits on its own entity, while the marks are expected on the interstitial one.
    contexts.game.CreateEntity().isBattleEnd(true);
    contexts.game.CreateEntity().isPlayerLevelUp(true);
    contexts.game.CreateEntity().isFreeVillager(true);
    rules.Execute();
    EXPECT_TRUE(interstitial.isInterstitialBattleEnd());
    EXPECT_TRUE(interstitial.triggerInterstitialLevelUp());
    EXPECT_TRUE(interstitial.triggerInterstitialVillagerFree());
}

TEST(UnlistedInterstitialRules, WithoutAnInterstitialEntityTheyMarkNothing) {
    Contexts contexts;
    engine::ecs::Systems rules;
    for (auto& rule : MakeUnlistedInterstitialRules(contexts.game))
        rules.Add(std::move(rule));
    // Gives the battle-end rule something to react to, so the missing entity is really met.
    contexts.game.CreateEntity().isBattleEnd(true);
    EXPECT_NO_THROW(rules.Execute());
    // Still null afterwards: the rules must not create the entity themselves.
    EXPECT_TRUE(contexts.game.interstitialEntity().null());
}

}  // namespace
