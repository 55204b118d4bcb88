#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/box_model.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_error.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "render_test_support.h"

namespace engine::render {
namespace {

constexpr const char* kBlock = R"(
palette
  w #ffffff
end
part base
  pivot 0 0 0
  box size 16 16 16 offset 0 8 0
    face all w
  end
end
part lid parent base
  pivot 0 16 0
  box size 16 4 16 offset 0 2 0
    face all w
  end
end
)";

class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() : target(64, 64), scenes(renderer) {
        world.CreateScene("main");
        model = std::make_shared<ModelAsset>(ParseBoxModel(kBlock, "block.model"));
        shared = std::make_shared<Material>("unit", ShaderKind::Unlit);
        camera = RenderCamera::Orthographic({0, 10, 0}, {0, 0, 0}, 8.0f, 1.0f, 0.1f, 50.0f);
        camera.clearColor = {0, 0, 0, 1};
        lighting.shadows = false;
    }

    MeshRenderer& Spawn(const char* name, Vec3 at, SceneTransform* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        object.transform().SetPosition(at);
        return object.AddBehaviour<MeshRenderer>(model, shared);
    }

    Image Draw() {
        scenes.Render(world, camera, lighting, target);
        return target.ReadPixels();
    }

    OffscreenContext& context = testing::Context();
    World world;
    Renderer renderer;
    RenderTexture target;
    SceneRenderer scenes;
    std::shared_ptr<ModelAsset> model;
    std::shared_ptr<Material> shared;
    RenderCamera camera;
    Lighting lighting;
};

TEST_F(SceneRendererTest, DrawsActiveRenderersOnLayersInTheMask) {
    Spawn("shown", {0, 0, 0});
    MeshRenderer& hidden = Spawn("hidden", {3, 0, 0});
    hidden.object().SetActive(false);
    MeshRenderer& parent = Spawn("parent", {-3, 0, 0});
    Spawn("child", {-3, 0, 3}, &parent.object().transform());
    parent.object().SetActive(false);  // takes the child with it
    MeshRenderer& other = Spawn("ui", {0, 0, 3});
    other.object().SetLayer(world.AddLayer("UI"));
    MeshRenderer& disabled = Spawn("disabled", {3, 0, 3});
    disabled.SetEnabled(false);

    // Counted in copies of the model drawn: the two copies share one draw.
    const int copy = model->mesh().triangleCount();
    camera.cullingMask = LayerMask{1U << 0};
    Draw();
    EXPECT_EQ(renderer.stats().triangles, copy);
    camera.cullingMask = LayerMask{~0U};
    Draw();
    EXPECT_EQ(renderer.stats().triangles, 2 * copy);
}

TEST_F(SceneRendererTest, OwnMaterialChangesOnlyItsObject) {
    MeshRenderer& a = Spawn("a", {-3, 0, 0});
    MeshRenderer& b = Spawn("b", {3, 0, 0});
    EXPECT_FALSE(a.hasOwnMaterial());
    a.material()->SetColor({1, 0, 0, 1});
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(b.sharedMaterial(), shared);
    Image image = Draw();
    // The camera looks down with +z up the screen and +x to the right.
    EXPECT_EQ(image.At(20, 32), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(44, 32), (Color{1, 1, 1, 1}));

    shared->SetColor({0, 0, 1, 1});
    b.SetSharedMaterial(shared);
    a.SetSharedMaterial(shared);  // back to the shared look
    image = Draw();
    EXPECT_EQ(image.At(20, 32), (Color{0, 0, 1, 1}));
}

TEST_F(SceneRendererTest, PartPosesMoveModelParts) {
    MeshRenderer& box = Spawn("box", {0, 0, 0});
    camera = RenderCamera::Orthographic({0, 1.25f, -10}, {0, 1.25f, 0}, 2.0f, 1.0f, 0.1f, 50.0f);
    camera.clearColor = {0, 0, 0, 1};
    // The lid sits on top (y 1..1.25); lifting it by 0.5 opens a gap of background.
    float gapRow = 64 * 0.5f - (1.1f - 1.25f) / 4.0f * 64;
    EXPECT_EQ(Draw().At(32, static_cast<int>(gapRow)), (Color{1, 1, 1, 1}));
    box.partPose("lid").position = {0, 0.5f, 0};
    EXPECT_EQ(Draw().At(32, static_cast<int>(gapRow)), (Color{0, 0, 0, 1}));
    EXPECT_THROW(box.partPose("wing"), RenderError);
}

