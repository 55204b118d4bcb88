// The hero and his companion walk across the starter stand: nothing steers them round it and they keep to the
// ground's height, so the stand sinks their feet into it by its own height. It stays low enough that every companion
// on it still shows its legs, rather than seeming to lie in it.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/app_run.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_asset.h"
#include "engine/render/render_camera.h"
#include "engine/scene/scene_loader.h"
#include "root/app_test_support.h"

namespace {

// The lowest point of one piece of the drawn model at rest, in the world; nothing when the model has no such piece.
std::optional<float> PieceBottom(const engine::render::MeshRenderer& drawn, std::string_view piece) {
    const engine::render::ModelAsset& model = *drawn.model();
    const int index = model.FindPart(piece);
    if (index < 0)
        return std::nullopt;
    std::vector<glm::mat4> pieces;
    model.PartMatrices(drawn.pose(), pieces);
    const glm::mat4& toWorld = drawn.object().transform().localToWorld();
    std::optional<float> bottom;
    for (const engine::render::Vertex& v : model.meshData().vertices)
        if (v.part == index) {
            const float y = (toWorld * pieces[v.part] * glm::vec4(v.position, 1.0f)).y;
            bottom = std::min(bottom.value_or(y), y);
        }
    return bottom;
}

TEST(StarterStand, StaysWellBelowTheBellyOfEveryCompanion) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("starter-stand"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    auto& loader = app->runtime().world().service<engine::SceneLoader>();
    auto& resources = app->runtime().resources();
    engine::SceneObject& stack = loader.Instantiate(resources.Template("base/base_starter_stack"));
    engine::SceneTransform* stand = stack.transform().Find("Stand");
    ASSERT_NE(stand, nullptr);
    const auto* standLook = stand->object().GetBehaviour<engine::render::MeshRenderer>();
    ASSERT_TRUE(standLook != nullptr && standLook->model() != nullptr);
    const float standTop =
        engine::render::TransformBounds(standLook->model()->bounds(), stand->localToWorld()).max().y -
        stack.transform().position().y;
    for (const char* name :
         {"animal_chicken", "animal_lion", "animal_rabbit", "animal_sheep", "animal_tiger", "animal_wolf"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& copy = loader.Instantiate(resources.Template(std::string("units/") + name));
        const auto* body = copy.GetBehaviour<engine::render::MeshRenderer>();
        ASSERT_TRUE(body != nullptr && body->model() != nullptr);
        // The belly stands on the legs: how high it is over the paws is how much leg shows.
        const std::optional<float> belly = PieceBottom(*body, "body");
        ASSERT_TRUE(belly.has_value());
        const float legs = *belly - copy.transform().position().y;
        EXPECT_LT(standTop, legs / 3.0f) << "the stand is " << standTop << " m high, the legs " << legs << " m long";
    }
}

}  // namespace
