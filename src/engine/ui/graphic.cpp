#include "engine/ui/graphic.h"

#include "engine/ui/ui_rect.h"

namespace engine {

UiRect* Graphic::rect() const {
    return object().GetBehaviour<UiRect>();
}

bool Graphic::HitTest(Vec2 canvasPoint) const {
    UiRect* r = rect();
    return r != nullptr && r->ContainsCanvasPoint(canvasPoint);
}

bool SpotlightMask::InHole(Vec2 canvasPoint) const {
    UiRect* r = rect();
    if (r == nullptr)
        return false;
    Rect local = r->localRect();
    Vec2 fromCorner = r->CanvasToLocal(canvasPoint) - Vec2(local.x, local.y);
    Vec2 half = holeSize * 0.5f;
    if (half.x <= 0 || half.y <= 0)
        return false;
    Vec2 d = (fromCorner - holeCenter) / half;
    return circular ? glm::dot(d, d) <= 1.0f : (std::abs(d.x) <= 1.0f && std::abs(d.y) <= 1.0f);
}

bool SpotlightMask::HitTest(Vec2 canvasPoint) const {
    return Graphic::HitTest(canvasPoint) && !InHole(canvasPoint);
}

}  // namespace engine
