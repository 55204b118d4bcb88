// World labels and screen markers against the heads-up display: where a marker goes, and which labels are left out
// of the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/engine_test_support.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

bool BoxClear(Vec2 centre, Vec2 half, const std::vector<Rect>& keepOut) {
    const Rect box{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
    for (const Rect& r : keepOut)
        if (Overlaps(box, r))
            return false;
    return true;
}

// A headless world with a camera two metres up and six back, looking straight ahead, and an empty canvas for the
// display; null, with a failure, when the runtime does not start.
struct CameraAndDisplay {
    std::unique_ptr<Runtime> runtime;
    Camera* camera = nullptr;
    SceneObject* hud = nullptr;
};

CameraAndDisplay StartCameraAndDisplay(const std::string& folder) {
    CameraAndDisplay made{engine::testing::HeadlessRuntime(engine::testing::FreshFolder(folder))};
    if (!made.runtime)
        return made;
    World& world = made.runtime->world();
    SceneObject& cameraObject = world.CreateObject("Camera");
    made.camera = &cameraObject.AddBehaviour<Camera>();
    cameraObject.transform().SetPosition({0, 2, -6});
    cameraObject.transform().LookAt({0, 2, 0});
    made.hud = &world.CreateObject("Hud");
    made.hud->AddBehaviour<Canvas>();
    made.hud->AddBehaviour<UiRect>();
    return made;
}

// A bar 300 px tall across the screen's bottom (0) or top (1), marked as part of the display.
void AddDisplayBar(World& world, SceneObject& hud, float anchorY) {
    SceneObject& o = world.CreateObject("Bar", &hud.transform());
    auto& rect = o.AddBehaviour<UiRect>();
    rect.SetAnchors({0, anchorY}, {1, anchorY});
    rect.SetPivot({0.5f, anchorY});
    rect.SetSizeDelta({0, 300});
    o.AddBehaviour<UiImage>().color = {0.2f, 0.8f, 0.3f, 1};
    o.AddBehaviour<HudElement>();
}

}  // namespace

