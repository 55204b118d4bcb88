/*
 * Computes an element's size and its matrix to canvas units, and answers geometric questions from
 * those results. A canvas registers itself through LaidOutBy; after that, a changed field or a
 * local turn or scale reports back to it through Changed. Layout then recomputes only if one of
 * its recorded inputs differs. The corner, bounds and hit queries read the stored results, so they
 * show the last layout, not fields set since.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/ui/canvas.h"

namespace engine {

namespace {
// Scales first, then turns, then moves, so scale and rotation act around the local origin, which
// is the pivot.
glm::mat3 Affine(Vec2 translation, float radians, Vec2 scale) {
    float c = std::cos(radians), s = std::sin(radians);
    // Column-major: columns are the images of x, y and the origin.
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, translation.x, translation.y,
                     1.0f);
}
Vec2 Apply(const glm::mat3& m, Vec2 p) {
    return Vec2(m * glm::vec3(p, 1.0f));
}
}  // namespace

// A behaviour dies with or before its object, so the transform it listens to is still there.
UiRect::~UiRect() {
    // The transform holds one listener, and another may have taken the place since; only this
    // element's own registration is cleared.
    if (listened_ != nullptr && listened_->turnOrScaleListener() == this)
        listened_->SetTurnOrScaleListener(nullptr);
}

void UiRect::Set(Vec2& field, Vec2 value) {
    // Comparing bits makes setting the same NaN again no change, while going from 0 to -0 counts
    // as one.
    if (std::bit_cast<std::uint64_t>(field) == std::bit_cast<std::uint64_t>(value))
        return;
    field = value;
    Changed();
}

void UiRect::Changed() {
    // Before a canvas has claimed the element there is nobody to tell, and the new value simply
    // waits for the first layout.
    if (Canvas* canvas = layoutCanvas_.get())
        canvas->ElementChanged(*this, layoutIndex_);
}

// The index is handed back to the canvas in ElementChanged, so this must be called again whenever
// the element's place in the canvas's list changes.
void UiRect::LaidOutBy(Canvas& canvas, int index) {
    layoutCanvas_ = &canvas;
    layoutIndex_ = index;
    listened_ = &transform();
    listened_->SetTurnOrScaleListener(this);
}

void UiRect::ReadInputs(const Rect& parentLocal, const glm::mat3& parentToCanvas, bool withTransform,
                        float (&out)[kInputs]) const {
    const SceneTransform& t = transform();
    // Without the transform, zeros stand in for scale and rotation, so moving a canvas's own
    // object about does not force a new layout. The flag is an input itself, so switching between
    // the two ways is noticed.
    const Vec3 scale = withTransform ? t.localScale() : Vec3(0.0f);
    const Quat rotation = withTransform ? t.localRotation() : Quat(0.0f, 0.0f, 0.0f, 0.0f);
    const float* matrix = &parentToCanvas[0][0];
    // Everything Layout reads has to be listed here; an input left out could change without the
    // old result being replaced. A new entry also needs kInputs raised.
    const float values[kInputs] = {parentLocal.x,
                                   parentLocal.y,
                                   parentLocal.width,
                                   parentLocal.height,
                                   matrix[0],
                                   matrix[1],
                                   matrix[2],
                                   matrix[3],
                                   matrix[4],
                                   matrix[5],
                                   matrix[6],
                                   matrix[7],
                                   matrix[8],
                                   anchorMin_.x,
                                   anchorMin_.y,
                                   anchorMax_.x,
                                   anchorMax_.y,
                                   pivot_.x,
                                   pivot_.y,
                                   anchoredPosition_.x,
                                   anchoredPosition_.y,
                                   sizeDelta_.x,
                                   sizeDelta_.y,
                                   withTransform ? 1.0f : 0.0f,
                                   scale.x,
                                   scale.y,
                                   scale.z,
                                   rotation.w,
                                   rotation.x,
                                   rotation.y,
                                   rotation.z};
    std::memcpy(out, values, sizeof values);
}

void UiRect::Layout(const Rect& parentLocal, const glm::mat3& parentToCanvas, bool withTransform) {
    float inputs[kInputs];
    ReadInputs(parentLocal, parentToCanvas, withTransform, inputs);
    // Compared bit for bit: -0 and 0 may place differently, and a NaN equals nothing.
    bool same = laidOut_;
    for (int i = 0; same && i < kInputs; ++i)
        same = std::bit_cast<std::uint32_t>(inputs[i]) == std::bit_cast<std::uint32_t>(laidOutFrom_[i]);
    if (same)
        return;
    std::memcpy(laidOutFrom_, inputs, sizeof inputs);
    laidOut_ = true;
    Vec2 parentMin{parentLocal.x, parentLocal.y};
    Vec2 parentSize{parentLocal.width, parentLocal.height};
    // Anchors are fractions of the parent. In an 800 by 600 parent at the origin, both anchors at
    // 0.5 give an empty box at (400, 300), and sizeDelta 100 by 100 is then the whole size.
    // Anchors 0 and 1 with sizeDelta -20 give 780 by 580, a margin of 10 on each side when the
    // pivot is central and anchoredPosition is zero.
    Vec2 boxMin = parentMin + anchorMin_ * parentSize;
    Vec2 boxMax = parentMin + anchorMax_ * parentSize;
    // A sizeDelta more negative than the anchor box is large gives size 0, never a negative one.
    size_ = glm::max(boxMax - boxMin + sizeDelta_, Vec2(0.0f));
    Vec2 pivotInParent = boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;

    if (!withTransform) {
        toCanvas_ = parentToCanvas * Affine(pivotInParent, 0.0f, Vec2(1.0f));
        return;
    }
    const SceneTransform& t = transform();
    Vec3 scale = t.localScale();
    // Only the rotation about the view axis matters on a flat canvas.
    Vec3 forwardish = t.localRotation() * Vec3(1, 0, 0);
    // The angle is read from where the x axis ends up: a quarter turn about z sends it to (0, 1),
    // which gives pi / 2.
    float angle = std::atan2(forwardish.y, forwardish.x);
    // The parent's matrix is built in, so a parent must be laid out before its children.
    toCanvas_ = parentToCanvas * Affine(pivotInParent, angle, Vec2(scale.x, scale.y));
}

// Binds the members directly and so does not call Changed; Layout finds new values by its own
// comparison when it next runs.
void UiRect::Bind(FieldBinder& b) {
    b.Field("anchorMin", anchorMin_);
    b.Field("anchorMax", anchorMax_);
    b.Field("pivot", pivot_);
    b.Field("anchoredPosition", anchoredPosition_);
    b.Field("sizeDelta", sizeDelta_);
}

// These corners run clockwise from the lower left, unlike those of a UiQuad.
void UiRect::CanvasCorners(Vec2 out[4]) const {
    Rect r = localRect();
    out[0] = Apply(toCanvas_, {r.x, r.y});
    out[1] = Apply(toCanvas_, {r.x, r.y + r.height});
    out[2] = Apply(toCanvas_, {r.x + r.width, r.y + r.height});
    out[3] = Apply(toCanvas_, {r.x + r.width, r.y});
}

Rect UiRect::CanvasBounds() const {
    Vec2 c[4];
    CanvasCorners(c);
    // Rotation or a negative scale can make any corner the lowest, so all four are compared. A 100
    // by 100 element turned by 45 degrees has bounds about 141 wide.
    Vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    Vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Needs a matrix that can be inverted; an element scaled to zero has none, which is why
// ContainsCanvasPoint tests the determinant first.
Vec2 UiRect::CanvasToLocal(Vec2 point) const {
    return Apply(glm::inverse(toCanvas_), point);
}

bool UiRect::ContainsCanvasPoint(Vec2 point) const {
    if (std::abs(glm::determinant(toCanvas_)) < 1e-12f)
        return false;  // scaled to nothing
    return localRect().Contains(CanvasToLocal(point));
}

UiRect* UiRect::parentRect() const {
    // Objects without a UiRect are stepped over, so the result may be several levels up.
    for (SceneObject* o = object().parentObject(); o != nullptr; o = o->parentObject())
        if (auto* r = o->GetBehaviour<UiRect>())
            return r;
    return nullptr;
}

Canvas* UiRect::canvas() const {
    return object().GetBehaviourInParent<Canvas>();
}

}  // namespace engine
