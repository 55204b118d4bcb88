// The interface renderer's choice of program for each run of sprites: greyed sprites turn grey and the rest keep
// their colour, whether a run holds both or one alone.
#include <gtest/gtest.h>

#include "engine/core/color_bytes.h"
#include "engine/render/draw_list.h"
#include "engine/render/lighting.h"
#include "engine/render/render_camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/ui_renderer.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

// A square of sprite pixels on the white texture, in one batch of its own.
void AddSquare(UiMesh& mesh, Vec2 at, Color color, bool greyed, bool newBatch) {
    if (newBatch)
        mesh.batches.push_back({.hasSprites = true, .firstQuad = static_cast<std::uint32_t>(mesh.quadCount())});
    const Vec2 corners[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    for (Vec2 corner : corners) {
        UiVertex v;
        v.position = Vec3(at + corner, 0);
        PackColor(color, v.color);
        v.effect[1] = greyed ? 255 : 0;
        mesh.vertices.push_back(v);
    }
    ++mesh.batches.back().quadCount;
}

TEST(UiRendererTest, GreyedSpritesTurnGreyAndTheRestKeepTheirColour) {
    testing::Context();
    RenderTexture target(64, 64);
    RenderCamera camera = RenderCamera::Orthographic({0, 10, 0}, {0, 0, 0}, 4.0f, 1.0f);
    camera.clearColor = {0, 0, 0, 1};
    Renderer renderer;
    Lighting lighting;
    renderer.Render(DrawList{}, camera, lighting, target);  // clears the picture

    UiMesh mesh;
    AddSquare(mesh, {0, 0}, {1, 0, 0, 1}, false, true);  // a run with a greyed sprite and one that is not
    AddSquare(mesh, {48, 48}, {1, 0, 0, 1}, true, false);
    AddSquare(mesh, {48, 0}, {0, 1, 0, 1}, false, true);  // a run with none greyed
    mesh.batches.back().clipped = true;                   // so that it is a batch, and a run, of its own
    mesh.batches.back().clip = {0, 0, 64, 64};
    UiRenderer ui;
    ui.Draw(mesh, target);
    Image image = target.ReadPixels();
    EXPECT_EQ(image.At(2, 61), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(61, 61), (Color{0, 1, 0, 1}));
    const Color grey = image.At(61, 2);
    EXPECT_NEAR(grey.r, 0.299f, 0.01f);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
}

}  // namespace
}  // namespace engine::render
