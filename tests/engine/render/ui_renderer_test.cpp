// The interface renderer's choice of program for each run of sprites: greyed sprites turn grey and the rest keep
// their colour, whether a run holds both or one alone; and which world labels a model in front of them hides.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/color_bytes.h"
#include "engine/render/box_geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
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

// A green world quad lying at the height of the ground, x from `left` to `left` + 0.6 m, in a batch of its own.
void AddWorldSquare(UiMesh& mesh, float left, bool overModels) {
    mesh.batches.push_back({.hasSprites = true,
                            .world = true,
                            .overModels = overModels,
                            .firstQuad = static_cast<std::uint32_t>(mesh.quadCount()),
                            .quadCount = 1});
    const Vec2 corners[4] = {{0, -0.3f}, {0.6f, -0.3f}, {0.6f, 0.3f}, {0, 0.3f}};
    for (Vec2 corner : corners) {
        UiVertex v;
        v.position = {left + corner.x, 0.0f, corner.y};
        PackColor({0, 1, 0, 1}, v.color);
        mesh.vertices.push_back(v);
    }
}

// Under a red block seen from above, the label drawn over the models shows and the one tested against them does
// not: a roof in front of a price must not hide it, while a ring on the ground stays under what stands on it.
TEST(UiRendererTest, AStandingLabelShowsOverTheModelInFrontOfItAndAGroundPanelDoesNot) {
    testing::Context();
    RenderTexture target(64, 64);
    RenderCamera camera = RenderCamera::Orthographic({0, 10, 0}, {0, 0, 0}, 4.0f, 1.0f, 0.1f, 50.0f);
    camera.clearColor = {0, 0, 0, 1};
    Lighting lighting;
    lighting.shadows = false;
    MeshData block;
    for (int f = 0; f < kBoxFaceCount; ++f)
        AddBoxFace(block, Vec3(0), Vec3(1.0f), static_cast<BoxFace>(f), AtlasRect{}, 0);
    const Mesh cube{block};
    Material red("red", ShaderKind::Unlit);
    red.SetColor({1, 0, 0, 1});
    DrawList list;
    list.AddMesh(cube, red, glm::mat4(1.0f));
    Renderer renderer;
    renderer.Render(list, camera, lighting, target);

    UiMesh mesh;
    AddWorldSquare(mesh, -0.8f, true);
    AddWorldSquare(mesh, 0.2f, false);
    UiRenderer ui;
    ui.Draw(mesh, target, camera.viewProjection());
    Image image = target.ReadPixels();
    // The camera sees 8 m across 64 pixels, +x to the right: the squares' middles lie at -0.5 m and 0.5 m.
    EXPECT_EQ(image.At(28, 32), (Color{0, 1, 0, 1})) << "the label over the models shows through the block";
    EXPECT_EQ(image.At(36, 32), (Color{1, 0, 0, 1})) << "the panel tested against the models stays hidden";
}

}  // namespace
}  // namespace engine::render
