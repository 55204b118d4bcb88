// The way into and out of a bonus level: the list fills itself with one element a bonus level, open from the row's
// hero level on; a start closes the list and loads the bonus level; a confirmed exit brings the hero back to the
// main level; the base hides while the bonus level runs.
#include "levels_test_support.h"

#include "game/levels/bonus/bonus_entry_views.h"

namespace levels_test {
namespace {

using engine::ecs::Matcher;

// Sets up a main stage, two bonus levels, the list screen, the exit window and a purchased
// building, but stays on the main level. The tests make the journey themselves by putting event
// flags on UI entities, as the buttons would, and then check the screen, the profile and the
// building. The screen and window are built in code, so SetUp calls their Init by hand.
class BonusEntry : public LevelsTest {
protected:
    void SetUp() override {
        world.SetService<engine::SceneLoader>(&loader);
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        for (int i = 0; i < 2; ++i) {
            const std::string name = "cave" + std::to_string(i);
            AddTemplate(name, R"({ "name": ")" + name + R"(", "behaviours": [ { "type": "BonusLevelView",
                "_winnerFlagView": "Flag" } ], "children": [ { "name": "Flag", "behaviours": [ { "type": "WinnerFlagView" } ] } ] })");
            BonusLevelInfo row;
            row.LevelName = name;
            row.LevelNumber = i;
            // "cave0" asks for hero level 3 and "cave1" for level 4, so the level 3 set at the end
            // of SetUp opens the first and leaves the second shut.
            row.RequiredLevel = 3 + i;
            bonus.LevelInfos.push_back(row);
        }
        element = std::make_unique<engine::SceneTemplate>(
            "element",
            engine::detail::ParseJsonText(
                R"({ "name": "Element", "behaviours": [ { "type": "BonusLevelListElement" } ] })", "element"));
        engine::SceneObject& list = world.CreateObject("List");
        engine::SceneObject& column = world.CreateObject("Column", &list.transform());
        screen = &list.AddBehaviour<BonusLevelListScreen>();
        // The column and the element template are both in place before the first opening, when the
        // screen fills the column with copies of the template.
        screen->VerticalLayoutGroup = engine::Ref<engine::SceneObject>(&column);
        screen->ListElementTemplate = element.get();
        screenEntity = contexts.ui.CreateEntity();
        screen->Init(screenEntity);
        engine::SceneObject& exit = world.CreateObject("Exit");
        exitEntity = contexts.ui.CreateEntity();
        exit.AddBehaviour<BonusLevelExitConfirmationWindow>().Init(exitEntity);
        building = contexts.game.CreateEntity();
        building.isBuild(true);
        // The building starts out shown, so the change to hidden on entry and back again on exit
        // can both be seen.
        building.AddBuildHide(false);
        building.AddActive(true);
        building.AddBuildPurchased(true);
        Start();
        profile().ReplaceUserDataPlayerLevel(3);
    }
    // Asks for the index as well as the element mark. The tests take the first entry to be "cave0"
    // and the second "cave1", and call this again after a refresh instead of keeping an old list.
    auto Elements() {
        return Members(contexts.ui, UiMatcher::AllOf({UiMatcher::BonusLevelListElement, UiMatcher::Index}));
    }

    // The screen holds a raw pointer to this template, so the fixture owns it and must keep it for
    // as long as the list may be filled.
    std::unique_ptr<engine::SceneTemplate> element;
    BonusLevelListScreen* screen = nullptr;
    UiEntity screenEntity;
    UiEntity exitEntity;
    GameEntity building;
};

