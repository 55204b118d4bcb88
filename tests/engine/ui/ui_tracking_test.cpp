// The world's own interface system knows its canvases and scroll views as they wake instead of searching the
// world for them each frame; what it lays out and moves is the same.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

struct TrackingFixture : ::testing::Test {
    World world;
    UiEventSystem ui{world};

    TrackingFixture() {
        world.CreateScene("Main");
        world.SetService<UiEventSystem>(&ui);
        ui.TrackFromStart();
    }

    // A screen canvas with one bar along its top edge, below `parent` when given.
    UiRect& CanvasWithBar(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
        object.AddBehaviour<UiRect>();
        object.AddBehaviour<Canvas>().matchWidthOrHeight = 0.0f;
        SceneObject& bar = world.CreateObject("bar", &object.transform());
        auto& rect = bar.AddBehaviour<UiRect>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 100});
        return rect;
    }
};

TEST_F(TrackingFixture, CanvasesAreLaidOutFromTheFrameTheyFirstWakeAndGoneOnesAreDropped) {
    UiRect& shown = CanvasWithBar("shown");
    SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    UiRect& later = CanvasWithBar("later", &hidden);
    ui.Layout({540, 960});
    EXPECT_FLOAT_EQ(shown.localRect().width, 1080.0f);
    EXPECT_FLOAT_EQ(later.localRect().width, 0.0f) << "a canvas that never woke is not laid out";

    // Shown in the middle of a frame, it is in place before that frame is drawn.
    hidden.SetActive(true);
    EXPECT_FLOAT_EQ(later.localRect().width, 1080.0f);
    // Hidden again, it is still laid out, as every canvas that woke is.
    hidden.SetActive(false);
    later.SetSizeDelta({0, 50});
    ui.Layout({540, 960});
    EXPECT_FLOAT_EQ(later.localRect().height, 50.0f);

    world.Destroy(shown.object().transform().parent()->object());
    world.EndFrame();
    ui.Layout({540, 960});
    EXPECT_FLOAT_EQ(later.localRect().height, 50.0f);
}

// Content pulled past its end springs back while its view is shown, and waits while it is hidden.
TEST_F(TrackingFixture, ShownScrollViewsSpringBackAndHiddenOnesWait) {
    SceneObject& object = CanvasWithBar("list").object().transform().parent()->object();
    SceneObject& viewObject = world.CreateObject("view", &object.transform());
    viewObject.AddBehaviour<UiRect>().SetSizeDelta({100, 100});
    SceneObject& contentObject = world.CreateObject("content", &viewObject.transform());
    auto& content = contentObject.AddBehaviour<UiRect>();
    content.SetSizeDelta({100, 1000});
    auto& view = viewObject.AddBehaviour<UiScrollRect>();
    view.content = &content;
    ui.Layout({540, 960});
    content.SetAnchoredPosition(content.anchoredPosition() + Vec2(0, 5000));  // far past its end
    ui.Layout({540, 960});

    viewObject.SetActive(false);
    const float pulled = content.anchoredPosition().y;
    ui.Update(0.1f);
    EXPECT_EQ(content.anchoredPosition().y, pulled);
    viewObject.SetActive(true);
    ui.Update(0.1f);
    EXPECT_LT(content.anchoredPosition().y, pulled);
}

// Canvases known as they woke still come in drawing order: camera canvases, then overlays, each by sorting order,
// ties in hierarchy order; hidden ones are left out.
TEST_F(TrackingFixture, TrackedCanvasesComeInDrawingOrder) {
    auto canvas = [&](const char* name, Canvas::Mode mode, int order, SceneObject* parent = nullptr) -> Canvas& {
        Canvas& made =
            world.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr).AddBehaviour<Canvas>();
        made.mode = mode;
        made.sortingOrder = order;
        return made;
    };
    SceneObject& holder = world.CreateObject("holder");
    holder.SetActive(false);
    SceneObject& inner = world.CreateObject("inner", &holder.transform());
    canvas("second of the ties", Canvas::Mode::ScreenOverlay, 0, &inner);
    canvas("first of the ties", Canvas::Mode::ScreenOverlay, 0, &holder);
    holder.transform().child(1).SetSiblingIndex(0);
    canvas("on top", Canvas::Mode::ScreenOverlay, 5);
    canvas("camera", Canvas::Mode::ScreenCamera, 9);
    canvas("third of the ties", Canvas::Mode::ScreenOverlay, 0);
    canvas("hidden", Canvas::Mode::ScreenOverlay, 0).object().SetActive(false);
    holder.SetActive(true);  // its canvases wake last

    std::vector<std::string> names;
    for (const Canvas* c : CanvasesInDrawingOrder(world))
        names.push_back(c->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"camera", "first of the ties", "second of the ties", "third of the ties",
                                               "on top"}));
}

TEST(UiTrackingTest, OnlyTheServiceOfAnEmptyWorldTracks) {
    World world;
    UiEventSystem ui{world};
    EXPECT_THROW(ui.TrackFromStart(), std::logic_error) << "not the world's service";
    world.SetService<UiEventSystem>(&ui);
    world.CreateScene("Main");
    world.CreateObject("early");
    EXPECT_THROW(ui.TrackFromStart(), std::logic_error) << "something may already have woken";
}

}  // namespace
