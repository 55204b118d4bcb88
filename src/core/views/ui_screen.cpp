/*
 * Prepares a screen when it is bound and switches between screens through the reference held in
 * the registry, so Init must run before Open, which needs the registry service.
 */
#include "core/views/ui_screen.h"

#include "core/views/scene_parts.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

void UIScreen::Init(UiEntity entity) {
    MonoBehAdvUi::Init(entity);
    object().SetActive(false);
    if (engine::UiRect* rect = entity.rectTransform().value.get()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void UIScreen::Open() {
    ViewRegistry& views = registry();
    // Hiding comes before showing, so reopening the current screen leaves it active.
    scene_parts::Show(views.currentOpenScreen, false);
    views.currentOpenScreen = engine::Ref<UIScreen>(this);
    object().SetActive(true);
}

UIScreen* UIScreen::currentOpenScreen(const engine::World& world) {
    const ViewRegistry* views = world.TryService<ViewRegistry>();
    return views == nullptr ? nullptr : views->currentOpenScreen.get();
}
