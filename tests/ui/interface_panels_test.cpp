// The other features' buttons and panels in the shipped interface: each sits on the screen it belongs to and has
// its entity once the game has started, so the rules that look for it find it.
#include <fmt/format.h>

#include <vector>

#include "ads/interstitial/interstitial_count_down.h"
#include "core/views/ui_screen.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "game/levels/bonus/bonus_entry_views.h"
#include "game/levels/bonus/resurrection_window.h"
#include "game/levels/flag/offered_money_window_view.h"
#include "game/player/ability/ability_button.h"
#include "game/trade/panel/vendor_panel_views.h"
#include "game/trade/trader/trader_views.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "root/app_test_support.h"
#include "ui/hud/progress_views.h"
#include "ui/screens/state_screens.h"
#include "ui/screens/ui_game_screen.h"

namespace {

// Whether `inner` lies somewhere below `outer` in the scene.
bool Inside(const engine::SceneObject& inner, const engine::SceneObject& outer) {
    for (const engine::SceneTransform* t = inner.transform().parent(); t != nullptr; t = t->parent())
        if (&t->object() == &outer)
            return true;
    return false;
}

template <typename View>
const View* Find(engine::World& world) {
    return world.FindBehaviour<View>(true);
}

TEST(InterfacePanels, EveryPanelIsBoundOnItsScreen) {
    auto app = app_test::BootToMenu(app_test::FreshFolder("ui-panels"));
    ASSERT_TRUE(app);
    engine::World& world = app->runtime().world();
    const UIGameScreen* game = Find<UIGameScreen>(world);
    ASSERT_NE(game, nullptr);

    struct Panel {
        const char* name;
        const MonoBehAdv* view;
    };
    const Panel onGameScreen[] = {
        {"vendor panel", Find<VendorUIView>(world)},
        {"trader message", Find<UITraderMessageScreen>(world)},
        {"ability button", Find<AbilityButton>(world)},
        {"interstitial count-down", Find<InterstitialCountDown>(world)},
        {"village button", Find<MetaTransitionButton>(world)},
        {"tutorial hand", Find<MetaInfrastructure::Tutorial::TutorialHandView>(world)},
        {"tutorial mask", Find<MetaInfrastructure::Tutorial::TutorialMask>(world)},
        {"resurrection window", Find<ResurrectionWindow>(world)},
        {"bonus enter button", Find<BonusLevelEnterButton>(world)},
        {"bonus exit button", Find<BonusLevelExitButton>(world)},
        {"bonus list", Find<BonusLevelListScreen>(world)},
        {"bonus exit window", Find<BonusLevelExitConfirmationWindow>(world)},
    };
    for (const Panel& panel : onGameScreen) {
        ASSERT_NE(panel.view, nullptr) << panel.name << " is not in the scene";
        EXPECT_TRUE(panel.view->linked()) << panel.name << " has no entity";
        EXPECT_TRUE(Inside(panel.view->object(), game->object())) << panel.name << " is not on the game screen";
    }

    // The money offer replaces the game screen when it opens, so it is a screen of its own beside it.
    const OfferedMoneyWindowView* offer = Find<OfferedMoneyWindowView>(world);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->linked());
    EXPECT_FALSE(Inside(offer->object(), game->object()));
    EXPECT_FALSE(offer->object().activeSelf()) << "a screen starts hidden";
}

// The progress bar marks the borders between the stages of the level being loaded, as the shipped level table
// has them: S - 1 markers, each on the border between two stages of the bar, clear of the face and the goal at
// its two ends.
TEST(InterfacePanels, TheProgressBarMarksTheStageBordersOfTheLoadedLevel) {
    auto app = app_test::BootToMenu(app_test::FreshFolder("ui-progress-stages"));
    ASSERT_TRUE(app);
    const auto* bar = Find<UILevelProgressView>(app->runtime().world());
    ASSERT_NE(bar, nullptr);
    const engine::SceneTransform* flags = bar->object().transform().Find("Flags");
    ASSERT_NE(flags, nullptr);
    const auto* barRect = bar->object().GetBehaviour<engine::UiRect>();
    ASSERT_NE(barRect, nullptr);
    // Only a screen that shows is laid out.
    const_cast<UIGameScreen*>(Find<UIGameScreen>(app->runtime().world()))->object().SetActive(true);
    // The centres of the markers that show, in canvas units from the bar's left end.
    auto shownMarkers = [&] {
        app->runtime().ui().Layout(app->runtime().screenSize());
        const engine::Rect along = barRect->CanvasBounds();
        std::vector<float> at;
        for (int i = 0; i < flags->childCount(); ++i) {
            const engine::SceneObject& flag = flags->child(i).object();
            if (!flag.activeSelf())
                continue;
            const auto* picture = flag.transform().child(0).object().GetBehaviour<engine::UiRect>();
            const engine::Rect r = picture->CanvasBounds();
            at.push_back(r.x + r.width * 0.5f - along.x);
        }
        return at;
    };
    EXPECT_TRUE(shownMarkers().empty()) << "level 0 has one stage";

    Contexts& contexts = app->contexts();
    GameEntity profile = contexts.game.userDataEntity();
    const float width = barRect->sizeDelta().x;
    struct Case {
        int row;     // of the level table
        int stages;  // of that row's level
        int stage;   // the row's stage
    };
    for (const Case c : {Case{3, 2, 1}, Case{4, 3, 0}, Case{16, 4, 0}, Case{27, 4, 3}}) {
        SCOPED_TRACE(fmt::format("row {}, {} stages", c.row, c.stages));
        profile.ReplaceUserDataGameLevel(c.row);
        profile.ReplaceUserDataLevelNumberOfCurrentStage(c.stage);
        contexts.game.CreateEntity().isLevel(true);
        app->RunFrame();
        const std::vector<float> markers = shownMarkers();
        ASSERT_EQ(markers.size(), static_cast<std::size_t>(c.stages - 1));
        for (int i = 0; i < c.stages - 1; ++i)
            EXPECT_NEAR(markers[static_cast<std::size_t>(i)], width * static_cast<float>(i + 1) / c.stages, 1.0f)
                << "marker " << i << " is off the border after stage " << i + 1;
    }
    EXPECT_GE(bar->uiEntity().uIProgressBarValue().value, 0.75f) << "three of four stages are behind";
}

}  // namespace
