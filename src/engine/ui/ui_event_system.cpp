#include "engine/ui/ui_event_system.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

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
        // A screen's canvas is the top of what a touch on it can reach; a panel in the world hangs on an object
        // of the scene, which answers touches on it (a villager tapped by its speech bubble).
        if (const Canvas* canvas = o->GetBehaviour<Canvas>(); canvas != nullptr && canvas->mode != Canvas::Mode::World)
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
        // A screen's canvas is the top of what a touch on it can reach; a panel in the world hangs on an object
        // of the scene, which answers touches on it (a villager tapped by its speech bubble).
        if (const Canvas* canvas = o->GetBehaviour<Canvas>(); canvas != nullptr && canvas->mode != Canvas::Mode::World)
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

void UiEventSystem::UseCameraRays(ScreenRay screenToRay) {
    worldCanvasPoint = [screenToRay = std::move(screenToRay)](const Canvas& canvas, Vec2 screen, Vec2& point) {
        Vec3 origin, direction;
        return screenToRay(screen, origin, direction) && canvas.RayToCanvas(origin, direction, point);
    };
}

bool UiEventSystem::ScreenToCanvas(const Canvas& canvas, Vec2 screen, Vec2& point) const {
    if (canvas.mode != Canvas::Mode::World) {
        point = canvas.ScreenToCanvas(screen);
        return true;
    }
    return worldCanvasPoint && worldCanvasPoint(canvas, screen, point);
}

PointerEvent UiEventSystem::For(SceneObject* receiver, const PointerEvent& event) const {
    PointerEvent out = event;
    const Canvas* canvas = receiver != nullptr ? receiver->GetBehaviourInParent<Canvas>() : nullptr;
    Vec2 now, before, press;
    if (canvas != nullptr && ScreenToCanvas(*canvas, event.screenPosition, now) &&
        ScreenToCanvas(*canvas, event.screenPosition - event.delta, before) &&
        ScreenToCanvas(*canvas, event.pressScreenPosition, press)) {
        out.canvasPosition = now;
        out.canvasDelta = now - before;
        out.pressCanvasPosition = press;
        out.onCanvas = true;
    }
    return out;
}

namespace {

// Drops the handles of behaviours that are gone.
template <class T>
void Prune(std::vector<Ref<T>>& tracked) {
    tracked.erase(std::remove_if(tracked.begin(), tracked.end(), [](const Ref<T>& r) { return !r; }), tracked.end());
}

}  // namespace

void UiEventSystem::TrackFromStart() {
    if (world_.objectCount() != 0)
        throw std::logic_error("the interface system can only track a world that has no objects yet");
    if (world_.TryService<UiEventSystem>() != this)
        throw std::logic_error("the interface system tracks only as the world's service");
    tracking_ = true;
}

void UiEventSystem::Track(Canvas& canvas) {
    if (tracking_)
        canvases_.emplace_back(&canvas);
}

bool UiEventSystem::ActiveCanvases(std::vector<Canvas*>& out) const {
    if (!tracking_)
        return false;
    for (const Ref<Canvas>& tracked : canvases_)
        if (Canvas* canvas = tracked.get(); canvas != nullptr && canvas->object().activeInHierarchy())
            out.push_back(canvas);
    return true;
}

void UiEventSystem::Track(UiScrollRect& view) {
    if (tracking_)
        scrollViews_.emplace_back(&view);
}

void UiEventSystem::AddHudElement(HudElement& element) {
    hud_.emplace_back(&element);
    ForgetHudBoxes();
}

void UiEventSystem::RemoveHudElement(const HudElement& element) {
    std::erase_if(hud_, [&](const Ref<HudElement>& held) { return !held || held.get() == &element; });
    ForgetHudBoxes();
}

void UiEventSystem::HudElements(std::vector<HudElement*>& out) const {
    for (const Ref<HudElement>& held : hud_)
        if (HudElement* element = held.get(); element != nullptr && element->isActiveAndEnabled())
            out.push_back(element);
}

const std::vector<HudBox>& UiEventSystem::hudBoxes() {
    if (!hudBoxesKnown_) {
        hudBoxes_.clear();
        CollectHudBoxes(*this, hudElementsToBox_, hudBoxes_);
        hudBoxesKnown_ = true;
    }
    return hudBoxes_;
}