TEST(HudClearance, AMarkerGoesToTheNearestPlaceOnTheScreenAndOffTheDisplay) {
    const Rect screen{0, 0, 540, 960};
    const Vec2 half{40, 40};
    // A phone's display: a star and two counters down the upper left, a gear at the upper right, a column of
    // buttons on the right and a big button at the lower right.
    const std::vector<Rect> hud{{10, 880, 80, 70},  {10, 800, 160, 60},  {10, 730, 160, 60},
                                {460, 880, 70, 70}, {450, 560, 80, 200}, {330, 40, 200, 200}};
    struct Case {
        const char* what;
        Vec2 wanted;
        Vec2 expected;  // where it lands; {-1, -1} for anywhere clear
    };
    const Case cases[] = {
        {"in the open it stays", {270, 480}, {270, 480}},
        {"past the left edge it comes back whole", {-300, 480}, {40, 480}},
        {"past the bottom edge too", {200, -50}, {200, 40}},
        {"on the gear it steps off to the nearest side", {495, 900}, {495, 839}},
        {"on the column of buttons it steps off sideways", {500, 650}, {409, 650}},
        {"into the corner of the star and the counters", {-100, 1000}, {-1, -1}},
        {"under the big button at the corner", {600, -100}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const Vec2 at = PlaceClear(c.wanted, half, screen, hud);
        EXPECT_TRUE(BoxClear(at, half, hud)) << c.what << ": at (" << at.x << ", " << at.y << ")";
        EXPECT_TRUE(Inside({at.x - half.x, at.y - half.y, half.x * 2, half.y * 2}, screen)) << c.what;
        if (c.expected.x >= 0) {
            EXPECT_NEAR(at.x, c.expected.x, 1e-3) << c.what;
            EXPECT_NEAR(at.y, c.expected.y, 1e-3) << c.what;
        }
    }
    // Nowhere clear: it still stays whole on the screen.
    const std::vector<Rect> everywhere{{0, 0, 540, 960}};
    const Vec2 at = PlaceClear({-100, 2000}, half, screen, everywhere);
    EXPECT_NEAR(at.x, 40, 1e-3);
    EXPECT_NEAR(at.y, 920, 1e-3);
}

// The memory of the last pass answers as PlaceClear does: again when nothing moved, and anew when the box, the screen
// or the rectangles to keep off changed, or when the labels are asked for in another order. Each label may keep off
// the ones placed before it, so each turn has rectangles of its own.
TEST(HudClearance, TheRememberedPlacesAreAlwaysTheSearchedOnes) {
    const Rect screen{0, 0, 540, 960};
    const std::vector<Rect> hud{{10, 880, 80, 70}, {460, 880, 70, 70}, {450, 560, 80, 200}};
    const std::vector<Rect> moved{{10, 880, 80, 70}, {460, 840, 70, 110}, {450, 560, 80, 200}};
    struct Ask {
        Vec2 wanted;
        Vec2 half;
    };
    const std::vector<Ask> labels{{{495, 900}, {40, 40}}, {{500, 650}, {30, 20}}, {{-20, 480}, {25, 25}}};
    ClearPlaceMemo places;
    auto pass = [&](const std::vector<Ask>& asks, std::vector<Rect> keepOut, const Rect& on, const char* what) {
        places.Restart();
        for (const Ask& a : asks) {
            const Vec2 searched = PlaceClear(a.wanted, a.half, on, keepOut);
            const Vec2 remembered = places.Place(a.wanted, a.half, on, keepOut);
            EXPECT_EQ(remembered.x, searched.x) << what;
            EXPECT_EQ(remembered.y, searched.y) << what;
            keepOut.push_back({searched.x - a.half.x, searched.y - a.half.y, a.half.x * 2, a.half.y * 2});
        }
    };
    pass(labels, hud, screen, "the first pass");
    pass(labels, hud, screen, "nothing moved");
    pass(labels, moved, screen, "a counter grew");
    pass({labels[2], labels[0], labels[1]}, moved, screen, "the labels in another order");
    pass({{{495, 900}, {60, 40}}, labels[1]}, moved, screen, "a label grew, one fewer");
    pass(labels, moved, {0, 0, 960, 540}, "the screen turned");
}

// A panel in the world that the camera shows a little under a marked element or across the screen's edge is moved
// beside it, whole on the screen and clear of the display; one that would have to move further than twice its size is
// covered, and so is one wholly off the screen. Only marked elements that show count.
TEST(HudClearance, WorldPanelsAtTheDisplayOrTheEdgeAreMovedClearOrCovered) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("hud-clearance"));
    ASSERT_TRUE(created);
    Runtime& runtime = *created;
    World& world = runtime.world();
    SceneObject& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddBehaviour<Camera>();
    cameraObject.transform().SetPosition({0, 2, -6});
    cameraObject.transform().LookAt({0, 2, 0});
    // The interface's own camera comes later and shows no layer: the world's camera still frames the labels.
    auto& interfaceCamera = world.CreateObject("InterfaceCamera").AddBehaviour<Camera>();
    interfaceCamera.cullingMask.bits = 0;
    interfaceCamera.clearFlags = CameraClearFlags::Nothing;

    // A label 1 m by 0.5 m facing the camera.
    SceneObject& label = world.CreateObject("Label");
    Canvas& labelCanvas = label.AddBehaviour<Canvas>();
    labelCanvas.mode = Canvas::Mode::World;
    label.AddBehaviour<UiRect>().SetSizeDelta({100, 50});
    label.transform().SetLocalScale(Vec3(0.01f));
    SceneObject& text = world.CreateObject("Text", &label.transform());
    text.AddBehaviour<UiRect>().Stretch();
    text.AddBehaviour<UiImage>().color = {1, 1, 1, 1};

    // A bar across the top of the screen, marked as part of the display, and an unmarked one across the bottom.
    SceneObject& hud = world.CreateObject("Hud");
    hud.AddBehaviour<Canvas>();
    hud.AddBehaviour<UiRect>();
    auto bar = [&](const char* name, float anchorY, bool marked) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &hud.transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.SetAnchors({0, anchorY}, {1, anchorY});
        rect.SetPivot({0.5f, anchorY});
        rect.SetSizeDelta({0, 500});
        o.AddBehaviour<UiImage>().color = {0.2f, 0.8f, 0.3f, 1};
        if (marked)
            o.AddBehaviour<HudElement>();
        return o;
    };
    SceneObject& top = bar("Top", 1, true);
    bar("Bottom", 0, false);
    runtime.RunFrame();

    const Vec2 screen = runtime.screenSize();
    auto placeAt = [&](Vec2 point) {
        label.transform().SetPosition(camera.ScreenToWorldPoint({point.x, point.y, 6}));
        runtime.RunFrame();
        return labelCanvas.coveredByHud();
    };
    const Rect screenRect{0, 0, screen.x, screen.y};
    const Rect topBar{0, screen.y - 500 * hud.GetBehaviour<Canvas>()->scaleFactor(), screen.x,
                      500 * hud.GetBehaviour<Canvas>()->scaleFactor()};
    auto shownAt = [&]() { return WorldCanvasScreenRect(labelCanvas, camera); };
    struct Case {
        const char* what;
        Vec2 point;
        bool covered;
        bool moved;
    };
    const float barEdge = topBar.y;
    const Case cases[] = {
        {"in the middle", screen * 0.5f, false, false},
        {"just under the bar at the top", {screen.x * 0.5f, barEdge + 10}, false, true},
        {"deep under the bar at the top", {screen.x * 0.5f, screen.y - 10}, true, false},
        {"under an element that is not marked", {screen.x * 0.5f, 100}, false, false},
        {"across the left edge", {5, screen.y * 0.5f}, false, true},
        {"below the screen", {screen.x * 0.5f, -200}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeAt(c.point), c.covered) << c.what;
        if (c.covered)
            continue;
        const std::optional<Rect> shown = shownAt();
        ASSERT_TRUE(shown.has_value()) << c.what;
        EXPECT_TRUE(Inside(*shown, screenRect)) << c.what;
        EXPECT_FALSE(Overlaps(*shown, topBar)) << c.what;
        const Vec2 middle{shown->x + shown->width * 0.5f, shown->y + shown->height * 0.5f};
        EXPECT_EQ(glm::length(middle - c.point) > 1.0f, c.moved) << c.what;
    }

    top.SetActive(false);
    EXPECT_FALSE(placeAt({screen.x * 0.5f, screen.y - 100})) << "a marked element that is switched off";
    top.SetActive(true);
    text.SetActive(false);
    EXPECT_FALSE(placeAt({screen.x * 0.5f, screen.y - 30})) << "a panel that draws nothing";
    text.SetActive(true);
    labelCanvas.keepClearOfHud = false;
    EXPECT_FALSE(placeAt({screen.x * 0.5f, screen.y - 100})) << "a sign that stays drawn under the display";
}

