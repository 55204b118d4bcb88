#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/render/material.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "fixed_font.h"
#include "sample_panel.h"

using namespace engine;

namespace {

struct DrawFixture : ::testing::Test {
    std::unique_ptr<UiSpriteSet> sprites = UiSpriteSet::Generate();
    engine::testing::FixedFont font;
    World world;
    UiEventSystem ui{world};
    engine::testing::SamplePanel panel = engine::testing::BuildSamplePanel(world, *sprites);
    UiMesh mesh;

    void Draw(Vec2 screen = {540, 960}) {
        ui.Layout(screen);
        ui.Layout(screen);
        BuildUiMesh(world, &font, sprites.get(), mesh);
    }
    // A price on a board in the world, as over a pad.
    SceneObject& WorldPrice() {
        SceneObject& board = world.CreateObject("PriceBoard");
        board.AddBehaviour<Canvas>().mode = Canvas::Mode::World;
        board.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
        SceneObject& price = world.CreateObject("Price", &board.transform());
        price.AddBehaviour<UiRect>().Stretch();
        price.AddBehaviour<UiImage>();
        return price;
    }
    long worldBatchesDrawn() const {
        return std::count_if(mesh.batches.begin(), mesh.batches.end(), [](const UiBatch& b) { return b.world; });
    }
    // The vertices drawn for one object's graphics: found by drawing once without it.
    std::vector<UiVertex> VerticesOf(SceneObject& object) {
        Draw();
        UiMesh with = mesh;
        for (const auto& b : object.behaviours())
            if (auto* g = BehaviourAs<Graphic>(b.get()))
                g->SetEnabled(false);
        Draw();
        for (const auto& b : object.behaviours())
            if (auto* g = BehaviourAs<Graphic>(b.get()))
                g->SetEnabled(true);
        // The object's quads are where the two meshes first differ.
        std::size_t first = 0;
        while (first < mesh.vertices.size() && first < with.vertices.size() &&
               mesh.vertices[first].position == with.vertices[first].position)
            ++first;
        std::size_t count = with.vertices.size() - mesh.vertices.size();
        return {with.vertices.begin() + static_cast<std::ptrdiff_t>(first),
                with.vertices.begin() + static_cast<std::ptrdiff_t>(first + count)};
    }
};

Rect BoundsOf(const std::vector<UiVertex>& vertices) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const UiVertex& v : vertices) {
        lo = glm::min(lo, Vec2(v.position));
        hi = glm::max(hi, Vec2(v.position));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

TEST_F(DrawFixture, APanelIsAFewBatchesAndTheListIsClippedToItsViewport) {
    Draw();
    ASSERT_EQ(mesh.batches.size(), 3u) << "before the list, the list under its mask, after the list";
    EXPECT_FALSE(mesh.batches[0].clipped);
    EXPECT_TRUE(mesh.batches[1].clipped);
    EXPECT_FALSE(mesh.batches[2].clipped);
    for (const UiBatch& batch : mesh.batches) {
        EXPECT_EQ(batch.sheet, sprites->sheet().get()) << "one sheet for every sprite";
        EXPECT_EQ(batch.font, &font);
    }
    auto* viewport = world.FindObject("Canvas/Panel/List/Viewport")->GetBehaviour<UiRect>();
    auto& canvas = *panel.canvas->GetBehaviour<Canvas>();
    Rect v = viewport->CanvasBounds();
    Rect clip = mesh.batches[1].clip;
    EXPECT_NEAR(clip.x, canvas.CanvasToScreen({v.x, v.y}).x, 1e-3);
    EXPECT_NEAR(clip.height, v.height * canvas.scaleFactor(), 1e-3);
    // Rows below the viewport are not sent at all.
    const UiBatch& list = mesh.batches[1];
    for (std::uint32_t q = list.firstQuad; q < list.firstQuad + list.quadCount; ++q) {
        float top = -1e30f;
        for (int k = 0; k < 4; ++k)
            top = std::max(top, mesh.vertices[q * 4 + static_cast<std::size_t>(k)].position.y);
        EXPECT_GT(top, clip.y) << "quad " << q;
    }
    for (const UiVertex& vertex : mesh.vertices) {
        EXPECT_GE(vertex.position.x, 0);
        EXPECT_LE(vertex.position.x, 540);
        EXPECT_GE(vertex.position.y, 0);
        EXPECT_LE(vertex.position.y, 960);
    }
}

TEST_F(DrawFixture, APressedButtonSinksInAndShrinksWithItsChildren) {
    SceneObject& button = panel.bigButton->object();
    SceneObject& icon = *FindChildByName(button, "Play");
    std::vector<UiVertex> idle = VerticesOf(button), idleIcon = VerticesOf(icon);
    ui.Layout({540, 960});
    Rect r = button.GetBehaviour<UiRect>()->CanvasBounds();
    Vec2 centre = panel.canvas->GetBehaviour<Canvas>()->CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    ui.Process(PointerPhase::Began, centre);
    ASSERT_TRUE(panel.bigButton->pressed());
    std::vector<UiVertex> held = VerticesOf(button), heldIcon = VerticesOf(icon);
    // Under the face, first, a rim of light stands out round it on every side, in its own colour, not darkened.
    ASSERT_GT(held.size(), idle.size());
    const std::vector<UiVertex> glow(held.begin(), held.end() - static_cast<std::ptrdiff_t>(idle.size()));
    held.erase(held.begin(), held.end() - static_cast<std::ptrdiff_t>(idle.size()));
    const Rect rim = BoundsOf(glow), face = BoundsOf(held);
    EXPECT_LT(rim.x, face.x);
    EXPECT_LT(rim.y, face.y);
    EXPECT_GT(rim.x + rim.width, face.x + face.width);
    EXPECT_GT(rim.y + rim.height, face.y + face.height);
    EXPECT_GT(glow[0].color[1], held[0].color[1]) << "the rim is brighter than the held face";
    Rect a = BoundsOf(idle), b = BoundsOf(held);
    const float scale = UiLook{}.pressedScale;
    EXPECT_LT(scale, 0.95f) << "a press a player sees";
    EXPECT_NEAR(b.width, a.width * scale, 0.05f);
    EXPECT_NEAR(b.height, a.height * scale, 0.05f);
    EXPECT_NEAR(b.y, a.y, 1e-3) << "the pivot (the bottom centre) stays put";
    EXPECT_LT(held[0].color[1], idle[0].color[1]) << "darker";
    EXPECT_LT(BoundsOf(heldIcon).width, BoundsOf(idleIcon).width) << "the icon on it shrinks too";
    EXPECT_EQ(heldIcon[0].color[1], idleIcon[0].color[1]) << "and stays bright: a press is not a switch-off";
    // The face itself is drawn sunk in, from the held button's own sprite; the icon on it keeps its picture.
    ASSERT_NE(sprites->Find("button_pressed"), nullptr);
    for (std::size_t v = 0; v < held.size(); ++v)
        EXPECT_NE(held[v].uv, idle[v].uv) << "vertex " << v;
    ASSERT_EQ(heldIcon.size(), idleIcon.size());
    for (std::size_t v = 0; v < heldIcon.size(); ++v)
        EXPECT_EQ(heldIcon[v].uv, idleIcon[v].uv) << "icon vertex " << v;
    ui.Process(PointerPhase::Ended, centre);
    EXPECT_EQ(VerticesOf(button).size(), idle.size()) << "released: no rim";
    EXPECT_EQ(BoundsOf(VerticesOf(button)).width, a.width) << "released: back to its size";

    panel.bigButton->interactable = false;
    std::vector<UiVertex> disabled = VerticesOf(button);
    EXPECT_GT(disabled[0].effect[1], 128) << "a disabled button is drawn mostly grey";
    EXPECT_EQ(idle[0].effect[1], 0);
}

TEST_F(DrawFixture, AGreyMaterialDrawsOneGraphicGreyAndNotItsChildren) {
    SceneObject& button = panel.bigButton->object();
    SceneObject& icon = *FindChildByName(button, "Play");
    render::Material grey("grey", render::ShaderKind::Unlit);
    grey.SetGreyscale(true);
    render::Material plain("plain", render::ShaderKind::Unlit);
    Graphic* graphic = button.GetBehaviour<Graphic>();
    ASSERT_NE(graphic, nullptr);
    graphic->material = &plain;
    EXPECT_EQ(VerticesOf(button)[0].effect[1], 0) << "a material without grey keeps the colours";
    graphic->material = &grey;
    EXPECT_EQ(VerticesOf(button)[0].effect[1], 255);
    EXPECT_EQ(VerticesOf(icon)[0].effect[1], 0) << "what lies on it keeps its colours";
}

TEST_F(DrawFixture, GroupAlphaFadesEverythingBelowAndZeroSkipsIt) {
    std::vector<UiVertex> before = VerticesOf(panel.closeButton->object());
    auto& group = panel.panel->AddBehaviour<CanvasGroup>();
    group.alpha = 0.5f;
    std::vector<UiVertex> faded = VerticesOf(panel.closeButton->object());
    ASSERT_EQ(faded.size(), before.size());
    EXPECT_NEAR(faded[0].color[3], before[0].color[3] * 0.5f, 1.0f);
    group.alpha = 0;
    Draw();
    std::size_t withoutPanel = mesh.quadCount();
    EXPECT_EQ(withoutPanel, 1u + 9u) << "only the veil and the sliced shadow are left";
}

TEST_F(DrawFixture, TheSpotlightLeavesItsHoleClearAndVeilsTheRest) {
    SceneObject& cover = world.CreateObject("Cover", &panel.canvas->transform());
    cover.AddBehaviour<UiRect>().Stretch();
    auto& spot = cover.AddBehaviour<SpotlightMask>();
    spot.holeCenter = {540, 960};
    spot.holeSize = {200, 200};
    std::vector<UiVertex> drawn = VerticesOf(cover);
    ASSERT_FALSE(drawn.empty());
    // In canvas units at 540 x 960 the scale is 0.5: the hole is 100 px wide about (270, 480).
    Vec2 centre{270, 480};
    const Sprite& round = sprites->Get("spot_round");
    bool spotQuad = false;
    for (std::size_t q = 0; q < drawn.size() / 4; ++q) {
        Vec2 lo(1e30f), hi(-1e30f);
        for (int k = 0; k < 4; ++k) {
            lo = glm::min(lo, Vec2(drawn[q * 4 + static_cast<std::size_t>(k)].position));
            hi = glm::max(hi, Vec2(drawn[q * 4 + static_cast<std::size_t>(k)].position));
        }
        bool coversCentre = lo.x <= centre.x && hi.x >= centre.x && lo.y <= centre.y && hi.y >= centre.y;
        if (!coversCentre)
            continue;
        // Only the soft spot may lie over the hole, and its middle is transparent.
        Vec2 uv = drawn[q * 4].uv;
        Vec2 expectedUv = round.UvAt({0, 0});
        EXPECT_NEAR(uv.x, expectedUv.x, 1e-4);
        spotQuad = true;
        EXPECT_LE(hi.x - lo.x, 100 / 0.62f + 1e-2) << "the spot reaches a little beyond the hole";
    }
    EXPECT_TRUE(spotQuad);
    const auto& px = sprites->sheet()->rgba();
    Rect r = round.rect();
    int x = static_cast<int>(r.x + r.width / 2),
        y = sprites->sheet()->height() - 1 - static_cast<int>(r.y + r.height / 2);
    EXPECT_EQ(px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sprites->sheet()->width()) +
                  static_cast<std::size_t>(x)) *
                     4 +
                 3],
              0)
        << "the middle of the spot sprite is clear";
}

