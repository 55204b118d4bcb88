// Blade Fury from its button: charges, the fury's timing on the hero, its end, and its record across a restart.
#include "core/storage/data_storage_systems.h"
#include "engine/ecs/members.h"
#include "engine/ui/button.h"
#include "game/player/ability/abilities_config.h"
#include "game/player/ability/ability_button.h"
#include "game/player/ability/ability_systems.h"
#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

class BladeFuryTest : public HeroTest {
protected:
    // The ability button and the UI button sit on one scene object and are linked by hand. The
    // world keeps both, and button_ only points at its behaviour.
    BladeFuryTest() {
        engine::SceneObject& object = world.CreateObject("AbilityButton");
        button_ = &object.AddBehaviour<AbilityButton>();
        button_->Button = &object.AddBehaviour<engine::UiButton>();
    }
    // The game's order: storage first, the hero, then the abilities last.
    void Start(int level = 2) {
        profile().ReplaceUserDataPlayerLevel(level);
        contexts.game.currentGameEntity().isGameStarted(true);
        systems.Add<DataStorageGroupSystems>(contexts.game, contexts.ui, *prefs);
        systems.Add<PlayerSystems>(contexts, config, world, HeroSettings{});
        systems.Add<UnitHealthRules>(contexts.game);
        systems.Add<AbilitySystems>(contexts, world, abilities);
        systems.Initialize();
        // The interface root makes the button's entity when it starts.
        button_->Init(contexts.ui.CreateEntity());
        Step();
    }
    // Gives an empty entity when no ability exists, which is why the first test asserts that it is
    // alive before using it.
    GameEntity Ability() {
        const auto found = Members(contexts.game, GameMatcher::AbilityHolder);
        return found.empty() ? GameEntity{} : found.front();
    }
    // Runs the click handlers directly, so their effect can be checked before the next Step.
    void Tap() {
        for (const auto& handler : button_->Button->onClick)
            handler();
    }
    int Reports() {
        const auto found = Members(contexts.analytic, AnalyticMatcher::AbilityButtonUsedAnalyticEvent);
        return static_cast<int>(found.size());
    }

    AbilitiesConfig abilities;
    AbilityButton* button_ = nullptr;
};

TEST_F(BladeFuryTest, WithTwoChargesItActsEndsAndLeavesOneWhichARestartKeeps) {
    Start();
    GameEntity ability = Ability();
    ASSERT_TRUE(ability.alive());
    EXPECT_EQ(ability.abilityStateType().Value, AbilityStateType::Reloading);
    // Charges together with a spent reload time are what make the ability ready: the next Step
    // moves it from Reloading to Expecting. The other tests prepare it the same way.
    ability.ReplaceAbilityCounter(2);
    ability.ReplaceAbilityTime(0);
    Step();
    ASSERT_EQ(ability.abilityStateType().Value, AbilityStateType::Expecting);

    Tap();
    // The ability's state, its 5 seconds, the hero's ability type and the report all change within
    // the tap itself, without a frame.
    EXPECT_EQ(ability.abilityStateType().Value, AbilityStateType::Acting);
    EXPECT_EQ(ability.abilityTime().Value, 5);
    EXPECT_EQ(hero().abilityType().Value, AbilityType::BladeFury);
    EXPECT_EQ(Reports(), 1);
    // The hero's timing follows one frame later: rotation is locked, and recharge and duration
    // fall to zero.
    Step();
    EXPECT_TRUE(hero().isLockedRotation());
    EXPECT_EQ(hero().attackRecharge().value, 0.0f);
    EXPECT_EQ(hero().attackDuration().value, 0.0f);

    // Six seconds cover the 5 seconds of the fury and leave one to spare, so the ability is
    // already reloading with one of its two charges left.
    StepSeconds(6.0f);
    EXPECT_EQ(ability.abilityStateType().Value, AbilityStateType::Reloading);
    EXPECT_EQ(ability.abilityCounter().Value, 1);
    // The reload of ten seconds has started and may have counted its first second.
    EXPECT_GE(ability.abilityTime().Value, 9);
    EXPECT_EQ(hero().abilityType().Value, AbilityType::None);
    EXPECT_FALSE(hero().isLockedRotation());
    // The timing must come back from the view's melee properties, since the fury had overwritten
    // the hero's own values with zero.
    EXPECT_FLOAT_EQ(hero().attackRecharge().value, view->meleeProperties.attackRate);
    EXPECT_FLOAT_EQ(hero().attackDuration().value, view->meleeProperties.attackDuration);

    // After a restart the tap to start reloads the ability and its record gives the one charge back.
    contexts.input.CreateEntity().isButtonStartGame(true);
    Step();
    // For one frame the counter holds the configured number, and the stored count replaces it in
    // the next. The two steps therefore have to be checked separately.
    EXPECT_EQ(ability.abilityCounter().Value, abilities.BladeFuryCounter);
    Step();
    EXPECT_EQ(ability.abilityCounter().Value, 1);
    EXPECT_NE(prefs->GetString("bladeFury").find("AbilityCounterComponent"), std::string::npos);
}

