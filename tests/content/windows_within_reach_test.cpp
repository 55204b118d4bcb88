// A window's way out is within a finger's reach on every screen shape the game runs on: a phone held either way
// and a desktop window of any shape. The settings window stops the game, so a close button laid out off the screen
// leaves the player nowhere to go but back to the menu; the village's windows stop it too. So every window, in the
// game, in the village and over them, that stands whole on the tall screen the interface is drawn for stands whole
// on every other screen as well: each of its pictures, texts and buttons.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "finger.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "root/app_test_support.h"
#include "root/driver_test_support.h"
#include "services/advertising/fake_adv_canvas.h"
#include "ui/settings/settings_views.h"

namespace {

struct Shape {
    int width;
    int height;
};

TEST(WindowsWithinReach, TheSettingsCloseIsOnTheScreenAndLetsThePlayerBackIntoTheGame) {
    for (const Shape shape : {Shape{960, 540}, Shape{540, 1200}, Shape{540, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        playtest::RunSettings settings;
        settings.width = shape.width;
        settings.height = shape.height;
        playtest::Driver driver(settings, driver_test::BootShippedGame);
        ASSERT_TRUE(driver.Boot());
        for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "tap SettingsButton", "wait 30"})
            ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
        ASSERT_EQ(driver.runtime()->clock().timeScale(), 0.0f) << "the settings stop the game";
        const auto close = finger::Tappable(driver, "SettingsScreen/Window/Close");
        ASSERT_TRUE(close) << "no finger reaches the settings' close button";
        ASSERT_TRUE(driver.Do("tap " + *close)) << driver.failureText();
        driver.Do("wait 30");
        EXPECT_GT(driver.runtime()->clock().timeScale(), 0.0f) << "the game stayed stopped";
    }
}

// The screen shape the interface is drawn for, then the others the monkey plays on, portrait and landscape.
constexpr Shape kReferenceShape{540, 960};
constexpr Shape kOtherShapes[] = {{720, 1280}, {360, 640}, {960, 540}, {600, 1000}};

std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneTransform* up = object.transform().parent(); up != nullptr; up = up->parent())
        path = up->object().name() + "/" + path;
    return path;
}

// Every graphic below `object` (a picture, a text, a button's face), shown or not, with a corner off the screen, by
// its path; the rows of a scroll view are left out, as a finger scrolls to them, but the view itself must fit.
void FindGraphicsOffScreen(const engine::SceneObject& object, const engine::Canvas& canvas, Shape shape,
                           std::map<std::string, std::string>& out) {
    const auto* graphic = object.GetBehaviour<engine::Graphic>();
    const auto* rect = object.GetBehaviour<engine::UiRect>();
    if (graphic != nullptr && rect != nullptr) {
        engine::Vec2 corners[4];
        rect->CanvasCorners(corners);
        for (engine::Vec2 corner : corners) {
            const engine::Vec2 at = canvas.CanvasToScreen(corner);
            if (at.x < -1 || at.y < -1 || at.x > static_cast<float>(shape.width) + 1 ||
                at.y > static_cast<float>(shape.height) + 1) {
                out[PathOf(object)] =
                    fmt::format("{}x{} {} at ({:.0f}, {:.0f})", shape.width, shape.height, PathOf(object), at.x, at.y);
                break;
            }
        }
    }
    const auto* scroll = object.GetBehaviour<engine::UiScrollRect>();
    const engine::UiRect* rows = scroll != nullptr ? scroll->content.get() : nullptr;
    const engine::SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::SceneObject& child = t.child(i).object();
        if ((rows != nullptr && &rows->object() == &child) || child.GetBehaviour<engine::Canvas>() != nullptr)
            continue;
        FindGraphicsOffScreen(child, canvas, shape, out);
    }
}

