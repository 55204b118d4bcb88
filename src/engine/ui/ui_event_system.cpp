#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

int KindOrder(const Canvas& canvas) {
    return canvas.mode == Canvas::Mode::ScreenOverlay ? 1 : 0;
}

// Graphics of a canvas in drawing order, stopping at nested canvases.
void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out, bool isRoot) {
    if (!object.activeInHierarchy())
        return;
    if (!isRoot && object.GetBehaviour<Canvas>() != nullptr)
        return;
    if (auto* graphic = object.GetBehaviour<Graphic>())
        out.push_back(graphic);
    SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectGraphics(t.child(i).object(), out, false);
}

bool InsideMasks(const Graphic& graphic, Vec2 point) {
    for (SceneObject* o = graphic.object().parentObject(); o != nullptr; o = o->parentObject()) {
        if (o->GetBehaviour<RectMask>() != nullptr)
            if (auto* r = o->GetBehaviour<UiRect>(); r != nullptr && !r->ContainsCanvasPoint(point))
                return false;
        if (o->GetBehaviour<Canvas>() != nullptr)
            break;
    }
    return true;
}

template <class Handler>
Handler* FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = o->parentObject()) {
        for (const auto& b : o->behaviours())
            if (b->isActiveAndEnabled())
                if (auto* h = dynamic_cast<Handler*>(b.get()))
                    return h;
        if (o->GetBehaviour<Canvas>() != nullptr)
            break;
    }
    return nullptr;
}

template <class Handler>
SceneObject* HandlerObject(SceneObject* object) {
    Handler* h = FindHandler<Handler>(object);
    return h != nullptr ? &dynamic_cast<Behaviour*>(h)->object() : nullptr;
}

}  // namespace

std::vector<Canvas*> UiEventSystem::SortedCanvases() const {
    std::vector<Canvas*> canvases;
    world_.FindBehaviours<Canvas>(canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (KindOrder(*a) != KindOrder(*b))
            return KindOrder(*a) < KindOrder(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void UiEventSystem::Layout(Vec2 screenSize) {
    screenSize_ = screenSize;
    std::vector<Canvas*> canvases;
    world_.FindBehaviours<Canvas>(canvases, true);
    for (Canvas* canvas : canvases)
        canvas->Layout(screenSize);
}

Graphic* UiEventSystem::Raycast(Vec2 screen) const {
    auto canvases = SortedCanvases();
    std::vector<Graphic*> graphics;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.isActiveAndEnabled())
            continue;
        Vec2 point;
        if (canvas.mode == Canvas::Mode::World) {
            if (!worldCanvasPoint || !worldCanvasPoint(canvas, screen, point))
                continue;
        } else {
            point = canvas.ScreenToCanvas(screen);
        }
        graphics.clear();
        CollectGraphics(canvas.object(), graphics, true);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            if (!graphic.isActiveAndEnabled() || !graphic.raycastTarget)
                continue;
            if (!EffectiveGroupState(graphic.object()).blocksRaycasts)
                continue;
            if (!InsideMasks(graphic, point) || !graphic.HitTest(point))
                continue;
            return &graphic;
        }
    }
    return nullptr;
}

void UiEventSystem::Process(PointerPhase phase, Vec2 screen) {
    PointerEvent event{screen, pressPosition_, screen - lastPosition_};
    switch (phase) {
        case PointerPhase::Began: {
            Graphic* hit = Raycast(screen);
            pressPosition_ = lastPosition_ = screen;
            event = {screen, screen, {0, 0}};
            dragging_ = false;
            pressed_ = hit != nullptr ? Ref<SceneObject>(&hit->object()) : Ref<SceneObject>();
            dragTarget_ =
                hit != nullptr ? Ref<SceneObject>(HandlerObject<IDragHandler>(&hit->object())) : Ref<SceneObject>();
            if (auto* h = FindHandler<IPointerDownHandler>(pressed_.get()))
                h->OnPointerDown(event);
            return;
        }
        case PointerPhase::Moved:
        case PointerPhase::Stationary: {
            lastPosition_ = screen;
            if (!pressed_ && !dragTarget_)
                return;
            if (!dragging_ && dragTarget_ && glm::length(screen - pressPosition_) > dragThreshold) {
                dragging_ = true;
                if (auto* h = FindHandler<IDragHandler>(dragTarget_.get()))
                    h->OnBeginDrag(event);
            }
            if (dragging_ && phase == PointerPhase::Moved)
                if (auto* h = FindHandler<IDragHandler>(dragTarget_.get()))
                    h->OnDrag(event);
            return;
        }
        case PointerPhase::Ended:
        case PointerPhase::Cancelled: {
            lastPosition_ = screen;
            SceneObject* pressed = pressed_.get();
            if (auto* h = FindHandler<IPointerUpHandler>(pressed))
                h->OnPointerUp(event);
            if (dragging_) {
                if (auto* h = FindHandler<IDragHandler>(dragTarget_.get()))
                    h->OnEndDrag(event);
            } else if (phase == PointerPhase::Ended && pressed != nullptr) {
                SceneObject* clickTarget = HandlerObject<IPointerClickHandler>(pressed);
                Graphic* now = Raycast(screen);
                if (clickTarget != nullptr && now != nullptr && now->transform().IsChildOf(clickTarget->transform()))
                    if (auto* h = FindHandler<IPointerClickHandler>(clickTarget))
                        h->OnPointerClick(event);
            }
            pressed_ = {};
            dragTarget_ = {};
            dragging_ = false;
            return;
        }
    }
}

}  // namespace engine