TEST_F(BladeFuryTest, ATapOutsideTheReadyStateDoesNothingAndReportsNothing) {
    Start();
    // Right after Start the ability is still reloading, so this tap finds nothing to start.
    Tap();
    EXPECT_EQ(Ability().abilityStateType().Value, AbilityStateType::Reloading);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(BladeFuryTest, TheOffersStartIsAWholeFuryWithoutAReport) {
    Start();
    GameEntity ability = Ability();
    ability.ReplaceAbilityCounter(2);
    ability.ReplaceAbilityTime(0);
    Step();
    // The offer starts the fury through a request entity that the systems pick up, so unlike a tap
    // it needs a Step before the state changes.
    contexts.game.CreateEntity().isAbilityStartAfterClickUiElement(true);
    Step();
    EXPECT_EQ(ability.abilityStateType().Value, AbilityStateType::Acting);
    EXPECT_EQ(ability.abilityTime().Value, 5);
    EXPECT_EQ(Reports(), 0);
    StepSeconds(2.0f);
    // Two seconds into a fury of five, both charges are still there.
    EXPECT_EQ(ability.abilityCounter().Value, 2);
}

TEST_F(BladeFuryTest, AFuryEndingOutOfPlayStillGivesTheHeroItsTimingBack) {
    Start();
    GameEntity ability = Ability();
    ability.ReplaceAbilityCounter(2);
    ability.ReplaceAbilityTime(0);
    Step();
    Tap();
    // This frame lets the hero take on the fury's timing first; without it there would be nothing
    // to give back.
    Step();
    // Play stops in the middle of the fury, and the 6 seconds that follow run past its end while
    // the game is not started.
    contexts.game.currentGameEntity().isGameStarted(false);
    StepSeconds(6.0f);
    EXPECT_FALSE(hero().isLockedRotation());
    EXPECT_FLOAT_EQ(hero().attackRecharge().value, view->meleeProperties.attackRate);
}

TEST_F(BladeFuryTest, TheOfferSeesNoReadyAbilityOnceTheChargesAreSpent) {
    Start();
    contexts.game.isBladeFuryRewardGroup(true);
    GameEntity ability = Ability();
    // With a single charge, one fury is enough to empty the counter.
    ability.ReplaceAbilityCounter(1);
    ability.ReplaceAbilityTime(0);
    Step();
    // The first Step makes the ability ready, the second lets the reward group's flag follow that
    // state.
    Step();
    EXPECT_TRUE(contexts.game.bladeFuryRewardGroupEntity().isAbilityTimerIsReady());
    Tap();
    StepSeconds(6.0f);
    EXPECT_EQ(ability.abilityCounter().Value, 0);
    // The group's flag has to be taken back, not only set, or the offer would still see a ready
    // ability with no charges.
    EXPECT_FALSE(contexts.game.bladeFuryRewardGroupEntity().isAbilityTimerIsReady());
}

TEST(AbilityAnalyticsNameTest, NamesAreSnakeCase) {
    EXPECT_EQ(AbilityAnalyticsName(AbilityType::BladeFury), "blade_fury");
    EXPECT_EQ(AbilityAnalyticsName(AbilityType::None), "none");
}

}  // namespace
}  // namespace hero_test