TEST_F(DrawFixture, WorldCanvasesDrawInWorldUnitsBeforeTheOverlays) {
    SceneObject& board = world.CreateObject("Board");
    auto& boardCanvas = board.AddBehaviour<Canvas>();
    boardCanvas.mode = Canvas::Mode::World;
    board.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
    board.transform().SetPosition({1, 2, 3});
    board.transform().SetLocalScale(Vec3(0.01f));
    SceneObject& bar = world.CreateObject("Bar", &board.transform());
    bar.AddBehaviour<UiRect>().Stretch();
    bar.AddBehaviour<UiImage>().color = {1, 0, 0, 1};
    Draw();
    ASSERT_FALSE(mesh.batches.empty());
    const UiBatch& first = mesh.batches.front();
    EXPECT_TRUE(first.world) << "world canvases come before the overlay";
    EXPECT_FALSE(first.clipped);
    EXPECT_FALSE(mesh.batches.back().world);
    Vec3 lowerLeft = mesh.vertices[first.firstQuad * 4].position;
    Vec3 upperRight = mesh.vertices[first.firstQuad * 4 + 2].position;
    EXPECT_NEAR(glm::distance(lowerLeft, Vec3(0, 1.5f, 3)), 0, 1e-4) << "the board is 2 m by 1 m about its object";
    EXPECT_NEAR(glm::distance(upperRight, Vec3(2, 2.5f, 3)), 0, 1e-4);
}

