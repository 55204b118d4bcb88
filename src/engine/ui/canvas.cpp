#include "engine/ui/canvas.h"

#include <cmath>

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::FindElements() {
    elements_.clear();
    struct Walk {
        std::vector<Element>& out;
        void operator()(SceneObject& object, int parent) {
            int self = parent;
            if (auto* rect = object.GetBehaviour<UiRect>()) {
                out.push_back({rect, object.GetBehaviour<LayoutGroup>(), parent, {}, glm::mat3(1.0f)});
                self = static_cast<int>(out.size()) - 1;
            }
            SceneTransform& t = object.transform();
            for (int i = 0; i < t.childCount(); ++i) {
                SceneObject& child = t.child(i).object();
                if (child.GetBehaviour<Canvas>() != nullptr)
                    continue;  // a nested canvas lays itself out
                (*this)(child, self);
            }
        }
    };
    Walk{elements_}(object(), -1);
    elementsShape_ = object().shapeVersion();
    elementsFound_ = true;
}

void Canvas::Layout(Vec2 screenSize) {
    if (!elementsFound_ || elementsShape_ != object().shapeVersion())
        FindElements();
    UiRect* own = !elements_.empty() && elements_[0].parent < 0 && &elements_[0].rect->object() == &object()
                      ? elements_[0].rect
                      : nullptr;
    if (mode == Mode::World) {
        scaleFactor_ = 1.0f;
        canvasSize_ = own != nullptr ? own->sizeDelta : referenceResolution;
    } else {
        float logW = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
        float logH = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
        scaleFactor_ = std::exp2(logW + (logH - logW) * matchWidthOrHeight);
        canvasSize_ = screenSize / scaleFactor_;
    }
    // The canvas's own rectangle is the whole canvas, pivot at the lower left.
    const Rect whole{0, 0, canvasSize_.x, canvasSize_.y};
    const glm::mat3 identity(1.0f);
    if (own != nullptr) {
        own->anchorMin = {0, 0};
        own->anchorMax = {0, 0};
        own->pivot = {0, 0};
        own->anchoredPosition = {0, 0};
        own->sizeDelta = canvasSize_;
    }
    // Each element after its parent, as a walk down the tree would reach it; a layout group arranges its children
    // after its own rectangle is known and before they are placed.
    for (Element& e : elements_) {
        const bool atRoot = e.parent < 0;
        e.rect->Layout(atRoot ? whole : elements_[static_cast<std::size_t>(e.parent)].local,
                       atRoot ? identity : elements_[static_cast<std::size_t>(e.parent)].toCanvas, e.rect != own);
        e.local = e.rect->localRect();
        e.toCanvas = e.rect->toCanvas();
        if (e.group != nullptr)
            e.group->Arrange(*e.rect);
    }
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