// The graphics of every screen canvas loaded now, laid out at `shape`, that are off that screen.
std::map<std::string, std::string> GraphicsOffScreen(Application& app, Shape shape) {
    std::map<std::string, std::string> off;
    engine::World& world = app.runtime().world();
    app.runtime().platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
    app.RunFrame();
    std::vector<engine::Canvas*> canvases;
    world.FindBehaviours(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        if (canvas->mode == engine::Canvas::Mode::World)
            continue;
        canvas->Layout({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        FindGraphicsOffScreen(canvas->object(), *canvas, shape, off);
    }
    return off;
}

// What is off the tall screen is parked there on purpose (a sheet or a button that its rule slides in); anything
// else that leaves another screen is cut off there, out of a player's sight or reach.
std::vector<std::string> GraphicsLostOnOtherShapes(Application& app) {
    const std::map<std::string, std::string> parked = GraphicsOffScreen(app, kReferenceShape);
    std::vector<std::string> lost;
    for (const Shape shape : kOtherShapes)
        for (const auto& [path, where] : GraphicsOffScreen(app, shape))
            if (!parked.contains(path))
                lost.push_back(where);
    GraphicsOffScreen(app, kReferenceShape);
    return lost;
}

TEST(WindowsWithinReach, EveryWindowFitsEveryScreenShape) {
    auto app = app_test::BootToMainScene("windows-on-every-shape");
    ASSERT_NE(app, nullptr);
    engine::World& world = app->runtime().world();
    // The overlays that come and go with the consent and an advert are laid out with the game's own windows.
    engine::SceneObject& consent = app->runtime().scenes().Instantiate("ads/ads_consent_window");
    engine::SceneObject& advert = app->runtime().scenes().Instantiate(Adapters::AdMediation::FakeAdvCanvas::kTemplate);
    const std::vector<std::string> game = GraphicsLostOnOtherShapes(*app);
    EXPECT_TRUE(game.empty()) << fmt::format("{}", fmt::join(game, "\n"));
    world.Destroy(consent);
    world.Destroy(advert);

    ASSERT_TRUE(app_test::EnterVillage(*app, 90));
    ASSERT_NE(world.FindBehaviour<BattlePassView>(true), nullptr) << "the village's windows are loaded";
    const std::vector<std::string> village = GraphicsLostOnOtherShapes(*app);
    EXPECT_TRUE(village.empty()) << fmt::format("{}", fmt::join(village, "\n"));
}

// A picture's screen box, from its rectangle's corners.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Box ScreenBox(const engine::UiRect& rect, const engine::Canvas& canvas) {
    engine::Vec2 corners[4];
    rect.CanvasCorners(corners);
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 corner : corners) {
        const engine::Vec2 at = canvas.CanvasToScreen(corner);
        box = {std::min(box.left, at.x), std::min(box.bottom, at.y), std::max(box.right, at.x),
               std::max(box.top, at.y)};
    }
    return box;
}