// A world panel on a layer that the camera does not draw is not drawn either, so a scene loaded on top of another
// does not show the panels of the one below.
TEST_F(DrawFixture, WorldCanvasesOffTheCamerasLayersAreLeftOut) {
    SceneObject& board = world.CreateObject("Board");
    board.SetLayer(world.AddLayer("Below"));
    board.AddBehaviour<Canvas>().mode = Canvas::Mode::World;
    board.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
    SceneObject& bar = world.CreateObject("Bar", &board.transform());
    bar.AddBehaviour<UiRect>().Stretch();
    bar.AddBehaviour<UiImage>().color = {1, 0, 0, 1};
    auto worldBatches = [&](LayerMask layers) {
        UiLook look;
        look.worldCanvasLayers = layers;
        ui.Layout({540, 960});
        BuildUiMesh(world, &font, sprites.get(), mesh, look);
        int count = 0;
        for (const UiBatch& batch : mesh.batches)
            count += batch.world ? 1 : 0;
        return count;
    };
    EXPECT_GT(worldBatches(LayerMask{~0U}), 0);
    EXPECT_EQ(worldBatches(LayerMask{1U << static_cast<unsigned>(world.AddLayer("Above"))}), 0);
}

// Which world canvases draw over the models in front of them: a standing label that keeps clear of the display (a
// price over a building) does, so that a roof never hides it; a ring lying on the ground and a sign that the display
// may cover do not.
TEST_F(DrawFixture, AStandingLabelDrawsOverTheModelsAndAGroundRingOrASignDoesNot) {
    struct Case {
        const char* what;
        bool lying;
        bool keepClearOfHud;
        bool overModels;
    };
    for (const Case& c : {Case{"a standing price", false, true, true}, Case{"a ring on the ground", true, true, false},
                          Case{"a building's sign", false, false, false}}) {
        SCOPED_TRACE(c.what);
        SceneObject& board = world.CreateObject("Board");
        auto& canvas = board.AddBehaviour<Canvas>();
        canvas.mode = Canvas::Mode::World;
        canvas.keepClearOfHud = c.keepClearOfHud;
        board.AddBehaviour<UiRect>().SetSizeDelta({200, 100});
        board.transform().SetLocalScale(Vec3(0.01f));
        if (c.lying)
            board.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
        SceneObject& bar = world.CreateObject("Bar", &board.transform());
        bar.AddBehaviour<UiRect>().Stretch();
        bar.AddBehaviour<UiImage>().color = {1, 0, 0, 1};
        Draw();
        ASSERT_FALSE(mesh.batches.empty());
        EXPECT_TRUE(mesh.batches.front().world);
        EXPECT_EQ(mesh.batches.front().overModels, c.overModels);
        board.SetActive(false);
    }
}

