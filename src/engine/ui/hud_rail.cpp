#include "engine/ui/hud_rail.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Room left between a segment and the display's other pieces, in canvas units.
constexpr float kGap = 12.0f;

// A piece of a larger heads-up element (the level star on the top band) goes with that element, and a rail's
// segment is no button to back.
bool PieceOfAnother(const SceneObject& object) {
    for (const SceneTransform* up = object.transform().parent(); up != nullptr; up = up->parent())
        if (up->object().GetBehaviour<HudElement>() != nullptr || up->object().GetBehaviour<HudRail>() != nullptr)
            return true;
    return false;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void HudRail::Bind(FieldBinder& b) {
    b.Field("rightSide", rightSide);
    b.Field("reach", reach);
    b.Field("padding", padding);
    b.Field("joinGap", joinGap);
}

bool HudRail::Backs(const SceneObject& object) const {
    return std::find(backed_.begin(), backed_.end(), &object) != backed_.end();
}

void HudRail::Collect(const Canvas& canvas) {
    const Vec2 whole = canvas.canvasSize();
    const Rect screen{0.0f, 0.0f, whole.x, whole.y};
    backed_.clear();
    boxes_.clear();
    others_.clear();
    for (const HudBox& box : world().service<UiEventSystem>().hudBoxes()) {
        const SceneObject& other = box.element->object();
        if (box.canvas != &canvas || PieceOfAnother(other))
            continue;
        const Rect& bounds = box.drawn;
        // A button slid out past the edge is not there to back.
        if (!Overlaps(bounds, screen))
            continue;
        const bool alongside =
            box.element->railBacked && (rightSide ? bounds.x >= whole.x - reach : bounds.x + bounds.width <= reach);
        if (!alongside) {
            others_.push_back(bounds);
            continue;
        }
        boxes_.push_back(bounds);
        backed_.push_back(&other);
    }
}

void HudRail::PlaceSegment(SceneObject& segment, const Rect& run, Vec2 whole) const {
    auto* rect = segment.GetBehaviour<UiRect>();
    if (rect == nullptr)
        return;
    const float left = rightSide ? std::max(0.0f, run.x - padding) : 0.0f;
    const float right = rightSide ? whole.x : std::min(whole.x, run.x + run.width + padding);
    float bottom = std::max(0.0f, run.y - padding);
    float top = std::min(whole.y, run.y + run.height + padding);
    // The segment stops short of the rest of the display above and below its buttons (the counters, the band).
    for (const Rect& other : others_) {
        if (other.x >= right || other.x + other.width <= left)
            continue;
        if (other.y >= run.y + run.height)
            top = std::min(top, other.y - kGap);
        else if (other.y + other.height <= run.y)
            bottom = std::max(bottom, other.y + other.height + kGap);
    }
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({left, bottom});
    rect->SetSizeDelta({right - left, std::max(0.0f, top - bottom)});
}

void HudRail::LateUpdate() {
    const auto* rect = object().GetBehaviour<UiRect>();
    const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr || world().TryService<UiEventSystem>() == nullptr)
        return;
    Collect(*canvas);
    // Top down; a button that starts within the join gap under the run so far joins it.
    std::sort(boxes_.begin(), boxes_.end(),
              [](const Rect& a, const Rect& b) { return a.y + a.height > b.y + b.height; });
    std::size_t runs = 0;
    for (const Rect& box : boxes_) {
        if (runs > 0 && box.y + box.height >= boxes_[runs - 1].y - joinGap)
            boxes_[runs - 1] = Union(boxes_[runs - 1], box);
        else
            boxes_[runs++] = box;
    }
    const Vec2 whole = canvas->canvasSize();
    SceneTransform& t = object().transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& segment = t.child(i).object();
        const bool used = static_cast<std::size_t>(i) < runs;
        if (used)
            PlaceSegment(segment, boxes_[static_cast<std::size_t>(i)], whole);
        segment.SetActive(used);
    }
}

}  // namespace engine