// Two labels that stand at one place are drawn apart, the later beside the earlier; a ring lying on the ground under
// them is meant to be under what stands on it, and neither moves for it nor moves.
TEST(HudClearance, LabelsAtOnePlaceAreDrawnApartAndARingOnTheGroundStaysUnderThem) {
    auto created = engine::testing::HeadlessRuntime(engine::testing::FreshFolder("labels-apart"));
    ASSERT_TRUE(created);
    Runtime& runtime = *created;
    World& world = runtime.world();
    SceneObject& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddBehaviour<Camera>();
    cameraObject.transform().SetPosition({0, 6, -6});
    cameraObject.transform().LookAt({0, 0, 0});
    auto label = [&](const char* name, Vec3 at, bool flat) -> Canvas& {
        SceneObject& o = world.CreateObject(name);
        Canvas& canvas = o.AddBehaviour<Canvas>();
        canvas.mode = Canvas::Mode::World;
        // A label 1 m by 0.5 m; a ring 3 m across.
        o.AddBehaviour<UiRect>().SetSizeDelta(flat ? Vec2{300, 300} : Vec2{100, 50});
        o.transform().SetLocalScale(Vec3(0.01f));
        o.transform().SetPosition(at);
        if (flat)
            o.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3{1, 0, 0}));
        else
            o.transform().LookAt(cameraObject.transform().position());
        SceneObject& picture = world.CreateObject("Picture", &o.transform());
        picture.AddBehaviour<UiRect>().Stretch();
        picture.AddBehaviour<UiImage>().color = {1, 1, 1, 1};
        return canvas;
    };
    Canvas& ring = label("Ring", {0, 0.05f, 0}, true);
    Canvas& first = label("First", {0, 1, 0}, false);
    Canvas& second = label("Second", {0, 1, 0}, false);
    runtime.RunFrame();
    runtime.RunFrame();

    ASSERT_TRUE(LiesFlat(ring));
    ASSERT_FALSE(LiesFlat(first));
    const std::optional<Rect> a = WorldCanvasScreenRect(first, camera);
    const std::optional<Rect> b = WorldCanvasScreenRect(second, camera);
    const std::optional<Rect> under = WorldCanvasScreenRect(ring, camera);
    ASSERT_TRUE(a && b && under);
    EXPECT_FALSE(first.coveredByHud() || second.coveredByHud());
    EXPECT_EQ(first.nudge(), Vec3{0.0f}) << "the first stands in its place";
    EXPECT_FALSE(Overlaps(*a, *b)) << "the second is drawn beside it";
    EXPECT_EQ(ring.nudge(), Vec3{0.0f});
    EXPECT_TRUE(Overlaps(*a, *under) || Overlaps(*b, *under)) << "a label still stands over the ring";
}

