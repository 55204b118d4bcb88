#include "ui/screens/state_screens.h"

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
    contexts.ui.CreateEntity().AddAnyContinueGameButtonVisibilityChangeRequestListener(*this);
}

void UIVictoryScreen::OnAnyVictory(StateEntity) {
    Open();
}

void UIVictoryScreen::OnAnyContinueGameButtonVisibilityChangeRequest(UiEntity, bool value) {
    if (UIButton* button = ContinueGameButton.get())
        button->object().SetActive(value);
}

void UIDefeatScreen::Init(UiEntity entity) {
    UIScreen::Init(entity);
    registry().contexts().state.CreateEntity().AddAnyDefeatListener(*this);
}

void UIDefeatScreen::OnAnyDefeat(StateEntity) {
    Open();
}
