#include "engine/ui/canvas.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <algorithm>
#include <tuple>

#include "engine/scene/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::FindElements() {
    elements_.clear();
    groups_.clear();
    struct Walk {
        std::vector<Element>& out;
        void operator()(SceneObject& object, int parent) {
            int self = parent;
            if (auto* rect = object.GetBehaviour<UiRect>()) {
                out.push_back({rect, object.GetBehaviour<LayoutGroup>(), parent, 0, {}, glm::mat3(1.0f)});
                self = static_cast<int>(out.size()) - 1;
            }
            SceneTransform& t = object.transform();
            for (int i = 0; i < t.childCount(); ++i) {
                SceneObject& child = t.child(i).object();
                if (child.GetBehaviour<Canvas>() != nullptr)
                    continue;  // a nested canvas lays itself out
                (*this)(child, self);
            }
            if (self != parent)
                out[static_cast<std::size_t>(self)].end = static_cast<int>(out.size());
        }
    };
    Walk{elements_}(object(), -1);
    for (int i = 0; i < static_cast<int>(elements_.size()); ++i) {
        elements_[static_cast<std::size_t>(i)].rect->LaidOutBy(*this, i);
        if (elements_[static_cast<std::size_t>(i)].group != nullptr)
            groups_.push_back(i);
    }
    pending_.assign((elements_.size() + 63) / 64, 0);
    deferred_.clear();
    elementsShape_ = object().shapeVersion();
    elementsFound_ = true;
}

void Canvas::ElementChanged(const UiRect& rect, int index) {
    if (index < 0 || index >= static_cast<int>(elements_.size()) ||
        elements_[static_cast<std::size_t>(index)].rect != &rect)
        return;  // no longer this canvas's: the shape changed, so the next layout finds its elements again
    if (index <= layingOut_)
        deferred_.push_back(index);
    else
        Mark(index);
}

void Canvas::Layout(Vec2 screenSize) {
    const bool found = !elementsFound_ || elementsShape_ != object().shapeVersion();
    if (found)
        FindElements();
    UiRect* own = !elements_.empty() && elements_[0].parent < 0 && &elements_[0].rect->object() == &object()
                      ? elements_[0].rect
                      : nullptr;
    if (mode == Mode::World) {
        scaleFactor_ = 1.0f;
        canvasSize_ = own != nullptr ? own->sizeDelta() : referenceResolution;
    } else {
        float logW = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
        float logH = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
        scaleFactor_ = std::exp2(fitReference ? std::min(logW, logH) : logW + (logH - logW) * matchWidthOrHeight);
        canvasSize_ = screenSize / scaleFactor_;
    }
    // The canvas's own rectangle is the whole canvas, pivot at the lower left.
    const Rect whole{0, 0, canvasSize_.x, canvasSize_.y};
    if (own != nullptr) {
        own->SetAnchors({0, 0}, {0, 0});
        own->SetPivot({0, 0});
        own->SetAnchoredPosition({0, 0});
        own->SetSizeDelta(canvasSize_);
    }
    const int count = static_cast<int>(elements_.size());
    if (found) {
        for (int i = 0; i < count; ++i)
            Mark(i);
    } else if (std::memcmp(&whole, &lastWhole_, sizeof whole) != 0) {
        for (int i = 0; i < count; i = elements_[static_cast<std::size_t>(i)].end)
            Mark(i);  // the elements at the top, which are placed in the whole canvas
    }
    lastWhole_ = whole;
    // A group places its active children, and whether a child is active is not told to anyone: the groups that
    // show arrange theirs at every layout.
    for (int g : groups_)
        if (elements_[static_cast<std::size_t>(g)].rect->object().activeInHierarchy())
            Mark(g);
    // Each element after its parent, as a walk down the tree would reach it; a layout group arranges its children
    // after its own rectangle is known and before they are placed.
    for (std::size_t w = 0; w < pending_.size(); ++w)
        while (pending_[w] != 0) {
            layingOut_ = static_cast<int>(w * 64) + std::countr_zero(pending_[w]);
            pending_[w] &= pending_[w] - 1;
            LayOut(layingOut_, whole, own);
        }
    layingOut_ = -1;
    for (int i : deferred_)
        Mark(i);
    deferred_.clear();
}

