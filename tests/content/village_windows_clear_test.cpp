// The village's windows that spend or pay its currencies leave the counters the player pays from in sight, and the
// way back with them: a building's window asks its price, the income and the reward track pay into the same
// counters, so none may lie over the diamonds, the coins and the villagers at the top, the buttons beside them, nor
// the Back button at the foot, on any shape the game runs on. A window hangs under the counters only where it would
// meet them: where nothing stands over it (a wide screen, a tall one), it stands no lower than it must.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/core/geometry.h"
#include "engine/ecs/members.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "root/app_test_support.h"

namespace {

struct Shape {
    int width;
    int height;
};

void Wait(Application& app, int frames) {
    app_test::RunUntil(
        app, [] { return false; }, frames);
}

// The rectangle of an element under the village's interface, by its path there.
const engine::UiRect* Under(const engine::SceneObject& canvas, const std::string& path) {
    const engine::SceneTransform* found = canvas.transform().Find(path);
    return found != nullptr ? found->object().GetBehaviour<engine::UiRect>() : nullptr;
}

// The panel of a window and what hangs over its edges (its title, its badge), each as a box; a scroll view counts
// as its own box, as the rows that scroll out of it are hidden.
std::vector<engine::Rect> WindowParts(const engine::UiRect& panel) {
    std::vector<engine::Rect> parts{panel.CanvasBounds()};
    const engine::SceneTransform& t = panel.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::SceneObject& child = t.child(i).object();
        const auto* rect = child.GetBehaviour<engine::UiRect>();
        if (!child.activeInHierarchy() || rect == nullptr)
            continue;
        parts.push_back(child.GetBehaviour<engine::UiScrollRect>() != nullptr ? rect->CanvasBounds()
                                                                              : engine::DrawnCanvasBounds(*rect));
    }
    return parts;
}

