// The trader's cards share their row's room: after a reroll that leaves one or two kinds to offer, the cards left
// widen and stay centred in the sheet, instead of one thin card standing alone in a wide empty panel.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_rect.h"
#include "root/app_test_support.h"

namespace {

// Lays out a full row of three cards to get a reference width, then shows one card and two cards
// and checks their width, fit and centring against it. Boxes of the cards are read through
// BoundsOf, where a missing path records a failure and yields an empty rect, so the test runs on
// instead of dereferencing null.
engine::Rect BoundsOf(engine::SceneTransform& sheet, const char* path) {
    engine::SceneTransform* part = sheet.Find(path);
    EXPECT_NE(part, nullptr) << path;
    return part != nullptr ? part->object().GetBehaviour<engine::UiRect>()->CanvasBounds() : engine::Rect{};
}

TEST(TraderShortRow, TheCardsLeftInARowShareItsRoomAndStayCentred) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("trader-short-row"));
    ASSERT_NE(app, nullptr);
    app->Boot();
    engine::World& world = app->runtime().world();
    engine::SceneObject& holder = world.CreateObject("Screen");
    auto& canvas = holder.AddBehaviour<engine::Canvas>();
    holder.AddBehaviour<engine::UiRect>();
    engine::SceneObject& window = app->runtime().scenes().Instantiate("trade/trade_vendor_panel", &holder.transform());
    engine::SceneTransform* sheet = window.transform().Find("Sheet");
    ASSERT_NE(sheet, nullptr);
    const char* slots[] = {"Panel/Slot0", "Panel/Slot1", "Panel/Slot2"};
    // Flags map to slots by index, and the layout runs before it returns, so bounds are measured
    // after a call to it.
    auto show = [&](std::vector<bool> shown) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            sheet->Find(slots[i])->object().SetActive(shown[i]);
        canvas.Layout({540, 960});
        canvas.Layout({540, 960});
    };
    show({true, true, true});
    // Must be taken while all three cards show, since the limits below are multiples of it.
    const float cardWidth = BoundsOf(*sheet, slots[0]).width;
    const engine::Rect sheetBounds = sheet->object().GetBehaviour<engine::UiRect>()->CanvasBounds();
    const float middle = sheetBounds.x + sheetBounds.width / 2;
    struct Case {
        std::vector<bool> shown;
        float atLeast;  // times a card of a full row
    };
    // If a full row's card is 100 wide, a lone card needs 180 and each of a pair 140. The pair
    // leaves out the middle slot, so a gap kept there would pull against the widening.
    for (const Case& c : {Case{{false, true, false}, 1.8f}, Case{{true, false, true}, 1.4f}}) {
        SCOPED_TRACE(fmt::format("{} cards", c.shown[0] + c.shown[1] + c.shown[2]));
        show(c.shown);
        // Both start at the opposite edge, so the first shown card replaces them: cards spanning
        // 40 to 240 and 300 to 500 give 40 and 500, middle 270.
        float left = sheetBounds.x + sheetBounds.width, right = sheetBounds.x;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            if (!c.shown[i])
                continue;
            const engine::Rect card = BoundsOf(*sheet, slots[i]);
            EXPECT_GE(card.width, c.atLeast * cardWidth) << slots[i] << " stands thin in its row";
            EXPECT_TRUE(engine::Inside(card, sheetBounds)) << slots[i] << " leaves the sheet";
            left = std::min(left, card.x);
            right = std::max(right, card.x + card.width);
        }
        EXPECT_NEAR((left + right) / 2, middle, 1.0f) << "the row is not centred in the sheet";
    }
}

}  // namespace
