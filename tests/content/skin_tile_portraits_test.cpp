// The shop's skin tiles: each shows the hero wearing that skin, not its hat alone, with the skin's pieces where the
// hero's own anchors put them when the skin is worn; and the shop's portraits are drawn large in their frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/ui/portrait_sprites.h"
#include "level_map.h"
#include "template_json.h"

namespace {

using content_test::FindNamedObject;
using content_test::ReadTemplate;
using nlohmann::json;

// Checks the shop's art from the asset files alone, with no game running. The first test joins
// three sources: the skin config names a portrait and its piece templates, each piece template
// names a model, and the hero template holds the anchors that say where the pieces belong. The
// second compares picture and frame widths in the shop's templates. A position missing from the
// JSON throws here and so fails the test.
engine::Vec3 PositionOf(const json& object) {
    const json& at = object.at("position");
    return {at.at(0).get<float>(), at.at(1).get<float>(), at.at(2).get<float>()};
}

TEST(SkinTilePortraits, EachTileShowsTheKnightWearingItsSkin) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    const json hero = ReadTemplate(*assets / "templates/player/hero.json");
    const json skins = ReadTemplate(*assets / "Configs/Trade/NewSkinConfig.json");
    struct Piece {
        const char* field;
        const char* anchor;
    };
    // Counts the skins that get as far as the checks, so that the loop cannot pass by skipping
    // them all.
    int dressed = 0;
    for (const json& skin : skins.at("OfferPoints")) {
        const std::string name = skin.value("BuffName", "");
        // The head piece decides whether an entry is checked at all; one without it is passed over
        // even if it has other pieces.
        if (!skin.contains("HeadObject"))
            continue;
        ++dressed;
        const std::string sprite = skin.value("IconBuffImage", "");
        ASSERT_TRUE(sprite.starts_with(engine::PortraitSprites::kPrefix)) << name << ": " << sprite;
        // The sprite name without its prefix is the file name of a box model, so the portrait's
        // parts can be examined directly.
        const auto portrait = engine::render::LoadBoxModel(
            *assets / "models" / (sprite.substr(engine::PortraitSprites::kPrefix.size()) + ".model"));
        EXPECT_GE(portrait.FindPart("hero_knight/head"), 0) << name << " shows no hero";
        for (const Piece& piece :
             {Piece{"HeadObject", "SkinHead"}, Piece{"BodyObject", "SkinBody"}, Piece{"WeaponObject", "SkinWeapon"}}) {
            // Body and weapon are optional: a skin is held only to the pieces it lists.
            if (!skin.contains(piece.field))
                continue;
            const json worn = ReadTemplate(*assets / "templates" / (skin.at(piece.field).get<std::string>() + ".json"));
            const json* renderer = content_test::Behaviour(worn, "MeshRenderer");
            ASSERT_NE(renderer, nullptr) << name << " " << piece.field;
            const std::string model = renderer->at("model").get<std::string>();
            const auto own = engine::render::LoadBoxModel(*assets / "models" / (model + ".model"));
            const json* anchor = FindNamedObject(hero, piece.anchor);
            ASSERT_NE(anchor, nullptr) << piece.anchor;
            // Parts in a portrait are named by their source model, a slash and the part's own
            // name. The model's first part stands for the whole piece.
            const int part = portrait.FindPart(model + "/" + own.parts.at(0).name);
            ASSERT_GE(part, 0) << name << " leaves out " << model;
            // The anchor's position shifts the piece's own pivot: a pivot at height 0.25 on an
            // anchor at 1.5 must appear in the portrait at 1.75. Only the anchor's own position is
            // added, not its rotation, scale or parents.
            const engine::Vec3 expected = own.parts.at(0).pivot + PositionOf(*anchor);
            const engine::Vec3 got = portrait.parts.at(static_cast<std::size_t>(part)).pivot;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(got[axis], expected[axis], 1e-4f) << name << " " << model << " axis " << axis;
        }
    }
    // The exact number must change along with the config when a skin with a head piece is added or
    // removed.
    EXPECT_EQ(dressed, 9);
}

// Takes the first number of the rectangle's sizeDelta as its width, and gives 0 for an object with
// no UiRect.
float Width(const json& object) {
    const json* rect = content_test::Behaviour(object, "UiRect");
    return rect != nullptr ? rect->at("sizeDelta").at(0).get<float>() : 0.0f;
}

// A portrait drawn small in a wide frame reads as an empty panel on a phone: the picture takes most of its frame.
TEST(SkinTilePortraits, PortraitsFillTheirFrames) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    const json tile = ReadTemplate(*assets / "templates/trade/trade_shop_skin_button.json");
    const json* icon = content_test::Child(tile, "Icon");
    ASSERT_NE(icon, nullptr);
    // In a tile 200 wide the picture must be at least 150.
    EXPECT_GE(Width(*icon), 0.75f * Width(tile)) << "the skin tile's hero";
    const json shop = ReadTemplate(*assets / "templates/trade/trade_shop_panel.json");
    const json* revival = FindNamedObject(shop, "AnimalResurrection");
    ASSERT_NE(revival, nullptr);
    // Searched from the revival window down, so a Portrait elsewhere in the shop panel cannot be
    // taken for this one.
    const json* disc = FindNamedObject(*revival, "Portrait");
    ASSERT_NE(disc, nullptr);
    const json* animal = content_test::Child(*disc, "Animal");
    ASSERT_NE(animal, nullptr);
    EXPECT_GE(Width(*animal), 0.9f * Width(*disc)) << "the fallen companion in the revival window";
}

}  // namespace
