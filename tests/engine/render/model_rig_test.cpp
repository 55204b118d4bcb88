#include "engine/render/model_rig.h"

#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The rig copies each part's pose every frame, reading the parts straight while nothing below its object changed;
// a part moved away or destroyed must be let go of, or the copy reads a freed transform.
TEST(ModelRig, PartsFollowTheirTransformsAndOneMovedAwayOrDestroyedIsLetGo) {
    auto runtime = testing::HeadlessRuntime(testing::FreshFolder("model-rig"));
    World& world = runtime->world();
    auto assets = FindAssetsFolder();
    ASSERT_TRUE(assets);
    auto model = std::make_shared<render::ModelAsset>(render::LoadBoxModel(*assets / "models/knight.model"));
    SceneObject& knight = world.CreateObject("Knight");
    auto& renderer = knight.AddBehaviour<render::MeshRenderer>(model, std::make_shared<render::Material>("knight"));
    auto& rig = knight.AddBehaviour<render::ModelRig>();
    ASSERT_GT(rig.partCount(), 3);
    const Vec3 rest1 = rig.part(1)->localPosition(), rest2 = rig.part(2)->localPosition();

    auto nudge = [&](int part, float by) {
        const Vec3 rest = part == 1 ? rest1 : rest2;
        rig.part(part)->SetLocalPosition(rest + Vec3(by, 0, 0));
        runtime->RunFrame();
        return renderer.pose()[static_cast<std::size_t>(part)].position.x;
    };
    runtime->RunFrame();
    EXPECT_FLOAT_EQ(nudge(1, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(nudge(2, 0.5f), 0.5f);

    // Moved out from under the rig, a part still drives its pose until it is destroyed.
    SceneObject& away = rig.part(2)->object();
    away.transform().SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(nudge(2, 0.75f), 0.75f);
    world.Destroy(away);
    runtime->RunFrame();
    runtime->RunFrame();
    EXPECT_EQ(rig.part(2), nullptr);
    EXPECT_FLOAT_EQ(renderer.pose()[2].position.x, 0.75f) << "the last pose it had";
    EXPECT_FLOAT_EQ(nudge(1, -0.25f), -0.25f) << "the others go on";

    // Destroyed where it stands below the rig.
    SceneObject& gone = rig.part(1)->object();
    world.Destroy(gone);
    runtime->RunFrame();
    runtime->RunFrame();
    EXPECT_EQ(rig.part(1), nullptr);
    EXPECT_FLOAT_EQ(renderer.pose()[1].position.x, -0.25f);
}

}  // namespace
}  // namespace engine