TEST(UiSprites, EveryShapeIsPaintedAndNamedSpritesAreFound) {
    auto sprites = UiSpriteSet::Generate();
    const SpriteSheet& sheet = *sprites->sheet();
    auto alphaAt = [&](const Sprite& s, Vec2 fraction) {
        Rect r = s.rect();
        int x = static_cast<int>(r.x + fraction.x * (r.width - 1));
        int y = sheet.height() - 1 - static_cast<int>(r.y + fraction.y * (r.height - 1));
        return sheet.rgba()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width()) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            3];
    };
    for (const std::string& name : sprites->names()) {
        const Sprite& s = sprites->Get(name);
        // The aura's ring (a faint glow aside), the restart's arrow round and the magnet's horseshoe are hollow.
        const bool hollowIcon = name == "icon_aura" || name == "icon_restart" || name == "icon_magnet";
        if (name.rfind("spot", 0) == 0 || name == "ring")
            EXPECT_EQ(alphaAt(s, {0.5f, 0.5f}), 0) << name << ": a spotlight hole or a ring is clear in the middle";
        else if (hollowIcon)
            EXPECT_LT(alphaAt(s, {0.5f, 0.5f}), 8) << name << " is open in the middle";
        else
            EXPECT_GT(alphaAt(s, {0.5f, 0.5f}), 200) << name << " is solid in the middle";
    }
    EXPECT_EQ(alphaAt(sprites->Get("circle"), {0, 0}), 0) << "a circle's corners are clear";
    EXPECT_GT(alphaAt(sprites->Get("ring"), {0.5f, 0.06f}), 200) << "a ring is solid at its edge";
    // The burst of light behind a reward shows beams, not a flat disc, and leaves its square's corners clear.
    const Sprite& rays = sprites->Get("rays");
    EXPECT_EQ(alphaAt(rays, {0, 0}), 0);
    EXPECT_GT(alphaAt(rays, {0.8f, 0.5f}), alphaAt(rays, {0.79f, 0.578f}) + 80) << "a beam outshines the gap beside it";
    EXPECT_GT(sprites->Get("panel").border().left, 0);
    EXPECT_EQ(sprites->Find("nothing"), nullptr);
    EXPECT_THROW(sprites->Get("nothing"), std::out_of_range);
}

