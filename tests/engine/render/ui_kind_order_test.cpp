#include <gtest/gtest.h>

#include <string>

#include "engine/render/ui_kind_order.h"

namespace engine::render {
namespace {

// A batch of quads laid out by a string: 's' a sprite, 'g' a glyph, each at the x of its letter's position (one
// unit wide), or all at one spot when `stacked`.
struct Batch {
    UiMesh mesh;
    UiBatch batch;

    Batch(const std::string& kinds, bool stacked, bool world = false) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const float x = stacked ? 0.0f : static_cast<float>(i) * 2.0f;
            const Vec2 corners[4] = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
            for (const Vec2& c : corners) {
                UiVertex v;
                v.position = Vec3(c, 0);
                v.effect[0] = kinds[i] == 'g' ? 255 : 0;
                mesh.vertices.push_back(v);
            }
        }
        batch.quadCount = static_cast<std::uint32_t>(kinds.size());
        batch.world = world;
    }

    // The drawing order as quad numbers and the runs as kind letters with their lengths, e.g. "s2 g2".
    std::pair<std::vector<std::uint32_t>, std::string> Order() const {
        std::vector<std::uint32_t> order;
        std::vector<UiKindRun> runs;
        OrderBatchByKind(mesh, batch, order, runs);
        std::string text;
        std::uint32_t next = 0;
        for (const UiKindRun& run : runs) {
            EXPECT_EQ(run.first, next) << "runs cover the order without gaps";
            next = run.first + run.count;
            if (!text.empty())
                text += ' ';
            text += run.glyphs ? 'g' : 's';
            text += std::to_string(run.count);
        }
        EXPECT_EQ(next, order.size());
        return {order, text};
    }
};

TEST(UiKindOrder, ButtonsApartDrawAllSpritesThenAllGlyphs) {
    // Three buttons side by side, each a sprite with its label.
    auto [order, runs] = Batch("sgsgsg", false).Order();
    EXPECT_EQ(runs, "s3 g3");
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 2, 4, 1, 3, 5}));
}

TEST(UiKindOrder, ASpriteOverAnEarlierGlyphStaysAboveIt) {
    // A label, then a window's panel over it, then the window's own label.
    auto [order, runs] = Batch("sgsg", true).Order();
    EXPECT_EQ(runs, "s1 g1 s1 g1");
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST(UiKindOrder, WorldBatchesKeepTheirOrder) {
    auto [order, runs] = Batch("sgsg", false, true).Order();
    EXPECT_EQ(runs, "s1 g1 s1 g1");
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

// Two world panels drawn from different sheets, one batch each, as a sign's icon and a health bar: the bar's quads
// start a run of their own, which is drawn with the bar's sheet, not the icon's.
// World panels one after another: a panel drawn with other textures than the one before starts its own run, so it
// is drawn with its own; one drawn alike goes on in the same run, so a crowd's bars cost one draw.
TEST(UiKindOrder, AWorldBatchJoinsTheRunBeforeOnlyWhenItDrawsAlike) {
    struct Case {
        const char* what;
        int barPicture;
        std::size_t runs;
    };
    for (const Case& c : {Case{"another texture", 1, 2}, Case{"the same textures", 0, 1}}) {
        SCOPED_TRACE(c.what);
        Batch panels("sss", false, true);
        UiBatch icon = panels.batch, bar = panels.batch;
        icon.quadCount = 1;
        bar.firstQuad = 1;
        bar.quadCount = 2;
        bar.picture = c.barPicture;
        std::vector<std::uint32_t> order;
        std::vector<UiKindRun> runs;
        OrderBatchByKind(panels.mesh, icon, order, runs);
        OrderBatchByKind(panels.mesh, bar, order, runs, &icon);
        ASSERT_EQ(runs.size(), c.runs);
        EXPECT_EQ(runs[0].count, c.runs == 2 ? 1u : 3u);
        if (c.runs == 2) {
            EXPECT_EQ(runs[1].first, 1u);
            EXPECT_EQ(runs[1].count, 2u);
        }
        EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 1, 2}));
    }
}

}  // namespace
}  // namespace engine::render
