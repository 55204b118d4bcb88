#include <gtest/gtest.h>

#include "engine/render/box_model.h"
#include "engine/render/mesh.h"
#include "engine/render/model_asset.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

using namespace engine::render;

// Headless runs load the same scenes as the window, so making drawable things must not touch GL; only drawing does.
TEST(HeadlessAssets, ModelsMeshesAndTexturesAreMadeWithoutAContext) {
    ModelAsset model(LoadBoxModel(engine::render::testing::ModelFolder() / "knight.model"));
    EXPECT_GT(model.parts().size(), 3U);
    EXPECT_GT(model.bounds().extents.y, 0.1f);
    Mesh mesh(model.meshData());
    EXPECT_EQ(mesh.triangleCount(), model.meshData().triangleCount());
    Texture texture(Image(4, 4));
    EXPECT_EQ(texture.width(), 4);
}