void UiEventSystem::AddHudCover(HudCover& cover) {
    hudCovers_.emplace_back(&cover);
}

void UiEventSystem::RemoveHudCover(const HudCover& cover) {
    std::erase_if(hudCovers_, [&](const Ref<HudCover>& held) { return !held || held.get() == &cover; });
}

namespace {

// Whether a window's cover shows on the screen as last laid out. A panel that slides in and out keeps its cover
// while it is parked or still sliding beyond the screen's edge, where it hides nothing: the display shows, and
// answers taps, until the panel comes on and from the moment it has gone off.
bool CoverShows(const HudCover& cover) {
    if (!cover.isActiveAndEnabled())
        return false;
    const auto* rect = cover.object().GetBehaviour<UiRect>();
    const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr || canvas->mode == Canvas::Mode::World)
        return true;
    const Vec2 whole = canvas->canvasSize();
    return Overlaps(rect->CanvasBounds(), {0.0f, 0.0f, whole.x, whole.y});
}

// A screen canvas's box in screen pixels.
std::optional<Rect> OnScreen(const UiRect& rect, const Rect& bounds) {
    const Canvas* canvas = rect.canvas();
    if (canvas == nullptr || canvas->mode == Canvas::Mode::World)
        return std::nullopt;
    return canvas->CanvasRectToScreen(bounds);
}

}  // namespace

bool UiEventSystem::hudCovered() const {
    return std::any_of(hudCovers_.begin(), hudCovers_.end(), [](const Ref<HudCover>& held) {
        return held.get() != nullptr && !held->besideOnly && CoverShows(*held);
    });
}

bool UiEventSystem::HiddenBesidePanel(const HudElement& element) const {
    if (!element.railBacked)
        return false;
    const auto* rect = element.object().GetBehaviour<UiRect>();
    std::optional<Rect> drawn;
    for (const Ref<HudCover>& held : hudCovers_) {
        if (held.get() == nullptr || !held->besideOnly || !CoverShows(*held))
            continue;
        const auto* panel = held->object().GetBehaviour<UiRect>();
        const auto covered = panel != nullptr ? OnScreen(*panel, panel->CanvasBounds()) : std::nullopt;
        if (!covered || rect == nullptr)
            continue;
        if (!drawn)
            drawn = OnScreen(*rect, DrawnCanvasBounds(*rect));
        if (drawn && Overlaps(*drawn, *covered))
            return true;
    }
    return false;
}

// The picture leaves out a hidden element of the display with all that hangs under it, so every element above the
// object on its canvas is asked, not only the nearest. A window's own button is kept, as the picture keeps it.
bool UiEventSystem::HiddenUnderCover(const SceneObject& object, bool covered) const {
    for (const SceneObject* o = &object; o != nullptr; o = o->parentObject()) {
        if (const auto* element = o->GetBehaviour<HudElement>();
            element != nullptr && element->railBacked && (covered || HiddenBesidePanel(*element)))
            return true;
        if (o->GetBehaviour<Canvas>() != nullptr)
            break;
    }
    return false;
}

void CollectCanvasGraphics(SceneObject& canvasObject, std::vector<Graphic*>& out) {
    CollectGraphics(canvasObject, out, true);
}

void UiEventSystem::Update(float deltaTime) {
    // A scroll view that never woke was never active, so the tracked ones are all that can move.
    std::vector<UiScrollRect*>& views = viewsToAdvance_;
    views.clear();
    if (tracking_) {
        Prune(scrollViews_);
        for (const Ref<UiScrollRect>& view : scrollViews_)
            views.push_back(view.get());
    } else {
        world_.FindBehaviours<UiScrollRect>(views);
    }
    for (UiScrollRect* view : views)
        if (view->isActiveAndEnabled())
            view->Advance(deltaTime);
}

