// The number over a trader's world pad is the gold still missing, so it runs from the dearest price the trader asks
// down to 0. Each of those numbers reads on one line inside its box, in the game's own font: a price broken into a
// digit over a digit reads as two prices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/render/ui_glyph_font.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "root/app_test_support.h"

namespace {

// The dearest price in any of the trader's price lists, wherever in the table they stand.
int DearestPrice(const nlohmann::json& node) {
    int dearest = 0;
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "Price" && value.is_array())
                for (const nlohmann::json& price : value)
                    dearest = std::max(dearest, price.get<int>());
            else
                dearest = std::max(dearest, DearestPrice(value));
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node)
            dearest = std::max(dearest, DearestPrice(item));
    }
    return dearest;
}

TEST(PadPrice, EveryNumberAPadCanShowFitsOnOneLine) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("pad-price"));
    ASSERT_NE(app, nullptr);
    const std::filesystem::path assets = app->runtime().assetsFolder();
    std::ifstream table(assets / "Configs" / "Trade" / "VendorConfig.json");
    ASSERT_TRUE(table.good());
    const int dearest = DearestPrice(nlohmann::json::parse(table, nullptr, true, true));
    ASSERT_GE(dearest, 10) << "the table holds two-digit prices";

    engine::SceneObject& panel = app->runtime().scenes().Instantiate("trade/trade_pad_price");
    panel.GetBehaviour<engine::Canvas>()->Layout({540, 960});
    engine::SceneTransform* price = panel.transform().Find("Price");
    ASSERT_NE(price, nullptr);
    auto* text = price->object().GetBehaviour<engine::UiText>();
    ASSERT_NE(text, nullptr);
    const float boxWidth = price->object().GetBehaviour<engine::UiRect>()->localRect().width;
    engine::render::UiGlyphFont font(assets / "fonts" / "LeagueSpartan-Bold.otf", 56, 5);
    for (int missing = dearest; missing >= 0; --missing) {
        text->text = std::to_string(missing);
        const engine::TextLayoutResult laid = text->Layout(font);
        EXPECT_EQ(laid.lines.size(), 1u) << text->text << " breaks";
        EXPECT_LE(laid.size.x, boxWidth) << text->text << " runs out of its box";
    }
}

}  // namespace