// A label names the thing that holds it: it is not drawn while that thing stands off the screen, and it is moved only
// so far as it still stands over its thing and keeps its place among the labels drawn before it. Otherwise a building's
// price left its building for the next pad, and a price pushed down off the display landed under the level written
// below it.
TEST(HudClearance, ALabelIsDrawnOnlyOverItsOwnThingThatShows) {
    CameraAndDisplay scene = StartCameraAndDisplay("labels-over-their-things");
    ASSERT_TRUE(scene.runtime);
    Runtime& runtime = *scene.runtime;
    World& world = runtime.world();
    Camera& camera = *scene.camera;
    // A bar across the bottom of the screen and one across the top, both marked as part of the display.
    SceneObject& hud = *scene.hud;
    for (const float anchorY : {0.0f, 1.0f})
        AddDisplayBar(world, hud, anchorY);
    // A thing on the ground with two labels over it, 1 m by 0.5 m each: its level low, its price above.
    SceneObject& thing = world.CreateObject("Thing");
    auto label = [&](const char* name, float height) -> Canvas& {
        SceneObject& o = world.CreateObject(name, &thing.transform());
        Canvas& canvas = o.AddBehaviour<Canvas>();
        canvas.mode = Canvas::Mode::World;
        o.AddBehaviour<UiRect>().SetSizeDelta({100, 50});
        o.transform().SetLocalScale(Vec3(0.01f));
        o.transform().SetLocalPosition({0, height, 0});
        SceneObject& picture = world.CreateObject("Picture", &o.transform());
        picture.AddBehaviour<UiRect>().Stretch();
        picture.AddBehaviour<UiImage>().color = {1, 1, 1, 1};
        return canvas;
    };
    Canvas& level = label("Level", 0.6f);
    Canvas& price = label("Price", 1.2f);
    runtime.RunFrame();

    const Vec2 screen = runtime.screenSize();
    const float bar = 300 * hud.GetBehaviour<Canvas>()->scaleFactor();
    auto standAt = [&](Vec2 point) {
        thing.transform().SetPosition(camera.ScreenToWorldPoint({point.x, point.y, 6}));
        runtime.RunFrame();
    };
    standAt(screen * 0.5f);
    const std::optional<Rect> inMiddle = WorldCanvasScreenRect(price, camera);
    ASSERT_TRUE(inMiddle);
    const float metre = inMiddle->width;  // pixels a metre at the thing's distance
    ASSERT_GT(metre, 10.0f);

    struct Case {
        const char* what;
        Vec2 point;
        bool shown;
    };
    const Case cases[] = {
        {"in the middle", screen * 0.5f, true},
        {"its thing under the bar at the bottom, its labels above the bar",
         {screen.x * 0.5f, bar - 0.1f * metre},
         true},
        {"its thing below the screen, its labels on it", {screen.x * 0.5f, -0.1f * metre}, false},
        {"its labels across the left edge", {0.1f * metre, screen.y * 0.5f}, true},
        {"its thing just off the left edge, its labels half on the screen", {-0.05f * metre, screen.y * 0.5f}, false},
    };
    for (const Case& c : cases) {
        standAt(c.point);
        EXPECT_EQ(!price.coveredByHud(), c.shown) << c.what;
        EXPECT_EQ(!level.coveredByHud(), c.shown) << c.what;
    }

    // The price just under the bar at the top, the level just clear of it: the price goes down off the bar and the
    // level makes way under it, so that the price still reads over the level and neither over the other.
    standAt({screen.x * 0.5f, screen.y - bar - 0.95f * metre});
    EXPECT_FALSE(price.coveredByHud());
    EXPECT_FALSE(level.coveredByHud());
    const std::optional<Rect> priceShown = WorldCanvasScreenRect(price, camera);
    const std::optional<Rect> levelShown = WorldCanvasScreenRect(level, camera);
    ASSERT_TRUE(priceShown && levelShown);
    EXPECT_LE(priceShown->y + priceShown->height, screen.y - bar) << "the price is off the bar";
    EXPECT_FALSE(Overlaps(*priceShown, *levelShown));
    EXPECT_GT(priceShown->y, levelShown->y) << "the price landed under the level";
}

