#include "engine/ui/hud_clearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/camera/camera_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {

void HudElement::Bind(FieldBinder& b) {
    b.Field("railBacked", railBacked);
}

void HudElement::OnEnable() {
    if (auto* ui = world().TryService<UiEventSystem>())
        ui->AddHudElement(*this);
}

void HudElement::OnDisable() {
    if (auto* ui = world().TryService<UiEventSystem>())
        ui->RemoveHudElement(*this);
}

void HudCover::Bind(FieldBinder& b) {
    b.Field("besideOnly", besideOnly);
}

void HudCover::OnEnable() {
    if (auto* ui = world().TryService<UiEventSystem>())
        ui->AddHudCover(*this);
}

void HudCover::OnDisable() {
    if (auto* ui = world().TryService<UiEventSystem>())
        ui->RemoveHudCover(*this);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

namespace {

// The alpha an object's canvas groups leave it, given what the groups above it leave its parent.
float GroupAlphaBelow(const SceneObject& object, float above) {
    const auto* group = object.GetBehaviour<CanvasGroup>();
    return group != nullptr ? group->alpha * above : above;
}

// The walk below carries the groups' alpha down from the object it starts at, so each picture is not climbed
// back to its canvas for it: a display of a hundred pictures, a few levels deep, is walked once a frame.
template <class Take>
void VisitDrawn(const SceneObject& object, float alpha, Take& take) {
    const auto* graphic = object.GetBehaviour<Graphic>();
    if (graphic != nullptr && graphic->rect() != nullptr && graphic->enabled() && graphic->color.a > 0.01f &&
        alpha > 0.01f)
        take(graphic->rect()->CanvasBounds());
    const SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const SceneObject& child = t.child(i).object();
        if (child.activeSelf() && child.GetBehaviour<Canvas>() == nullptr && child.GetBehaviour<HudSpread>() == nullptr)
            VisitDrawn(child, GroupAlphaBelow(child, alpha), take);
    }
}

// Hands `take` the box of each picture and text that the object and what hangs below it draw.
template <class Take>
void VisitDrawn(const SceneObject& object, Take& take) {
    VisitDrawn(object, EffectiveGroupState(object).alpha, take);
}

// The screen rectangles of the display's elements that show on a screen canvas, and lie on it, added to `out`.
void AddHudRects(std::span<const HudBox> boxes, std::vector<Rect>& out) {
    for (const HudBox& box : boxes) {
        const Canvas& canvas = *box.canvas;
        if (canvas.mode == Canvas::Mode::World)
            continue;
        const Rect& bounds = box.drawn;
        // A button parked wholly off the screen (a side button slid out) is not there to keep clear of.
        const Vec2 whole = canvas.canvasSize();
        if (!Overlaps(bounds, {0.0f, 0.0f, whole.x, whole.y}))
            continue;
        out.push_back(canvas.CanvasRectToScreen(bounds));
    }
}

// The screen rectangles of what the shown elements' spreading parts draw now (the glow rings round a button): a
// neighbour may lie under them, but a marker set on one reads as a part of the button.
void AddSpreadRects(const UiEventSystem& ui, std::vector<Rect>& out) {
    std::vector<HudElement*> elements;
    ui.HudElements(elements);
    for (const HudElement* element : elements) {
        const SceneObject& object = element->object();
        const auto* rect = object.GetBehaviour<UiRect>();
        const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
        if (canvas == nullptr || canvas->mode == Canvas::Mode::World || !object.activeInHierarchy() ||
            EffectiveGroupState(object).alpha <= 0.01f)
            continue;
        const SceneTransform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const SceneObject& child = t.child(i).object();
            if (!child.activeSelf() || child.GetBehaviour<HudSpread>() == nullptr)
                continue;
            Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
            bool any = false;
            auto widen = [&](const Rect& r) {
                low = glm::min(low, Vec2{r.x, r.y});
                high = glm::max(high, Vec2{r.x + r.width, r.y + r.height});
                any = true;
            };
            VisitDrawn(child, widen);
            if (!any)
                continue;
            const Vec2 size = high - low;
            out.push_back(canvas->CanvasRectToScreen(Rect{low.x, low.y, size.x, size.y}));
        }
    }
}

