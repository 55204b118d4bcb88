#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/color_bytes.h"
#include "engine/render/box_geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

MeshData Cube(float size) {
    MeshData data;
    for (int f = 0; f < kBoxFaceCount; ++f)
        AddBoxFace(data, Vec3(0), Vec3(size * 0.5f), static_cast<BoxFace>(f), AtlasRect{}, 0);
    return data;
}

// The top of a 40 m square slab whose top is at y = 0.
MeshData Floor() {
    MeshData data;
    AddBoxFace(data, Vec3(0, -0.5f, 0), Vec3(20, 0.5f, 20), BoxFace::Top, AtlasRect{}, 0);
    return data;
}

// A 64 x 64 target and a camera looking straight down at the origin from 10 m.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() : target(64, 64) {
        camera = RenderCamera::Orthographic({0, 10, 0}, {0, 0, 0}, 4.0f, 1.0f, 0.1f, 50.0f);
        camera.clearColor = {0, 0, 0, 1};
        lighting.shadows = false;
        lighting.sunDirection = {0, -1, 0};
    }

    Image Draw() {
        renderer.Render(list, camera, lighting, target);
        return target.ReadPixels();
    }

    OffscreenContext& context = testing::Context();
    Renderer renderer;
    RenderTexture target;
    RenderCamera camera;
    Lighting lighting;
    DrawList list;
    Mesh cube{Cube(2.0f)};
};

TEST_F(RendererTest, DrawsIntoARenderTextureReadTopRowFirst) {
    Material red("red", ShaderKind::Unlit);
    red.SetColor({1, 0, 0, 1});
    // Seen from above with +z up the screen: a cube at +z lands in the top rows.
    list.AddMesh(cube, red, glm::translate(glm::mat4(1.0f), Vec3(0, 0, 3)));
    Image image = Draw();
    EXPECT_EQ(image.At(32, 4), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(32, 60), (Color{0, 0, 0, 1}));
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().triangles, 12);
}

TEST_F(RendererTest, CopiesOfOneMeshAndMaterialShareAnInstancedDraw) {
    Material red("red", ShaderKind::Unlit), blue("blue", ShaderKind::Unlit);
    red.SetColor({1, 0, 0, 1});
    blue.SetColor({0, 0, 1, 1});
    for (float x : {-3.0f, 0.0f, 3.0f})
        list.AddMesh(cube, red, glm::translate(glm::mat4(1.0f), Vec3(x, 0, 0)));
    list.AddMesh(cube, blue, glm::translate(glm::mat4(1.0f), Vec3(0, 0, 3)));
    lighting.shadows = true;
    Image image = Draw();
    // Eight pixels a metre from the centre; +x is screen right, +z screen up.
    for (int x : {8, 32, 56})
        EXPECT_EQ(image.At(x, 32), (Color{1, 0, 0, 1})) << "copy at pixel " << x;
    EXPECT_EQ(image.At(32, 8), (Color{0, 0, 1, 1}));
    EXPECT_EQ(image.At(44, 32), (Color{0, 0, 0, 1}));
    EXPECT_EQ(renderer.stats().drawCalls - renderer.stats().shadowDrawCalls, 2);
    EXPECT_EQ(renderer.stats().shadowDrawCalls, 1) << "depth ignores materials, so all four share one draw";
    EXPECT_EQ(renderer.stats().triangles, 4 * 12);
}

// Armour of one model in several metals differs only by its tint: the copies must not share one draw.
TEST_F(RendererTest, MaterialsThatDifferOnlyInTintDrawApart) {
    Material leather("leather", ShaderKind::Unlit), gold("gold", ShaderKind::Unlit);
    leather.SetTint({1, 0, 0, 1});
    gold.SetTint({0, 0, 1, 1});
    list.AddMesh(cube, leather, glm::translate(glm::mat4(1.0f), Vec3(-3, 0, 0)));
    list.AddMesh(cube, gold, glm::translate(glm::mat4(1.0f), Vec3(3, 0, 0)));
    Image image = Draw();
    EXPECT_EQ(image.At(8, 32), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(56, 32), (Color{0, 0, 1, 1}));
    EXPECT_EQ(renderer.stats().drawCalls, 2);
}

// Two meshes whose faces lie at one depth, as near the eye as each other: the one listed later shows, in either
// order, so which lies higher in memory (which changes from one run of the game to the next) never decides it.
TEST_F(RendererTest, FacesAtOneDepthShowTheMeshListedLater) {
    Mesh twin{Cube(2.0f)};
    Material under("under"), over("over");
    under.SetColor({0, 0, 1, 1});
    over.SetColor({1, 0, 0, 1});
    for (bool twinOver : {false, true}) {
        list.Clear();
        list.AddMesh(twinOver ? cube : twin, under, glm::mat4(1.0f));
        list.AddMesh(twinOver ? twin : cube, over, glm::mat4(1.0f));
        const Color centre = Draw().At(32, 32);
        EXPECT_GT(centre.r, centre.b) << "the twin mesh listed " << (twinOver ? "later" : "first");
    }
}

