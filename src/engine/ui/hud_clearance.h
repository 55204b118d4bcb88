#pragma once
// Keeping the world's labels and the screen's markers clear of the heads-up display.
//
// A `HudElement` marks an interface element of a screen canvas as part of the heads-up display: the counters,
// the buttons, the plates at the top. Panels in the world (prices, timers, health bars) and the markers that point
// at something off the screen are meant to be read beside them, never under them or half off the screen.
//
// Promises:
// - DrawnCanvasBounds is the box around what an element draws: every picture and text of it and below it that
//   shows (a badge or a timer pill that hangs over its edge included), as last laid out, turned and scaled; a nested
//   canvas and a part marked `HudSpread` are left out. An element that draws nothing is its own rectangle.
//   DrawnCanvasRects gives the same pictures and texts one box each.
// - HudRects lists, in screen pixels, the drawn boxes of the marked elements that show: active, on a screen canvas,
//   not faded out by a canvas group, and not parked wholly off the screen.
// - PlaceClear returns the centre nearest the one asked for, among those that keep a box of that half size whole on
//   the screen and off every rectangle given; when no such place exists it returns the nearest centre that at least
//   keeps the box whole on the screen.
// - WorldCanvasClearance::Keep moves each world canvas that keeps clear of the display (Canvas::keepClearOfHud) and
//   that the screen's camera shows under a marked element or across the screen's edge to the nearest place whole on
//   the screen and clear of the display, when that lies within three times the label's own size; where none does, or
//   where it shows wholly off the screen, it marks it covered, and a covered canvas is not drawn. Every other canvas
//   stands in its place, unmarked. One that must move keeps kWorldLabelHudRoomShare of the screen clear of the
//   display where it can; where only the display's own edges leave it room, it stands there rather than hidden. A
//   standing label keeps clear of the standing labels placed before it in the same way, so that no two print over each
//   other; a panel lying on the ground keeps clear of the display only. The labels are placed from the highest on the
//   screen down, so that one pushed down off the display goes first and the ones under it make way below it. A standing
//   label whose holder (the thing it names) stands off the screen is marked covered too: drawn, it would float over
//   something else; and so is one that could only be moved sideways off its thing (more than a quarter of its width,
//   with the thing no longer under it) or past a label placed before it. It runs once a frame, after the cameras have
//   moved, so the picture of the frame and the mark agree, and keeps its lists from one frame to the next, so a steady
//   frame allocates nothing.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Camera;
class CameraManager;
class Canvas;
class Graphic;
class UiEventSystem;
class UiRect;
struct HudBox;
class World;

class HudElement final : public Behaviour {
public:
    static constexpr StatedKind<HudElement> kKind{BehaviourKind::HudElement};
    BehaviourKind behaviourKind() const final { return kKind.kind; }

    // A window's own button (a panel's close cross) is kept clear of like the display's, but is no side button for
    // a rail to back: the window brings its own frame.
    bool railBacked = true;

    void Bind(FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
    void OnEnable() override;
    void OnDisable() override;
};

// Marks a window's dim or panel that the heads-up display hides under: while one shows on the screen, no marked
// element is drawn or takes a tap, so the buttons do not peek out round the window's edges. A panel slid wholly off
// the screen shows nothing, though it stays active until its slide ends.
//
// A panel that leaves the rest of the display in use (a sheet low on the screen that the player shops from while the
// coins stay in sight) is marked `besideOnly`: it hides just the marked elements whose drawn box it overlaps, so that
// none peeks out round its edge, and leaves the others drawn and in reach.
class HudCover final : public Behaviour {
public:
    bool besideOnly = false;