// The islands around the consent card stand whole on every screen, and neither lies behind the card or its title.
TEST(WindowsWithinReach, TheConsentsIslandsStandWholeAndClearOfItsCard) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("consent-islands"));
    ASSERT_NE(app, nullptr);
    app->Boot();
    engine::SceneObject& consent = app->runtime().scenes().Instantiate("ads/ads_consent_window");
    const auto rectOf = [&](const char* path) {
        const engine::SceneObject* object = app->runtime().world().FindObject(path);
        return object != nullptr ? object->GetBehaviour<engine::UiRect>() : nullptr;
    };
    auto* canvas = consent.GetBehaviourInChildren<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (const Shape shape : {kReferenceShape, Shape{540, 1170}, Shape{480, 1040}, Shape{960, 540}, Shape{720, 960}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        app->runtime().platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        app->RunFrame();
        canvas->Layout({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        const engine::UiRect* card = rectOf("ConsentWindow/Card");
        const engine::UiRect* ribbon = rectOf("ConsentWindow/Card/Ribbon");
        ASSERT_TRUE(card != nullptr && ribbon != nullptr);
        for (const char* island : {"ConsentWindow/IslandLeft", "ConsentWindow/IslandRight"}) {
            const engine::UiRect* rect = rectOf(island);
            ASSERT_NE(rect, nullptr) << island;
            const Box box = ScreenBox(*rect, *canvas);
            EXPECT_TRUE(box.left >= -1 && box.bottom >= -1 && box.right <= static_cast<float>(shape.width) + 1 &&
                        box.top <= static_cast<float>(shape.height) + 1)
                << island << " leaves the screen";
            EXPECT_FALSE(box.Overlaps(ScreenBox(*card, *canvas))) << island << " lies behind the card";
            EXPECT_FALSE(box.Overlaps(ScreenBox(*ribbon, *canvas))) << island << " lies behind the title";
        }
    }
}

// The reward track fills a wide screen: its rows stand two abreast there, one under the other on a phone held
// upright, and over every column of rows stands a pair of heads centred on it, with no head where no column is.
TEST(WindowsWithinReach, TheRewardTracksRowsStandAbreastOnAWideScreenUnderTheirHeads) {
    auto app = app_test::BootToMainScene("reward-track-abreast");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app_test::EnterVillage(*app, 30));
    const BattlePassView* view = app->runtime().world().FindBehaviour<BattlePassView>(true);
    ASSERT_TRUE(view != nullptr && view->RewardGroupTransform);
    // The window is shut, and a search for objects finds only those shown: what lies inside it is reached from it.
    const auto childNamed = [](const engine::SceneObject& parent, std::string_view name) {
        for (int i = 0; i < parent.transform().childCount(); ++i)
            if (parent.transform().child(i).object().name() == name)
                return &parent.transform().child(i).object();
        return static_cast<engine::SceneObject*>(nullptr);
    };
    const engine::SceneObject* panel = childNamed(view->object(), "Panel");
    const engine::SceneObject* columns = panel != nullptr ? childNamed(*panel, "Columns") : nullptr;
    ASSERT_TRUE(columns != nullptr && view->transform().parent() != nullptr);
    auto* canvas = view->transform().parent()->object().GetBehaviour<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::SceneTransform& rows = view->RewardGroupTransform->transform();
    ASSERT_GE(rows.childCount(), 2);
    for (const auto& [shape, abreast] : {std::pair{kReferenceShape, 1}, {Shape{960, 540}, 2}, {Shape{480, 1040}, 1}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        app->runtime().platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
        app->RunFrame();
        canvas->Layout({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        std::vector<Box> firstLine;
        for (int i = 0; i < rows.childCount(); ++i) {
            const Box box = ScreenBox(*rows.child(i).object().GetBehaviour<engine::UiRect>(), *canvas);
            if (firstLine.empty() || std::abs(box.top - firstLine.front().top) < 1)
                firstLine.push_back(box);
        }
        EXPECT_EQ(static_cast<int>(firstLine.size()), abreast) << "rows side by side";
        const Box strip = ScreenBox(*columns->GetBehaviour<engine::UiRect>(), *canvas);
        std::vector<Box> heads;
        for (int i = 0; i < columns->transform().childCount(); ++i) {
            const Box head = ScreenBox(*columns->transform().child(i).object().GetBehaviour<engine::UiRect>(), *canvas);
            if (head.Overlaps(strip))
                heads.push_back(head);
        }
        ASSERT_EQ(heads.size(), firstLine.size()) << "heads shown over the columns";
        for (std::size_t i = 0; i < heads.size(); ++i)
            EXPECT_NEAR(heads[i].left + heads[i].right, firstLine[i].left + firstLine[i].right, 2.0f)
                << "head " << i << " stands off its column";
    }
}

// The settings window ends under its last row shown: the platform's privacy button, hidden where no platform asks
// for it, leaves no empty band at the window's foot.
TEST(WindowsWithinReach, TheSettingsWindowEndsUnderItsLastRowShown) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    for (const char* step : {"wait 4s", "tap PlayButton", "wait 1s", "tap SettingsButton", "wait 30"})
        ASSERT_TRUE(driver.Do(step)) << step << ": " << driver.failureText();
    const auto* settings = driver.runtime()->world().FindBehaviour<SettingsScreen>(true);
    ASSERT_NE(settings, nullptr);
    const engine::SceneTransform* frameAt = settings->transform().Find("Window");
    const engine::SceneTransform* privacyAt = frameAt != nullptr ? frameAt->Find("Privacy") : nullptr;
    ASSERT_TRUE(frameAt != nullptr && privacyAt != nullptr);
    const engine::SceneObject* window = &frameAt->object();
    const engine::SceneObject* privacy = &privacyAt->object();
    ASSERT_FALSE(privacy->activeSelf()) << "the shipped game runs where no platform asks for the privacy button";
    const auto* canvas = window->GetBehaviourInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    float lowest = 1e9f;
    float rowHeight = 0.0f;
    const engine::SceneTransform& rows = window->transform();
    for (int i = 0; i < rows.childCount(); ++i) {
        const engine::SceneObject& row = rows.child(i).object();
        const auto* rect = row.GetBehaviour<engine::UiRect>();
        if (!row.activeSelf() || rect == nullptr || row.GetBehaviour<engine::UiButton>() == nullptr)
            continue;
        const Box box = ScreenBox(*rect, *canvas);
        if (box.bottom < lowest) {
            lowest = box.bottom;
            rowHeight = box.top - box.bottom;
        }
    }
    ASSERT_GT(rowHeight, 0.0f);
    const Box frame = ScreenBox(*window->GetBehaviour<engine::UiRect>(), *canvas);
    EXPECT_LT(lowest - frame.bottom, 0.5f * rowHeight) << "an empty band under the last row";
    EXPECT_GT(lowest, frame.bottom) << "the last row hangs out of the window";
}

// Every close button of a window, found by its name (ending in "Close"), laid out at `shape`: where it overhangs the
// panel it closes or lies over another piece of that panel (its title plate).
void FindClosesAstray(const engine::SceneObject& object, const engine::Canvas& canvas, std::vector<std::string>& out) {
    const engine::SceneTransform* parent = object.transform().parent();
    const auto* rect = object.GetBehaviour<engine::UiRect>();
    const auto* panel = parent != nullptr ? parent->object().GetBehaviour<engine::UiRect>() : nullptr;
    if (object.name().ends_with("Close") && object.GetBehaviour<engine::UiButton>() != nullptr && rect != nullptr &&
        panel != nullptr && parent->object().GetBehaviour<engine::Graphic>() != nullptr) {
        const Box close = ScreenBox(*rect, canvas);
        const Box frame = ScreenBox(*panel, canvas);
        if (close.left < frame.left - 0.5f || close.right > frame.right + 0.5f || close.bottom < frame.bottom - 0.5f ||
            close.top > frame.top + 0.5f)
            out.push_back(PathOf(object) + " overhangs its panel");
        for (int i = 0; i < parent->childCount(); ++i) {
            const engine::SceneObject& piece = parent->child(i).object();
            const auto* pieceRect = piece.GetBehaviour<engine::UiRect>();
            if (&piece == &object || !piece.activeSelf() || pieceRect == nullptr ||
                piece.GetBehaviour<engine::Graphic>() == nullptr)
                continue;
            // A backing or a shadow under the whole panel is no piece the button covers.
            const Box box = ScreenBox(*pieceRect, canvas);
            const bool under = box.left <= close.left && box.right >= close.right && box.bottom <= close.bottom &&
                               box.top >= close.top;
            if (close.Overlaps(box) && !under)
                out.push_back(PathOf(object) + " lies over " + PathOf(piece));
        }
    }
    const engine::SceneTransform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).object().GetBehaviour<engine::Canvas>() == nullptr)
            FindClosesAstray(t.child(i).object(), canvas, out);
}

std::vector<std::string> ClosesAstray(Application& app, Shape shape) {
    std::vector<std::string> astray;
    app.runtime().platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
    app.RunFrame();
    std::vector<engine::Canvas*> canvases;
    app.runtime().world().FindBehaviours(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        if (canvas->mode == engine::Canvas::Mode::World)
            continue;
        canvas->Layout({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        FindClosesAstray(canvas->object(), *canvas, astray);
    }
    for (std::string& line : astray)
        line = fmt::format("{}x{} {}", shape.width, shape.height, line);
    return astray;
}

// A window's close button sits inside the panel it closes, on none of its other pieces: a button that overhangs the
// corner reads as loose, and one on the title plate hides the title.
TEST(WindowsWithinReach, EveryCloseButtonSitsInsideItsPanel) {
    auto app = app_test::BootToMainScene("closes-inside");
    ASSERT_NE(app, nullptr);
    std::vector<std::string> astray;
    for (const Shape shape : {kReferenceShape, Shape{540, 1170}, Shape{480, 1040}, Shape{960, 540}, Shape{720, 960}})
        for (std::string& line : ClosesAstray(*app, shape))
            astray.push_back(std::move(line));
    ASSERT_TRUE(app_test::EnterVillage(*app, 90));
    for (const Shape shape : {kReferenceShape, Shape{480, 1040}, Shape{960, 540}})
        for (std::string& line : ClosesAstray(*app, shape))
            astray.push_back(std::move(line));
    EXPECT_TRUE(astray.empty()) << fmt::format("{}", fmt::join(astray, "\n"));
}

}  // namespace