// A sliced sprite stretches its middle columns across a wide rectangle and its middle rows down a tall one, so those
// must hold one colour along the stretch, or a long window shows a band down its side.
TEST(UiSprites, SlicedSpritesAreFlatWhereTheyStretch) {
    auto sprites = UiSpriteSet::Generate();
    const SpriteSheet& sheet = *sprites->sheet();
    auto pixel = [&](int x, int y) {
        const std::size_t at =
            (static_cast<std::size_t>(sheet.height() - 1 - y) * static_cast<std::size_t>(sheet.width()) +
             static_cast<std::size_t>(x)) *
            4;
        return glm::ivec4(sheet.rgba()[at], sheet.rgba()[at + 1], sheet.rgba()[at + 2], sheet.rgba()[at + 3]);
    };
    auto near = [](glm::ivec4 a, glm::ivec4 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec4(3))); };
    for (const std::string& name : sprites->names()) {
        const Sprite& s = sprites->Get(name);
        const SpriteBorder b = s.border();
        if (!b.any())
            continue;
        const Rect r = s.rect();
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        const int left = static_cast<int>(b.left), right = w - static_cast<int>(b.right);
        const int bottom = static_cast<int>(b.bottom), top = h - static_cast<int>(b.top);
        ASSERT_LT(left, right) << name;
        ASSERT_LT(bottom, top) << name;
        // A middle of a pixel or two belongs to a bar with round ends, which its art stretches only lengthwise.
        constexpr int kStretched = 4;
        int bands = 0;
        for (int y = 0; y < h && right - left >= kStretched; ++y)
            for (int x = left; x < right; ++x)
                bands += near(pixel(x0 + x, y0 + y), pixel(x0 + left, y0 + y)) ? 0 : 1;
        for (int x = 0; x < w && top - bottom >= kStretched; ++x)
            for (int y = bottom; y < top; ++y)
                bands += near(pixel(x0 + x, y0 + y), pixel(x0 + x, y0 + bottom)) ? 0 : 1;
        EXPECT_EQ(bands, 0) << name << " changes colour inside its stretched middle";
    }
}

