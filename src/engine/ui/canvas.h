#pragma once
// Canvases: the roots of interface trees. A canvas is laid out at its reference resolution and scaled to the
// window so that a layout made for 1080 x 1920 fits any phone shape.
//
// Screen-space canvases cover the window; world-space canvases are flat panels in the scene whose canvas units
// map to world units through the canvas object's transform. Overlay canvases draw above camera canvases, and
// within a kind a higher sortingOrder draws later, on top.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class LayoutGroup;
class UiRect;
class World;

class Canvas final : public Behaviour {
public:
    static constexpr StatedKind<Canvas> kKind{BehaviourKind::Canvas};
    BehaviourKind behaviourKind() const final { return kKind.kind; }
    enum class Mode { ScreenOverlay, ScreenCamera, World };

    Mode mode = Mode::ScreenOverlay;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; in between mixes them on a logarithmic scale.
    float matchWidthOrHeight = 0.5f;
    // In place of the mix above: the whole reference rectangle fits the screen whatever its shape, so that a
    // window made for it is never cut off (the width is matched on shapes narrower than it, the height on wider).
    bool fitReference = false;
    int sortingOrder = 0;
    // A world canvas that holds a button the player is led to (the village's building signs) stays drawn where it
    // meets the heads-up display or the screen's edge: a sign that vanished would hide what the player must press.
    bool keepClearOfHud = true;

    void Bind(FieldBinder& binder) override;

    // Canvas units to screen pixels (screen-space canvases).
    float scaleFactor() const { return scaleFactor_; }
    // The canvas rectangle in canvas units.
    Vec2 canvasSize() const { return canvasSize_; }
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor_; }
    // A box in canvas units to its box in screen pixels.
    Rect CanvasRectToScreen(const Rect& canvas) const {
        return {canvas.x * scaleFactor_, canvas.y * scaleFactor_, canvas.width * scaleFactor_,
                canvas.height * scaleFactor_};
    }
    // World canvases: canvas units to world units and back. The canvas is centred on its object and lies in the
    // object's local x-y plane, scaled by its transform.
    Vec3 CanvasToWorld(Vec2 canvas) const;
    // Where a ray meets the canvas plane, in canvas units; false when it runs parallel or the plane lies behind.
    bool RayToCanvas(Vec3 origin, Vec3 direction, Vec2& canvas) const;

    // A world canvas that the screen's camera shows under the heads-up display or across the screen's edge is
    // covered, and not drawn (hud_clearance.h).
    bool coveredByHud() const { return coveredByHud_; }
    void SetCoveredByHud(bool covered) { coveredByHud_ = covered; }
    // A world canvas drawn a little away from its place, so that a label that would leave the screen or meet the
    // heads-up display is moved beside it rather than hidden: a world offset added to every point it draws.
    Vec3 nudge() const { return nudge_; }
    void SetNudge(Vec3 nudge) { nudge_ = nudge; }

    // Recomputes the scale and the rectangles of the elements below whose inputs changed since the last layout,
    // inactive ones included, and of what hangs below them; the others keep their rectangles (ui_rect.h).
    void Layout(Vec2 screenSize);
    // An element of this canvas, at that place in its list, was changed: it is laid out again at the next layout.
    void ElementChanged(const UiRect& rect, int index);

protected:
    unsigned hooks() const override { return kNone; }
    // Reports to the world's interface system, and lays out at once so that a canvas first shown this frame is
    // drawn in place.
    void Awake() override;

private:
    // The elements below in the order a layout visits them (each after its parent), found again only when the
    // shape of the tree changed, so a layout makes no type tests and no recursion.
    struct Element {
        UiRect* rect;
        LayoutGroup* group;
        int parent;  // into elements_; -1 for the canvas's whole rectangle
        int end;     // one past its last descendant: those follow it in the list
        Rect local;  // the results its children are placed in
        glm::mat3 toCanvas;
    };
    void FindElements();
    void Mark(int index) { pending_[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64); }
    // Lays out one element and marks its children when what they are placed in moved.
    void LayOut(int index, const Rect& whole, const UiRect* own);

    float scaleFactor_ = 1.0f;
    Vec2 canvasSize_{1080.0f, 1920.0f};
    std::vector<Element> elements_;
    std::vector<int> groups_;  // the elements with a layout group, which look at their children's activity
    std::uint64_t elementsShape_ = 0;
    bool elementsFound_ = false;
    // The elements to lay out at the next layout, a bit each; a change made during a layout to an element it has
    // passed waits for the next one.
    std::vector<std::uint64_t> pending_;
    std::vector<int> deferred_;
    int layingOut_ = -1;
    Rect lastWhole_{};
    bool coveredByHud_ = false;
    Vec3 nudge_{0.0f};
};

inline std::span<const EnumName> EnumNames(Canvas::Mode) {
    static constexpr EnumName names[] = {{"ScreenOverlay", 0}, {"ScreenCamera", 1}, {"World", 2}};
    return names;
}

// Fades and switches off input for a whole subtree.
class CanvasGroup final : public Behaviour {
public:
    static constexpr StatedKind<CanvasGroup> kKind{BehaviourKind::CanvasGroup};
    BehaviourKind behaviourKind() const final { return kKind.kind; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Bind(FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
};

// The combined effect of every CanvasGroup from the object up to its canvas.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const SceneObject& object);

// Every canvas of the world in drawing order: camera and world canvases, then overlays, each kind by sorting
// order, ties in hierarchy order. Hit tests walk it backwards.
std::vector<Canvas*> CanvasesInDrawingOrder(const World& world);

}  // namespace engine
