#include "engine/ui/hud_rail.h"

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Room left between the rail and the display's other pieces, in canvas units.
constexpr float kGap = 12.0f;

// A piece of a larger heads-up element (the level star on the top band) goes with that element.
bool WithinAnotherElement(const SceneObject& object) {
    for (const SceneTransform* up = object.transform().parent(); up != nullptr; up = up->parent())
        if (up->object().GetBehaviour<HudElement>() != nullptr)
            return true;
    return false;
}

}  // namespace

void HudRail::Bind(FieldBinder& b) {
    b.Field("rightSide", rightSide);
    b.Field("reach", reach);
    b.Field("padding", padding);
}

bool HudRail::Backs(const SceneObject& object) const {
    return std::find(backed_.begin(), backed_.end(), &object) != backed_.end();
}

void HudRail::LateUpdate() {
    auto* rect = object().GetBehaviour<UiRect>();
    auto* ui = world().TryService<UiEventSystem>();
    const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (ui == nullptr || canvas == nullptr)
        return;
    const Vec2 whole = canvas->canvasSize();
    const Rect screen{0.0f, 0.0f, whole.x, whole.y};
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    backed_.clear();
    others_.clear();
    elements_.clear();
    ui->HudElements(elements_);
    for (const HudElement* element : elements_) {
        const SceneObject& other = element->object();
        const auto* otherRect = other.GetBehaviour<UiRect>();
        if (&other == &object() || other.GetBehaviour<HudRail>() != nullptr || otherRect == nullptr ||
            otherRect->canvas() != canvas || !other.activeInHierarchy() || EffectiveGroupState(other).alpha <= 0.01f)
            continue;
        if (WithinAnotherElement(other))
            continue;
        const Rect bounds = DrawnCanvasBounds(*otherRect);
        const bool alongside = rightSide ? bounds.x >= whole.x - reach : bounds.x + bounds.width <= reach;
        // A button slid out past the edge is not there to back.
        if (!Overlaps(bounds, screen))
            continue;
        if (!alongside) {
            others_.push_back(bounds);
            continue;
        }
        low = glm::min(low, Vec2{bounds.x, bounds.y});
        high = glm::max(high, Vec2{bounds.x + bounds.width, bounds.y + bounds.height});
        backed_.push_back(&other);
    }
    const bool any = !backed_.empty();
    for (int i = 0; i < object().transform().childCount(); ++i)
        object().transform().child(i).object().SetActive(any);
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    if (!any) {
        rect->SetSizeDelta({0.0f, 0.0f});
        return;
    }
    const float left = rightSide ? std::max(0.0f, low.x - padding) : 0.0f;
    const float right = rightSide ? whole.x : std::min(whole.x, high.x + padding);
    float bottom = std::max(0.0f, low.y - padding);
    float top = std::min(whole.y, high.y + padding);
    // The rail stops short of the rest of the display above and below its buttons (the counters, the band).
    for (const Rect& other : others_) {
        if (other.x >= right || other.x + other.width <= left)
            continue;
        if (other.y >= high.y)
            top = std::min(top, other.y - kGap);
        else if (other.y + other.height <= low.y)
            bottom = std::max(bottom, other.y + other.height + kGap);
    }
    rect->SetAnchoredPosition({left, bottom});
    rect->SetSizeDelta({right - left, top - bottom});
}

}  // namespace engine
