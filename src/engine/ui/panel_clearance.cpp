#include "engine/ui/panel_clearance.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// The panel and its shown children as one box in the panel's own space, its scale and turn undone.
Rect LocalBox(const UiRect& panel, const glm::mat3& toLocal) {
    Rect own = panel.localRect();
    Vec2 low{own.x, own.y}, high{own.x + own.width, own.y + own.height};
    const SceneTransform& t = panel.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const SceneObject& child = t.child(i).object();
        const auto* rect = child.GetBehaviour<UiRect>();
        if (rect == nullptr || !child.activeSelf())
            continue;
        Vec2 corners[4];
        rect->CanvasCorners(corners);
        for (Vec2 corner : corners) {
            const Vec2 at{toLocal * glm::vec3(corner, 1.0f)};
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void PanelClearance::Bind(FieldBinder& b) {
    b.Field("panel", panel);
    b.Field("clearOf", clearOf);
    b.Field("gap", gap);
}

void PanelClearance::Place() {
    UiRect* rect = panel.get();
    Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr)
        return;
    if (!homeKnown_) {
        home_ = rect->anchoredPosition();
        homeKnown_ = true;
    }
    // A window opens from nothing, and one that shut last stands laid out at no size: then the box measured when
    // it last had one stands in, so that it does not show its first frame where it was authored.
    const glm::mat3& toCanvas = rect->toCanvas();
    if (std::abs(glm::determinant(toCanvas)) >= 1e-6f) {
        box_ = LocalBox(*rect, glm::inverse(toCanvas));
        boxKnown_ = true;
    }
    if (!boxKnown_)
        return;
    const Vec2 pivot{toCanvas * glm::vec3(0.0f, 0.0f, 1.0f)};
    Rect box = box_;
    // Where the box stands with the panel at home.
    const Vec2 fromHome = home_ - rect->anchoredPosition();
    box.x += pivot.x + fromHome.x;
    box.y += pivot.y + fromHome.y;

    keepOut_.clear();
    for (const Ref<UiRect>& other : clearOf) {
        if (!other || !other->object().activeInHierarchy())
            continue;
        const Rect drawn = DrawnCanvasBounds(*other);
        keepOut_.push_back({drawn.x - gap, drawn.y - gap, drawn.width + 2.0f * gap, drawn.height + 2.0f * gap});
    }
    const Vec2 half{box.width * 0.5f, box.height * 0.5f};
    const Vec2 wanted{box.x + half.x, box.y + half.y};
    const Vec2 size = canvas->canvasSize();
    Vec2 centre = PlaceClear(wanted, half, {0.0f, 0.0f, size.x, size.y}, keepOut_);
    const Rect placed{centre.x - half.x, centre.y - half.y, box.width, box.height};
    if (std::any_of(keepOut_.begin(), keepOut_.end(), [&](const Rect& r) { return Overlaps(placed, r); }))
        centre = wanted;
    const Vec2 at = home_ + (centre - wanted);
    if (!glm::any(glm::greaterThan(glm::abs(at - rect->anchoredPosition()), Vec2{0.01f})))
        return;
    rect->SetAnchoredPosition(at);
    // Laid out at once: whatever reads the window later in this frame, this rule included, finds it where it stands.
    if (const auto* ui = world().TryService<UiEventSystem>())
        canvas->Layout(ui->screenSize());
}

}  // namespace engine