// A marker at the screen's edge keeps all it draws a finger's breadth off what the display draws (a counter's pill
// that hangs past its row, a badge), and off a glow marked as spreading, though with no room beyond it (so a
// pointer set in a charged button's rings does not read as a part of the button); and it keeps off a price over the
// world that shows, so neither hides the other.
TEST(HudClearance, AMarkerKeepsWhatItDrawsOffWhatTheDisplayAndTheWorldsLabelsDraw) {
    CameraAndDisplay scene = StartCameraAndDisplay("hud-clearance-drawn");
    ASSERT_TRUE(scene.runtime);
    Runtime& runtime = *scene.runtime;
    World& world = runtime.world();
    Camera& camera = *scene.camera;
    // The display: a counter's row at the upper left whose pill reaches 60 units past the row's right end, and a
    // button at the lower left with rings that pulse far out over its neighbours.
    SceneObject& hud = *scene.hud;
    auto element = [&](const char* name, Vec2 at, Vec2 size) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &hud.transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        o.AddBehaviour<HudElement>();
        return o;
    };
    auto picture = [&](const char* name, SceneObject& parent, Vec2 offset, Vec2 grow) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &parent.transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.Stretch();
        rect.SetAnchoredPosition(offset);
        rect.SetSizeDelta(grow);
        o.AddBehaviour<UiImage>().color = {0.1f, 0.1f, 0.3f, 0.6f};
        return o;
    };
    SceneObject& row = element("Row", {0, 1500}, {300, 100});
    SceneObject& pill = picture("Pill", row, {30, 0}, {60, 0});
    SceneObject& button = element("Button", {0, 200}, {200, 200});
    picture("Face", button, {0, 0}, {0, 0});
    SceneObject& rings = picture("Rings", button, {0, 0}, {700, 700});
    rings.AddBehaviour<HudSpread>();

    // A marker as the flag's: a box whose arrow is turned a quarter round, so that it reaches past the box's sides.
    SceneObject& markers = world.CreateObject("Markers");
    markers.AddBehaviour<Canvas>().sortingOrder = 1;
    markers.AddBehaviour<UiRect>();
    SceneObject& markerObject = world.CreateObject("Marker", &markers.transform());
    auto& marker = markerObject.AddBehaviour<UiRect>();
    marker.SetAnchors({0, 0}, {0, 0});
    marker.SetSizeDelta({140, 200});
    SceneObject& arrow = picture("Arrow", markerObject, {0, 0}, {0, 0});
    arrow.transform().SetLocalEulerAngles({0, 0, 90});
    runtime.RunFrame();

    const Canvas& markerCanvas = *markers.GetBehaviour<Canvas>();
    const float scale = markerCanvas.scaleFactor();
    auto screenRect = [](const Canvas& canvas, const Rect& r) {
        const float s = canvas.scaleFactor();
        return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
    };
    const Rect pillOnScreen = screenRect(*hud.GetBehaviour<Canvas>(), pill.GetBehaviour<UiRect>()->CanvasBounds());
    const std::vector<Rect> display = HudRects(runtime.ui());
    ASSERT_EQ(display.size(), 2u);
    EXPECT_TRUE(Inside(pillOnScreen, display[0])) << "the row's drawn box holds the pill that hangs past it";
    EXPECT_LT(display[1].width, 250 * hud.GetBehaviour<Canvas>()->scaleFactor()) << "the rings are left out";

    // Where it lands, all it draws, laid out there, in screen pixels.
    auto place = [&](Vec2 wanted) {
        for (int i = 0; i < 2; ++i) {  // once more, as the turned arrow is measured from the last layout
            PlaceMarkerClear(marker, wanted);
            runtime.ui().Layout(runtime.screenSize());
        }
        return screenRect(markerCanvas, DrawnCanvasBounds(marker));
    };
    auto grown = [&](const Rect& r) {
        const float gap = 10.0f * scale;  // less than the promised clearance, more than a touch
        return Rect{r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
    };
    const Vec2 rightOfTheRow{(300 + 60) * hud.GetBehaviour<Canvas>()->scaleFactor(), pillOnScreen.y + 10};
    const Rect byTheRow = place(rightOfTheRow);
    EXPECT_FALSE(Overlaps(byTheRow, grown(pillOnScreen))) << "by the counter: (" << byTheRow.x << ", " << byTheRow.y
                                                          << ") " << byTheRow.width << " x " << byTheRow.height;
    const Rect ringsOnScreen = screenRect(*hud.GetBehaviour<Canvas>(), rings.GetBehaviour<UiRect>()->CanvasBounds());
    const Vec2 inTheGlow{display[1].x + display[1].width + 200 * scale, display[1].y + 50};
    ASSERT_TRUE(Inside(Rect{inTheGlow.x, inTheGlow.y, 0, 0}, ringsOnScreen));
    const Rect byTheButton = place(inTheGlow);
    EXPECT_FALSE(Overlaps(byTheButton, ringsOnScreen)) << "a marker asked in the glow of a button is set beside it";
    EXPECT_LT(std::abs(byTheButton.x - (ringsOnScreen.x + ringsOnScreen.width)), 20.0f * scale)
        << "and no further than the glow's edge";

    // A price over the world, in the middle of the screen.
    SceneObject& label = world.CreateObject("Price");
    Canvas& labelCanvas = label.AddBehaviour<Canvas>();
    labelCanvas.mode = Canvas::Mode::World;
    label.AddBehaviour<UiRect>().SetSizeDelta({100, 50});
    label.transform().SetLocalScale(Vec3(0.01f));
    picture("Text", label, {0, 0}, {0, 0});
    const Vec2 middle = runtime.screenSize() * 0.5f;
    label.transform().SetPosition(camera.ScreenToWorldPoint({middle.x, middle.y, 6}));
    runtime.RunFrame();
    const std::optional<Rect> price = WorldCanvasScreenRect(labelCanvas, camera);
    ASSERT_TRUE(price);
    ASSERT_FALSE(labelCanvas.coveredByHud());
    EXPECT_FALSE(Overlaps(place(middle), *price)) << "the marker covers the price";

    // The counter's row slid just off the screen's left edge is not there to keep clear of.
    row.GetBehaviour<UiRect>()->SetAnchoredPosition({-365, 1500});
    runtime.ui().Layout(runtime.screenSize());
    EXPECT_EQ(HudRects(runtime.ui()).size(), 1u);
    const Rect atTheEdge = place({10, pillOnScreen.y + 10});
    EXPECT_LT(atTheEdge.x, 2 * scale + 1) << "a marker at the edge stands there, by no button";
}

