#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

class Panel final : public Graphic {};

struct UiFixture : ::testing::Test {
    World world;
    UiEventSystem ui{world};
    SceneObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddBehaviour<Canvas>();

    UiFixture() { canvasObject.AddBehaviour<UiRect>(); }

    // An element with a graphic, centred on `position` (canvas units from the lower left) with `size`.
    SceneObject& Element(const char* name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rect = o.AddBehaviour<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        o.AddBehaviour<Panel>();
        return o;
    }
    UiButton& Button(SceneObject& o, int& clicks) {
        auto& button = o.AddBehaviour<UiButton>();
        button.onClick.push_back([&clicks] { ++clicks; });
        return button;
    }
    void Tap(Vec2 down, Vec2 up) {
        ui.Process(PointerPhase::Began, down);
        ui.Process(PointerPhase::Moved, up);
        ui.Process(PointerPhase::Ended, up);
    }
};

}  // namespace

TEST_F(UiFixture, CanvasScalesTheReferenceLayoutToEveryScreenShape) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    canvas.matchWidthOrHeight = 0.0f;  // match the width
    for (Case c : {Case{{540, 960}, 0.5f}, Case{{540, 1200}, 0.5f}, Case{{768, 1024}, 768.0f / 1080.0f}}) {
        SceneObject& bar = Element("bar", {0, 0}, {0, 100});
        auto* rect = bar.GetBehaviour<UiRect>();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        ui.Layout(c.screen);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4);
        Rect bounds = rect->CanvasBounds();
        EXPECT_NEAR(bounds.width, 1080.0f, 1e-2) << "a stretched bar spans the whole width";
        EXPECT_NEAR(bounds.y + bounds.height, c.screen.y / c.scale, 1e-2) << "and sticks to the top edge";
        world.Destroy(bar);
        world.EndFrame();
    }
}

TEST_F(UiFixture, AFittingCanvasKeepsTheWholeReferenceOnEveryScreenShape) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    canvas.fitReference = true;
    // Wide shapes match the height, narrow ones the width, the reference's own shape either.
    for (Case c : {Case{{960, 540}, 540.0f / 1920.0f}, Case{{540, 1200}, 0.5f}, Case{{540, 960}, 0.5f}}) {
        ui.Layout(c.screen);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4);
        EXPECT_GE(canvas.canvasSize().x, 1080.0f - 1e-2);
        EXPECT_GE(canvas.canvasSize().y, 1920.0f - 1e-2);
    }
}

TEST_F(UiFixture, TheTopmostTargetWinsAndGroupsAndMasksAreRespected) {
    SceneObject& below = Element("below", {500, 500}, {400, 400});
    SceneObject& above = Element("above", {500, 500}, {100, 100});
    ui.Layout({1080, 1920});
    EXPECT_EQ(&ui.Raycast({500, 500})->object(), &above);
    EXPECT_EQ(&ui.Raycast({650, 500})->object(), &below);

    above.AddBehaviour<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(&ui.Raycast({500, 500})->object(), &below);

    SceneObject& clip = Element("clip", {100, 100}, {100, 100});
    clip.AddBehaviour<RectMask>();
    SceneObject& child = Element("child", {50, 50}, {400, 400}, &clip);
    (void)child;
    ui.Layout({1080, 1920});
    EXPECT_EQ(ui.Raycast({300, 100}), nullptr) << "outside the mask, the child is not hit";
    EXPECT_EQ(&ui.Raycast({100, 100})->object(), &child);
}

