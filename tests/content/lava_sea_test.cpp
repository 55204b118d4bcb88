// The volcano's sea is lava, drawn as glowing blocks under drifting crust like the rest of the block world, and the
// other stages keep their water.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/look/level_look.h"
#include "root/driver_test_support.h"

namespace {

// The shader the stage's own sea is drawn with.
engine::render::ShaderKind SeaOf(playtest::Driver& driver, const std::string& stage) {
    engine::SceneObject* level = driver.game()->runtime().world().FindObject(stage);
    EXPECT_NE(level, nullptr) << stage;
    if (level == nullptr)
        return engine::render::ShaderKind::Lit;
    std::vector<engine::render::MeshRenderer*> renderers;
    level->GetBehavioursInChildren(renderers, true);
    for (engine::render::MeshRenderer* renderer : renderers)
        if (renderer->object().name() == "water" && renderer->drawnMaterial() != nullptr)
            return renderer->drawnMaterial()->shader();
    ADD_FAILURE() << stage << " has no sea";
    return engine::render::ShaderKind::Lit;
}

TEST(LavaSea, TheVolcanoStagesAreSurroundedByLavaAndOthersByWater) {
    struct Case {
        int row;
        const char* stage;
        engine::render::ShaderKind sea;
    };
    const Case cases[] = {{24, "lvl_volcano_0", engine::render::ShaderKind::Lava},
                          {27, "lvl_volcano_3", engine::render::ShaderKind::Lava},
                          {23, "lvl_tundra_3", engine::render::ShaderKind::Water}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = c.row});
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(SeaOf(driver, c.stage), c.sea);
    }
}

}  // namespace
