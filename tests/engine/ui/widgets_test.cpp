/*
 * Drives sliders, scroll views and world canvases by feeding pointer phases and timed updates to a
 * UiEventSystem over a real World, then reads back values, anchors and positions. The shared base
 * fixture supplies the canvas and an element builder; the slider and scroll fixtures grow their
 * widget trees on it and lay them out before a test body starts. Input goes through the same
 * raycast and dispatch path for every widget, and motion over time comes from alternating update
 * and layout.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

// Member order matters: ui is built from world, and the member initialisers of derived fixtures
// call Element with canvasObject, so all of these must exist first.
struct WidgetFixture : ::testing::Test {
    World world;
    UiEventSystem ui{world};
    SceneObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddBehaviour<Canvas>();

    // Runs before the members of a derived fixture are built, so the root rectangle is there when
    // the first child element is created.
    WidgetFixture() { canvasObject.AddBehaviour<UiRect>(); }

    // An element centred at `position` (canvas units from the lower left) unless anchors are given.
    SceneObject& Element(const char* name, SceneObject& parent, Vec2 position, Vec2 size, bool graphic = true) {
        SceneObject& o = world.CreateObject(name, &parent.transform());
        auto& r = o.AddBehaviour<UiRect>();
        // With both anchors on the parent's lower left corner, the size delta is the element's
        // whole size and does not depend on the parent's.
        r.SetAnchors({0, 0}, {0, 0});
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        // Without an image the element only arranges its children and cannot itself be what a
        // raycast returns.
        if (graphic)
            o.AddBehaviour<UiImage>();
        return o;
    }
    // The second pass picks up what layout groups changed in the first, so tests read settled
    // positions.
    void Layout() {
        ui.Layout({1080, 1920});
        ui.Layout({1080, 1920});
    }
};

struct SliderFixture : WidgetFixture {
    SceneObject& sliderObject = Element("Slider", canvasObject, {540, 500}, {400, 60});
    UiSlider& slider = sliderObject.AddBehaviour<UiSlider>();
    SceneObject& fill = Element("Fill", sliderObject, {0, 0}, {0, 0});
    SceneObject& area = Element("Area", sliderObject, {0, 0}, {0, 0}, false);
    // Hangs from the area rather than the slider, so its anchors are fractions of the track; area
    // must therefore be declared first.
    SceneObject& handle = Element("Handle", area, {0, 0}, {40, 0});
    std::vector<float> changes;

    SliderFixture() {
        fill.GetBehaviour<UiRect>()->Stretch();
        area.GetBehaviour<UiRect>()->Stretch();  // the track: 340..740 in x
        slider.fillRect = fill.GetBehaviour<UiRect>();
        slider.handleRect = handle.GetBehaviour<UiRect>();
        // The track is 400 units long, so 40 units along it are worth 1.
        slider.maxValue = 10;
        slider.onValueChanged.push_back([this](float v) { changes.push_back(v); });
        Layout();
    }
    // Canvas and screen agree at 1080 x 1920.
    void Drag(float fromX, float toX) {
        ui.Process(PointerPhase::Began, {fromX, 500});
        ui.Process(PointerPhase::Moved, {toX, 500});
        ui.Process(PointerPhase::Ended, {toX, 500});
    }
};

}  // namespace

TEST_F(SliderFixture, PressingAndDraggingSetTheValueAlongTheTrack) {
    // (440 - 340) / 400 of 10 is 2.5; the press alone sets the value, before any move.
    ui.Process(PointerPhase::Began, {440, 500});  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    ui.Process(PointerPhase::Moved, {640, 500});
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    // This point is far off the slider, yet the move still reaches it because the press began
    // there.
    ui.Process(PointerPhase::Moved, {2000, 500});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f) << "past the end it stops at the maximum";
    ui.Process(PointerPhase::Ended, {2000, 500});
    // Lifting the finger at the same place adds no fourth entry.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin().x, 1.0f);

    slider.wholeNumbers = true;
    // 112 units along the track is 2.8, which rounds to 3.
    Drag(452, 452);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "whole numbers round";
    changes.clear();
    Drag(460, 460);
    EXPECT_TRUE(changes.empty()) << "still 3: no change, no call";

    slider.interactable = false;
    // At 700 an interactable slider would have gone to 9.
    Drag(700, 700);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

TEST_F(SliderFixture, ValuesFromCodeAreClampedAndCanStayQuiet) {
    // Set before the value, so that the fill and handle are placed for the new direction: 4 of 10
    // from the right leaves 0.6 on the left.
    slider.direction = UiSlider::Direction::RightToLeft;
    slider.SetValueWithoutNotify(4);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMin().x, 0.6f) << "right to left fills from the right";
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMax().x, 0.6f);
    slider.SetValue(42);
    // The listener gets the clamped 10, not the 42 passed in.
    EXPECT_EQ(changes, (std::vector<float>{10.0f}));
    EXPECT_FLOAT_EQ(slider.ValueAt({340, 500}), 10.0f) << "the left end is the maximum now";
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
}

namespace {

struct ScrollFixture : WidgetFixture {
    // A 400-high viewport at y 600..1000 holding a column of ten 100-high rows.
    SceneObject& view = Element("View", canvasObject, {540, 800}, {600, 400});
    UiScrollRect& scroll = view.AddBehaviour<UiScrollRect>();
    SceneObject& content = Element("Content", view, {0, 0}, {0, 0}, false);
    UiRect& contentRect = *content.GetBehaviour<UiRect>();

    explicit ScrollFixture(int rows = 10) {
        view.AddBehaviour<RectMask>();
        // Anchors and pivot sit on the view's top edge, so a y of 0 shows the first row and a
        // larger y scrolls towards the last. Ten rows make 1000 units in a view of 400, which
        // leaves a range of 0 to 600.
        contentRect.SetAnchorMin({0, 1});
        contentRect.SetAnchorMax({1, 1});
        contentRect.SetPivot({0.5f, 1});
        auto& column = content.AddBehaviour<VerticalLayoutGroup>();
        column.fitHeight = true;
        for (int i = 0; i < rows; ++i)
            Element("Row", content, {0, 0}, {0, 100});
        scroll.content = &contentRect;
        Layout();
    }
    // Each frame updates motion first and lays out after it, so positions read afterwards include
    // that step; 60 frames at the default step are one second.
    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            ui.Update(dt);
            ui.Layout({1080, 1920});
        }
    }
};

}  // namespace

TEST_F(ScrollFixture, DraggingMovesTheContentAndAFlickGlidesThenStops) {
    ui.Process(PointerPhase::Began, {540, 700});
    for (int i = 1; i <= 10; ++i) {
        ui.Process(PointerPhase::Moved, {540, 700 + 20.0f * static_cast<float>(i)});
        // Letting a frame pass after each move spreads the travel over time: 20 units in 1/60 s is
        // 1200 a second, so the 600 checked below is a loose bound.
        Frames(1);
    }
    EXPECT_NEAR(contentRect.anchoredPosition().y, 200, 1e-3) << "the content follows the finger";
    EXPECT_GT(scroll.velocity().y, 600) << "about 20 units a frame";
    ui.Process(PointerPhase::Ended, {540, 900});
    Frames(10);
    float glided = contentRect.anchoredPosition().y;
    EXPECT_GT(glided, 250) << "it glides on after the finger lifts";
    Frames(600);
    // An exact comparison: the velocity has to end at zero, not merely become small.
    EXPECT_EQ(scroll.velocity(), Vec2(0)) << "and comes to rest";
    EXPECT_LE(contentRect.anchoredPosition().y, 600 + 1e-3) << "no further than the end of the list";
    EXPECT_NEAR(glm::length(scroll.OutOfBounds()), 0, 1e-3);
}

TEST_F(ScrollFixture, PullingPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
    ui.Process(PointerPhase::Began, {540, 900});
    ui.Process(PointerPhase::Moved, {540, 700});
    Frames(1);
    float pulled = contentRect.anchoredPosition().y;
    EXPECT_LT(pulled, 0) << "the content moved down past its top";
    EXPECT_GT(pulled, -200) << "but less than the finger";
    ui.Process(PointerPhase::Ended, {540, 700});
    Frames(60);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 0, 0.5f) << "a second later it is back";
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3);

    scroll.movement = UiScrollRect::Movement::Clamped;
    ui.Process(PointerPhase::Began, {540, 700});
    // The finger travels 1800 units, three times the scroll range.
    ui.Process(PointerPhase::Moved, {540, 2500});
    Frames(1);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 600, 1e-3) << "clamped: never past the bottom end";
    ui.Process(PointerPhase::Ended, {540, 2500});

    // 1 is the top and 0 the end, so a half is 300 of the 600.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 300, 1e-3);
    scroll.ScrollToTop();
    EXPECT_NEAR(contentRect.anchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollFixture, DraggingTheListFromAButtonLetsTheButtonGo) {
    SceneObject& row = content.transform().child(0).object();
    int clicks = 0;
    auto& button = row.AddBehaviour<UiButton>();
    button.onClick.push_back([&clicks] { ++clicks; });
    // The first row spans y 900 to 1000, so this presses its middle.
    ui.Process(PointerPhase::Began, {540, 950});
    EXPECT_TRUE(button.pressed());
    ui.Process(PointerPhase::Moved, {540, 1050});
    // Checked before the release, so it is the drag that ended the press.
    EXPECT_FALSE(button.pressed()) << "the list took the finger";
    EXPECT_GT(contentRect.anchoredPosition().y, 50);
    ui.Process(PointerPhase::Ended, {540, 1050});
    EXPECT_EQ(clicks, 0);
}

// A plain TEST builds the fixture by hand because TEST_F would use the default ten rows; the empty
// TestBody makes the local struct concrete. Two rows are 200 high in a view of 400.
TEST(ScrollShortList, ContentShorterThanTheViewRestsAtTheTop) {
    struct Short : ScrollFixture {
        Short() : ScrollFixture(2) {}
        void TestBody() override {}
    } f;
    // Moved down by 150 the rows still fit in the view, yet they have to return to the top.
    f.contentRect.SetAnchoredPosition({f.contentRect.anchoredPosition().x, -150});
    f.Frames(120);
    EXPECT_NEAR(f.contentRect.anchoredPosition().y, 0, 0.5f);
}

TEST_F(WidgetFixture, WorldCanvasesAreHitThroughCameraRays) {
    SceneObject& board = world.CreateObject("Board");
    auto& boardCanvas = board.AddBehaviour<Canvas>();
    boardCanvas.mode = Canvas::Mode::World;
    board.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
    board.transform().SetPosition({0, 2, 10});
    board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // the board is 2 m by 1 m
    // Covers x 100 to 200 of the board, its right half, leaving the left half without a graphic.
    SceneObject& target = Element("Target", board, {150, 50}, {100, 100});
    // A camera at the origin looking along +z; a screen pixel is a centimetre on the plane 10 m ahead.
    ui.UseCameraRays([](Vec2 screen, Vec3& origin, Vec3& direction) {
        origin = {0, 0, 0};
        direction = glm::normalize(Vec3((screen.x - 540) / 1000.0f, (screen.y - 960) / 1000.0f, 1));
        return true;
    });
    ui.Layout({1080, 1920});
    Vec2 point;
    // Canvas points count from the lower left corner, so a ray through the object's position gives
    // half the size, (100, 50).
    ASSERT_TRUE(boardCanvas.RayToCanvas({0, 2, 0}, {0, 0, 1}, point));
    EXPECT_NEAR(point.x, 100, 1e-3) << "the board is centred on its object";
    EXPECT_NEAR(point.y, 50, 1e-3);
    EXPECT_FALSE(boardCanvas.RayToCanvas({0, 2, 0}, {0, 0, -1}, point)) << "behind the ray";
    Vec3 world0 = boardCanvas.CanvasToWorld({150, 50});
    // (150 - 100) units at a scale of 0.01 is 0.5 m.
    EXPECT_NEAR(world0.x, 0.5f, 1e-4);
    // The target's centre, 0.5 m right of the board's centre: 0.05 of the way, 50 pixels right of the middle.
    Graphic* hit = ui.Raycast({540 + 50, 960 + 200});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->object(), &target);
    // This ray meets the board at canvas x 50, where there is nothing to hit.
    EXPECT_EQ(ui.Raycast({540 - 50, 960 + 200}), nullptr);
}

// Counts the taps that reach it.
struct TapCounter : Behaviour, IPointerClickHandler {
    int taps = 0;
    void OnPointerClick(const PointerEvent&) override { ++taps; }
};

TEST_F(WidgetFixture, APanelInTheWorldPassesItsTapsToTheObjectItHangsOnAndAScreenPanelDoesNot) {
    // A figure in the world with a speech bubble over it, and a screen panel whose holder also answers taps.
    SceneObject& figure = world.CreateObject("Figure");
    auto& figureTaps = figure.AddBehaviour<TapCounter>();
    SceneObject& bubble = world.CreateObject("Bubble", &figure.transform());
    bubble.AddBehaviour<Canvas>().mode = Canvas::Mode::World;
    bubble.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
    bubble.transform().SetPosition({0, 2, 10});
    bubble.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // Fills the whole board and handles no clicks itself, so a tap on it has to look further up
    // the hierarchy.
    Element("Picture", bubble, {100, 50}, {200, 100});
    auto& holderTaps = world.CreateObject("Holder").AddBehaviour<TapCounter>();
    // Puts a click handler above the screen canvas, mirroring the figure above the bubble; just
    // the canvas mode decides which one gets its tap.
    canvasObject.transform().SetParent(&holderTaps.object().transform());
    Element("Backdrop", canvasObject, {540, 300}, {400, 400});
    ui.UseCameraRays([](Vec2 screen, Vec3& origin, Vec3& direction) {
        origin = {0, 0, 0};
        direction = glm::normalize(Vec3((screen.x - 540) / 1000.0f, (screen.y - 960) / 1000.0f, 1));
        return true;
    });
    Layout();
    // The first point sends a ray through the bubble's centre and lies above the backdrop, which
    // ends at y 500. The second is the backdrop's centre, and its ray passes well below the
    // bubble, so each tap tests one panel.
    for (const Vec2 at : {Vec2{540, 960 + 200}, Vec2{540, 300}}) {
        ui.Process(PointerPhase::Began, at);
        ui.Process(PointerPhase::Ended, at);
    }
    EXPECT_EQ(figureTaps.taps, 1) << "the bubble is tapped for the figure";
    EXPECT_EQ(holderTaps.taps, 0) << "a screen panel is the top of what a touch on it reaches";
}