// While a window's cover shows, the display's elements it hides take no touch, with all they hold: a touch there
// reaches what lies under them. A window's own button stays, and the display answers again once the cover goes.
TEST_F(UiFixture, TheDisplayHiddenUnderAWindowTakesNoTouch) {
    world.SetService<UiEventSystem>(&ui);
    SceneObject& field = Element("field", {500, 500}, {1000, 1000});
    SceneObject& side = Element("side", {100, 500}, {100, 100});
    side.AddBehaviour<HudElement>();
    SceneObject& face = Element("face", {50, 50}, {100, 100}, &side);
    SceneObject& cross = Element("cross", {800, 800}, {100, 100});
    cross.AddBehaviour<HudElement>().railBacked = false;
    SceneObject& cover = Element("window", {500, 500}, {400, 400});
    cover.SetActive(false);
    cover.AddBehaviour<HudCover>();
    ui.Layout({1080, 1920});
    ASSERT_EQ(&ui.Raycast({100, 500})->object(), &face);

    cover.SetActive(true);
    EXPECT_EQ(&ui.Raycast({100, 500})->object(), &field) << "a hidden side button took the touch";
    EXPECT_EQ(&ui.Raycast({800, 800})->object(), &cross) << "the window's own button was lost";
    EXPECT_EQ(&ui.Raycast({500, 500})->object(), &cover);

    cover.SetActive(false);
    EXPECT_EQ(&ui.Raycast({100, 500})->object(), &face);
}

// A window that slides in and out stays active while it is beyond the screen's edge, where it hides nothing: the
// display shows and answers there, from the moment the panel is wholly off the screen until it comes on again.
TEST_F(UiFixture, AWindowSlidOffTheScreenHidesNoDisplay) {
    world.SetService<UiEventSystem>(&ui);
    SceneObject& side = Element("side", {100, 500}, {100, 100});
    side.AddBehaviour<HudElement>();
    SceneObject& panel = Element("panel", {500, 500}, {400, 400});
    panel.AddBehaviour<HudCover>();
    auto& rect = *panel.GetBehaviour<UiRect>();
    struct Case {
        float x;
        bool covered;
    };
    // The screen is 1080 wide and the panel 400: a sliver on the screen still hides the display.
    for (const Case c : {Case{500, true}, Case{-150, true}, Case{-210, false}, Case{1300, false}, Case{1270, true}}) {
        SCOPED_TRACE(c.x);
        rect.SetAnchoredPosition({c.x, 500});
        ui.Layout({1080, 1920});
        EXPECT_EQ(ui.hudCovered(), c.covered);
        EXPECT_EQ(ui.Raycast({100, 500}) != nullptr && &ui.Raycast({100, 500})->object() == &side, !c.covered);
    }
}