TEST_F(RendererTest, CullsByViewVolumeAndLayerMask) {
    Material plain("plain");
    list.AddMesh(cube, plain, glm::mat4(1.0f), 0);
    list.AddMesh(cube, plain, glm::translate(glm::mat4(1.0f), Vec3(40, 0, 0)), 0);  // far outside the view
    list.AddMesh(cube, plain, glm::mat4(1.0f), 5);
    camera.cullingMask = LayerMask{1U << 0};
    Draw();
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().culled, 2);
}

TEST_F(RendererTest, HitFlashGreyscaleAndBuffChangeTheSurface) {
    auto centreAfter = [&](auto setUp) {
        Material material("body");
        material.SetColor({0.2f, 0.6f, 0.9f, 1});
        setUp(material);
        list.Clear();
        list.AddMesh(cube, material, glm::mat4(1.0f));
        return Draw().At(32, 32);
    };
    Color plain = centreAfter([](Material&) {});
    Color hit = centreAfter([](Material& m) {
        m.SetColor({1, 0, 0, 1});
        m.SetFloat(ShaderProperty::kHitColorIntensity, 1.0f);
    });
    Color grey = centreAfter([](Material& m) { m.SetGreyscale(true); });
    Color buff = centreAfter([](Material& m) { m.SetFloat("_buffColorIntensity", 1.0f); });
    EXPECT_GT(plain.b, plain.r);
    // The flash tints and brightens the lit surface towards the flash colour: far redder than before, red over the
    // other channels, while the lit surface still shows through.
    EXPECT_GT(hit.r, plain.r + 0.4f);
    EXPECT_GE(hit.r, hit.g);
    EXPECT_GE(hit.r, hit.b);
    EXPECT_GT(hit.g, 0.2f) << "the lit surface shows through";
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
    EXPECT_GT(testing::Luminance(buff), testing::Luminance(plain) + 0.1f);
}

TEST_F(RendererTest, WaterTakesItsMaterialsTint) {
    auto centreWith = [&](Color tint) {
        Material water("water", ShaderKind::Water);
        water.SetColor({0.2f, 0.5f, 0.8f, 1});
        water.SetTint(tint);
        list.Clear();
        list.AddMesh(cube, water, glm::mat4(1.0f));
        return Draw().At(32, 32);
    };
    const Color plain = centreWith({1, 1, 1, 1});
    const Color warm = centreWith({1, 0.3f, 0.3f, 1});
    EXPECT_GT(plain.b, plain.r);
    EXPECT_LT(warm.b, plain.b * 0.7f) << "the tint takes the blue out";
    EXPECT_NEAR(warm.r, plain.r, 0.05f);
}

TEST_F(RendererTest, SunShadowDarkensTheFloorUnderABox) {
    Mesh floor{Floor()};
    Material plain("plain");
    list.AddMesh(floor, plain, glm::mat4(1.0f));
    list.AddMesh(cube, plain, glm::translate(glm::mat4(1.0f), Vec3(0, 2, 0)));  // floats above the floor
    // The sun slants so the shadow falls beside the box, where the camera sees floor.
    lighting.sunDirection = glm::normalize(Vec3(1, -1, 0));
    lighting.shadowCenter = Vec3(0);
    lighting.shadowRadius = 8;
    auto floorAt = [&](bool shadows, int x) {
        lighting.shadows = shadows;
        return testing::Luminance(Draw().At(x, 32));
    };
    // Light travels to +x, so the shadow lies on one side of the box and open floor on the other.
    float shadowed = std::min(floorAt(true, 14), floorAt(true, 50));
    float open = std::max(floorAt(true, 14), floorAt(true, 50));
    EXPECT_LT(shadowed, open * 0.8f);
    EXPECT_NEAR(floorAt(false, 14), floorAt(false, 50), 0.02f);
    EXPECT_GT(renderer.stats().drawCalls, 0);
}

