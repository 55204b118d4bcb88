// The health panels and the money grid: when they show, and what keeps them hidden.
#include "core/common/core_test_support.h"
#include "engine/ecs/members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "ui/hud/hud_systems.h"
#include "ui/hud/money_systems.h"
#include "ui/hud/money_views.h"
#include "ui/hud/player_hud.h"

namespace core_test {
namespace {

// Runs the player, warden and money HUD rules on small hand-built scenes and checks what they
// leave on the UI entities and views. Each fixture builds its canvas, views and entities first,
// then adds the systems and initializes them; a test changes a component, runs a frame and reads
// the result. HudTest takes its panel entities from the context after a first frame, whereas
// MoneyTest gives each view its entity by hand. Show and hide requests are read between Execute
// and Finish.
class HudTest : public CoreTest {
protected:
    HudTest() {
        contexts.game.isStaticCurrentGame(true);
        engine::SceneObject& canvas = MakeCanvas().object();
        engine::SceneObject& object = world.CreateObject("PlayerHUD", &canvas.transform());
        object.AddBehaviour<engine::UiRect>();
        world.CreateObject("Pad", &object.transform()).AddBehaviour<engine::CanvasGroup>();
        hud = &object.AddBehaviour<UIPlayerHUD>();
        engine::SceneObject& wardenObject = world.CreateObject("WardenHUD", &canvas.transform());
        wardenObject.AddBehaviour<engine::UiRect>();
        warden = &wardenObject.AddBehaviour<UIWardenHUD>();
        hero = contexts.game.CreateEntity();
        hero.isPlayer(true);
        hero.AddTransform(engine::Ref<engine::SceneTransform>(&object.transform()));
        hero.AddMaxHealth(100);
        hero.AddWardenActive(false);
        stick = contexts.game.CreateEntity();
        stick.isJoystick(true);
        // On from the start, because with the joystick off a health change sets the hide request
        // instead of the show request.
        stick.AddJoystickActive(true);
        systems.Add<UIPlayerHUDSystems>(contexts.game, contexts.ui, world, clock);
        systems.Initialize();
        Frame(systems);
        // The constructor makes no UI entity itself, so both lookups wait for Initialize and one
        // full frame; moved earlier they could find nothing.
        panel = FirstMember(contexts.ui, UiMatcher::UIPlayerHUD);
        wardenPanel = FirstMember(contexts.ui, UiMatcher::UIWardenHUD);
    }
    // Whether the panel was asked to show in this frame.
    bool Shows(UiEntity which, bool wardens = false) {
        // The request is read before Finish, so nothing that Finish clears can alter the answer.
        Execute(systems);
        const bool shown = wardens ? which.isUIWardenHUDShow() : which.isUIPlayerHUDShow();
        Finish(systems);
        return shown;
    }