engine::Vec2 Middle(const engine::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Each of the village's standing elements that a part of the open window draws over, at the given screen shape,
// with the window as it stands or raised by `lift` canvas units.
std::vector<std::string> Meetings(Application& app, const char* window, Shape shape, float lift = 0.0f) {
    app.runtime().platform().PushAppEvent({engine::AppEventType::Resized, shape.width, shape.height});
    Wait(app, 30);
    const engine::SceneObject* village = app.runtime().world().FindObject("VillageInterface");
    auto* canvas = village != nullptr ? village->GetBehaviour<engine::Canvas>() : nullptr;
    const engine::UiRect* panel = canvas != nullptr ? Under(*village, fmt::format("{}/Panel", window)) : nullptr;
    if (panel == nullptr || !panel->object().activeInHierarchy())
        return {fmt::format("{} is not open", window)};
    canvas->Layout({static_cast<float>(shape.width), static_cast<float>(shape.height)});
    std::vector<std::string> met;
    for (const char* standing : {"InfoPanel/Gems", "InfoPanel/Coins", "InfoPanel/Villagers", "ExitButton", "Title",
                                 "IncomeButton", "RewardsButton"}) {
        const engine::UiRect* rect = Under(*village, standing);
        if (rect == nullptr) {
            met.push_back(fmt::format("no {}", standing));
            continue;
        }
        const engine::Rect box = engine::DrawnCanvasBounds(*rect);
        for (engine::Rect part : WindowParts(*panel))
            if (part.y += lift; engine::Overlaps(part, box)) {
                met.push_back(
                    fmt::format("{} meets {} at y {:.0f} to {:.0f}", window, standing, part.y, part.y + part.height));
                break;
            }
    }
    return met;
}

TEST(VillageWindowsClear, TheWindowsThatSpendLeaveTheCountersAndTheWayBackInSight) {
    auto app = app_test::BootToMainScene("village-windows-clear");
    ASSERT_NE(app, nullptr);
    Contexts& contexts = app->contexts();
    engine::World& world = app->runtime().world();
    ASSERT_TRUE(app_test::EnterVillage(*app, 60));
    MetaEntity forge = app_test::VillageBuilding(contexts, BuildingType::Forge);
    ASSERT_FALSE(forge.null());

    struct Window {
        const char* name;
        void (*open)(Contexts& contexts, MetaEntity forge);
        const char* close;
    };
    const Window windows[] = {
        {"BuildingInfoWindow", [](Contexts&, MetaEntity f) { f.isMetaBuildingInfoWindowOpenRequest(true); },
         "BuildingInfoWindow/Panel/InfoClose"},
        {"RewardTrackWindow",
         [](Contexts& c, MetaEntity) { c.meta.CreateEntity().AddBattlePassStatusChangeRequest(true); },
         "RewardTrackWindow/Panel/RewardsClose"},
        {"IncomeWindow",
         [](Contexts& c, MetaEntity) {
             for (MetaEntity income : Members(c.meta, MetaMatcher::IncomeWindow))
                 income.ReplaceSetActive(true);
         },
         "IncomeWindow/Panel/IncomeClose"},
    };
    // Opened, a window grows in where it settles from its first frame on, not where it was authored.
    const auto opensInPlace = [&](const Window& window) {
        const engine::SceneObject* village = world.FindObject("VillageInterface");
        const engine::UiRect* panel =
            village != nullptr ? Under(*village, fmt::format("{}/Panel", window.name)) : nullptr;
        ASSERT_NE(panel, nullptr);
        window.open(contexts, forge);
        std::vector<engine::Vec2> growing;
        for (int frame = 0; frame < 20; ++frame) {
            Wait(*app, 1);
            if (panel->object().activeInHierarchy() && panel->transform().localScale().x > 0.0f)
                growing.push_back(Middle(panel->CanvasBounds()));
        }
        Wait(*app, 60);
        ASSERT_FALSE(growing.empty()) << window.name << " did not open";
        for (std::size_t frame = 0; frame < growing.size(); ++frame)
            EXPECT_LT(glm::length(growing[frame] - Middle(panel->CanvasBounds())), 1.0f)
                << fmt::format("{} grows in {:.0f} off its place in its frame {}", window.name,
                               glm::length(growing[frame] - Middle(panel->CanvasBounds())), frame);
    };
    const auto close = [&](const Window& window) {
        engine::SceneObject* village = world.FindObject("VillageInterface");
        ASSERT_NE(village, nullptr);
        const engine::SceneTransform* button = village->transform().Find(window.close);
        ASSERT_NE(button, nullptr);
        button->object().GetBehaviour<engine::UiButton>()->Click();
        Wait(*app, 60);
    };
    // About a gap's breadth: a window that hangs under what stands over it meets it when raised by this much.
    constexpr float kLift = 32.0f;
    for (const Window& window : windows) {
        opensInPlace(window);
        for (const Shape shape :
             {Shape{540, 960}, Shape{720, 960}, Shape{540, 1170}, Shape{480, 1040}, Shape{960, 540}}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", window.name, shape.width, shape.height));
            const std::vector<std::string> met = Meetings(*app, window.name, shape);
            EXPECT_TRUE(met.empty()) << fmt::format("{}", fmt::join(met, "\n"));
            const engine::SceneObject* village = world.FindObject("VillageInterface");
            const engine::UiRect* panel =
                village != nullptr ? Under(*village, fmt::format("{}/Panel", window.name)) : nullptr;
            ASSERT_NE(panel, nullptr);
            const engine::Rect box = panel->CanvasBounds();
            const float canvasMiddle = village->GetBehaviour<engine::Canvas>()->canvasSize().y * 0.5f;
            if (box.y + box.height * 0.5f < canvasMiddle - 1.0f) {
                EXPECT_FALSE(Meetings(*app, window.name, shape, kLift).empty())
                    << "hangs below the middle of the screen with nothing over it";
            }
        }
        close(window);
        // Shut on a wide screen and opened again on a phone, it grows in where it settles on the phone.
        app->runtime().platform().PushAppEvent({engine::AppEventType::Resized, 540, 960});
        Wait(*app, 30);
        opensInPlace(window);
        close(window);
    }
}

}  // namespace