// The map covers a square of ground; floor past its edge is lit even where a caster reaches over the edge, as a
// lookup there finds the map's border and must not smear the caster's depth across the rest of the floor.
TEST_F(RendererTest, FloorPastTheShadowMapsEdgeIsLit) {
    Mesh floor{Floor()};
    Material plain("plain");
    list.AddMesh(floor, plain, glm::mat4(1.0f));
    // A roof over all of it, above the camera so that only its shadow shows.
    list.AddMesh(cube, plain, glm::scale(glm::translate(glm::mat4(1.0f), Vec3(0, 14, 0)), Vec3(20, 0.5f, 20)));
    lighting.sunDirection = glm::normalize(Vec3(1, -1, 0));
    lighting.shadowCenter = Vec3(0);
    lighting.shadowRadius = 2;  // about x = -2.8 to 2.8 on the floor, of the -4 to 4 in view
    lighting.shadows = false;
    const Image open = Draw();
    lighting.shadows = true;
    const Image roofed = Draw();
    EXPECT_LT(testing::Luminance(roofed.At(32, 32)), testing::Luminance(open.At(32, 32)) * 0.8f);
    for (int x : {2, 61})
        EXPECT_NEAR(testing::Luminance(roofed.At(x, 32)), testing::Luminance(open.At(x, 32)), 0.01f) << x;
}

// A picture of one subject is lit on the side its camera sees, whichever way the camera looks: the shop's cameras
// look at their previews from the side that the island's sun leaves in shade.
TEST_F(RendererTest, PortraitLightFallsOnTheSideTheCameraSees) {
    Material plain("plain");
    list.AddMesh(cube, plain, glm::mat4(1.0f));
    auto faceSeenFrom = [&](Vec3 eye, bool portrait) {
        camera = RenderCamera::Orthographic(eye, Vec3(0), 3.0f, 1.0f, 0.1f, 50.0f);
        lighting = portrait ? PortraitLighting(camera) : Lighting{};
        return testing::Luminance(Draw().At(32, 32));
    };
    const float shaded = faceSeenFrom({0, 0.5f, 8}, false);
    float least = 1, most = 0;
    for (Vec3 eye : {Vec3(0, 0.5f, 8), Vec3(0, 0.5f, -8), Vec3(8, 0.5f, 0), Vec3(-8, 0.5f, 0)}) {
        const float lit = faceSeenFrom(eye, true);
        least = std::min(least, lit);
        most = std::max(most, lit);
    }
    EXPECT_GT(least, shaded * 1.2f) << "the island's sun leaves that side in shade; the portrait light does not";
    EXPECT_LT(most - least, 0.1f * most) << "every side the camera looks at is lit alike";
    EXPECT_FALSE(PortraitLighting(camera).shadows);
}

TEST_F(RendererTest, RefusesTexturesOfNoSize) {
    EXPECT_THROW(RenderTexture(0, 64), RenderError);
    EXPECT_THROW(Texture(Image{}), RenderError);
}

TEST_F(RendererTest, ScreenSpritesUsePixelsWithYUp) {
    Image white(1, 1);
    white.Set(0, 0, {1, 1, 1, 1});
    Texture texture(white);
    list.AddScreenSprite(texture, {0, 0, 16, 16}, {0, 1, 0, 1});
    list.AddScreenSprite(texture, {48, 48, 16, 16}, {0, 0, 1, 1});
    Image image = Draw();
    EXPECT_EQ(image.At(2, 61), (Color{0, 1, 0, 1})) << "lower left on the screen is the last image row";
    EXPECT_EQ(image.At(61, 2), (Color{0, 0, 1, 1}));
    EXPECT_EQ(renderer.stats().drawCalls, 1) << "sprites of one texture batch into one draw";
}

// Particle effects that share a texture are drawn one after another in one draw, each where it stands; one of
// another texture between them keeps its own.
TEST_F(RendererTest, WorldQuadsOfOneTextureDrawnInTurnShareADraw) {
    Image white(1, 1);
    white.Set(0, 0, {1, 1, 1, 1});
    Texture spark(white), smoke(white);
    // A flat square on the ground, a metre wide, about a point (seen from above: +x right, +z up the screen).
    auto square = [](Vec3 at, Color color) {
        std::vector<SpriteVertex> vertices(4);
        const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int k = 0; k < 4; ++k) {
            vertices[k].position = at + Vec3(corners[k].x, 0, corners[k].y);
            PackColor(color, vertices[k].color);
        }
        return vertices;
    };
    list.AddQuads(spark, square({-3, 0, 0}, {1, 0, 0, 1}), true, false);
    list.AddQuads(spark, square({0, 0, 0}, {0, 1, 0, 1}), true, false);
    list.AddQuads(smoke, square({3, 0, 0}, {0, 0, 1, 1}), true, false);
    list.AddQuads(spark, square({0, 0, 3}, {1, 1, 0, 1}), true, false);
    Image image = Draw();
    EXPECT_EQ(image.At(8, 32), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(32, 32), (Color{0, 1, 0, 1}));
    EXPECT_EQ(image.At(56, 32), (Color{0, 0, 1, 1}));
    EXPECT_EQ(image.At(32, 8), (Color{1, 1, 0, 1}));
    EXPECT_EQ(renderer.stats().drawCalls, 3) << "the first two sparks together, the smoke, the last spark";
}

