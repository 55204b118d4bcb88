// The speed chest: the factor on the hero for its time, the pig, and the end on the next level.
#include "game/player/effects/player_effect_systems.h"
#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

// Adds the effect systems beside the player's own and opens chests by creating the entity an
// opened chest would be.
class SpeedEffectTest : public HeroTest {
protected:
    void SetUp() override {
        // Created before the systems start, so the first frame can already settle whether it is
        // shown.
        pigModel = &world.CreateObject("PigModel", &pig->transform());
        systems.Add<PlayerSystems>(contexts, config, world, HeroSettings{});
        systems.Add<PlayerEffectSystems>(contexts, world);
        systems.Initialize();
        Step();
        widget = contexts.ui.CreateEntity();
        widget.isSpeedEffectUI(true);
    }
    // Steps once, so on return the effect is already on the hero and its timer is running.
    GameEntity OpenChest(float seconds, float factor) {
        GameEntity chest = contexts.game.CreateEntity();
        chest.AddSpeedEffectTime(seconds);
        chest.AddSpeedEffectFactor(factor);
        chest.isSpeedEffectOpen(true);
        Step();
        return chest;
    }
    bool PigShown() { return pigModel->activeSelf(); }

    UiEntity widget;
    engine::SceneObject* pigModel = nullptr;
};

TEST_F(SpeedEffectTest, TheHeroRidesThePigForTheChestsTimeAndThenWalksAgain) {
    EXPECT_FALSE(PigShown());
    OpenChest(10, 1.5f);
    EXPECT_FLOAT_EQ(hero().playerHaveSpeedEffect().value, 1.5f);
    EXPECT_TRUE(widget.uIBuffActive().value);
    // The pig follows the effect one frame later, both when it appears and when it goes, hence the
    // extra step before each look at it.
    Step();
    EXPECT_TRUE(PigShown());
    // Together with the frames already run this stays just under ten seconds; the next 0.3 passes
    // the limit.
    StepSeconds(9.8f);
    EXPECT_TRUE(hero().hasPlayerHaveSpeedEffect());
    StepSeconds(0.3f);
    EXPECT_FALSE(hero().hasPlayerHaveSpeedEffect());
    EXPECT_FALSE(widget.uIBuffActive().value);
    Step();
    EXPECT_FALSE(PigShown());
}

TEST_F(SpeedEffectTest, APauseHoldsTheCountDown) {
    GameEntity chest = OpenChest(10, 1.5f);
    clock.SetTimeScale(0);
    Step();
    // Read after a frame at time scale zero, so the two seconds that follow must leave exactly
    // this value.
    const float held = chest.speedEffectTimer().value;
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(chest.speedEffectTimer().value, held);
}

// The chest's 30 seconds are far from over and the chest itself is gone, so no timer can end the
// effect. Loading another bonus level keeps it; loading a main level is what removes it.
TEST_F(SpeedEffectTest, BackOnAMainLevelTheEffectEndsEvenWithoutItsChest) {
    profile().ReplaceUserDataLevelType(LevelType::Bonus);
    GameEntity chest = OpenChest(30, 1.5f);
    // The bonus level's exit takes the chest away with the level.
    chest.Destroy();
    contexts.game.CreateEntity().eventLoadNextGameLevel(true);
    Step();
    EXPECT_TRUE(hero().hasPlayerHaveSpeedEffect());
    profile().ReplaceUserDataLevelType(LevelType::Main);
    contexts.game.CreateEntity().eventLoadNextGameLevel(true);
    Step();
    EXPECT_FALSE(hero().hasPlayerHaveSpeedEffect());
}

}  // namespace
}  // namespace hero_test