// A raw image draws its camera's picture in a batch of its own, so the sprites around it keep their sheet.
TEST_F(DrawFixture, ARawImageDrawsItsPictureInABatchOfItsOwn) {
    SceneObject& object = world.CreateObject("Preview");
    object.transform().SetParent(&panel.panel->transform(), false);
    auto& rect = object.AddBehaviour<UiRect>();
    rect.SetSizeDelta({200, 200});
    auto& picture = object.AddBehaviour<UiRawImage>();
    picture.picture = 7;
    Draw();
    int pictures = 0;
    for (const UiBatch& batch : mesh.batches)
        if (batch.picture == 7) {
            ++pictures;
            EXPECT_EQ(batch.quadCount, 1u);
        } else {
            EXPECT_EQ(batch.picture, 0);
        }
    EXPECT_EQ(pictures, 1);
    const std::size_t withPicture = mesh.quadCount();
    picture.picture = 0;  // no picture: nothing to draw
    Draw();
    EXPECT_EQ(mesh.quadCount(), withPicture - 1);
}

TEST_F(DrawFixture, ATextNamingAFontDrawsWithItAndAnUnknownNameWithTheInterfaceFont) {
    engine::testing::FixedFont other;
    const UiFontLookup fonts = [&other](std::string_view name) -> UiFont* {
        return name == "other.ttf" ? &other : nullptr;
    };
    auto fontsDrawn = [&] {
        ui.Layout({540, 960});
        ui.Layout({540, 960});
        BuildUiMesh(world, &font, sprites.get(), mesh, {}, fonts);
        std::set<UiFont*> used;
        for (const UiBatch& batch : mesh.batches)
            if (batch.font != nullptr)
                used.insert(batch.font);
        return used;
    };
    EXPECT_EQ(fontsDrawn(), (std::set<UiFont*>{&font}));
    panel.description->fontName = "other.ttf";
    EXPECT_EQ(fontsDrawn(), (std::set<UiFont*>{&font, &other}));
    panel.description->fontName = "missing.ttf";
    EXPECT_EQ(fontsDrawn(), (std::set<UiFont*>{&font}));
}

// A window that the display hides under: while its cover shows, every element marked as the display's is left out
// of the picture, with all it holds, and so is every panel in the world (a price over a pad); the window and the
// rest still draw, and the display and the world's panels come back once it goes.
TEST_F(DrawFixture, TheDisplayIsNotDrawnWhileAWindowCoversIt) {
    world.SetService<UiEventSystem>(&ui);
    SceneObject& price = WorldPrice();
    SceneObject& button = world.CreateObject("SideButton", &panel.canvas->transform());
    button.AddBehaviour<UiRect>().SetSizeDelta({100, 100});
    button.AddBehaviour<UiImage>();
    SceneObject& badge = world.CreateObject("Badge", &button.transform());
    badge.AddBehaviour<UiRect>().SetSizeDelta({30, 30});
    badge.AddBehaviour<UiImage>();
    button.AddBehaviour<HudElement>();
    Draw();
    const std::size_t withDisplay = mesh.vertices.size();
    const std::size_t displayDrawn = VerticesOf(button).size() + VerticesOf(badge).size();
    const std::size_t priceDrawn = VerticesOf(price).size();
    ASSERT_GT(displayDrawn, 0u);
    ASSERT_GT(priceDrawn, 0u);
    Draw();
    ASSERT_GT(worldBatchesDrawn(), 0);

    SceneObject& shade = world.CreateObject("Shade", &panel.canvas->transform());
    shade.AddBehaviour<UiRect>().Stretch();
    shade.SetActive(false);
    shade.AddBehaviour<HudCover>();
    Draw();
    EXPECT_EQ(mesh.vertices.size(), withDisplay) << "a cover that does not show hides nothing";
    EXPECT_GT(worldBatchesDrawn(), 0);

    shade.SetActive(true);
    Draw();
    // The button and its badge go, and the board's price; the shade itself draws nothing.
    EXPECT_EQ(mesh.vertices.size(), withDisplay - displayDrawn - priceDrawn);
    EXPECT_EQ(worldBatchesDrawn(), 0) << "the world's price peeks out round the window";
    EXPECT_FALSE(mesh.vertices.empty()) << "the window's own pieces still draw";

    shade.SetActive(false);
    Draw();
    EXPECT_EQ(mesh.vertices.size(), withDisplay);
    EXPECT_GT(worldBatchesDrawn(), 0);

    // A window's own button that the display's markers keep off is the window's, not the display's: a second window
    // over the first leaves it on its panel.
    SceneObject& close = world.CreateObject("Close", &panel.canvas->transform());
    close.AddBehaviour<UiRect>().SetSizeDelta({40, 40});
    close.AddBehaviour<UiImage>();
    close.AddBehaviour<HudElement>().railBacked = false;
    shade.SetActive(true);
    Draw();
    EXPECT_FALSE(VerticesOf(close).empty()) << "the panel's close button vanished under the window over it";
    EXPECT_TRUE(VerticesOf(button).empty());
}