    engine::ecs::Systems systems;
    UIPlayerHUD* hud = nullptr;
    UIWardenHUD* warden = nullptr;
    GameEntity hero, stick;
    UiEntity panel, wardenPanel;
};

TEST_F(HudTest, AHealthChangeShowsThePanelUntilItsDeadline) {
    hero.ReplaceHealth(80);
    EXPECT_TRUE(Shows(panel));
    EXPECT_TRUE(panel.hasUIPlayerHUDTimeToHideCounter());
    // 130 frames is only a cap: a counter that never goes ends the loop and fails the check below.
    // The frame step must be at least about 2/130 s, some 15 ms, for two seconds to fit.
    for (int i = 0; i < 130 && panel.hasUIPlayerHUDTimeToHideCounter(); ++i)
        Frame(systems);
    EXPECT_FALSE(panel.hasUIPlayerHUDTimeToHideCounter()) << "hidden after its two seconds";
}

TEST_F(HudTest, TheLevelUpRiseShowsNothingOnceAndTheNextChangeShowsAgain) {
    hero.isDontShowHUDAfterLevelUp(true);
    hero.ReplaceHealth(120);
    EXPECT_FALSE(Shows(panel));
    // The flag is spent by the rise it silences, so the drop to 110 below shows the panel with
    // nothing reset in between.
    EXPECT_FALSE(hero.isDontShowHUDAfterLevelUp());
    hero.ReplaceHealth(110);
    EXPECT_TRUE(Shows(panel));
}

TEST_F(HudTest, WithTheJoystickOffAShowTurnsIntoAHide) {
    stick.ReplaceJoystickActive(false);
    hero.ReplaceHealth(50);
    Execute(systems);
    EXPECT_FALSE(panel.isUIPlayerHUDShow());
    EXPECT_TRUE(panel.isUIPlayerHUDHide());
    EXPECT_FALSE(panel.hasUIPlayerHUDTimeToHideCounter());
    Finish(systems);
}

TEST_F(HudTest, AWardenWithoutHealthShowsThePlayerPanel) {
    hero.ReplaceWardenActive(true);
    // An active warden alone does not choose the warden's panel: at 0 health the player's panel is
    // asked to show, at 300 the warden's.
    hero.ReplaceWardenHealh(0);
    EXPECT_TRUE(Shows(panel));
    hero.ReplaceWardenHealh(300);
    EXPECT_TRUE(Shows(wardenPanel, true));
}

// From the tenth level on the giant gets a set health, not a multiple of the hero's: its bar starts full all the
// same, and a second form starts full again.
TEST_F(HudTest, TheWardensBarIsFullAtTheHealthItsFormBeganWith) {
    engine::SceneObject& barObject = world.CreateObject("Fill", &warden->object().transform());
    barObject.AddBehaviour<engine::UiRect>();
    engine::UiImage& bar = barObject.AddBehaviour<engine::UiImage>();
    warden->hpBar = engine::Ref<engine::UiImage>(&bar);
    hero.ReplaceMaxHealth(1000);
    hero.ReplaceWardenActive(true);
    // The hero's maximum is 1000, so a bar measured against it would read 0.404. The full bar
    // shows that 404 became the whole, and 101 of 404 then gives 0.25.
    hero.ReplaceWardenHealh(404);
    Frame(systems);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    hero.ReplaceWardenHealh(101);
    Frame(systems);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);
    hero.ReplaceWardenActive(false);
    // This frame lets the systems see the warden switched off. If 404 were still the whole, 300
    // would fill the bar to about 0.74 instead of 1.
    Frame(systems);
    hero.ReplaceWardenActive(true);
    hero.ReplaceWardenHealh(300);
    Frame(systems);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
}

class MoneyTest : public CoreTest {
protected:
    MoneyTest() {
        contexts.game.isUserData(true);
        profile = contexts.game.userDataEntity();
        profile.AddUserDataLevelType(LevelType::Main);
        state = contexts.state.CreateEntity();
        state.isStaticAppState(true);
        engine::SceneObject& canvas = MakeCanvas().object();
        gold = &Row<UIPlayerGoldView>(canvas, "Gold");
        silver = &Row<UIPlayerSilverView>(canvas, "Silver");
        engine::SceneObject& gridObject = world.CreateObject("Grid", &canvas.transform());
        gridObject.AddBehaviour<engine::UiRect>();
        grid = &gridObject.AddBehaviour<MoneyGridView>();
        engine::SceneObject& back = world.CreateObject("Back", &gridObject.transform());
        grid->Background = &back.AddBehaviour<engine::UiRect>();
        // Zero height to begin with, so the 200 and 100 expected later cannot be left over from
        // the setup.
        grid->Background->SetSizeDelta({300, 0});
        grid->Init(contexts.ui.CreateEntity());
        systems.Add<UIPlayerMoneySystems>(contexts.game, contexts.state, contexts.ui, ShopOfferPrice{});
        systems.Initialize();
    }
    template <class V>
    V& Row(engine::SceneObject& canvas, const char* name) {
        engine::SceneObject& object = world.CreateObject(name, &canvas.transform());
        object.AddBehaviour<engine::UiRect>().SetSizeDelta({300, 100});
        V& view = object.AddBehaviour<V>();
        view.Init(contexts.ui.CreateEntity());
        return view;
    }
    // Reads the object's own switch and ignores its parents, so a row and the grid are judged
    // separately.
    bool Shown(const engine::Behaviour& view) { return view.object().activeSelf(); }

    engine::ecs::Systems systems;
    GameEntity profile;
    StateEntity state;
    UIPlayerGoldView* gold = nullptr;
    UIPlayerSilverView* silver = nullptr;
    MoneyGridView* grid = nullptr;
};

TEST_F(MoneyTest, BonusLevelsShowGoldButNoSilverAndATransitionHidesOnlyTheGridAndSilver) {
    profile.ReplaceUserDataLevelType(LevelType::Bonus);
    state.transitionGame(true);
    Frame(systems);
    EXPECT_TRUE(Shown(*grid));
    EXPECT_TRUE(Shown(*gold));
    state.transitionMainMenu(true);
    Frame(systems);
    state.transitionGame(true);
    Frame(systems);
    EXPECT_FALSE(Shown(*silver));

    state.AddTransition(0.5f);
    Frame(systems);
    EXPECT_FALSE(Shown(*grid));
    EXPECT_FALSE(Shown(*silver));
    EXPECT_TRUE(Shown(*gold)) << "gold comes back with the grid";
}

TEST_F(MoneyTest, BothWalletsFillTheGoldRowAndTheBackgroundFitsTheShownRows) {
    profile.ReplaceUserDataGold(12);
    Frame(systems);
    EXPECT_EQ(gold->uiEntity().uIPlayerMoneyValue().Value, 12);
    contexts.game.CreateEntity().isBonusLevelUserData(true);
    contexts.game.bonusLevelUserDataEntity().ReplaceUserDataGold(3);
    Frame(systems);
    // The bonus wallet's 3 replaces the 12; the two are not added up to 15.
    EXPECT_EQ(gold->uiEntity().uIPlayerMoneyValue().Value, 3);

    state.transitionGame(true);
    Frame(systems);
    Frame(systems);
    // Gold and silver are 100 high each, which makes 200 with no gap; with silver switched off,
    // 100 remains.
    EXPECT_FLOAT_EQ(grid->Background->sizeDelta().y, 200.0f);
    silver->uiEntity().ReplaceSetActive(false);
    Frame(systems);
    Frame(systems);
    EXPECT_FLOAT_EQ(grid->Background->sizeDelta().y, 100.0f);
}

}  // namespace
}  // namespace core_test