void UiEventSystem::Layout(Vec2 screenSize) {
    screenSize_ = screenSize;
    ForgetHudBoxes();
    std::vector<Canvas*>& canvases = canvasesToLayOut_;
    canvases.clear();
    if (tracking_) {
        Prune(canvases_);
        for (const Ref<Canvas>& canvas : canvases_)
            canvases.push_back(canvas.get());
    } else {
        world_.FindBehaviours<Canvas>(canvases, true);
    }
    for (Canvas* canvas : canvases)
        canvas->Layout(screenSize);
}

Graphic* UiEventSystem::Raycast(Vec2 screen) const {
    return Raycast(screen, CanvasesInDrawingOrder(world_));
}

Graphic* UiEventSystem::Raycast(Vec2 screen, const std::vector<Canvas*>& canvases) const {
    std::vector<Graphic*> graphics;
    // What the picture leaves out takes no touch: a side button hidden round a window's edge is not there to tap.
    const bool covered = hudCovered();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.isActiveAndEnabled())
            continue;
        Vec2 point;
        if (!ScreenToCanvas(canvas, screen, point))
            continue;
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
            if (HiddenUnderCover(graphic.object(), covered))
                continue;
            return &graphic;
        }
    }
    return nullptr;
}

void UiEventSystem::Process(PointerPhase phase, Vec2 screen) {
    PointerEvent event;
    event.screenPosition = screen;
    event.pressScreenPosition = pressPosition_;
    event.delta = screen - lastPosition_;
    switch (phase) {
        case PointerPhase::Began: {
            Graphic* hit = Raycast(screen);
            pressPosition_ = lastPosition_ = screen;
            event.pressScreenPosition = screen;
            event.delta = {0, 0};
            dragging_ = false;
            pressed_ = hit != nullptr ? Ref<SceneObject>(&hit->object()) : Ref<SceneObject>();
            dragTarget_ =
                hit != nullptr ? Ref<SceneObject>(HandlerObject<IDragHandler>(&hit->object())) : Ref<SceneObject>();
            if (auto* h = FindHandler<IPointerDownHandler>(pressed_.get()))
                h->OnPointerDown(For(pressed_.get(), event));
            return;
        }
        case PointerPhase::Moved:
        case PointerPhase::Stationary: {
            lastPosition_ = screen;
            if (!pressed_ && !dragTarget_)
                return;
            if (!dragging_ && dragTarget_ && glm::length(screen - pressPosition_) > dragThreshold) {
                dragging_ = true;
                // A drag that belongs to something else (a list under a button) takes the press away: the button
                // is let go at once, so it neither stays pressed while the list moves nor clicks at the end.
                IPointerUpHandler* up = FindHandler<IPointerUpHandler>(pressed_.get());
                if (up != nullptr && &dynamic_cast<Behaviour*>(up)->object() != dragTarget_.get()) {
                    up->OnPointerUp(For(pressed_.get(), event));
                    pressed_ = {};
                }
                if (auto* h = FindHandler<IDragHandler>(dragTarget_.get()))
                    h->OnBeginDrag(For(dragTarget_.get(), event));
            }
            if (dragging_ && phase == PointerPhase::Moved)
                if (auto* h = FindHandler<IDragHandler>(dragTarget_.get()))
                    h->OnDrag(For(dragTarget_.get(), event));
            return;
        }
        case PointerPhase::Ended:
        case PointerPhase::Cancelled: {
            lastPosition_ = screen;
            SceneObject* pressed = pressed_.get();
            if (auto* h = FindHandler<IPointerUpHandler>(pressed))
                h->OnPointerUp(For(pressed, event));
            if (dragging_) {
                if (auto* h = FindHandler<IDragHandler>(dragTarget_.get()))
                    h->OnEndDrag(For(dragTarget_.get(), event));
            } else if (phase == PointerPhase::Ended && pressed != nullptr) {
                SceneObject* clickTarget = HandlerObject<IPointerClickHandler>(pressed);
                Graphic* now = Raycast(screen);
                if (clickTarget != nullptr && now != nullptr && now->transform().IsChildOf(clickTarget->transform()))
                    if (auto* h = FindHandler<IPointerClickHandler>(clickTarget))
                        h->OnPointerClick(For(clickTarget, event));
            }
            pressed_ = {};
            dragTarget_ = {};
            dragging_ = false;
            return;
        }
    }
}

}  // namespace engine