// A sheet that leaves the rest of the display in use hides only what it overlaps: a hint half under it neither
// peeks out beside it nor takes a touch there, while the coins elsewhere on the screen and the world's panels stay.
TEST_F(DrawFixture, ASheetBesideTheDisplayHidesOnlyWhatItOverlaps) {
    world.SetService<UiEventSystem>(&ui);
    WorldPrice();
    const auto place = [&](const char* name, Vec2 at, Vec2 size) -> SceneObject& {
        SceneObject& object = world.CreateObject(name, &panel.canvas->transform());
        auto& rect = object.AddBehaviour<UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        object.AddBehaviour<UiImage>();
        return object;
    };
    SceneObject& hint = place("Hint", {300, 200}, {400, 100});
    hint.AddBehaviour<HudElement>();
    SceneObject& coins = place("Coins", {300, 1700}, {200, 80});
    coins.AddBehaviour<HudElement>();
    // A band whose end reaches under the sheet, with a tip of its own clear of it: the picture leaves out the band
    // and all that hangs under it, so the tip must not take a touch either.
    SceneObject& band = place("Band", {300, 560}, {400, 40});
    band.AddBehaviour<HudElement>();
    SceneObject& tip = world.CreateObject("Tip", &band.transform());
    auto& tipRect = tip.AddBehaviour<UiRect>();
    tipRect.SetAnchors({0, 0}, {0, 0});
    tipRect.SetAnchoredPosition({50, 20});
    tipRect.SetSizeDelta({80, 30});
    tip.AddBehaviour<UiImage>();
    tip.AddBehaviour<HudElement>();
    SceneObject& sheet = place("Sheet", {600, 300}, {600, 500});
    sheet.SetActive(false);
    sheet.AddBehaviour<HudCover>().besideOnly = true;
    ASSERT_FALSE(VerticesOf(hint).empty());

    sheet.SetActive(true);
    Draw();
    EXPECT_FALSE(ui.hudCovered()) << "the sheet hid the whole display";
    EXPECT_TRUE(VerticesOf(hint).empty()) << "the hint peeks out beside the sheet";
    EXPECT_FALSE(VerticesOf(coins).empty()) << "the coins went under a sheet that does not reach them";
    EXPECT_GT(worldBatchesDrawn(), 0) << "the world's panels went under a sheet that does not hide the display";
    // The hint's end left of the sheet, on a screen at half the canvas's size.
    const Graphic* touched = ui.Raycast({60, 100});
    EXPECT_TRUE(touched == nullptr || &touched->object() != &hint) << "the hidden hint took a touch";
    EXPECT_TRUE(VerticesOf(tip).empty()) << "the band's tip was drawn beside the sheet";
    const Graphic* tapped = ui.Raycast({75, 280});
    EXPECT_TRUE(tapped == nullptr || (&tapped->object() != &tip && &tapped->object() != &band))
        << "the band hidden beside the sheet took a touch on its tip";

    sheet.SetActive(false);
    Draw();
    EXPECT_FALSE(VerticesOf(hint).empty());
    const Graphic* back = ui.Raycast({60, 100});
    ASSERT_NE(back, nullptr) << "the hint took no touch with the sheet gone";
    EXPECT_EQ(&back->object(), &hint);
    const Graphic* backTip = ui.Raycast({75, 280});
    ASSERT_NE(backTip, nullptr) << "the band's tip took no touch with the sheet gone";
    EXPECT_EQ(&backTip->object(), &tip);
}
