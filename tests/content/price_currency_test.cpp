// A price over a building or a pad in the world says what it is paid in: the buildings the hero pays with silver
// show a silver coin beside their price and those he pays with gold a gold one, so he knows which of his two stacks
// a zone will take before he stands in it. A silver price's number is silver too, not the gold of a gold one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "root/app_test_support.h"

namespace {

nlohmann::json Parse(const std::filesystem::path& file) {
    return nlohmann::json::parse(app_test::ReadFile(file), nullptr, false, true);
}

struct PricedView {
    const char* type;
    // The field naming the text that shows the price, a path from the template's root.
    const char* priceField;
    const char* coin;
};

// Which stack each kind of zone takes coins from is the spending rule's; these are its priced kinds.
constexpr PricedView kPricedViews[] = {
    {"BotSpawnPointView", "currentStateText", "icon_coin_silver"},
    {"GolemSpawnBuildingView", "currentStateText", "icon_coin_silver"},
    {"ArmouryView", "currentCurrencyText", "icon_coin_silver"},
    {"UpgradeZoneView", "currentCurrencyText", "icon_coin_silver"},
    {"PlayerUpgradeZoneView", "currentCurrencyText", "icon_coin"},
    {"TraderBuffButtonView", "PriceText", "icon_coin"},
};

struct Templates {
    std::filesystem::path folder;

    // An object's children, those its template brings first.
    std::vector<nlohmann::json> Children(const nlohmann::json& node) const {
        std::vector<nlohmann::json> children;
        if (node.contains("template"))
            for (const nlohmann::json& child : Parse(folder / (node["template"].get<std::string>() + ".json"))
                                                   .value("children", nlohmann::json::array()))
                children.push_back(child);
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
            children.push_back(child);
        return children;
    }

    // The object at a slash path below the root, with its parent; nulls when the path names nothing.
    std::pair<nlohmann::json, nlohmann::json> Find(const nlohmann::json& root, const std::string& path) const {
        nlohmann::json parent, at = root;
        std::stringstream names(path);
        for (std::string name; std::getline(names, name, '/');) {
            bool found = false;
            for (const nlohmann::json& child : Children(at))
                if (child.value("name", "") == name) {
                    parent = at;
                    at = child;
                    found = true;
                    break;
                }
            if (!found)
                return {};
        }
        return {at, parent};
    }

    // Every behaviour of that type anywhere in the template, with the template's root.
    void Views(const nlohmann::json& node, const char* type, std::vector<nlohmann::json>& found) const {
        for (const nlohmann::json& behaviour : node.value("behaviours", nlohmann::json::array()))
            if (behaviour.value("type", "") == type)
                found.push_back(behaviour);
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
            Views(child, type, found);
    }
};

std::vector<std::string> Sprites(const Templates& templates, const nlohmann::json& label) {
    std::vector<std::string> sprites;
    for (const nlohmann::json& child : templates.Children(label))
        for (const nlohmann::json& behaviour : child.value("behaviours", nlohmann::json::array()))
            if (behaviour.value("type", "") == "UiImage" && behaviour.contains("sprite"))
                sprites.push_back(behaviour["sprite"].get<std::string>());
    return sprites;
}

// A text's colour, written as a list of channels or as "#rrggbb", in 0..1.
std::array<float, 3> TextColour(const nlohmann::json& text) {
    for (const nlohmann::json& behaviour : text.value("behaviours", nlohmann::json::array())) {
        if (behaviour.value("type", "") != "UiText" || !behaviour.contains("color"))
            continue;
        const nlohmann::json& colour = behaviour["color"];
        if (colour.is_array())
            return {colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>()};
        const std::string hex = colour.get<std::string>();
        auto channel = [&](int i) {
            return static_cast<float>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16)) / 255;
        };
        return {channel(0), channel(1), channel(2)};
    }
    return {1, 1, 1};  // a text's own default is white
}

// Silver reads as a pale grey or a cold white: bright and nearly without hue.
bool ReadsSilver(const std::array<float, 3>& c) {
    const auto [low, high] = std::minmax({c[0], c[1], c[2]});
    return low > 0.7f && high - low < 0.15f;
}

TEST(PriceCurrency, EveryWorldPriceShowsTheCoinItIsPaidIn) {
    const Templates templates{app_test::ShippedAssets() / "templates"};
    for (const PricedView& priced : kPricedViews) {
        int prices = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(templates.folder)) {
            if (entry.path().extension() != ".json")
                continue;
            const nlohmann::json root = Parse(entry.path());
            ASSERT_FALSE(root.is_discarded()) << entry.path();
            std::vector<nlohmann::json> views;
            templates.Views(root, priced.type, views);
            const std::string name = std::filesystem::relative(entry.path(), templates.folder).string();
            for (const nlohmann::json& view : views) {
                ASSERT_TRUE(view.contains(priced.priceField)) << name << ": " << priced.type;
                const auto [text, label] = templates.Find(root, view[priced.priceField].get<std::string>());
                ASSERT_TRUE(text.is_object()) << name << ": no " << view[priced.priceField];
                ++prices;
                const std::vector<std::string> sprites = Sprites(templates, label);
                EXPECT_NE(std::find(sprites.begin(), sprites.end(), priced.coin), sprites.end())
                    << name << ": the price " << view[priced.priceField] << " of its " << priced.type << " shows no "
                    << priced.coin;
                if (std::string(priced.coin) == "icon_coin_silver") {
                    const std::array<float, 3> colour = TextColour(text);
                    EXPECT_TRUE(ReadsSilver(colour))
                        << name << ": the silver price " << view[priced.priceField] << " is written in " << colour[0]
                        << ", " << colour[1] << ", " << colour[2];
                }
                for (const char* other : {"icon_coin", "icon_coin_silver"}) {
                    if (std::string(other) == priced.coin)
                        continue;
                    EXPECT_EQ(std::find(sprites.begin(), sprites.end(), other), sprites.end())
                        << name << ": the price " << view[priced.priceField] << " shows the other coin";
                }
            }
        }
        EXPECT_GT(prices, 0) << "no shipped template shows a price of a " << priced.type;
    }
}

}  // namespace
