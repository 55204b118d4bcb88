#include "engine/ui/canvas.h"

#include <cmath>

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

void LayoutTree(SceneObject& object, const Rect& parentLocal, const glm::mat3& parentToCanvas, bool isRoot) {
    Rect local = parentLocal;
    glm::mat3 toCanvas = parentToCanvas;
    if (auto* rect = object.GetBehaviour<UiRect>()) {
        rect->Layout(parentLocal, parentToCanvas, !isRoot);
        local = rect->localRect();
        toCanvas = rect->toCanvas();
        if (auto* group = object.GetBehaviour<LayoutGroup>())
            group->Arrange(*rect);
    }
    SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.child(i).object();
        if (child.GetBehaviour<Canvas>() != nullptr)
            continue;  // a nested canvas lays itself out
        LayoutTree(child, local, toCanvas, false);
    }
}

}  // namespace

void Canvas::Layout(Vec2 screenSize) {
    if (mode == Mode::World) {
        scaleFactor_ = 1.0f;
        auto* rect = object().GetBehaviour<UiRect>();
        canvasSize_ = rect != nullptr ? rect->sizeDelta : referenceResolution;
    } else {
        float logW = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
        float logH = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
        scaleFactor_ = std::exp2(logW + (logH - logW) * matchWidthOrHeight);
        canvasSize_ = screenSize / scaleFactor_;
    }
    // The canvas's own rectangle is the whole canvas, pivot at the lower left.
    Rect whole{0, 0, canvasSize_.x, canvasSize_.y};
    glm::mat3 identity(1.0f);
    if (auto* rect = object().GetBehaviour<UiRect>()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = canvasSize_;
    }
    LayoutTree(object(), whole, identity, true);
}

void Canvas::Awake() {
    if (auto* ui = world().TryService<UiEventSystem>()) {
        ui->Track(*this);
        Layout(ui->screenSize());
    }
}

void Canvas::Bind(FieldBinder& b) {
    b.Field("mode", mode);
    b.Field("referenceResolution", referenceResolution);
    b.Field("matchWidthOrHeight", matchWidthOrHeight);
    b.Field("sortingOrder", sortingOrder);
}

void CanvasGroup::Bind(FieldBinder& b) {
    b.Field("alpha", alpha);
    b.Field("interactable", interactable);
    b.Field("blocksRaycasts", blocksRaycasts);
}

Vec3 Canvas::CanvasToWorld(Vec2 canvas) const {
    Vec2 local = canvas - canvasSize_ * 0.5f;
    return transform().TransformPoint(Vec3(local, 0.0f));
}

bool Canvas::RayToCanvas(Vec3 origin, Vec3 direction, Vec2& canvas) const {
    glm::mat4 toLocal = transform().worldToLocal();
    Vec3 o = Vec3(toLocal * Vec4(origin, 1.0f));
    Vec3 d = Vec3(toLocal * Vec4(direction, 0.0f));
    if (std::abs(d.z) < 1e-8f)
        return false;
    float t = -o.z / d.z;
    if (t < 0)
        return false;
    Vec3 hit = o + d * t;
    canvas = Vec2(hit) + canvasSize_ * 0.5f;
    return true;
}

GroupState EffectiveGroupState(const SceneObject& object) {
    GroupState state;
    for (const SceneObject* o = &object; o != nullptr; o = o->parentObject()) {
        if (auto* group = o->GetBehaviour<CanvasGroup>()) {
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        if (o->GetBehaviour<Canvas>() != nullptr)
            break;
    }
    return state;
}

std::vector<Canvas*> CanvasesInDrawingOrder(const World& world) {
    std::vector<Canvas*> canvases;
    world.FindBehaviours<Canvas>(canvases);
    auto kind = [](const Canvas& c) { return c.mode == Canvas::Mode::ScreenOverlay ? 1 : 0; };
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        if (kind(*a) != kind(*b))
            return kind(*a) < kind(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

}  // namespace engine