// Models whose materials look alike share a draw, in whatever poses, even when each renderer has a material of its
// own; a different colour of an unlit material draws apart, in its own look.
TEST_F(SceneRendererTest, AlikeCopiesShareADrawInAnyPoseAndEachStillLooksItsOwn) {
    std::vector<MeshRenderer*> boxes;
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
        boxes.push_back(&Spawn("box", {x, 0, 0}));
    boxes[1]->material()->SetColor({1, 1, 1, 1});  // its own material, looking as the shared one does
    Draw();
    EXPECT_EQ(renderer.stats().drawCalls, 1);

    boxes[2]->material()->SetColor({1, 0, 0, 1});
    boxes[3]->partPose("lid").position = {0, 0.5f, 0};
    Image image = Draw();
    EXPECT_EQ(renderer.stats().drawCalls, 2);
    // Four metres a quarter of the picture: box x sits at pixel 32 + x * 4.
    EXPECT_EQ(image.At(8, 32), (Color{1, 1, 1, 1}));
    EXPECT_EQ(image.At(24, 32), (Color{1, 1, 1, 1}));
    EXPECT_EQ(image.At(40, 32), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(56, 32), (Color{1, 1, 1, 1}));
}

// A battle's warriors, each in a pose of its own, share one draw in each pass, and one flashing from a hit shares
// another and shows its flash: every warrior looks among the others just as it does drawn alone.
TEST_F(SceneRendererTest, ABattlesWarriorsInTheirOwnPosesShareADrawAndAFlashingOneShowsItsFlash) {
    model = std::make_shared<ModelAsset>(LoadBoxModel(testing::ModelFolder() / "enemy_warrior.model"));
    shared = std::make_shared<Material>("warrior");  // lit, in the model's own atlas
    std::vector<MeshRenderer*> warriors;
    for (int i = 0; i < 4; ++i) {
        MeshRenderer& warrior = Spawn("warrior", {-3.0f + 2.0f * static_cast<float>(i), 0, 0});
        warrior.partPose("armR").rotation = glm::angleAxis(-0.7f * static_cast<float>(i), Vec3(1, 0, 0));
        warrior.partPose("legL").rotation = glm::angleAxis(0.4f * static_cast<float>(i), Vec3(1, 0, 0));
        warriors.push_back(&warrior);
    }
    Material& flashing = *warriors[3]->material();
    flashing.SetColor({1, 0.2f, 0.2f, 1});
    flashing.SetFloat(ShaderProperty::kHitColorIntensity, 1.0f);
    // From the front, two metres a quarter of the picture's width; the sun straight above, so that no warrior's
    // shadow falls on another.
    camera = RenderCamera::Orthographic({0, 1, -10}, {0, 1, 0}, 2.0f, 2.0f, 0.1f, 50.0f);
    camera.clearColor = {0, 0, 0, 1};
    lighting.shadows = true;
    lighting.sunDirection = {0, -1, 0};
    lighting.shadowCenter = Vec3(0);
    lighting.shadowRadius = 6;
    RenderTexture wide(128, 64);
    const auto draw = [&] {
        scenes.Render(world, camera, lighting, wide);
        return wide.ReadPixels();
    };
    const Image together = draw();
    EXPECT_EQ(renderer.stats().drawCalls - renderer.stats().shadowDrawCalls, 2) << "the three alike, the flashing one";
    EXPECT_EQ(renderer.stats().shadowDrawCalls, 1) << "depth ignores looks";

    const Color clear{0, 0, 0, 1};
    const auto columns = [](int warrior) { return warrior * 32; };
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            warriors[static_cast<size_t>(j)]->SetEnabled(i == j);
        const Image alone = draw();
        int shown = 0, differing = 0, flashed = 0, unlikeTheFirst = 0;
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < 64; ++y)
            for (int x = columns(i); x < columns(i) + 32; ++x) {
                const Color c = together.At(x, y);
                shown += c != clear;
                differing += c != alone.At(x, y);
                // A full flash tints the warrior towards the hit colour: red over the other channels nearly all over.
                flashed += c.r > 0.3f && c.r > c.g + 0.1f && c.r > c.b + 0.1f;
                unlikeTheFirst += c != together.At(x - columns(i), y);
                if (c != clear)
                    colours.insert({static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                                    static_cast<int>(c.b * 255.0f + 0.5f)});
            }
        EXPECT_GT(shown, 200) << "warrior " << i;
        EXPECT_EQ(differing, 0) << "warrior " << i << " looks otherwise among the others";
        if (i == 3)
            EXPECT_GT(flashed, shown * 8 / 10) << "the flashing warrior";
        else
            EXPECT_LT(flashed, shown / 2) << "warrior " << i;
        // A flash is no flat block: the warrior's own pattern and shading show through it.
        EXPECT_GT(colours.size(), 12u) << "warrior " << i;
        if (i > 0) {
            EXPECT_GT(unlikeTheFirst, 10) << "warrior " << i << " stands in the first one's pose";
        }
    }
}

}  // namespace
}  // namespace engine::render