// WorldCanvasScreenRect, with a list to collect the canvas's graphics in.
std::optional<Rect> ScreenRectOf(const Canvas& canvas, const Camera& camera, std::vector<Graphic*>& graphics) {
    graphics.clear();
    CollectCanvasGraphics(const_cast<SceneObject&>(canvas.object()), graphics);
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const Graphic* graphic : graphics) {
        const UiRect* rect = graphic->rect();
        if (rect == nullptr || !graphic->enabled() || graphic->color.a <= 0.01f ||
            EffectiveGroupState(graphic->object()).alpha <= 0.01f)
            continue;
        Vec2 corners[4];
        rect->CanvasCorners(corners);
        for (const Vec2 corner : corners) {
            const Vec3 screen = camera.WorldToScreenPoint(canvas.CanvasToWorld(corner));
            if (screen.z <= 0.0f)
                return std::nullopt;
            low = glm::min(low, Vec2(screen));
            high = glm::max(high, Vec2(screen));
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

std::vector<Rect> DrawnCanvasRects(const UiRect& element) {
    std::vector<Rect> rects;
    auto add = [&rects](const Rect& r) { rects.push_back(r); };
    VisitDrawn(element.object(), add);
    if (rects.empty())
        rects.push_back(element.CanvasBounds());
    return rects;
}

Rect DrawnCanvasBounds(const UiRect& element) {
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    bool any = false;
    auto widen = [&](const Rect& r) {
        low = glm::min(low, Vec2{r.x, r.y});
        high = glm::max(high, Vec2{r.x + r.width, r.y + r.height});
        any = true;
    };
    VisitDrawn(element.object(), widen);
    if (!any)
        return element.CanvasBounds();
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void CollectHudBoxes(const UiEventSystem& ui, std::vector<HudElement*>& elements, std::vector<HudBox>& out) {
    elements.clear();
    ui.HudElements(elements);
    for (HudElement* element : elements) {
        const SceneObject& object = element->object();
        const auto* rect = object.GetBehaviour<UiRect>();
        const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
        if (canvas == nullptr || !object.activeInHierarchy() || EffectiveGroupState(object).alpha <= 0.01f)
            continue;
        out.push_back({element, rect, canvas, DrawnCanvasBounds(*rect)});
    }
}

std::vector<Rect> HudRects(const UiEventSystem& ui) {
    std::vector<HudElement*> elements;
    std::vector<HudBox> boxes;
    CollectHudBoxes(ui, elements, boxes);
    std::vector<Rect> rects;
    AddHudRects(boxes, rects);
    return rects;
}

namespace {

Vec2 KeepOnScreen(Vec2 centre, Vec2 half, const Rect& screen) {
    const Vec2 low{screen.x + half.x, screen.y + half.y};
    const Vec2 high{screen.x + screen.width - half.x, screen.y + screen.height - half.y};
    return {low.x <= high.x ? std::clamp(centre.x, low.x, high.x) : screen.x + screen.width * 0.5f,
            low.y <= high.y ? std::clamp(centre.y, low.y, high.y) : screen.y + screen.height * 0.5f};
}

bool Clear(Vec2 centre, Vec2 half, std::span<const Rect> keepOut) {
    const Rect box{centre.x - half.x, centre.y - half.y, half.x * 2.0f, half.y * 2.0f};
    return std::none_of(keepOut.begin(), keepOut.end(), [&](const Rect& r) { return Overlaps(box, r); });
}

// The four nearest centres that take the box off one rectangle, each kept on the screen.
std::array<Vec2, 4> WaysOff(Vec2 centre, Vec2 half, const Rect& r, const Rect& screen) {
    constexpr float kGap = 1.0f;
    return {KeepOnScreen({r.x - half.x - kGap, centre.y}, half, screen),
            KeepOnScreen({r.x + r.width + half.x + kGap, centre.y}, half, screen),
            KeepOnScreen({centre.x, r.y - half.y - kGap}, half, screen),
            KeepOnScreen({centre.x, r.y + r.height + half.y + kGap}, half, screen)};
}

float Distance2(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

Vec2 PlaceClear(Vec2 wanted, Vec2 half, Rect screen, std::span<const Rect> keepOut) {
    const Vec2 start = KeepOnScreen(wanted, half, screen);
    if (Clear(start, half, keepOut))
        return start;
    // Off one rectangle, and where that lands on another, off that one too: the nearest such place wins.
    std::optional<Vec2> best;
    // Only a nearer place is tested against every rectangle: most candidates lose on distance alone.
    float bestDistance2 = 0.0f;
    auto consider = [&](Vec2 candidate) {
        const float distance2 = Distance2(candidate, wanted);
        if ((!best || distance2 < bestDistance2) && Clear(candidate, half, keepOut)) {
            best = candidate;
            bestDistance2 = distance2;
        }
    };
    for (const Rect& first : keepOut)
        for (Vec2 once : WaysOff(start, half, first, screen)) {
            consider(once);
            for (const Rect& second : keepOut)
                for (Vec2 twice : WaysOff(once, half, second, screen))
                    consider(twice);
        }
    if (best)
        return *best;
    // Crowded all round: the first clear place on the way to the middle of the screen.
    const Vec2 middle{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
    constexpr int kSteps = 32;
    for (int i = 1; i <= kSteps; ++i) {
        const Vec2 candidate = KeepOnScreen(start + (middle - start) * (static_cast<float>(i) / kSteps), half, screen);
        if (Clear(candidate, half, keepOut))
            return candidate;
    }
    return start;
}

Vec2 ClearPlaceMemo::Place(Vec2 wanted, Vec2 half, const Rect& screen, std::span<const Rect> keepOut) {
    const std::size_t turn = next_++;
    if (turn == asked_.size())
        asked_.emplace_back();
    Asked& asked = asked_[turn];
    if (asked.known && asked.wanted == wanted && asked.half == half && asked.screen == screen &&
        std::equal(keepOut.begin(), keepOut.end(), asked.keepOut.begin(), asked.keepOut.end()))
        return asked.placed;
    asked.known = true;
    asked.wanted = wanted;
    asked.half = half;
    asked.screen = screen;
    // Assigned, not made anew: the list keeps its room from one pass to the next.
    asked.keepOut.assign(keepOut.begin(), keepOut.end());
    asked.placed = PlaceClear(wanted, half, screen, keepOut);
    return asked.placed;
}

const Camera* ScreenCamera(const CameraManager& cameras) {
    // The last in drawing order: the deepest, and of equally deep ones the last enabled.
    const Camera* last = nullptr;
    for (const Camera* camera : cameras.enabledCameras())
        // A camera that shows no layer (the interface's own) frames nothing the player sees.
        if (camera->targetTexture() == 0 && camera->cullingMask.bits != 0 &&
            (last == nullptr || camera->depth >= last->depth))
            last = camera;
    return last;
}

bool LiesFlat(const Canvas& canvas) {
    // Its face turned more to the sky than to the side.
    return std::abs(canvas.transform().forward().y) > 0.7f;
}

float TallestWorldText(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    CollectCanvasGraphics(const_cast<SceneObject&>(canvas.object()), graphics);
    const float metresPerUnit = glm::length(canvas.CanvasToWorld({0.0f, 1.0f}) - canvas.CanvasToWorld({0.0f, 0.0f}));
    float tallest = 0.0f;
    for (const Graphic* graphic : graphics)
        if (const auto* text = graphic->object().GetBehaviour<UiText>();
            text != nullptr && text->enabled() && !text->text.empty() && text->object().activeInHierarchy())
            tallest = std::max(tallest, text->fontSize * metresPerUnit);
    return tallest;
}

std::optional<Rect> WorldCanvasScreenRect(const Canvas& canvas, const Camera& camera) {
    std::vector<Graphic*> graphics;
    return ScreenRectOf(canvas, camera, graphics);
}

std::vector<Rect> ShownWorldLabelRects(UiEventSystem& ui, const CameraManager& cameras) {
    std::vector<Rect> rects;
    WorldLabelLists lists;
    CollectShownWorldLabelRects(ui, cameras, lists, rects);
    return rects;
}

void CollectShownWorldLabelRects(UiEventSystem& ui, const CameraManager& cameras, WorldLabelLists& lists,
                                 std::vector<Rect>& out) {
    out.clear();
    const Camera* camera = ScreenCamera(cameras);
    if (camera == nullptr)
        return;
    lists.canvases.clear();
    if (!ui.ActiveCanvases(lists.canvases))
        ui.world().FindBehaviours<Canvas>(lists.canvases);
    for (const Canvas* canvas : lists.canvases)
        if (canvas->mode == Canvas::Mode::World && canvas->keepClearOfHud && canvas->isActiveAndEnabled() &&
            !canvas->coveredByHud() && camera->cullingMask.Contains(canvas->object().layer()))
            if (const std::optional<Rect> shown = ScreenRectOf(*canvas, *camera, lists.graphics))
                out.push_back(*shown);
}

namespace {

// Whether a marker placed before in the frame still shows: a pointer hidden or shrunk to nothing since leaves its
// place free.
bool StillShows(const UiEventSystem::PlacedMarker& placed) {
    const UiRect* marker = placed.marker.get();
    return marker != nullptr && marker->object().activeInHierarchy() && placed.drawn.width > 0.0f &&
           placed.drawn.height > 0.0f;
}

}  // namespace

void PlaceMarkerClear(UiRect& marker, Vec2 screen) {
    Canvas* canvas = marker.canvas();
    if (canvas == nullptr)
        return;
    auto* ui = marker.world().TryService<UiEventSystem>();
    const float scale = canvas->scaleFactor();
    std::vector<Rect> keepOut;
    if (ui != nullptr) {
        std::vector<Rect> screenRects = HudRects(*ui);
        if (const auto* cameras = marker.world().TryService<CameraManager>()) {
            const std::vector<Rect> labels = ShownWorldLabelRects(*ui, *cameras);
            screenRects.insert(screenRects.end(), labels.begin(), labels.end());
        }
        for (const Rect& r : screenRects)
            keepOut.push_back({r.x / scale - kMarkerClearance, r.y / scale - kMarkerClearance,
                               r.width / scale + 2 * kMarkerClearance, r.height / scale + 2 * kMarkerClearance});
        // A glow ring only fades out past its button, so the marker keeps off it but needs no room beyond it.
        std::vector<Rect> spreads;
        AddSpreadRects(*ui, spreads);
        for (const Rect& r : spreads)
            keepOut.push_back({r.x / scale, r.y / scale, r.width / scale, r.height / scale});
    }
    // The markers placed before this one in the frame come last, so that where no place keeps clear of them all
    // the display still is.
    const std::size_t displayCount = keepOut.size();
    if (ui != nullptr)
        for (const UiEventSystem::PlacedMarker& placed : ui->placedMarkers())
            if (placed.marker.get() != &marker && StillShows(placed))
                keepOut.push_back({placed.drawn.x / scale - kMarkerMarkerClearance,
                                   placed.drawn.y / scale - kMarkerMarkerClearance,
                                   placed.drawn.width / scale + 2 * kMarkerMarkerClearance,
                                   placed.drawn.height / scale + 2 * kMarkerMarkerClearance});
    // What the marker draws reaches past its own rectangle where a turned arrow sticks out; it is measured from the
    // pivot as last laid out, which is where the rectangle stands.
    Vec2 half = marker.sizeDelta() * 0.5f;
    Vec2 offset{0.0f};
    const Rect drawn = DrawnCanvasBounds(marker);
    const bool drawsSomething = drawn.width > 0.0f && drawn.height > 0.0f;
    if (drawsSomething) {
        const glm::vec3 pivot = marker.toCanvas() * glm::vec3(0.0f, 0.0f, 1.0f);
        half = {drawn.width * 0.5f, drawn.height * 0.5f};
        offset = Vec2{drawn.x, drawn.y} + half - Vec2{pivot.x, pivot.y};
    }
    // A unit in from the edges, so that a box that stands at the edge is not cut by a rounding.
    const Vec2 size = canvas->canvasSize();
    const Rect bounds{1, 1, size.x - 2, size.y - 2};
    const Vec2 wanted = canvas->ScreenToCanvas(screen) + offset;
    Vec2 centre = PlaceClear(wanted, half, bounds, keepOut);
    const bool clear = Clear(centre, half, keepOut);
    if (!clear && keepOut.size() > displayCount)
        centre = PlaceClear(wanted, half, bounds, std::span<const Rect>(keepOut.data(), displayCount));
    // Pushed aside by a marker placed before it, a marker keeps to the side of that marker (where it stands now) it
    // stood on the frame before, while a clear place there is at most a marker's size further from its point: else
    // two markers that point almost the same way would trade sides each time the small gap between their points
    // changed its sign. Only the first placed marker in its way is looked at.
    const Rect wantedBox{wanted.x - half.x, wanted.y - half.y, 2 * half.x, 2 * half.y};
    for (std::size_t i = displayCount; clear && i < keepOut.size(); ++i) {
        if (!Overlaps(wantedBox, keepOut[i]))
            continue;
        const Vec2 pusher{keepOut[i].x + keepOut[i].width * 0.5f, keepOut[i].y + keepOut[i].height * 0.5f};
        const Vec2 before = marker.anchoredPosition() + offset;
        if (glm::dot(before - pusher, centre - pusher) < 0.0f) {
            const Vec2 kept = PlaceClear(pusher - (centre - pusher), half, bounds, keepOut);
            if (Clear(kept, half, keepOut) && glm::dot(kept - pusher, before - pusher) > 0.0f &&
                glm::distance(kept, wanted) <= glm::distance(centre, wanted) + 2 * std::max(half.x, half.y))
                centre = kept;
        }
        break;
    }
    marker.SetAnchors({0, 0}, {0, 0});
    marker.SetAnchoredPosition(centre - offset);
    if (ui == nullptr)
        return;
    // Where it now draws, in screen pixels, for the markers placed after it; asked again, it takes its own entry.
    const Vec2 low = canvas->CanvasToScreen(centre - half);
    const Vec2 high = canvas->CanvasToScreen(centre + half);
    const Rect shown = drawsSomething ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
    std::vector<UiEventSystem::PlacedMarker>& placedMarkers = ui->placedMarkers();
    const auto own = std::find_if(placedMarkers.begin(), placedMarkers.end(),
                                  [&](const UiEventSystem::PlacedMarker& p) { return p.marker.get() == &marker; });
    if (own != placedMarkers.end())
        own->drawn = shown;
    else
        placedMarkers.push_back({Ref<UiRect>(&marker), shown});
}

namespace {

// Where a label that would cross the screen's edge or meet the display is drawn instead: the nearest place whole on
// the screen and clear of the display, as a world offset, when that is no further than three times the label's own size
// from where it stands (further off, it would no longer read as the label of its thing); none when it should be
// hidden. A label moved on from a first move (`shown` where that left it) is held to that distance from where it
// stood (`stood`) as a whole, in the sizes it had there: moved down the screen a box grows, and so would its limit.
std::optional<Vec3> NudgeClear(const Canvas& canvas, const Camera& camera, const Rect& shown, const Rect& screen,
                               std::span<const Rect> hud, ClearPlaceMemo* places, const Rect* stood = nullptr) {
    // Wholly off the screen the thing it labels is out of sight too.
    if (!Overlaps(shown, screen))
        return std::nullopt;
    // A few pixels to spare: through a perspective lens a label's near edge moves a little more than its middle.
    constexpr float kSpare = 4.0f;
    // How far it may go, in its own sizes: as far as a counter is tall, not across the screen.
    constexpr float kFurthest = 3.0f;
    const Vec2 half{shown.width * 0.5f + kSpare, shown.height * 0.5f + kSpare};
    const Vec2 centre{shown.x + shown.width * 0.5f, shown.y + shown.height * 0.5f};
    // Without a memory the place is searched for afresh, which keeps a rare second search from shifting the turns
    // of the memory's answers.
    const Vec2 placed = places ? places->Place(centre, half, screen, hud) : PlaceClear(centre, half, screen, hud);
    const Rect& own = stood ? *stood : shown;
    const Vec2 whole = placed - Vec2{own.x + own.width * 0.5f, own.y + own.height * 0.5f};
    if (std::abs(whole.x) > kFurthest * own.width || std::abs(whole.y) > kFurthest * own.height)
        return std::nullopt;
    const float depth = camera.WorldToScreenPoint(canvas.CanvasToWorld(canvas.canvasSize() * 0.5f)).z;
    return camera.ScreenToWorldPoint({placed, depth}) - camera.ScreenToWorldPoint({centre, depth});
}

// Where the thing a standing label names stands on the screen: the spot of the label's holder, with its depth. None
// for a label with no holder, which names nothing but itself.
std::optional<Vec3> HolderSpot(const Canvas& canvas, const Camera& camera) {
    const SceneTransform* holder = canvas.transform().parent();
    if (holder == nullptr)
        return std::nullopt;
    return camera.WorldToScreenPoint(holder->position());
}

// Whether that thing is out of the player's sight: behind the camera or off the screen. Its label would float over
// something else, so it is not drawn until the thing comes into view. A thing under the display still has its label
// moved beside the display: most of it may show, and its price is wanted.
bool OutOfSight(Vec3 spot, const Rect& screen) {
    return spot.z <= 0.0f || spot.x < screen.x || spot.x > screen.x + screen.width || spot.y < screen.y ||
           spot.y > screen.y + screen.height;
}

// Whether a label moved from one box to another still stands over its thing: the thing's spot stays under it, or it
// went sideways by no more than a quarter of its width. Moved further, it reads as the label of whatever it came to
// stand over.
bool StaysOver(const Rect& from, const Rect& to, Vec3 spot) {
    const float sideways = std::abs((to.x + to.width * 0.5f) - (from.x + from.width * 0.5f));
    return (spot.x >= to.x && spot.x <= to.x + to.width) || sideways <= from.width * 0.25f;
}

// Whether a label moved from where it stands to another box jumped over a label placed before it: the two now read
// the other way round (a building's price under its level), or the moved one as the other's. Each earlier label is
// compared where it stands and where it was placed.
bool JumpsOver(const Rect& from, const Rect& to, std::span<const Rect> stood, std::span<const Rect> placed) {
    const auto middle = [](const Rect& r) { return Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}; };
    const Vec2 a = middle(from), b = middle(to);
    const float left = std::min(from.x, to.x), right = std::max(from.x + from.width, to.x + to.width);
    const float low = std::min(from.y, to.y), high = std::max(from.y + from.height, to.y + to.height);
    // Two labels in one column (a shrine's price over its level) have no order across the screen to keep, nor two
    // in one row an order up it: only an order that stood clear of their widths, or heights, counts.
    const auto apart = [](float one, float other, float size) { return std::abs(one - other) > size * 0.25f; };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Vec2 was = middle(stood[i]), is = middle(placed[i]);
        const Rect& label = placed[i];
        if (apart(a.y, was.y, from.height) && (a.y - was.y) * (b.y - is.y) < 0.0f && left < label.x + label.width &&
            label.x < right)
            return true;
        if (apart(a.x, was.x, from.width) && (a.x - was.x) * (b.x - is.x) < 0.0f && low < label.y + label.height &&
            label.y < high)
            return true;
    }
    return false;
}

bool ShowsClear(const Rect& shown, const Rect& screen, std::span<const Rect> hud) {
    return Inside(shown, screen) &&
           std::none_of(hud.begin(), hud.end(), [&](const Rect& r) { return Overlaps(shown, r); });
}

}  // namespace

void WorldCanvasClearance::Keep(UiEventSystem& ui, const CameraManager& cameras, Vec2 screenSize) {
    canvases_.clear();
    if (!ui.ActiveCanvases(canvases_))
        ui.world().FindBehaviours<Canvas>(canvases_);
    const Camera* camera = ScreenCamera(cameras);
    // The labels highest on the screen are placed first: a label pushed down off the display then goes where the
    // ones under it stood, and they make way below it in their turn, so that each building's labels keep their
    // order. Sorted in place, ties kept in the order the canvases were found, so that a still camera asks the same in
    // the same order, on every run.
    if (camera != nullptr) {
        order_.clear();
        for (std::size_t i = 0; i < canvases_.size(); ++i)
            order_.push_back({camera->WorldToScreenPoint(canvases_[i]->transform().position()).y, i, canvases_[i]});
        std::sort(order_.begin(), order_.end(), [](const Placing& a, const Placing& b) {
            return a.screenY != b.screenY ? a.screenY > b.screenY : a.found < b.found;
        });
        for (std::size_t i = 0; i < order_.size(); ++i)
            canvases_[i] = order_[i].canvas;
    }
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    // The display first; after it each standing label as it is placed, so that the next keeps off it too.
    keepOut_.clear();
    stood_.clear();
    tight_.clear();
    places_.Restart();
    std::size_t hudCount = 0;
    bool hudFound = false;
    for (Canvas* canvas : canvases_) {
        if (canvas->mode != Canvas::Mode::World)
            continue;
        bool covered = false;
        Vec3 nudge{0.0f};
        // Measured where it stands, not where the last frame moved it.
        canvas->SetNudge(nudge);
        if (camera != nullptr && canvas->keepClearOfHud && canvas->isActiveAndEnabled() &&
            camera->cullingMask.Contains(canvas->object().layer()))
            if (const std::optional<Rect> shown = ScreenRectOf(*canvas, *camera, graphics_)) {
                if (!hudFound) {
                    AddHudRects(ui.hudBoxes(), keepOut_);
                    hudCount = keepOut_.size();
                    tight_.assign(keepOut_.begin(), keepOut_.end());
                    // A label pushed aside that only just clears a counter reads as one with it ("READY" beside
                    // the lives count as one line): moved, it keeps a little room off the display, as it does off
                    // other labels. The tight list keeps the display's own edges, so that no label is hidden for
                    // the room.
                    const float room = std::min(screen.width, screen.height) * kWorldLabelHudRoomShare;
                    for (std::size_t i = 0; i < hudCount; ++i)
                        keepOut_[i] = {keepOut_[i].x - room, keepOut_[i].y - room, keepOut_[i].width + 2.0f * room,
                                       keepOut_[i].height + 2.0f * room};
                    hudFound = true;
                }
                // A panel lying on the ground is meant to be under what stands on it: it keeps clear of the
                // display only, and the labels standing over it do not move for it.
                const bool standing = !LiesFlat(*canvas);
                const std::size_t count = standing ? keepOut_.size() : hudCount;
                std::optional<Rect> placed = shown;
                // A standing label names its holder: shown only while the holder shows, and moved only so far as
                // it still stands over it and keeps its place among the labels before it.
                const std::optional<Vec3> spot = standing ? HolderSpot(*canvas, *camera) : std::nullopt;
                const std::span<const Rect> labelsBefore(keepOut_.data() + hudCount, keepOut_.size() - hudCount);
                // Where it shows clear of what it must keep off, as it stands or moved; none where it cannot.
                const auto placeClearOf = [&](std::span<const Rect> keepOut, ClearPlaceMemo* places,
                                              bool onward) -> std::optional<Rect> {
                    // Where it stands clear of the display's own edges it stays: the room is kept by a label
                    // that must move, not asked of one that need not.
                    if (ShowsClear(*shown, screen, std::span<const Rect>(tight_.data(), hudCount)) &&
                        ShowsClear(*shown, screen, keepOut.subspan(hudCount))) {
                        nudge = Vec3{0.0f};
                        canvas->SetNudge(nudge);
                        return shown;
                    }
                    // Moved, it is measured again: where it still fails it is hidden after all.
                    std::optional<Vec3> moved = NudgeClear(*canvas, *camera, *shown, screen, keepOut, places);
                    if (!moved)
                        return std::nullopt;
                    canvas->SetNudge(*moved);
                    std::optional<Rect> there = ScreenRectOf(*canvas, *camera, graphics_);
                    // The move is reckoned at the canvas's middle, and through the lens a part further off moves
                    // less: a ring on the ground whose icon lies metres beyond it falls short. Rather than hidden,
                    // such a box is moved on once from where it came to.
                    if (onward && there && !ShowsClear(*there, screen, keepOut))
                        if (const std::optional<Vec3> further =
                                NudgeClear(*canvas, *camera, *there, screen, keepOut, nullptr, &*shown)) {
                            moved = *moved + *further;
                            canvas->SetNudge(*moved);
                            there = ScreenRectOf(*canvas, *camera, graphics_);
                        }
                    if (there && ShowsClear(*there, screen, keepOut) &&
                        (!spot ||
                         (StaysOver(*shown, *there, *spot) && !JumpsOver(*shown, *there, stood_, labelsBefore)))) {
                        nudge = *moved;
                        return there;
                    }
                    canvas->SetNudge(Vec3{0.0f});
                    return std::nullopt;
                };
                if (spot && OutOfSight(*spot, screen)) {
                    placed.reset();
                    covered = true;
                } else {
                    placed = placeClearOf(std::span<const Rect>(keepOut_.data(), count), &places_, false);
                    // A price the player needs is better close under another label than hidden, and one whole on
                    // the screen better moved on than hidden; one across the screen's edge is not moved on: its
                    // thing is mostly out of sight.
                    if (!placed)
                        placed =
                            placeClearOf(std::span<const Rect>(tight_.data(), count), nullptr, Inside(*shown, screen));
                    covered = !placed.has_value();
                }
                if (placed && standing) {
                    // With a quarter of its height kept clear above and below it, so that a label that makes way
                    // under it reads as a label of its own, not as a line of the same one.
                    const float room = placed->height * 0.25f;
                    keepOut_.push_back({placed->x, placed->y - room, placed->width, placed->height + 2.0f * room});
                    tight_.push_back(*placed);
                    stood_.push_back(*shown);
                }
            }
        canvas->SetNudge(nudge);
        canvas->SetCoveredByHud(covered);
    }
    // The last to read the frame's boxes: whatever asks after it, before the next layout, sees the display as it is
    // then.
    ui.ForgetHudBoxes();
    // The markers of the next frame are placed afresh, each against those placed before it then.
    ui.placedMarkers().clear();
}

}  // namespace engine
