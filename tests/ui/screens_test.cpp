// The interface root and the full screens: binding order, one screen at a time, the loading screen's panels and
// the game screen's hint line and kill-all signal.
#include "core/common/core_test_support.h"
#include "core/input/ui_button.h"
#include "core/views/ui_root_schema.h"
#include "engine/ui/ui_text.h"
#include "ui/screens/screen_systems.h"
#include "ui/screens/state_screens.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/screens/ui_loading_screen.h"

namespace core_test {
namespace {

// Records the order in which elements are bound.
class OrderElement final : public UIElement {
public:
    // The log pointer is dereferenced without a check, so a test must set `order` before Build(),
    // which is when the schema binds its elements.
    void Init(UiEntity entity) override {
        UIElement::Init(entity);
        order->push_back(object().name());
    }
    std::vector<std::string>* order = nullptr;
};

class ScreensTest : public CoreTest {
protected:
    // Setting a unique flag on a context makes an entity to carry it, so the current game and the
    // user data are two separate entities. The state entity is made by hand because the tests keep
    // its handle to raise transitions on it.
    ScreensTest() {
        contexts.game.isStaticCurrentGame(true);
        contexts.game.isUserData(true);
        state = contexts.state.CreateEntity();
        state.isStaticAppState(true);
        canvas = &MakeCanvas().object();
    }

    // A null parent puts the object under the canvas. The caller gets the behaviour itself and
    // wires its fields before Build().
    template <class V>
    V& Make(const char* name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name, &(parent != nullptr ? *parent : *canvas).transform());
        object.AddBehaviour<engine::UiRect>();
        return object.AddBehaviour<V>();
    }
    engine::SceneObject& Child(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& object = world.CreateObject(name, &parent.transform());
        object.AddBehaviour<engine::UiRect>();
        return object;
    }

    // Binding happens inside Initialize(), so the schema's lists and the screens' fields have to
    // be filled in before this is called.
    void Build() {
        systems.Add(screen_systems::MakeUIRootSchemaInitialize(contexts.ui, world));
        systems.Add(screen_systems::MakeAllEnemiesKilledTweenEndReactive(contexts.ui, contexts.game));
        systems.Add(screen_systems::MakeAllEnemiesKilledTweenStartReactive(contexts.ui, contexts.game));
        systems.Initialize();
    }