// The frame's one list of drawn boxes, which the side rails and the clearance share: it holds the boxes as last laid
// out, and the elements that show now, however often it is asked between two layouts.
TEST(HudClearance, TheSharedDrawnBoxesFollowTheLayoutAndTheElementsThatComeAndGo) {
    CameraAndDisplay scene = StartCameraAndDisplay("hud-clearance-shared-boxes");
    ASSERT_TRUE(scene.runtime);
    Runtime& runtime = *scene.runtime;
    World& world = runtime.world();
    auto button = [&](const char* name, Vec2 at) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &scene.hud->transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({200, 100});
        o.AddBehaviour<HudElement>();
        SceneObject& face = world.CreateObject("Face", &o.transform());
        face.AddBehaviour<UiRect>().Stretch();
        face.AddBehaviour<UiImage>();
        return o;
    };
    SceneObject& left = button("Left", {0, 300});
    SceneObject& right = button("Right", {600, 300});
    runtime.RunFrame();
    UiEventSystem& ui = runtime.ui();
    auto drawnOf = [&](const SceneObject& object) -> std::optional<Rect> {
        for (const HudBox& box : ui.hudBoxes())
            if (&box.element->object() == &object)
                return box.drawn;
        return std::nullopt;
    };
    auto same = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    ASSERT_EQ(ui.hudBoxes().size(), 2u);
    ASSERT_TRUE(drawnOf(left));
    EXPECT_TRUE(same(*drawnOf(left), DrawnCanvasBounds(*left.GetBehaviour<UiRect>())));

    // Moved, it keeps its box until the layout places it, then has the new one.
    left.GetBehaviour<UiRect>()->SetAnchoredPosition({0, 700});
    EXPECT_EQ(drawnOf(left)->y, 300.0f);
    ui.Layout(runtime.screenSize());
    EXPECT_EQ(drawnOf(left)->y, 700.0f) << "a box kept past the layout";

    // An element that goes leaves the list at once, and one that comes back is in it again.
    right.SetActive(false);
    EXPECT_EQ(ui.hudBoxes().size(), 1u);
    EXPECT_FALSE(drawnOf(right));
    right.SetActive(true);
    ASSERT_TRUE(drawnOf(right));
    EXPECT_EQ(drawnOf(right)->x, 600.0f);

    // The clearance reads the list and then lets it go: what changes after it is seen by the next to ask.
    left.GetBehaviour<UiRect>()->SetSizeDelta({0, 0});
    left.transform().child(0).object().SetActive(false);
    EXPECT_EQ(drawnOf(left)->height, 100.0f);
    runtime.RunFrame();
    EXPECT_EQ(drawnOf(left)->height, 0.0f);
}

