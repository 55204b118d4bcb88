#pragma once
// The layout rectangle of an interface element, placed in its parent's rectangle by anchors and a pivot.
//
// Units are canvas units (the canvas is laid out at its reference resolution and scaled to the window), y up,
// with the origin at the lower left of the canvas. The element's own translation is its pivot placement; its
// scene transform adds local scale and a rotation about z around the pivot, which tweens use to punch and spin.
// The canvas lays its elements out each frame, before anything reads them; an element whose inputs (its own fields,
// its parent's rectangle, its local scale and rotation) are those of its last layout keeps its results.

#include <glm/mat3x3.hpp>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Canvas;

class UiRect final : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    void Bind(FieldBinder& binder) override;

    // Stretches to fill the parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    // Results of the last layout pass.
    Vec2 size() const { return size_; }
    // The rectangle in the element's own space: the pivot is at the origin.
    Rect localRect() const { return {-size_.x * pivot.x, -size_.y * pivot.y, size_.x, size_.y}; }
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

protected:
    unsigned hooks() const override { return kNone; }

private:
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
