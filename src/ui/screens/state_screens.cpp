/*
 * Opens a full screen when its application state is announced. Each Init first lets UIScreen set
 * up the screen's own entity, then registers the screen on a freshly made entity, and the matching
 * handler just calls Open. Nothing here closes a screen again.
 */
#include "ui/screens/state_screens.h"

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"

void UIMainMenuScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    registry().contexts().state.CreateEntity().AddAnyMainMenuListener(*this);
}

void UIMainMenuScreen::OnAnyMainMenu(StateEntity) {
    Open();
}

void UIVictoryScreen::Bind(engine::FieldBinder& binder) {
    UIScreen::Bind(binder);
    binder.Field("BackGroundRays", BackGroundRays);
    binder.Field("ContinueGameButton", ContinueGameButton);
}

void UIVictoryScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    Contexts& contexts = registry().contexts();
    contexts.state.CreateEntity().AddAnyVictoryListener(*this);
    // This request belongs to the Ui context, so it needs a listener entity there, apart from the
    // State one above.
    contexts.ui.CreateEntity().AddAnyContinueGameButtonVisibilityChangeRequestListener(*this);
}

void UIVictoryScreen::OnAnyVictory(StateEntity) {
    Open();
}

// Changes the button alone and never opens the screen.
void UIVictoryScreen::OnAnyContinueGameButtonVisibilityChangeRequest(UiEntity, bool value) {
    scene_parts::Show(ContinueGameButton, value);
}

void UIDefeatScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    registry().contexts().state.CreateEntity().AddAnyDefeatListener(*this);
}

void UIDefeatScreen::OnAnyDefeat(StateEntity) {
    Open();
}