// A label that makes way under another keeps some room from it where it can; where only a place close under it is
// left, it takes that place rather than vanish. Here two labels stand at one spot in a column between the display's
// side bars, with the display's top bar just over them and, below, room for a second label only close under the first.
TEST(HudClearance, ALabelMakingWayTakesAPlaceCloseUnderAnotherRatherThanHide) {
    CameraAndDisplay made = StartCameraAndDisplay("make-way-close");
    ASSERT_TRUE(made.runtime);
    Runtime& runtime = *made.runtime;
    World& world = runtime.world();
    auto label = [&](const char* name) -> Canvas& {
        SceneObject& o = world.CreateObject(name);
        Canvas& canvas = o.AddBehaviour<Canvas>();
        canvas.mode = Canvas::Mode::World;
        o.AddBehaviour<UiRect>().SetSizeDelta({100, 50});
        o.transform().SetLocalScale(Vec3(0.01f));
        SceneObject& picture = world.CreateObject("Picture", &o.transform());
        picture.AddBehaviour<UiRect>().Stretch();
        picture.AddBehaviour<UiImage>().color = {1, 1, 1, 1};
        return canvas;
    };
    Canvas& first = label("First");
    Canvas& second = label("Second");
    runtime.RunFrame();
    const Vec2 screen = runtime.screenSize();
    const std::optional<Rect> measured = WorldCanvasScreenRect(first, *made.camera);
    ASSERT_TRUE(measured);
    const float w = measured->width, h = measured->height;
    // Room under the first for one label and its few pixels to spare, but not for the room kept round a label.
    const float below = 1.1f * h + 8.0f;
    const Vec2 at{screen.x * 0.5f, below + h * 0.5f};
    for (Canvas* canvas : {&first, &second})
        canvas->transform().SetPosition(made.camera->ScreenToWorldPoint({at.x, at.y, 6}));
    auto bar = [&](const char* name, Rect r) {
        SceneObject& o = world.CreateObject(name, &made.hud->transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.SetAnchors({r.x / screen.x, r.y / screen.y}, {(r.x + r.width) / screen.x, (r.y + r.height) / screen.y});
        rect.SetSizeDelta({0, 0});
        o.AddBehaviour<UiImage>().color = {0.2f, 0.8f, 0.3f, 1};
        o.AddBehaviour<HudElement>();
    };
    const float top = at.y + h * 0.5f + 1.0f;
    bar("Top", {0, top, screen.x, screen.y - top});
    bar("Left", {0, 0, at.x - 0.75f * w, screen.y});
    bar("Right", {at.x + 0.75f * w, 0, screen.x - at.x - 0.75f * w, screen.y});
    runtime.RunFrame();
    runtime.RunFrame();

    const std::optional<Rect> a = WorldCanvasScreenRect(first, *made.camera);
    const std::optional<Rect> b = WorldCanvasScreenRect(second, *made.camera);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(first.coveredByHud()) << "the first stands in its place";
    EXPECT_EQ(first.nudge(), Vec3{0.0f});
    EXPECT_FALSE(second.coveredByHud()) << "the second is drawn, close under the first";
    EXPECT_FALSE(Overlaps(*a, *b));
    EXPECT_LT(b->y, a->y) << "under it";
    EXPECT_TRUE(Inside(*b, {0, 0, screen.x, screen.y}));
}

// A picture counts in its element's drawn boxes only while the canvas groups from it up to its canvas leave it
// seen: the groups above the element, the element's own and those between it and the picture, together.
TEST(HudClearance, ADrawnBoxLeavesOutWhatTheCanvasGroupsAboveItFadeAway) {
    CameraAndDisplay scene = StartCameraAndDisplay("hud-clearance-groups");
    ASSERT_TRUE(scene.runtime);
    World& world = scene.runtime->world();
    auto withRect = [&](const char* name, SceneObject& parent) -> SceneObject& {
        SceneObject& o = world.CreateObject(name, &parent.transform());
        o.AddBehaviour<UiRect>().Stretch();
        return o;
    };
    SceneObject& panel = withRect("Panel", *scene.hud);
    SceneObject& element = withRect("Element", panel);
    withRect("Face", element).AddBehaviour<UiImage>();
    SceneObject& holder = withRect("Holder", element);
    SceneObject& glow = withRect("Glow", holder);
    glow.GetBehaviour<UiRect>()->SetSizeDelta({400, 400});
    glow.AddBehaviour<UiImage>();
    CanvasGroup& panelGroup = panel.AddBehaviour<CanvasGroup>();
    CanvasGroup& elementGroup = element.AddBehaviour<CanvasGroup>();
    CanvasGroup& holderGroup = holder.AddBehaviour<CanvasGroup>();
    struct Case {
        float panel, element, holder;
        std::size_t drawn;  // the face alone, or the face and the glow
    };
    const Case cases[] = {
        {1, 1, 1, 2},          {1, 1, 0, 1},       {1, 0.2f, 0.04f, 1},  // each seen alone, faded together
        {0.5f, 0.5f, 0.5f, 2}, {0.1f, 0.2f, 1, 2}, {0.1f, 0.2f, 0.4f, 1},
    };
    for (const Case& c : cases) {
        panelGroup.alpha = c.panel;
        elementGroup.alpha = c.element;
        holderGroup.alpha = c.holder;
        scene.runtime->RunFrame();
        const UiRect& rect = *element.GetBehaviour<UiRect>();
        EXPECT_EQ(DrawnCanvasRects(rect).size(), c.drawn) << c.panel << " " << c.element << " " << c.holder;
        const Rect bounds = DrawnCanvasBounds(rect);
        EXPECT_EQ(bounds.width > rect.CanvasBounds().width, c.drawn == 2)
            << c.panel << " " << c.element << " " << c.holder;
    }
}

namespace {

// Two markers that point at one spot in one frame stand side by side, the first where it was asked; a marker hidden
// since it was placed leaves its place free, and a new frame places them all afresh, the second on the side it had.
TEST(HudClearance, MarkersPlacedInOneFrameStandApartLeaveAHiddenOnesPlaceAndKeepTheirSides) {
    CameraAndDisplay scene = StartCameraAndDisplay("hud-clearance-markers-apart");
    ASSERT_TRUE(scene.runtime);
    Runtime& runtime = *scene.runtime;
    World& world = runtime.world();
    SceneObject& markers = world.CreateObject("Markers");
    markers.AddBehaviour<Canvas>().sortingOrder = 1;
    markers.AddBehaviour<UiRect>();
    auto makeMarker = [&](const char* name) -> UiRect& {
        SceneObject& o = world.CreateObject(name, &markers.transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({140, 200});
        SceneObject& picture = world.CreateObject("Picture", &o.transform());
        picture.AddBehaviour<UiRect>().Stretch();
        picture.AddBehaviour<UiImage>();
        return rect;
    };
    UiRect& first = makeMarker("First");
    UiRect& second = makeMarker("Second");
    runtime.RunFrame();
    const Canvas& canvas = *first.canvas();
    const Vec2 wanted = runtime.screenSize() * 0.5f;
    auto drawn = [&](const UiRect& marker) {
        const Rect r = DrawnCanvasBounds(marker);
        const Vec2 low = canvas.CanvasToScreen({r.x, r.y});
        const Vec2 high = canvas.CanvasToScreen({r.x + r.width, r.y + r.height});
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    auto placeBoth = [&] {
        PlaceMarkerClear(first, wanted);
        PlaceMarkerClear(second, wanted);
        runtime.ui().Layout(runtime.screenSize());
    };

    placeBoth();
    const Rect a = drawn(first);
    const Rect b = drawn(second);
    EXPECT_FALSE(Overlaps(a, b)) << "(" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y << ")";
    EXPECT_NEAR(a.x + a.width * 0.5f, wanted.x, 1.0f) << "the first stands where it was asked";
    const float room = kMarkerMarkerClearance * canvas.scaleFactor();
    EXPECT_LT(std::abs(b.x - a.x) + std::abs(b.y - a.y), std::max(a.width, a.height) + 2 * room + 2.0f)
        << "the second stands next to it, not across the screen";

    // The next frame: both asked again in the same order, they take the same places.
    runtime.RunFrame();
    placeBoth();
    EXPECT_EQ(drawn(first), a);
    EXPECT_EQ(drawn(second), b);

    // The first hidden since it was placed: the second takes the spot asked for.
    runtime.RunFrame();
    PlaceMarkerClear(first, wanted);
    first.object().SetActive(false);
    PlaceMarkerClear(second, wanted);
    runtime.ui().Layout(runtime.screenSize());
    EXPECT_NEAR(drawn(second).x + drawn(second).width * 0.5f, wanted.x, 1.0f);
    first.object().SetActive(true);

    // Two markers pointing almost the same way, the second's point a pixel to one side of the first's and then a
    // pixel to the other, frame after frame: it keeps the side it stood on rather than jumping across.
    std::optional<bool> secondOnTheRight;
    for (int frame = 0; frame < 6; ++frame) {
        runtime.RunFrame();
        const Vec2 nudge{frame % 2 == 0 ? 1.0f : -1.0f, 0.0f};
        PlaceMarkerClear(first, wanted);
        PlaceMarkerClear(second, wanted + nudge);
        runtime.ui().Layout(runtime.screenSize());
        const bool onTheRight = drawn(second).x > drawn(first).x;
        EXPECT_FALSE(Overlaps(drawn(first), drawn(second))) << frame;
        if (secondOnTheRight) {
            EXPECT_EQ(onTheRight, *secondOnTheRight) << "the second marker changed sides at frame " << frame;
        }
        secondOnTheRight = onTheRight;
    }
}

// A ring on the ground whose icon lies three metres beyond it falls short of the display on its first move, through
// the lens, and is moved on; walked down towards a bar across the top, every move it shows with stays within three
// of its own sizes where it stands, measured there and not where the first move left it, larger.
TEST(HudClearance, ARingMovedOnPastAShortFirstMoveKeepsTheLimitOfItsOwnSize) {
    CameraAndDisplay scene = StartCameraAndDisplay("hud-clearance-moved-on");
    ASSERT_TRUE(scene.runtime);
    Runtime& runtime = *scene.runtime;
    World& world = runtime.world();
    Camera& camera = *scene.camera;
    camera.transform().SetPosition({0, 8, -6});
    camera.transform().LookAt({0, 0, 2});
    AddDisplayBar(world, *scene.hud, 1.0f);

    SceneObject& holder = world.CreateObject("Ring");
    Canvas& ring = holder.AddBehaviour<Canvas>();
    ring.mode = Canvas::Mode::World;
    holder.AddBehaviour<UiRect>().SetSizeDelta({200, 200});
    holder.transform().SetLocalScale(Vec3(0.01f));
    holder.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3{1, 0, 0}));
    SceneObject& picture = world.CreateObject("Picture", &holder.transform());
    picture.AddBehaviour<UiRect>().Stretch();
    picture.AddBehaviour<UiImage>().color = {1, 1, 1, 1};
    SceneObject& icon = world.CreateObject("Icon", &holder.transform());
    auto& iconRect = icon.AddBehaviour<UiRect>();
    iconRect.SetSizeDelta({80, 80});
    iconRect.SetAnchoredPosition({0, 300});
    icon.AddBehaviour<UiImage>().color = {1, 1, 1, 1};

    int movedOn = 0;
    for (const float x : {-4.0f, 0.0f, 4.0f})
        for (float z = 18.0f; z <= 20.0f; z += 0.05f) {
            holder.transform().SetPosition({x, 0.05f, z});
            runtime.RunFrame();
            const Vec3 nudge = ring.nudge();
            if (ring.coveredByHud() || nudge == Vec3{0.0f})
                continue;
            const std::optional<Rect> moved = WorldCanvasScreenRect(ring, camera);
            ring.SetNudge(Vec3{0.0f});
            const std::optional<Rect> stood = WorldCanvasScreenRect(ring, camera);
            ring.SetNudge(nudge);
            ASSERT_TRUE(moved && stood);
            ++movedOn;
            const float across = std::abs(moved->x + moved->width * 0.5f - (stood->x + stood->width * 0.5f));
            const float down = std::abs(moved->y + moved->height * 0.5f - (stood->y + stood->height * 0.5f));
            EXPECT_LE(across / stood->width, 3.01f) << "at x " << x << " z " << z;
            EXPECT_LE(down / stood->height, 3.01f) << "at x " << x << " z " << z;
        }
    EXPECT_GT(movedOn, 0) << "the ring was never moved: the walk no longer reaches the bar";
}

}  // namespace
