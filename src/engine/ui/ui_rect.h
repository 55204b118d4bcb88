#pragma once
// The layout rectangle of an interface element, placed in its parent's rectangle by anchors and a pivot.
//
// Units are canvas units (the canvas is laid out at its reference resolution and scaled to the window), y up,
// with the origin at the lower left of the canvas. The element's own translation is its pivot placement; its
// scene transform adds local scale and a rotation about z around the pivot, which tweens use to punch and spin.
// The canvas lays its elements out each frame, before anything reads them, but only those whose inputs (their own
// fields, their parent's rectangle, their local scale and rotation) changed since; the others keep their results.

#include <glm/mat3x3.hpp>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Canvas;

class UiRect final : public Behaviour, private LocalTurnOrScaleListener {
public:
    static constexpr StatedKind<UiRect> kKind{BehaviourKind::UiRect};
    BehaviourKind behaviourKind() const final { return kKind.kind; }
    ~UiRect() override;

    // The fields a layout reads. Setting one to a new value tells the canvas that lays this element out, which
    // then lays out only what changed and what hangs below it.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 value) { Set(anchorMin_, value); }
    void SetAnchorMax(Vec2 value) { Set(anchorMax_, value); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vec2 value) { Set(pivot_, value); }
    void SetAnchoredPosition(Vec2 value) { Set(anchoredPosition_, value); }
    void SetSizeDelta(Vec2 value) { Set(sizeDelta_, value); }

    void Bind(FieldBinder& binder) override;

    // Stretches to fill the parent.
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        SetSizeDelta({0, 0});
        SetAnchoredPosition({0, 0});
    }

    // Results of the last layout pass.
    Vec2 size() const { return size_; }
    // The rectangle in the element's own space: the pivot is at the origin.
    Rect localRect() const { return {-size_.x * pivot_.x, -size_.y * pivot_.y, size_.x, size_.y}; }
    // Maps the element's own space to canvas units.
    const glm::mat3& toCanvas() const { return toCanvas_; }
    // The rectangle's corners in canvas units: lower left, upper left, upper right, lower right.
    void CanvasCorners(Vec2 out[4]) const;
    // An axis-aligned box around the element in canvas units.
    Rect CanvasBounds() const;
    // Whether a point in canvas units lies inside the (possibly rotated) rectangle.
    bool ContainsCanvasPoint(Vec2 point) const;
    Vec2 CanvasToLocal(Vec2 point) const;

    // The nearest UiRect above this one, or nullptr at the canvas root.
    UiRect* parentRect() const;
    Canvas* canvas() const;

    // Places this element inside the parent rectangle (in the parent's own space) and stores the result.
    // A canvas's own rectangle leaves its transform out: that places the canvas in the world, not in itself.
    void Layout(const Rect& parentLocal, const glm::mat3& parentToCanvas, bool withTransform = true);

    // The canvas that lays this element out, and where in its list; set when the canvas finds its elements.
    void LaidOutBy(Canvas& canvas, int index);

protected:
    unsigned hooks() const override { return kNone; }

private:
    // Compared bit for bit, as the layout compares its inputs.
    void Set(Vec2& field, Vec2 value);
    void Changed();
    void LocalTurnOrScaleChanged() override { Changed(); }

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0.0f, 0.0f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Ref<Canvas> layoutCanvas_;
    int layoutIndex_ = -1;
    SceneTransform* listened_ = nullptr;

    // Everything the last layout read, bit for bit: the same inputs give the same results.
    static constexpr int kInputs = 31;
    void ReadInputs(const Rect& parentLocal, const glm::mat3& parentToCanvas, bool withTransform,
                    float (&out)[kInputs]) const;

    Vec2 size_{0.0f};
    glm::mat3 toCanvas_{1.0f};
    float laidOutFrom_[kInputs] = {};
    bool laidOut_ = false;
};

}  // namespace engine
