#include "ui/ui_behaviours.h"

#include "engine/feedback/feedback_player.h"
#include "engine/scene/behaviour_registry.h"
#include "ui/feedbacks/feedback_items.h"
#include "ui/feedbacks/feedbacks_collection_view.h"
#include "ui/hud/ui_attack_pad.h"
#include "ui/hud/ui_map_hud.h"
#include "ui/screens/main_canvas_view.h"
#include "ui/screens/state_screens.h"
#include "ui/screens/ui_game_screen.h"
#include "ui/screens/ui_loading_screen.h"

void RegisterUiBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<UIMainMenuScreen>("UIMainMenuScreen");
    registry.Register<UIGameScreen>("UIGameScreen");
    registry.Register<UIVictoryScreen>("UIVictoryScreen");
    registry.Register<UIDefeatScreen>("UIDefeatScreen");
    registry.Register<UILoadingScreen>("UILoadingScreen");
    registry.Register<MainCanvasView>("MainCanvasView");
    registry.Register<MetaScreenView>("MetaScreenView");
    registry.Register<UIAttackPad>("UIAttackPad");
    registry.Register<UIMapHUD>("UIMapHUD");
    registry.Register<UIMapPoint>("UIMapPoint");
    registry.Register<FeedbacksCollectionView>("FeedbacksCollectionView");
    registry.Register<engine::FeedbackPlayer>("FeedbackPlayer");
    registry.Register<FeedbackItems>("FeedbackItems");
}
