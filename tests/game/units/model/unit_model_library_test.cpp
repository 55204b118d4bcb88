// The run's model library is found once and kept; when its object goes, the next unit body gets a new one rather
// than the one that was destroyed.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/units/model/unit_body.h"

namespace {

TEST(UnitModelLibrary, IsKeptUntilItsObjectGoesThenMadeAgain) {
    engine::World world;
    UnitModelLibrary& first = UnitModelLibrary::Of(world);
    EXPECT_EQ(&UnitModelLibrary::Of(world), &first);
    EXPECT_EQ(world.FindBehaviour<UnitModelLibrary>(true), &first) << "one library in the scene";

    engine::Ref<UnitModelLibrary> gone(&first);
    world.Destroy(first.object());
    world.EndFrame();
    ASSERT_FALSE(gone);

    UnitModelLibrary& second = UnitModelLibrary::Of(world);
    EXPECT_EQ(world.FindBehaviour<UnitModelLibrary>(true), &second);
    EXPECT_NE(second.material, nullptr);
    EXPECT_EQ(&UnitModelLibrary::Of(world), &second);
}

}  // namespace