TEST_F(UiFixture, SpotlightLetsTouchesThroughItsHoleOnly) {
    int clicks = 0;
    SceneObject& target = Element("target", {300, 300}, {100, 100});
    Button(target, clicks);
    SceneObject& cover = world.CreateObject("cover", &canvasObject.transform());
    cover.AddBehaviour<UiRect>().Stretch();
    auto& mask = cover.AddBehaviour<SpotlightMask>();
    mask.holeCenter = {300, 300};
    mask.holeSize = {120, 120};
    int otherClicks = 0;
    Button(Element("other", {700, 700}, {100, 100}, nullptr), otherClicks);
    cover.transform().SetAsLastSibling();
    ui.Layout({1080, 1920});
    Tap({300, 300}, {300, 300});
    Tap({700, 700}, {700, 700});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(UiFixture, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    int a = 0, b = 0;
    UiButton& buttonA = Button(Element("a", {200, 200}, {100, 100}), a);
    Button(Element("b", {400, 200}, {100, 100}), b);
    ui.Layout({1080, 1920});
    Tap({200, 200}, {205, 203});
    EXPECT_EQ(a, 1);
    Tap({200, 200}, {400, 200});
    EXPECT_EQ(a + b, 1) << "released elsewhere: no click";
    buttonA.interactable = false;
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(a, 1);
}

TEST_F(UiFixture, LayoutGroupsStackChildrenInSiblingOrder) {
    SceneObject& column = Element("column", {540, 1000}, {600, 10});
    auto* columnRect = column.GetBehaviour<UiRect>();
    columnRect->SetPivot({0.5f, 1.0f});
    auto& layout = column.AddBehaviour<VerticalLayoutGroup>();
    layout.spacing = 10;
    layout.padding = {20, 20, 30, 30};
    layout.fitHeight = true;
    SceneObject& first = Element("first", {0, 0}, {0, 100}, &column);
    SceneObject& second = Element("second", {0, 0}, {0, 50}, &column);
    Element("hidden", {0, 0}, {0, 500}, &column).SetActive(false);
    ui.Layout({1080, 1920});
    ui.Layout({1080, 1920});
    Rect r1 = first.GetBehaviour<UiRect>()->CanvasBounds();
    Rect r2 = second.GetBehaviour<UiRect>()->CanvasBounds();
    EXPECT_NEAR(r1.y + r1.height, 1000 - 30, 1e-3);
    EXPECT_NEAR(r1.width, 560, 1e-3);
    EXPECT_NEAR(r2.y + r2.height, r1.y - 10, 1e-3);
    EXPECT_NEAR(columnRect->size().y, 30 + 100 + 10 + 50 + 30, 1e-3) << "inactive children take no room";

    // Switching a child off tells no element anything, yet the column closes up.
    first.SetActive(false);
    ui.Layout({1080, 1920});
    ui.Layout({1080, 1920});
    EXPECT_NEAR(second.GetBehaviour<UiRect>()->CanvasBounds().y + r2.height, 1000 - 30, 1e-3);
    EXPECT_NEAR(columnRect->size().y, 30 + 50 + 30, 1e-3);
}

// A window round a scroll view closes up under a short list and keeps its own height, at the most, for a long one,
// as rows come and go; what it holds besides the view keeps its room.
TEST_F(UiFixture, AWindowFitsTheHeightOfTheListInItsScrollView) {
    SceneObject& window = Element("window", {540, 960}, {600, 1000});
    auto* windowRect = window.GetBehaviour<UiRect>();
    SceneObject& view = Element("view", {0, -50}, {0, -200}, &window);  // a title of 200 above the view
    view.GetBehaviour<UiRect>()->SetAnchors({0, 0}, {1, 1});
    SceneObject& list = Element("list", {0, 0}, {0, 10}, &view);
    auto* listRect = list.GetBehaviour<UiRect>();
    listRect->SetAnchors({0, 1}, {1, 1});
    listRect->SetPivot({0.5f, 1.0f});
    auto& column = list.AddBehaviour<VerticalLayoutGroup>();
    column.fitHeight = true;
    column.fitWindow = windowRect;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(&Element("row", {0, 0}, {0, 100}, &list));
    struct Case {
        int shown;
        float window;
    };
    for (Case c : {Case{3, 500}, Case{12, 1000}, Case{8, 1000}, Case{5, 700}}) {
        for (int i = 0; i < 12; ++i)
            rows[static_cast<std::size_t>(i)]->SetActive(i < c.shown);
        for (int layouts = 0; layouts < 4; ++layouts)
            ui.Layout({1080, 1920});
        EXPECT_NEAR(windowRect->size().y, c.window, 1e-3) << c.shown << " rows";
        EXPECT_NEAR(view.GetBehaviour<UiRect>()->size().y, c.window - 200, 1e-3) << c.shown << " rows";
    }
}

// A row of cards with some switched off closes up around the middle when asked to, and stays put otherwise; asked
// to, its cards widen to share a full row's room, up to a widest card.
TEST_F(UiFixture, AGridCentresAShortRowOnItsOwnWidthWhenAsked) {
    struct Case {
        bool centreShortRows;
        float widestShortRowCell;
        std::vector<bool> shown;
        std::vector<float> centres;  // of the shown cells, in sibling order
        float width;                 // of each shown cell
    };
    // A row of 980 holds three cells of 300 with 20 between: 940 wide, from 20 when centred as a full row; its
    // middle is at 490. Two widened cells share the 940: 460 each.
    const Case cases[] = {
        {true, 0, {true, true, true}, {170, 490, 810}, 300},   {true, 0, {true, false, false}, {490}, 300},
        {true, 0, {false, true, true}, {330, 650}, 300},       {false, 0, {true, false, false}, {170}, 300},
        {true, 600, {true, true, true}, {170, 490, 810}, 300}, {true, 600, {false, false, true}, {490}, 600},
        {true, 600, {true, false, true}, {250, 730}, 460},
    };
    for (const Case& c : cases) {
        SceneObject& row = Element("row", {540, 900}, {980, 580});
        auto& grid = row.AddBehaviour<GridLayoutGroup>();
        grid.cellSize = {300, 560};
        grid.spacing = {20, 0};
        grid.columns = 3;
        grid.centreShortRows = c.centreShortRows;
        grid.widestShortRowCell = c.widestShortRowCell;
        std::vector<SceneObject*> cells;
        for (bool shown : c.shown) {
            cells.push_back(&Element("cell", {0, 0}, {10, 10}, &row));
            cells.back()->SetActive(shown);
        }
        ui.Layout({1080, 1920});
        ui.Layout({1080, 1920});
        std::vector<float> centres;
        for (SceneObject* cell : cells)
            if (cell->activeInHierarchy()) {
                const Rect b = cell->GetBehaviour<UiRect>()->CanvasBounds();
                centres.push_back(b.x + b.width / 2 - (540 - 490));
                EXPECT_NEAR(b.width, c.width, 1e-3) << "widest " << c.widestShortRowCell;
            }
        ASSERT_EQ(centres.size(), c.centres.size());
        for (std::size_t i = 0; i < centres.size(); ++i)
            EXPECT_NEAR(centres[i], c.centres[i], 1e-3) << "case with centring " << c.centreShortRows << ", cell " << i;
        world.Destroy(row);
        world.EndFrame();
    }
}

TEST_F(UiFixture, ALayoutFollowsEveryChangeMadeSinceTheLastOne) {
    SceneObject& box = Element("box", {100, 100}, {50, 50});
    SceneObject& other = Element("other", {500, 500}, {10, 10});
    UiRect& rect = *box.GetBehaviour<UiRect>();
    auto centre = [](const UiRect& r) {
        const Rect b = r.CanvasBounds();
        return Vec2(b.x + b.width / 2, b.y + b.height / 2);
    };
    ui.Layout({1080, 1920});
    ASSERT_NEAR(centre(rect).x, 100, 1e-3);

    rect.SetAnchoredPosition({300, 200});
    ui.Layout({1080, 1920});
    EXPECT_NEAR(centre(rect).x, 300, 1e-3) << "a field";
    box.transform().SetLocalScale({2, 2, 1});
    ui.Layout({1080, 1920});
    EXPECT_NEAR(rect.CanvasBounds().width, 100, 1e-3) << "the local scale";
    box.transform().SetLocalScale({1, 1, 1});

    UiRect& moved = *other.GetBehaviour<UiRect>();
    moved.SetAnchoredPosition({10, 10});
    other.transform().SetParent(&box.transform(), false);
    ui.Layout({1080, 1920});
    // Placed from the box's lower left corner (275, 175) now.
    EXPECT_NEAR(centre(moved).x, 285, 1e-3) << "an element moved under another";

    SceneObject& late = world.CreateObject("late", &box.transform());
    ui.Layout({1080, 1920});
    auto& lateRect = late.AddBehaviour<UiRect>();
    lateRect.SetAnchors({1, 1}, {1, 1});
    lateRect.SetSizeDelta({4, 4});
    ui.Layout({1080, 1920});
    EXPECT_NEAR(centre(lateRect).x, 325, 1e-3) << "a rectangle added to an object already laid out";

    // Nothing below the box changes, but all of it hangs from the box: everything follows it.
    rect.SetAnchoredPosition({400, 200});
    ui.Layout({1080, 1920});
    EXPECT_NEAR(centre(moved).x, 385, 1e-3) << "a child of a moved element";
    EXPECT_NEAR(centre(lateRect).x, 425, 1e-3) << "a child of a moved element";
    box.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    ui.Layout({1080, 1920});
    EXPECT_NEAR(centre(moved).x, 400 - (185 - 200), 1e-3) << "a child of a turned element";
    box.transform().SetLocalRotation(Quat(1, 0, 0, 0));

    // An element in a switched off part is kept in place too, so that it shows where it should.
    box.SetActive(false);
    rect.SetAnchoredPosition({300, 200});
    moved.SetSizeDelta({20, 20});
    ui.Layout({1080, 1920});
    EXPECT_NEAR(centre(rect).x, 300, 1e-3) << "an inactive element";
    EXPECT_NEAR(moved.CanvasBounds().width, 20, 1e-3) << "an inactive element";
    box.SetActive(true);

    ui.Layout({540, 960});
    EXPECT_NEAR(canvas.canvasSize().x, 1080, 1e-3);
    EXPECT_NEAR(centre(rect).x, 300, 1e-3) << "a new screen keeps canvas units";
}