TEST_F(BonusEntry, TheListFillsWithOneElementABonusLevelOpenFromItsHeroLevel) {
    contexts.ui.CreateEntity().isBonusLevelEnterButtonPressingEvent(true);
    Frames(1);
    EXPECT_TRUE(screenEntity.setActive().value);
    EXPECT_TRUE(screenEntity.isTimeStopper());
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(screen->VerticalLayoutGroup->transform().childCount(), 2);
    // The number shown is one above the row's LevelNumber: row 0 reads as level 1.
    EXPECT_EQ(elements[0].bonusLevelListElementData().Description, "BONUS LEVEL 1");
    EXPECT_EQ(elements[1].bonusLevelListElementData().RequiredLevel, 4);
    EXPECT_TRUE(elements[0].setActive().value);
    EXPECT_FALSE(elements[1].setActive().value);
    // A second opening refreshes the same elements.
    profile().ReplaceUserDataPlayerLevel(4);
    contexts.ui.CreateEntity().isBonusLevelEnterButtonPressingEvent(true);
    Frames(1);
    // The count is still two, so reopening did not add a second set, and the raised hero level of
    // 4 now meets the second row's requirement.
    EXPECT_EQ(Elements().size(), 2u);
    EXPECT_TRUE(Elements()[1].setActive().value);
}

TEST_F(BonusEntry, AStartClosesTheListAndLoadsTheBonusLevelAndAConfirmedExitComesBack) {
    contexts.ui.CreateEntity().isBonusLevelEnterButtonPressingEvent(true);
    Frames(1);
    // A bare entity with both generated marks is enough to be picked as the vendor panel; no panel
    // view is needed.
    UiEntity panel = contexts.ui.CreateEntity();
    panel.AddUiEnumAlreadyGenerated({});
    panel.AddUiBonusEnumAlreadyGenerated({});
    // The flag goes straight on the second element's entity, so it makes no difference here that
    // the element is inactive at hero level 3.
    Elements()[1].isBonusLevelStartButtonClickEvent(true);
    // Execute and Finish are called apart instead of through Frames, so that the panel's request
    // can be read in the middle of the frame, before Finish has run.
    Execute(systems);
    // The start refills the vendor panel as the exit does.
    EXPECT_TRUE(panel.requestChoseButtons());
    // Completes the frame begun by Execute above; the two frames after it give the bonus level
    // time to load.
    Finish(systems);
    Frames(2);
    EXPECT_FALSE(screenEntity.setActive().value);
    EXPECT_FALSE(screenEntity.isTimeStopper());
    EXPECT_EQ(profile().userDataLevelType().Value, LevelType::Bonus);
    // The value 1 belongs to "cave1", whose element was clicked, which shows that the choice
    // reached the profile.
    EXPECT_EQ(profile().userDataBonusLevel().Value, 1);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::AllOf({GameMatcher::Level, GameMatcher::BonusLevel})), 1);
    EXPECT_TRUE(profile().isBonusLevelLaunch());
    EXPECT_TRUE(building.buildHide().value);
    EXPECT_TRUE(building.isHiddenOnBonusLevel());

    // Leaving takes two steps. This press only opens the confirmation window, and the level
    // changes after the confirmation event is put on the window's own entity.
    contexts.ui.CreateEntity().isBonusLevelExitButtonPressingEvent(true);
    Frames(1);
    EXPECT_TRUE(exitEntity.setActive().value);
    exitEntity.AddBonusLevelExitConfirmationEvent(true);
    Frames(3);
    EXPECT_FALSE(exitEntity.setActive().value);
    EXPECT_EQ(profile().userDataLevelType().Value, LevelType::Main);
    // The main level goes on where it was left: the visit keeps its start type and is then forgotten.
    EXPECT_EQ(profile().userDataGameLevelStartType().value, "continue");
    EXPECT_FALSE(profile().userDataAlreadyBeenOnBonusLevel().value);
    // No entity of the bonus level may outlive the exit; the launch mark and the building's hidden
    // state go with it.
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::BonusLevel), 0);
    EXPECT_FALSE(profile().isBonusLevelLaunch());
    EXPECT_FALSE(building.buildHide().value);
    EXPECT_FALSE(building.isHiddenOnBonusLevel());
}

}  // namespace
}  // namespace levels_test
