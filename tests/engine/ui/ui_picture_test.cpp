// Offscreen pictures of the sample panel over the sample diorama, at three phone shapes, saved under the build
// folder for a look by eye; the checks catch a panel that draws nothing, leaves the screen or costs many draws.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/render/sample_diorama.h"
#include "engine/render/texture.h"
#include "engine/render/ui_glyph_font.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "sample_panel.h"

using namespace engine;
using namespace engine::render;

namespace {

struct Shot {
    int width, height;
};

Color Pixel(const Image& image, Vec2 screen) {
    // Screen y goes up, image rows go down.
    return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
}

Vec2 ScreenCentre(const SceneObject& object, const Canvas& canvas) {
    Rect r = object.GetBehaviour<UiRect>()->CanvasBounds();
    return canvas.CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

}  // namespace

TEST(UiPicture, SamplePanelDrawsWithinTheScreenInFewCalls) {
    render::testing::Context();
    auto sprites = UiSpriteSet::Generate();
    UiGlyphFont font(render::testing::BuildFolder() / "assets" / "fonts" / "LeagueSpartan-Bold.otf", 56, 5);
    SampleDiorama diorama(render::testing::ModelFolder());
    Renderer renderer;
    UiRenderer uiRenderer;

    for (Shot shot : {Shot{540, 960}, Shot{540, 1200}, Shot{768, 1024}}) {
        World world;
        UiEventSystem ui(world);
        engine::testing::SamplePanel panel = engine::testing::BuildSamplePanel(world, *sprites);
        Vec2 screen{static_cast<float>(shot.width), static_cast<float>(shot.height)};
        ui.Layout(screen);
        ui.Layout(screen);  // the list's column fits its height from the first pass

        RenderTexture target(shot.width, shot.height);
        DrawList list;
        diorama.Fill(list, 0.7f);
        renderer.Render(list, diorama.Camera(shot.width, shot.height), diorama.lighting(), target);
        UiMesh mesh;
        BuildUiMesh(world, &font, sprites.get(), mesh);
        uiRenderer.Draw(mesh, target);
        Image image = target.ReadPixels();
        SavePng(image, render::testing::BuildFolder() / "ui" / fmt::format("panel_{}x{}.png", shot.width, shot.height));

        EXPECT_LE(uiRenderer.drawCalls(), 6) << "sprites and glyphs, a draw each, for the panel and for the clipped "
                                                "list, with a little slack for text a sprite covers";
        auto& canvas = *panel.canvas->GetBehaviour<Canvas>();
        // The whole panel, ribbon and close button included, stays on the screen.
        for (const char* path : {"Canvas/Panel/Ribbon", "Canvas/Panel/Close", "Canvas/Panel/Continue"}) {
            Rect r = world.FindObject(path)->GetBehaviour<UiRect>()->CanvasBounds();
            Vec2 lo = canvas.CanvasToScreen({r.x, r.y}), hi = canvas.CanvasToScreen({r.x + r.width, r.y + r.height});
            EXPECT_GE(lo.x, 0) << path;
            EXPECT_GE(lo.y, 0) << path;
            EXPECT_LE(hi.x, screen.x) << path;
            EXPECT_LE(hi.y, screen.y) << path;
        }
        Color button = Pixel(image, ScreenCentre(*world.FindObject("Canvas/Panel/Continue"), canvas) + Vec2(60, -20));
        EXPECT_GT(button.g, button.r + 0.2f) << "the big button is green";
        Color close = Pixel(image, ScreenCentre(panel.closeButton->object(), canvas) + Vec2(-22, -22));
        EXPECT_GT(close.r, close.g + 0.3f) << "the close button is red";
    }
    Image sheet(sprites->sheet()->width(), sprites->sheet()->height());
    sheet.rgba = sprites->sheet()->rgba();
    SavePng(sheet, render::testing::BuildFolder() / "ui" / "interface_sprites.png");
}

// The tutorial look: the list scrolled to its locked rows, the big button held down under a spotlight.
TEST(UiPicture, PressedButtonUnderASpotlight) {
    render::testing::Context();
    auto sprites = UiSpriteSet::Generate();
    UiGlyphFont font(render::testing::BuildFolder() / "assets" / "fonts" / "LeagueSpartan-Bold.otf", 56, 5);
    SampleDiorama diorama(render::testing::ModelFolder());
    Renderer renderer;
    UiRenderer uiRenderer;
    World world;
    UiEventSystem ui(world);
    engine::testing::SamplePanel panel = engine::testing::BuildSamplePanel(world, *sprites);
    Vec2 screen{540, 960};
    ui.Layout(screen);
    ui.Layout(screen);
    panel.list->SetVerticalNormalizedPosition(0.0f);
    auto& canvas = *panel.canvas->GetBehaviour<Canvas>();
    SceneObject& cover = world.CreateObject("Spotlight", &panel.canvas->transform());
    cover.AddBehaviour<UiRect>().Stretch();
    auto& spot = cover.AddBehaviour<SpotlightMask>();
    Rect button = panel.bigButton->object().GetBehaviour<UiRect>()->CanvasBounds();
    spot.holeCenter = {button.x + button.width / 2, button.y + button.height / 2};
    spot.holeSize = {button.width + 60, button.height + 60};
    spot.circular = false;
    ui.Layout(screen);
    ui.Process(PointerPhase::Began, ScreenCentre(panel.bigButton->object(), canvas));
    EXPECT_TRUE(panel.bigButton->pressed()) << "the hole lets the press through";

    RenderTexture target(540, 960);
    DrawList list;
    diorama.Fill(list, 0.7f);
    renderer.Render(list, diorama.Camera(540, 960), diorama.lighting(), target);
    UiMesh mesh;
    BuildUiMesh(world, &font, sprites.get(), mesh);
    uiRenderer.Draw(mesh, target);
    Image image = target.ReadPixels();
    SavePng(image, render::testing::BuildFolder() / "ui" / "panel_pressed_spotlight_540x960.png");
    Color veiled = Pixel(image, ScreenCentre(*panel.panel, canvas) + Vec2(0, 300));
    Color clear = Pixel(image, ScreenCentre(panel.bigButton->object(), canvas) + Vec2(60, -20));
    EXPECT_LT(veiled.r + veiled.g + veiled.b, 1.2f) << "the panel lies under the dark veil";
    EXPECT_GT(clear.g, 0.35f) << "the button shows through the hole";
}

// A companion's health bar in the world, after a world panel drawn from another sheet: its green fill shows inside
// its track, from the left end to the part of the length it is filled.
TEST(UiPicture, AWorldBarAfterAPanelOfAnotherSheetShowsItsFill) {
    render::testing::Context();
    auto sprites = UiSpriteSet::Generate();
    UiRenderer uiRenderer;
    World world;
    UiEventSystem ui(world);
    // The panel before: an icon from a sheet of its own, clear where the interface sheet has its white.
    auto iconSheet = std::make_shared<SpriteSheet>("icons", 16, 16);
    Sprite icon("icon", iconSheet, {8, 8, 8, 8});
    SceneObject& sign = world.CreateObject("Sign");
    sign.AddBehaviour<Canvas>().mode = Canvas::Mode::World;
    sign.AddBehaviour<UiRect>().SetSizeDelta({10, 10});
    sign.transform().SetPosition({0, 1, 0});
    sign.transform().SetLocalScale(Vec3(0.01f));
    sign.AddBehaviour<UiImage>().sprite = Ref<Sprite>(&icon);
    // The bar, as the animals' templates build it: a 120 x 18 track, a 112 x 12 fill a third full.
    SceneObject& bar = world.CreateObject("Bar");
    bar.AddBehaviour<Canvas>().mode = Canvas::Mode::World;
    bar.AddBehaviour<UiRect>().SetSizeDelta({120, 18});
    bar.transform().SetLocalScale(Vec3(0.016f));
    SceneObject& track = world.CreateObject("Track", &bar.transform());
    track.AddBehaviour<UiRect>().SetSizeDelta({120, 18});
    auto& trackImage = track.AddBehaviour<UiImage>();
    trackImage.sprite = Ref<Sprite>(&sprites->Get("pill_track"));
    trackImage.type = UiImage::Type::Sliced;
    trackImage.color = {0.1f, 0.12f, 0.2f, 1};
    SceneObject& fill = world.CreateObject("Fill", &bar.transform());
    fill.AddBehaviour<UiRect>().SetSizeDelta({112, 12});
    auto& fillImage = fill.AddBehaviour<UiImage>();
    fillImage.type = UiImage::Type::Filled;
    fillImage.color = {0.3f, 0.85f, 0.4f, 1};
    fillImage.SetFillAmount(1.0f / 3.0f);
    ui.Layout({240, 80});

    RenderTexture target(240, 80);
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UiMesh mesh;
    BuildUiMesh(world, nullptr, sprites.get(), mesh);
    ASSERT_GE(mesh.batches.size(), 2u) << "the sign and the bar are drawn from sheets of their own";
    // Seen square on from 4 m, 2 m of the world across the picture.
    const glm::mat4 viewProjection = glm::orthoLH_NO(-1.0f, 1.0f, -1.0f / 3, 1.0f / 3, 0.1f, 10.0f) *
                                     glm::lookAtLH(glm::vec3(0, 0, -4), glm::vec3(0), glm::vec3(0, 1, 0));
    uiRenderer.Draw(mesh, target, viewProjection);
    const Image image = target.ReadPixels();
    // The bar spans 1.92 m about the middle: x 0.04 to 0.96 of the picture; its fill the first third of 1.79 m.
    auto green = [&](float fraction) {
        const Color c = Pixel(image, {fraction * 240, 40});
        return c.g > 0.6f && c.r < 0.5f;
    };
    EXPECT_TRUE(green(0.1f)) << "the fill shows at the left end";
    EXPECT_TRUE(green(0.3f));
    EXPECT_FALSE(green(0.4f)) << "and only a third of the way";
    EXPECT_FALSE(green(0.8f));
}
