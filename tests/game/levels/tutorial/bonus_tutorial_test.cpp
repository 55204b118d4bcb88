// The bonus levels' tutorial: the ability lesson that holds time until the ability is used and the switch between
// the two tutorials. The key and door pointers are played on the shipped frost vault (the bonus levels' scenario).
#include "game/levels/tutorial/bonus_tutorial_systems.h"
#include "tutorial_test_support.h"

namespace tutorial_test {
namespace {

// Plays the bonus tutorial's systems on entities that stand in for the game screen, the joystick
// and one ability. EnterBonusLevel writes the profile as a launched bonus level, a trigger zone
// with the player inside starts the lesson, and the step on the profile tells how far it went. The
// lesson needs a charge, an ability that is expecting and a living enemy, which the constructor
// provides and single cases take away. The last test leaves the bonus level and watches the main
// tutorial's step instead.
class BonusTutorialTest : public TutorialTest {
protected:
    BonusTutorialTest() {
        profile.AddUserDataBonusLevel(0);
        screen = contexts.ui.CreateEntity();
        screen.isUIGameScreen(true);
        joystick = contexts.game.CreateEntity();
        joystick.isJoystick(true);
        joystick.AddJoystickActive(true);
        ability = contexts.game.CreateEntity();
        ability.AddAbilityCounter(1);
        ability.AddAbilityStateType(AbilityStateType::Expecting);
        current.AddAliveEnemiesCount(3);
        bonus = std::make_unique<BonusTutorialSystems>(contexts, world);
    }
    void Frame() { core_test::CoreTest::Frame(*bonus); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Sets index, kind and launch flag before the game starts and the frame runs, so the systems
    // see a complete bonus level.
    void EnterBonusLevel(int index) {
        profile.ReplaceUserDataBonusLevel(index);
        profile.ReplaceUserDataLevelType(LevelType::Bonus);
        profile.isBonusLevelLaunch(true);
        current.isGameStarted(true);
        Frame();
    }
    int Step() const { return profile.bonusTutorialCurrentStep().value; }
    GameEntity Zone() {
        GameEntity zone = Placed("tutorial zone");
        zone.isBonusLevelTutorialTrigger(true);
        return zone;
    }

    std::unique_ptr<BonusTutorialSystems> bonus;
    UiEntity screen;
    GameEntity joystick, ability;
};

TEST_F(BonusTutorialTest, TheZoneHoldsTimeUntilTheAbilityIsUsed) {
    EnterBonusLevel(0);
    // The inside flag is set by hand, so no hero and no detection system are needed.
    Zone().isPlayerInsideDetectionArea(true);
    Frames(2);
    EXPECT_EQ(Step(), 1001);
    EXPECT_TRUE(screen.isTimeStopper());
    EXPECT_TRUE(screen.isBonusAbilityButtonReadyToUse());
    // The stick is off while time is held, which leaves the ability button as the way on.
    EXPECT_FALSE(joystick.joystickActive().value);

    // Adding the type stands for the player's use of the ability.
    ability.AddAbilityType(AbilityType::BladeFury);
    Frames(2);
    EXPECT_EQ(Step(), 1002);
    EXPECT_FALSE(screen.isTimeStopper());
    EXPECT_TRUE(joystick.joystickActive().value);
}

TEST_F(BonusTutorialTest, NoLessonWhenTheAbilityCannotBeUsedOrNoEnemyIsLeft) {
    struct Case {
        const char* what;
        int charges;
        AbilityStateType state;
        int enemies;
    };
    // Each case spoils one condition and keeps the other two at values that allow the lesson, so a
    // failure points at a single rule.
    for (const Case& c : {Case{"no charge left", 0, AbilityStateType::Expecting, 3},
                          Case{"ability already acting", 1, AbilityStateType::Acting, 3},
                          Case{"last enemy dead", 1, AbilityStateType::Expecting, 0}}) {
        SCOPED_TRACE(c.what);
        ability.ReplaceAbilityCounter(c.charges);
        ability.ReplaceAbilityStateType(c.state);
        current.ReplaceAliveEnemiesCount(c.enemies);
        EnterBonusLevel(0);
        Zone().isPlayerInsideDetectionArea(true);
        Frames(2);
        // 1000 is the step before the lesson. Since it never moves, every case starts from the
        // same place.
        EXPECT_EQ(Step(), 1000);
        EXPECT_FALSE(screen.isTimeStopper());
    }
}

TEST_F(BonusTutorialTest, OnlyTheFirstBonusLevelsFlagClosesTheAbilityPart) {
    // Puts the tutorial just past the used ability, without playing the lesson.
    profile.ReplaceBonusTutorialCurrentStep(1002);
    // Index 1 goes first because it must leave the step alone; after index 0 has moved it to 1003
    // the check for 1002 could not hold.
    for (auto [index, expected] : std::vector<std::pair<int, int>>{{1, 1002}, {0, 1003}}) {
        EnterBonusLevel(index);
        contexts.game.CreateEntity().isTutorialFlagCaptured(true);
        Frame();
        EXPECT_EQ(Step(), expected) << index;
    }
}

// Counts the passes in which the main step was written.
class MainStepWrites final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Collects writes from its construction on, so it has to be made after the setup whose writes
    // should not count.
    explicit MainStepWrites(GameContext& game) : ReactiveSystem(game, GameMatcher::TutorialCurrentStep.Added()) {}
    int passes = 0;

private:
    // Several writes between two runs arrive together and count as one pass.
    void Execute(GameEntities) override { ++passes; }
};

TEST_F(BonusTutorialTest, SwitchingLevelKindDropsTargetsAndAppliesTheOtherTutorialsStep) {
    EnterBonusLevel(3);
    GameEntity target = Placed("target");
    target.isTargetPoint(true);
    MainStepWrites writes(contexts.game);
    profile.ReplaceUserDataLevelType(LevelType::Main);
    Frame();
    // The private Execute above hides the inherited one without arguments, so the call goes
    // through the interface.
    static_cast<engine::ecs::IExecuteSystem&>(writes).Execute();
    EXPECT_FALSE(target.isTargetPoint());
    // A step of 0 alone would not tell a fresh write from a value that was there already; the pass
    // count does.
    EXPECT_EQ(writes.passes, 1);
    EXPECT_EQ(profile.tutorialCurrentStep().value, 0);
}

}  // namespace
}  // namespace tutorial_test
