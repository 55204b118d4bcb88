/*
 * Finds the main canvas marker in the world on every call and caches nothing, so callers get
 * whatever the scene holds at that moment. A null rect or canvas means either no marker or a
 * marker whose object lacks that component. The panel view adds a false SetActive to its own
 * entity, then listens there and passes each change on to its scene object.
 */
#include "ui/screens/main_canvas_view.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {
MainCanvasView* Find(const engine::World& world) {
    return world.FindBehaviour<MainCanvasView>(true);
}
}  // namespace

engine::UiRect* MainCanvasView::RectTransform(const engine::World& world) {
    MainCanvasView* view = Find(world);
    return view == nullptr ? nullptr : view->object().GetBehaviour<engine::UiRect>();
}

engine::Canvas* MainCanvasView::Canvas(const engine::World& world) {
    MainCanvasView* view = Find(world);
    return view == nullptr ? nullptr : view->object().GetBehaviour<engine::Canvas>();
}

// Despite its name this returns a CanvasGroup. A null result only means that the scene has no
// marker, because a missing group is added to the marker's object.
engine::CanvasGroup* MainCanvasView::GraphicRaycaster(const engine::World& world) {
    MainCanvasView* view = Find(world);
    if (view == nullptr)
        return nullptr;
    auto* group = view->object().GetBehaviour<engine::CanvasGroup>();
    return group != nullptr ? group : &view->object().AddBehaviour<engine::CanvasGroup>();
}

void MetaScreenView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddSetActive(false);
    entity.AddUiSetActiveListener(*this);
}

void MetaScreenView::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}