    void Bind(FieldBinder& binder) override;

protected:
    unsigned hooks() const override { return kNone; }
    void OnEnable() override;
    void OnDisable() override;
};

// Marks a part of a heads-up element that spreads over its neighbours on purpose, as rings that pulse out past the
// element's edge and fade: what is under it stays readable, so the element's drawn box leaves it out.
class HudSpread final : public Behaviour {
public:
    static constexpr StatedKind<HudSpread> kKind{BehaviourKind::HudSpread};
    BehaviourKind behaviourKind() const final { return kKind.kind; }

protected:
    unsigned hooks() const override { return kNone; }
};

// The boxes in canvas units of the pictures and texts an element draws, one each, and the box around them all.
std::vector<Rect> DrawnCanvasRects(const UiRect& element);
Rect DrawnCanvasBounds(const UiRect& element);

// Screen rectangles of the heads-up display's elements that show.
std::vector<Rect> HudRects(const UiEventSystem& ui);
// The display's elements that show, with their drawn boxes, added to `out` in the display's order; `elements` is a
// list to work in. UiEventSystem::hudBoxes keeps one such list a frame.
void CollectHudBoxes(const UiEventSystem& ui, std::vector<HudElement*>& elements, std::vector<HudBox>& out);

// Where a box of half size `half` centred at `wanted` is best put: whole inside `screen` and clear of `keepOut`.
Vec2 PlaceClear(Vec2 wanted, Vec2 half, Rect screen, std::span<const Rect> keepOut);

// The camera whose picture the screen shows last (the one world canvases are drawn with), or nullptr; a camera that
// shows no layer, as the interface's own, is passed over.
const Camera* ScreenCamera(const CameraManager& cameras);

// The screen rectangle around what a world canvas draws, as that camera shows it; empty when it draws nothing or
// lies behind the camera.
std::optional<Rect> WorldCanvasScreenRect(const Canvas& canvas, const Camera& camera);

// Whether a world canvas lies on the ground (a ring round a chest) rather than standing up as a label.
bool LiesFlat(const Canvas& canvas);

// How tall, in metres, the tallest text a world canvas shows stands in the world: every label of the world is
// written at about the size of the others, whatever grows under it.
float TallestWorldText(const Canvas& canvas);
// The most a label's text may stand in the world; the labels over the camp's pads and buildings stand 0.7-1 m tall.
inline constexpr float kTallestWorldLabelText = 1.0f;

// The room a world label keeps off the heads-up display where it can, as a share of the screen's shorter side: about
// half a label's height, so that a price pushed beside a counter reads as its own and not as the counter's.
inline constexpr float kWorldLabelHudRoomShare = 0.05f;

// Whether two rectangles share more than an edge.
bool Overlaps(const Rect& a, const Rect& b);
// Whether a rectangle lies whole inside another.
bool Inside(const Rect& inner, const Rect& outer);

// The screen rectangles of the world canvases that keep clear of the display and show now, uncovered, in the
// screen's camera (the prices, timers and health bars over the world).
std::vector<Rect> ShownWorldLabelRects(UiEventSystem& ui, const CameraManager& cameras);
// The same into `out`, with lists to work in that the caller keeps, so that a steady frame allocates nothing.
struct WorldLabelLists {
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
};
void CollectShownWorldLabelRects(UiEventSystem& ui, const CameraManager& cameras, WorldLabelLists& lists,
                                 std::vector<Rect>& out);

// Room between a marker and what the display or a label draws, in the marker canvas's units: a finger's breadth,
// so that a pointer beside a button reads as its own thing and not as a part of the button. A button's glow may
// still lie under it (the glow is left out of the button's drawn box), but not the button's face or ring.
inline constexpr float kMarkerClearance = 64.0f;
// Room between two markers, in the same units: less than a finger's breadth, enough that two pointers that lie the
// same way read as two.
inline constexpr float kMarkerMarkerClearance = 24.0f;

// Puts a marker of a screen canvas, anchored at the canvas's lower left, with its pivot where a screen point says,
// or as near as keeps all it draws whole on the screen, kMarkerClearance clear of the heads-up display, off the
// glow that spreads round its buttons (`HudSpread`) as it is drawn now, and off the labels over the world that
// show, so that neither hides the other. It keeps kMarkerMarkerClearance off the markers placed before it in the
// frame that still show (UiEventSystem::placedMarkers), so that markers that point the same way stand side by side;
// where no place is clear of them too, it keeps clear of the rest alone. Pushed aside by one of them, it keeps the
// side of it that it stood on the frame before, while that is at most its own size further from its point.
void PlaceMarkerClear(UiRect& marker, Vec2 screen);

// PlaceClear with a memory of the last pass: the places asked for in one pass, in order, are kept, and a label asked
// for again in its turn with the same box, screen and rectangles to keep off (a camera at rest over a battle) gets
// the place found before without the search. The answer is always PlaceClear's.
class ClearPlaceMemo {
public:
    // A new pass: the places are asked for again from the first.
    void Restart() { next_ = 0; }
    Vec2 Place(Vec2 wanted, Vec2 half, const Rect& screen, std::span<const Rect> keepOut);

private:
    struct Asked {
        bool known = false;
        Vec2 wanted{0.0f};
        Vec2 half{0.0f};
        Rect screen;
        std::vector<Rect> keepOut;
        Vec2 placed{0.0f};
    };
    std::vector<Asked> asked_;
    std::size_t next_ = 0;
};

class WorldCanvasClearance {
public:
    void Keep(UiEventSystem& ui, const CameraManager& cameras, Vec2 screenSize);

private:
    ClearPlaceMemo places_;
    std::vector<Canvas*> canvases_;
    struct Placing {
        float screenY;
        std::size_t found;  // where the canvas came in the list, which breaks ties the same way every run
        Canvas* canvas;
    };
    std::vector<Placing> order_;
    std::vector<Rect> keepOut_;
    std::vector<Rect> stood_;  // where each standing label in keepOut_ stood before it was placed
    // keepOut_ as the labels themselves cover the screen, without the room kept round them: a label that finds no
    // place clear of that room may still take one that is clear of the labels.
    std::vector<Rect> tight_;
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