// Text and images draw with programs of their own, whichever comes first: a texel with outline coverage alone is
// the outline's colour in text and the texel's own colour in an image, and a greyed image turns grey.
TEST_F(RendererTest, TextAndImagesEachReadTheTexelTheirOwnWay) {
    Image coverage(1, 1);
    coverage.Set(0, 0, {0, 1, 0, 1});  // no fill, all outline
    Texture texture(coverage);
    auto quad = [](Rect rect, Color color, Color outline) {
        std::vector<SpriteVertex> vertices(4);
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            vertices[k].position = Vec3(rect.x + corners[k].x * rect.width, rect.y + corners[k].y * rect.height, 0);
            vertices[k].uv = corners[k];
            PackColor(color, vertices[k].color);
            PackColor(outline, vertices[k].outline);
        }
        return vertices;
    };
    list.AddQuads(texture, quad({0, 0, 16, 16}, {1, 0, 0, 1}, {0, 0, 1, 1}), false, true);
    list.AddScreenSprite(texture, {48, 48, 16, 16});
    list.AddQuads(texture, quad({48, 0, 16, 16}, {1, 0, 0, 1}, {1, 1, 0, 1}), false, true);
    list.AddScreenSprite(texture, {0, 48, 16, 16}, {}, {0, 0, 1, 1}, true);
    Image image = Draw();
    EXPECT_EQ(image.At(2, 61), (Color{0, 0, 1, 1})) << "text drawn before an image";
    EXPECT_EQ(image.At(61, 2), (Color{0, 1, 0, 1})) << "an image";
    EXPECT_EQ(image.At(61, 61), (Color{1, 1, 0, 1})) << "text drawn after an image";
    const Color grey = image.At(2, 2);
    EXPECT_NEAR(grey.r, 0.587f, 0.01f) << "a greyed image";
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
}

TEST(Shader, ABrokenProgramNamesItselfAndTheStage) {
    testing::Context();
    try {
        Shader broken("broken", "#version 300 es\nvoid main() { gl_Position = vec4(0); }\n",
                      "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nope; }\n");
        FAIL() << "compiled";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("'broken' (fragment stage)"), std::string::npos) << error.what();
    }
}

TEST(Material, InstanceIsIndependentOfItsSource) {
    Material shared("unit");
    shared.SetFloat(ShaderProperty::kBuffColorIntensity, 0.5f);
    std::shared_ptr<Material> own = shared.Clone();
    own->SetFloat("_hitColorIntensity", 1.0f);
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(own->GetFloat("_buffColorIntensity"), 0.5f);
    EXPECT_EQ(shared.GetFloat(ShaderProperty::kHitColorIntensity), 0.0f);
    EXPECT_FALSE(shared.HasFloat(ShaderProperty::kHitColorIntensity));
    EXPECT_EQ(shared.color(), (Color{1, 1, 1, 1}));
    EXPECT_NE(own->id(), shared.id());
    EXPECT_EQ(ShaderProperty::Id("_hitColorIntensity"), ShaderProperty::kHitColorIntensity);
}

TEST(RenderCamera, ProjectsTheTargetToTheScreenCentreAndCullsBehind) {
    RenderCamera camera = RenderCamera::LookAt({0, 10, -10}, {0, 0, 0}, 60, 0.5f);
    Vec3 centre = camera.WorldToScreen({0, 0, 0}, {540, 960});
    EXPECT_NEAR(centre.x, 270, 0.5f);
    EXPECT_NEAR(centre.y, 480, 0.5f);
    EXPECT_GT(camera.WorldToScreen({5, 0, 0}, {540, 960}).x, 270) << "+x is screen right";
    // A camera placed by a pose that looks the same way sees the same picture.
    Quat facing = glm::quatLookAtLH(glm::normalize(Vec3(0, -10, 10)), Vec3(0, 1, 0));
    RenderCamera posed = RenderCamera::FromPose({0, 10, -10}, facing, 60, 0.5f);
    Vec3 probe(3, 1, 2);
    Vec3 a = camera.WorldToScreen(probe, {540, 960}), b = posed.WorldToScreen(probe, {540, 960});
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
    Frustum frustum(camera.viewProjection());
    EXPECT_TRUE(frustum.Intersects({{0, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(frustum.Intersects({{0, 10, -30}, {1, 1, 1}}));
}

}  // namespace
}  // namespace engine::render
