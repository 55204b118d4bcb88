#include "engine/render/model_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/app/runtime.h"
#include "engine/engine_test_support.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A knight model on a rig, in a headless runtime.
class ModelRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = testing::HeadlessRuntime(
            testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        auto assets = FindAssetsFolder();
        ASSERT_TRUE(assets);
        model = std::make_shared<render::ModelAsset>(render::LoadBoxModel(*assets / "models/knight.model"));
        knight = &runtime->world().CreateObject("Knight");
        renderer = &knight->AddBehaviour<render::MeshRenderer>(model, std::make_shared<render::Material>("knight"));
        rig = &knight->AddBehaviour<render::ModelRig>();
        ASSERT_GT(rig->partCount(), 3);
    }

    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<render::ModelAsset> model;
    SceneObject* knight = nullptr;
    render::MeshRenderer* renderer = nullptr;
    render::ModelRig* rig = nullptr;
};

// The rig copies each part's pose every frame, reading the parts straight while nothing below its object changed;
// a part moved away or destroyed must be let go of, or the copy reads a freed transform.
TEST_F(ModelRigTest, PartsFollowTheirTransformsAndOneMovedAwayOrDestroyedIsLetGo) {
    World& world = runtime->world();
    const Vec3 rest1 = rig->part(1)->localPosition(), rest2 = rig->part(2)->localPosition();

    auto nudge = [&](int part, float by) {
        const Vec3 rest = part == 1 ? rest1 : rest2;
        rig->part(part)->SetLocalPosition(rest + Vec3(by, 0, 0));
        runtime->RunFrame();
        return renderer->pose()[static_cast<std::size_t>(part)].position.x;
    };
    runtime->RunFrame();
    EXPECT_FLOAT_EQ(nudge(1, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(nudge(2, 0.5f), 0.5f);

    // Moved out from under the rig, a part still drives its pose until it is destroyed.
    SceneObject& away = rig->part(2)->object();
    away.transform().SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(nudge(2, 0.75f), 0.75f);
    world.Destroy(away);
    runtime->RunFrame();
    runtime->RunFrame();
    EXPECT_EQ(rig->part(2), nullptr);
    EXPECT_FLOAT_EQ(renderer->pose()[2].position.x, 0.75f) << "the last pose it had";
    EXPECT_FLOAT_EQ(nudge(1, -0.25f), -0.25f) << "the others go on";

    // Destroyed where it stands below the rig.
    SceneObject& gone = rig->part(1)->object();
    world.Destroy(gone);
    runtime->RunFrame();
    runtime->RunFrame();
    EXPECT_EQ(rig->part(1), nullptr);
    EXPECT_FLOAT_EQ(renderer->pose()[1].position.x, -0.25f);
}

// Only parts whose local pose changed are read again: the renderer must still hold every part's pose, after a
// frame in which the parts stood still and after a new model put its poses back to rest. A part moved away from a
// rig that then goes must not keep pointing into the gone rig.
TEST_F(ModelRigTest, PosesMatchMovedAndStandingPartsAndAGoneRigLetsGoOfItsParts) {
    World& world = runtime->world();
    std::vector<Vec3> rest;
    for (int i = 0; i < rig->partCount(); ++i)
        rest.push_back(rig->part(i)->localPosition());
    auto expectPosesMatch = [&](const char* when) {
        for (int i = 0; i < rig->partCount(); ++i) {
            const render::PartPose& pose = renderer->pose()[static_cast<std::size_t>(i)];
            const SceneTransform& part = *rig->part(i);
            EXPECT_TRUE(pose.position == part.localPosition() - rest[static_cast<std::size_t>(i)] &&
                        pose.rotation == part.localRotation() && pose.scale == part.localScale())
                << when << ", part " << i;
        }
    };

    rig->part(1)->SetLocalRotation(glm::angleAxis(0.5f, Vec3(0, 1, 0)));
    rig->part(2)->SetLocalScale(Vec3(2.0f));
    runtime->RunFrame();
    expectPosesMatch("moved");
    runtime->RunFrame();
    expectPosesMatch("standing");
    rig->part(3)->SetLocalPosition(rest[3] + Vec3(0, 0.1f, 0));
    runtime->RunFrame();
    expectPosesMatch("one more moved");
    renderer->SetModel(model);
    runtime->RunFrame();
    expectPosesMatch("the model set again");

    // A disabled rig copies nothing, so only its going can let go of a part moved away meanwhile.
    rig->SetEnabled(false);
    SceneTransform& away = *rig->part(3);
    away.SetParent(nullptr, false);
    world.Destroy(*knight);
    runtime->RunFrame();
    EXPECT_EQ(away.localPoseMark(), nullptr);
    away.SetLocalPosition(Vec3(1.0f));
}

// A rig copies its pieces as its animator poses them, and what moves a piece after that is copied late in the frame:
// whichever writes a piece last, the drawn pose is the piece's own, frame after frame.
TEST_F(ModelRigTest, TheDrawnPoseFollowsTheClipAndWhatMovesAPartAfterIt) {
    SceneObject& dancer = runtime->world().CreateObject("Dancer");
    dancer.AddBehaviour<render::MeshRenderer>(model, std::make_shared<render::Material>("knight"));
    AnimationLibrary library;
    // The clip raises the first piece as its time runs.
    std::string path = rig->part(1)->object().name();
    for (const SceneTransform* up = rig->part(1)->parent(); up != &knight->transform(); up = up->parent())
        path = up->object().name() + "/" + path;
    library.LoadClip(R"({"name": "rise", "loop": true, "length": 1, "tracks": [{"path": ")" + path +
                         R"(", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]})",
                     "rise.clip.json");
    auto& animator = dancer.AddBehaviour<Animator>(
        library.LoadController(R"({"name": "dance", "states": [{"name": "Rise", "clip": "rise"}]})", "dance.json"));
    auto& dancerRig = dancer.AddBehaviour<render::ModelRig>();
    auto& drawn = *dancer.GetBehaviour<render::MeshRenderer>();
    const Vec3 rest1 = dancerRig.part(1)->localPosition(), rest2 = dancerRig.part(2)->localPosition();

    float lastRise = -1;
    for (int frame = 0; frame < 5; ++frame) {
        // Moved by hand before the step, a piece the clip does not move.
        dancerRig.part(2)->SetLocalPosition(rest2 + Vec3(0.1f * static_cast<float>(frame), 0, 0));
        runtime->RunFrame();
        const float rise = drawn.pose()[1].position.y;
        EXPECT_FLOAT_EQ(rise, dancerRig.part(1)->localPosition().y - rest1.y) << "frame " << frame;
        EXPECT_GT(rise, lastRise) << "the clip plays on, frame " << frame;
        EXPECT_FLOAT_EQ(drawn.pose()[2].position.x, 0.1f * static_cast<float>(frame)) << "frame " << frame;
        lastRise = rise;
    }
    // With the clip stopped, the piece it moved is the hand's again.
    animator.SetEnabled(false);
    dancerRig.part(1)->SetLocalPosition(rest1 + Vec3(0, 0, 0.5f));
    runtime->RunFrame();
    EXPECT_FLOAT_EQ(drawn.pose()[1].position.z, 0.5f);
    EXPECT_FLOAT_EQ(drawn.pose()[1].position.y, 0.0f);
}

}  // namespace
}  // namespace engine