void Canvas::LayOut(int index, const Rect& whole, const UiRect* own) {
    Element& e = elements_[static_cast<std::size_t>(index)];
    static const glm::mat3 identity(1.0f);
    const Element* parent = e.parent < 0 ? nullptr : &elements_[static_cast<std::size_t>(e.parent)];
    e.rect->Layout(parent == nullptr ? whole : parent->local, parent == nullptr ? identity : parent->toCanvas,
                   e.rect != own);
    const Rect local = e.rect->localRect();
    const glm::mat3& toCanvas = e.rect->toCanvas();
    if (std::memcmp(&local, &e.local, sizeof local) != 0 || std::memcmp(&toCanvas, &e.toCanvas, sizeof toCanvas) != 0) {
        e.local = local;
        e.toCanvas = toCanvas;
        for (int child = index + 1; child < e.end; child = elements_[static_cast<std::size_t>(child)].end)
            Mark(child);
    }
    if (e.group != nullptr)
        e.group->Arrange(*e.rect);
}

void Canvas::Awake() {
    if (auto* ui = world().TryService<UiEventSystem>()) {
        ui->Track(*this);
        Layout(ui->screenSize());
        // What this canvas holds of the display was just laid out.
        ui->ForgetHudBoxes();
    }
}

void Canvas::Bind(FieldBinder& b) {
    b.Field("mode", mode);
    b.Field("referenceResolution", referenceResolution);
    b.Field("matchWidthOrHeight", matchWidthOrHeight);
    b.Field("fitReference", fitReference);
    b.Field("sortingOrder", sortingOrder);
    b.Field("keepClearOfHud", keepClearOfHud);
}

void CanvasGroup::Bind(FieldBinder& b) {
    b.Field("alpha", alpha);
    b.Field("interactable", interactable);
    b.Field("blocksRaycasts", blocksRaycasts);
}

Vec3 Canvas::CanvasToWorld(Vec2 canvas) const {
    Vec2 local = canvas - canvasSize_ * 0.5f;
    return transform().TransformPoint(Vec3(local, 0.0f)) + nudge_;
}

bool Canvas::RayToCanvas(Vec3 origin, Vec3 direction, Vec2& canvas) const {
    glm::mat4 toLocal = transform().worldToLocal();
    Vec3 o = Vec3(toLocal * Vec4(origin - nudge_, 1.0f));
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

namespace {

// Where an object stands in the world's hierarchy: its scene, its root, then its index among its siblings on each
// level down. Places compare in the order a search of the world meets the objects.
std::vector<int> HierarchyPlace(const World& world, const SceneObject& object) {
    std::vector<int> place;
    const SceneObject* o = &object;
    for (const SceneObject* parent = o->parentObject(); parent != nullptr; o = parent, parent = o->parentObject()) {
        const SceneTransform& siblings = parent->transform();
        int index = 0;
        while (index < siblings.childCount() && &siblings.child(index).object() != o)
            ++index;
        place.push_back(index);
    }
    for (int s = 0; s < world.sceneCount(); ++s)
        for (int r = 0; r < world.scene(s).rootCount(); ++r)
            if (&world.scene(s).root(r) == o) {
                place.push_back(r);
                place.push_back(s);
            }
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawingOrder(const World& world) {
    std::vector<Canvas*> canvases;
    auto kind = [](const Canvas& c) { return c.mode == Canvas::Mode::ScreenOverlay ? 1 : 0; };
    auto* ui = world.TryService<UiEventSystem>();
    // The system that tracks canvases spares a search of the whole world, twice a frame for drawing alone; the
    // canvases it knows come in the order they woke, so ties go by their places in the hierarchy.
    if (ui != nullptr && ui->ActiveCanvases(canvases)) {
        struct Placed {
            int kind, sortingOrder;
            std::vector<int> place;
            Canvas* canvas;
        };
        std::vector<Placed> placed;
        for (Canvas* canvas : canvases)
            placed.push_back({kind(*canvas), canvas->sortingOrder, HierarchyPlace(world, canvas->object()), canvas});
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return std::tie(a.kind, a.sortingOrder, a.place) < std::tie(b.kind, b.sortingOrder, b.place);
        });
        for (std::size_t i = 0; i < placed.size(); ++i)
            canvases[i] = placed[i].canvas;
        return canvases;
    }
    world.FindBehaviours<Canvas>(canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        if (kind(*a) != kind(*b))
            return kind(*a) < kind(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

}  // namespace engine
