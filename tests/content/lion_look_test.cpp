// The lion reads as a lion from the game's high camera: a big dark mane rings its head, from in front, beside and
// behind, and its face (eyes and nose) shows in it. A fallen companion rests on its belly until it is revived, and
// the lion so reads as a lion at rest, not as a dead one on its side.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/app/app_run.h"
#include "engine/anim/animator.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/model_icon.h"
#include "engine/render/model_rig.h"
#include "engine/render/render_test_support.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_loader.h"
#include "game/units/animation/unit_animation.h"
#include "root/app_test_support.h"

namespace {

using namespace engine::render;

struct Shares {
    int figure = 0, mane = 0, dark = 0;
};

// The mane is a deep brown, far redder than the golden fur; the eyes and nose are near black.
Shares Count(const Image& picture) {
    Shares s;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.pixel(x, y);
            if (p[3] == 0)
                continue;
            ++s.figure;
            const float r = p[0], g = p[1], b = p[2];
            s.mane += r > 40 && g > 0.3f * r && g < 0.62f * r && b < 0.35f * r;
            s.dark += r < 55 && g < 55 && b < 55;
        }
    return s;
}

TEST(LionLook, AManeRingsItsHeadAndItsFaceShowsFromTheGameCamera) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    engine::render::testing::Context();
    Renderer renderer;
    ModelAsset model(LoadBoxModel(*assets / "models" / "animal_lion.model"));
    Material material("lion");
    material.SetTexture(model.atlas());
    const auto seen = [&](IconView view) {
        RenderTexture target(160, 160);
        RenderModelIcon(renderer, model, material, target, view);
        return Count(target.ReadPixels());
    };
    const Shares front = seen({20.0f, 50.0f, 0.06f});
    const Shares side = seen({90.0f, 50.0f, 0.06f});
    const Shares behind = seen({160.0f, 50.0f, 0.06f});
    ASSERT_GT(front.figure, 2000);
    EXPECT_GT(front.mane, front.figure * 45 / 100) << "from in front and above, almost half of the lion is mane";
    EXPECT_GT(side.mane, side.figure / 3) << "from the side and above, a third";
    EXPECT_GT(behind.mane, behind.figure / 2) << "and from behind and above, half";
    EXPECT_GT(front.dark, 12) << "its eyes and nose show";
}

// At the end of its fall the lion lies level on its belly, its paws out in front and its hind legs folded under it,
// its head up: not rolled over on its side, not sprawled with its legs out behind, not with its head hung down.
TEST(LionLook, AFallenLionRestsOnItsBellyWithItsHeadUp) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("lion-rest"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    engine::World& world = app->runtime().world();
    engine::SceneObject& copy =
        world.service<engine::SceneLoader>().Instantiate(app->runtime().resources().Template("units/animal_lion"));
    auto* body = copy.GetBehaviour<MeshRenderer>();
    auto* animation = copy.GetBehaviour<AnimalAnimation>();
    auto* animator = copy.GetBehaviour<engine::Animator>();
    auto* rig = copy.GetBehaviour<ModelRig>();
    ASSERT_TRUE(body != nullptr && body->model() && animation != nullptr && animator != nullptr && rig != nullptr);
    const ModelAsset& model = *body->model();
    // Stepped by hand: on the menu the game's clock stands still.
    animator->Rebind();
    animation->PlayDeath();
    for (int frame = 0; frame < 90; ++frame)
        animator->Step(1.0f / 60.0f);
    rig->ApplyPose();
    std::vector<glm::mat4> posed;
    model.PartMatrices(body->pose(), posed);
    const int torso = model.FindPart("body");
    const int head = model.FindPart("head");
    ASSERT_TRUE(torso >= 0 && head >= 0);

    EXPECT_GT(glm::vec3(posed[torso][1]).y, 0.995f) << "the body lies level, not rolled on its side";
    const glm::vec3 facing = glm::normalize(glm::vec3(posed[head][2]));
    EXPECT_LT(-facing.y, std::sin(glm::radians(15.0f))) << "the head stays up, not hung down";
    float back = 1e9f;
    for (const Vertex& v : model.meshData().vertices)
        if (v.part == torso)
            back = std::min(back, v.position.z);
    for (const char* leg : {"legFL", "legFR", "legBL", "legBR"}) {
        const int part = model.FindPart(leg);
        ASSERT_GE(part, 0) << leg;
        for (const Vertex& v : model.meshData().vertices)
            if (v.part == part) {
                ASSERT_GE((posed[part] * glm::vec4(v.position, 1.0f)).z, back - 0.01f)
                    << leg << " sticks out behind the body, as a sprawled dead animal's";
            }
    }
    world.Destroy(copy);
}

}  // namespace
