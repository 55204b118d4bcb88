// The number over a world pad is the coins still missing, so it runs from the dearest price the pad asks down to 0.
// Each of those numbers reads on one line inside its box, in the game's own font: a price broken into a digit over a
// digit ("2" over "0") reads as two prices. Every panel that shows a pad's price is checked against the prices its
// pads ask in the shipped tables and templates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ui_glyph_font.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "root/app_test_support.h"

namespace {

// The dearest price in any list named `key`, wherever in the file it stands.
int DearestPrice(const nlohmann::json& node, const std::string& key) {
    int dearest = 0;
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == key && value.is_array())
                for (const nlohmann::json& price : value)
                    dearest = std::max(dearest, price.get<int>());
            else
                dearest = std::max(dearest, DearestPrice(value, key));
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node)
            dearest = std::max(dearest, DearestPrice(item, key));
    }
    return dearest;
}

// A price panel, the text on it that shows the price, and the files whose lists named `key` hold the prices of the
// pads that show it.
struct PricePanel {
    std::string panel;
    std::string priceText;
    std::vector<std::string> priceFiles;
    std::string key;
};

// The world canvas a text stands on.
engine::Canvas* CanvasAbove(engine::SceneTransform& t) {
    for (engine::SceneTransform* at = &t; at != nullptr; at = at->parent())
        if (auto* canvas = at->object().GetBehaviour<engine::Canvas>())
            return canvas;
    return nullptr;
}

TEST(PadPrice, EveryNumberAPadCanShowFitsOnOneLine) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("pad-price"));
    ASSERT_NE(app, nullptr);
    const std::filesystem::path assets = app->runtime().assetsFolder();
    engine::render::UiGlyphFont font(assets / "fonts" / "LeagueSpartan-Bold.otf", 56, 5);
    const std::vector<PricePanel> panels = {
        {"trade/trade_pad_price", "Price", {"Configs/Trade/VendorConfig.json"}, "Price"},
        // The camp's upgrade zones for the bots' houses, the armoury and the golem works share one look.
        {"base/zone_upgrade_look",
         "PricePanel/Price",
         {"templates/base/zone_upgrade.json", "templates/base/zone_upgrade_armoury.json",
          "templates/base/zone_upgrade_golem.json"},
         "upgradePrice"},
    };
    for (const PricePanel& row : panels) {
        SCOPED_TRACE(row.panel);
        int dearest = 0;
        for (const std::string& file : row.priceFiles) {
            std::ifstream in(assets / file);
            ASSERT_TRUE(in.good()) << file;
            dearest = std::max(dearest, DearestPrice(nlohmann::json::parse(in, nullptr, true, true), row.key));
        }
        ASSERT_GE(dearest, 20) << "the pads ask two-digit prices with a wide first digit";

        engine::SceneObject& panel = app->runtime().scenes().Instantiate(row.panel);
        engine::SceneTransform* price = panel.transform().Find(row.priceText);
        ASSERT_NE(price, nullptr);
        engine::Canvas* canvas = CanvasAbove(*price);
        ASSERT_NE(canvas, nullptr);
        canvas->Layout({540, 960});
        auto* text = price->object().GetBehaviour<engine::UiText>();
        ASSERT_NE(text, nullptr);
        const float boxWidth = price->object().GetBehaviour<engine::UiRect>()->localRect().width;
        for (int missing = dearest; missing >= 0; --missing) {
            text->text = std::to_string(missing);
            const engine::TextLayoutResult laid = text->Layout(font);
            EXPECT_EQ(laid.lines.size(), 1u) << text->text << " breaks";
            EXPECT_LE(laid.size.x, boxWidth) << text->text << " runs out of its box";
        }
    }
}

}  // namespace
