#pragma once
// Lays out every canvas and routes the one pointer to interface elements.
//
// Promises:
// - Hit tests respect what lies on top: canvases in drawing order (camera and world canvases, then overlays, each
//   by sorting order, ties in hierarchy order) and, inside a canvas, later siblings above earlier ones.
// - Only active graphics with raycastTarget, inside every RectMask above them and not under a CanvasGroup that
//   stops raycasts, are hit; while a window's cover shows (hudCovered), neither is any part of the heads-up display
//   that the picture leaves out (hud_clearance.h), so a button hidden round the window's edge takes no tap; nor,
//   while a sheet that hides only what it overlaps shows (HiddenBesidePanel), is any element it hides.
// - A click is a press and a release over the same element without a drag in between.
// - Works with no window: layout and hit tests are plain arithmetic.
// - Layout and Update reach every canvas and scroll view of the world, awake or not yet (a canvas lays itself out
//   when it first wakes). The system the world has as its service from the start knows them as they wake (Track);
//   any other searches the world for them each frame.

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace engine {

class Canvas;
class Graphic;
class HudCover;
class HudElement;
class SceneObject;
class UiRect;
class UiScrollRect;
class World;

// A heads-up element that shows (on an active object, on a canvas, not faded out by a canvas group) and the box
// around what it draws, in its canvas's units (DrawnCanvasBounds).
struct HudBox {
    HudElement* element = nullptr;
    const UiRect* rect = nullptr;
    const Canvas* canvas = nullptr;
    Rect drawn;
};

class UiEventSystem {
public:
    explicit UiEventSystem(World& world) : world_(world) {}

    // Maps a screen point onto a world-space canvas, in canvas units; set by whoever owns the cameras.
    std::function<bool(const Canvas& canvas, Vec2 screen, Vec2& canvasPoint)> worldCanvasPoint;
    // Sets worldCanvasPoint from a camera's screen-to-ray mapping: the ray meets each world canvas's plane.
    using ScreenRay = std::function<bool(Vec2 screen, Vec3& origin, Vec3& direction)>;
    void UseCameraRays(ScreenRay screenToRay);
    // Movement in screen pixels beyond which a press becomes a drag.
    float dragThreshold = 12.0f;

    void Layout(Vec2 screenSize);
    Vec2 screenSize() const { return screenSize_; }

    // The topmost graphic at a screen point, or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    // The same against canvases already listed by CanvasesInDrawingOrder, for a caller that casts many rays into
    // an unchanged interface.
    Graphic* Raycast(Vec2 screen, const std::vector<Canvas*>& canvasesInDrawingOrder) const;

    // Feeds one pointer phase; call once a frame after Layout.
    void Process(PointerPhase phase, Vec2 screen);
    // Moves what moves by itself (scroll views gliding and springing back); call once a frame before Layout.
    void Update(float deltaTime);

    // A screen point in a canvas's units; false for a world canvas the point does not reach.
    bool ScreenToCanvas(const Canvas& canvas, Vec2 screen, Vec2& canvasPoint) const;

    // The element currently held down, if any.
    SceneObject* pressedObject() const { return pressed_.get(); }

    // From now on canvases and scroll views are known as they wake rather than searched for; only for a system
    // that is the world's service before anything in the world has woken. Throws std::logic_error otherwise.
    void TrackFromStart();
    // The canvases on active objects, in the order they woke; false, leaving `out` alone, when it does not track.
    bool ActiveCanvases(std::vector<Canvas*>& out) const;
    // Called by canvases and scroll views as they wake.
    void Track(Canvas& canvas);
    void Track(UiScrollRect& view);

    // The heads-up display's elements that are enabled on active objects, in the order they were enabled, added to
    // `out`; they add and remove themselves (hud_clearance.h).
    void AddHudElement(HudElement& element);
    void RemoveHudElement(const HudElement& element);
    void HudElements(std::vector<HudElement*>& out) const;
    // Those of them that show, with their drawn boxes, in the same order: worked out at the first ask and kept for
    // every ask after it until the next layout, until an element comes or goes, or until ForgetHudBoxes. A drawn box
    // follows the layout, so the side rails and the clearance read one list a frame rather than each working it out.
    const std::vector<HudBox>& hudBoxes();
    void ForgetHudBoxes() { hudBoxesKnown_ = false; }
    // Whether a window that the display hides under shows now, on the screen as last laid out (a panel parked or
    // sliding wholly beyond the screen's edge hides nothing); its cover adds and removes itself. The picture and the
    // hit test both ask this, so a side button is drawn in just the frames in which it takes a tap.
    void AddHudCover(HudCover& cover);
    void RemoveHudCover(const HudCover& cover);
    bool hudCovered() const;
    // Whether a panel that covers only what it overlaps (HudCover::besideOnly) shows now over this element of the
    // display, as last laid out: such an element is neither drawn nor hit, as under a whole cover.
    bool HiddenBesidePanel(const HudElement& element) const;

    // The markers put at the screen's edge since the last clearance pass (PlaceMarkerClear), each with the box it
    // draws in screen pixels, so that a marker placed later in the frame stands beside them rather than on them. The
    // clearance pass ends the frame's list; the list itself is kept, so a steady frame allocates nothing.
    struct PlacedMarker {
        Ref<UiRect> marker;
        Rect drawn;
    };
    std::vector<PlacedMarker>& placedMarkers() { return placedMarkers_; }

    World& world() const { return world_; }

private:
    // The event as the receiver's canvas sees it.
    PointerEvent For(SceneObject* receiver, const PointerEvent& event) const;
    // Whether the part of the display an object is in is hidden now: under a whole cover that shows (covered), or
    // beside a sheet over it or over an element it hangs under.
    bool HiddenUnderCover(const SceneObject& object, bool covered) const;

    World& world_;
    Vec2 screenSize_{1080.0f, 1920.0f};
    Ref<SceneObject> pressed_;
    Ref<SceneObject> dragTarget_;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    bool dragging_ = false;
    bool tracking_ = false;
    std::vector<Ref<Canvas>> canvases_;  // in the order they woke; gone ones are dropped at the next layout
    std::vector<Ref<UiScrollRect>> scrollViews_;
    std::vector<Ref<HudElement>> hud_;
    std::vector<HudBox> hudBoxes_;
    std::vector<HudElement*> hudElementsToBox_;
    bool hudBoxesKnown_ = false;
    std::vector<Ref<HudCover>> hudCovers_;
    std::vector<PlacedMarker> placedMarkers_;
    // Lists each frame's update and layout fill again, kept so that a steady frame allocates nothing.
    std::vector<UiScrollRect*> viewsToAdvance_;
    std::vector<Canvas*> canvasesToLayOut_;
};

// The graphics of a canvas that show, in drawing order, without those of canvases nested in it.
void CollectCanvasGraphics(SceneObject& canvasObject, std::vector<Graphic*>& out);

}  // namespace engine