    engine::ecs::Systems systems;
    StateEntity state;
    engine::SceneObject* canvas = nullptr;
};

// First is created before Second but listed after it, so the expected log tells list order from
// creation order.
TEST_F(ScreensTest, TheSchemaBindsItsScreensHiddenBeforeItsElements) {
    std::vector<std::string> order;
    auto& schema = Make<UIRootSchema>("Schema");
    auto& menu = Make<UIMainMenuScreen>("Menu");
    auto& first = Make<OrderElement>("First");
    auto& second = Make<OrderElement>("Second");
    first.order = second.order = &order;
    schema.uiScreens = {&menu};
    schema.uiElements = {&second, &first};
    Build();
    // No frame has run yet: hiding and linking are the work of Initialize() alone.
    EXPECT_FALSE(menu.object().activeSelf());
    EXPECT_TRUE(menu.linked());
    EXPECT_EQ(order, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(ScreensTest, StateEventsShowOneScreenAtATime) {
    auto& schema = Make<UIRootSchema>("Schema");
    auto& menu = Make<UIMainMenuScreen>("Menu");
    auto& victory = Make<UIVictoryScreen>("Victory");
    auto& loading = Make<UILoadingScreen>("Loading");
    engine::SceneObject& enter = Child("Enter", loading.object());
    engine::SceneObject& map = Child("Map", loading.object());
    // Switched off by hand, so finding the map panel active later proves that the loading
    // transition turned it on.
    map.SetActive(false);
    loading.enterScreen = &enter;
    loading.mapScreen = &map;
    loading.loadingText = &Child("Dots", loading.object()).AddBehaviour<engine::UiText>();
    victory.ContinueGameButton = &Child("Continue", victory.object()).AddBehaviour<UIButton>();
    schema.uiScreens = {&menu, &victory, &loading};
    Build();

    // The request is made while no screen has been opened, so it has to reach a hidden screen's
    // button.
    contexts.ui.CreateEntity().AddContinueGameButtonVisibilityChangeRequest(false);
    state.transitionLoading(true);
    Frame(systems);
    EXPECT_TRUE(loading.object().activeSelf());
    EXPECT_TRUE(map.activeSelf());
    EXPECT_FALSE(victory.ContinueGameButton->object().activeSelf()) << "set while the victory screen is hidden";
    // Both transitions lead to the loading screen and differ in the panel: loading shows the map,
    // entering the game swaps it for the enter panel.
    state.transitionEnterGame(true);
    Frame(systems);
    EXPECT_TRUE(enter.activeSelf());
    EXPECT_FALSE(map.activeSelf());
    EXPECT_EQ(loading.currentPanel(), &enter);
    EXPECT_EQ(loading.loadingText->text, "Loading");

    state.transitionMainMenu(true);
    Frame(systems);
    EXPECT_TRUE(menu.object().activeSelf());
    EXPECT_FALSE(loading.object().activeSelf());
    state.transitionVictory(true);
    Frame(systems);
    EXPECT_TRUE(victory.object().activeSelf());
    EXPECT_FALSE(menu.object().activeSelf());
    state.transitionVictory(true);
    Frame(systems);
    EXPECT_TRUE(victory.object().activeSelf()) << "opening the open screen keeps it shown";
}

TEST_F(ScreensTest, TheDotsRunOnlyWhileTheLoadingScreenIsShown) {
    auto& schema = Make<UIRootSchema>("Schema");
    auto& menu = Make<UIMainMenuScreen>("Menu");
    auto& loading = Make<UILoadingScreen>("Loading");
    loading.loadingText = &Child("Dots", loading.object()).AddBehaviour<engine::UiText>();
    schema.uiScreens = {&menu, &loading};
    Build();
    state.transitionEnterGame(true);
    Frame(systems);
    // One frame opens the screen, and after fifteen more the text has one dot. A change to the
    // dots' period or to the frame step moves this count.
    for (int i = 0; i < 15; ++i)
        Frame(systems);
    EXPECT_EQ(loading.loadingText->text, "Loading.");
    state.transitionMainMenu(true);
    // The hidden screen gets thirty frames before the text is sampled and thirty after, twice the
    // wait that gave a dot above, so dots still running would have had time to move.
    for (int i = 0; i < 30; ++i)
        Frame(systems);
    const std::string held = loading.loadingText->text;
    for (int i = 0; i < 30; ++i)
        Frame(systems);
    EXPECT_EQ(loading.loadingText->text, held) << "hidden, the dots hold still";
    state.transitionEnterGame(true);
    Frame(systems);
    EXPECT_EQ(loading.loadingText->text, "Loading");
}

class GameScreenTest : public ScreensTest {
protected:
    // Build() is called here, so a test of this fixture must not call it again. The profile's
    // numbers arrive after the screen is bound.
    GameScreenTest() {
        auto& schema = Make<UIRootSchema>("Schema");
        screen = &Make<UIGameScreen>("Game");
        hint = &Child("Hint", screen->object());
        screen->textVillagerScaleGO = hint;
        screen->textVillagerScaleTransform = &hint->transform();
        screen->VillagerText = &Child("Text", *hint).AddBehaviour<engine::UiText>();
        banner = &Child("KillAll", screen->object());
        screen->killAllEnemiesScreenGO = banner;
        screen->killAllEnemiesScreenDuration = 0.5f;
        schema.uiScreens = {screen};
        Build();
        GameEntity profile = contexts.game.userDataEntity();
        profile.AddUserDataGameLevelNumber(3);
        profile.AddUserDataPlayerLevel(4);
        current = contexts.game.currentGameEntity();
    }
    // One frame split in two: the flag is read after the systems have executed and before Finish()
    // closes the frame. A call therefore uses up a frame.
    bool KillAllStarted() {
        Execute(systems);
        const bool started = current.eventKillAllEnemiesTweenStart();
        Finish(systems);
        return started;
    }

    UIGameScreen* screen = nullptr;
    engine::SceneObject* hint = nullptr;
    engine::SceneObject* banner = nullptr;
    GameEntity current;
};

// The game is not marked as started, so a count of zero alone must not start the banner; its scale
// is still 0 after 31 frames.
TEST_F(GameScreenTest, AClearedLevelBeforeTheStartShowsTheHintButNoBanner) {
    current.ReplaceAliveEnemiesCount(0);
    EXPECT_FALSE(KillAllStarted());
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(KillAllStarted());
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(screen->VillagerText->text, UIGameScreen::kSaveVillagers);
    EXPECT_EQ(banner->transform().localScale().x, 0.0f);
}

TEST_F(GameScreenTest, ClearingAStartedLevelSignalsTheBannersStartAndEnd) {
    current.isGameStarted(true);
    current.ReplaceAliveEnemiesCount(2);
    Frame(systems);
    EXPECT_FALSE(hint->activeSelf()) << "enemies alive on a main level hide the hint";
    current.ReplaceAliveEnemiesCount(0);
    Frame(systems);  // the banner starts in the tween pass; its signal is forwarded in the next execute
    EXPECT_TRUE(KillAllStarted());
    bool ended = false;
    // The end flag is looked for in the same gap between Execute() and Finish(). The loop stops at
    // the first sight of it and gives up after 120 frames.
    for (int i = 0; i < 120 && !ended; ++i) {
        Execute(systems);
        ended = current.eventKillAllEnemiesTweenEnd();
        Finish(systems);
    }
    EXPECT_TRUE(ended);
}

TEST_F(GameScreenTest, ASignalArrivingWhenEnemiesAreBackIsDropped) {
    current.isGameStarted(true);
    current.ReplaceAliveEnemiesCount(0);
    Frame(systems);
    // The banner's signal would be forwarded in the next execute. One enemy is back by then, so
    // the count has to be looked at again before the signal is passed on.
    current.ReplaceAliveEnemiesCount(1);
    EXPECT_FALSE(KillAllStarted());
}

}  // namespace
}  // namespace core_test
