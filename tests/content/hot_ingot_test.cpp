// The ingot the smithy forges swells as it heats and shines of itself near its hottest, so that the hot metal reads
// from the camp's camera, and goes back to its slot in the store at the store's size and in its cold metal. It is
// shaped as a bar, which the one colour of the furnace's tint leaves readable.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "driver/driver.h"
#include "driver/tour/tour_helpers.h"
#include "engine/particles/particle_effect.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/base/armoury/armoury_parts.h"
#include "game/base/armoury/armoury_view.h"
#include "root/driver_test_support.h"

namespace {

// The camp's smithy, bought with the hero's silver in the camp the armoury's pictures start in, so that it starts to
// forge; null where it could not be bought.
const ArmouryView* BoughtSmithy(playtest::Driver& driver) {
    driver_test::StartOnRow(driver, playtest::tour::kArmouryCamp);
    if (testing::Test::HasFatalFailure() || playtest::tour::BuyCampArmoury(driver).null())
        return nullptr;
    return driver.runtime()->world().FindBehaviour<ArmouryView>(true);
}

TEST(HotIngot, TheIngotInTheFireSwellsAndComesBackToTheStoreAtItsSize) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    const ArmouryView* smithy = BoughtSmithy(driver);
    ASSERT_NE(smithy, nullptr);
    ASSERT_FALSE(smithy->gradient.empty());

    // The first ingot to glow near its hottest, and how big it is drawn then beside one still in the store.
    engine::SceneObject* hot = nullptr;
    float cold = 0.0f;
    for (int frame = 0; frame < 30 * 60 && hot == nullptr; ++frame) {
        driver.RunFrames(1);
        for (const engine::Ref<engine::SceneObject>& ingot : smithy->silverViews)
            if (ingot && ingot->activeInHierarchy() && smithy->IngotHeat(*ingot) > 0.8f)
                hot = ingot.get();
    }
    ASSERT_NE(hot, nullptr) << "an ingot went through the fire";
    for (const engine::Ref<engine::SceneObject>& ingot : smithy->silverViews)
        if (ingot && ingot.get() != hot && ingot->activeInHierarchy())
            cold = ingot->transform().localScale().x;
    ASSERT_GT(cold, 0.0f) << "other ingots wait in the store";
    EXPECT_GT(hot->transform().localScale().x, 1.5f * cold) << "the hot ingot is drawn well bigger than a cold one";
    // Near its hottest it shines with its own unlit look, which hides again once it is forged.
    const auto* part = hot->GetBehaviour<SilverArmouryView>();
    ASSERT_TRUE(part != nullptr && part->glow);
    EXPECT_TRUE(part->glow->activeSelf()) << "the hot ingot shines with its hot look";

    // Once forged it leaves the view and waits in its slot at the store's size, however often the smithy works.
    for (int frame = 0; frame < 10 * 60 && hot->activeSelf(); ++frame)
        driver.RunFrames(1);
    ASSERT_FALSE(hot->activeSelf()) << "the forged ingot leaves the store";
    EXPECT_FLOAT_EQ(hot->transform().localScale().x, cold);
    EXPECT_FALSE(part->glow->activeSelf()) << "back in the store it shows its cold metal";
}

// The ingot comes out of the fire at its hottest onto the anvil's top, the spot where the sword is then beaten out of
// it, so that the glowing metal is seen laid on the anvil rather than lost in the furnace's own fire, with sparks
// already flying off it there, and the sword stands where the ingot lay, not lower down inside the block.
TEST(HotIngot, TheHottestIngotLiesOnTheAnvilWhereTheSwordIsForged) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    const ArmouryView* smithy = BoughtSmithy(driver);
    ASSERT_NE(smithy, nullptr);
    ASSERT_TRUE(smithy->swordAnimObject);
    ASSERT_FALSE(smithy->gradient.empty());

    // The ingot at its hottest has come to the end of its way out of the furnace; the sword comes to rest where it
    // is forged, the last place it is seen before it goes into its box.
    ASSERT_TRUE(smithy->anvilSparks);
    std::optional<engine::Vec3> hottest, forged;
    int sparksThen = 0;
    const engine::SceneObject& sword = smithy->swordAnimObject->object();
    for (int frame = 0; frame < 30 * 60 && !(forged && !sword.activeInHierarchy()); ++frame) {
        driver.RunFrames(1);
        for (const engine::Ref<engine::SceneObject>& ingot : smithy->silverViews)
            if (!hottest && ingot && ingot->activeInHierarchy() && smithy->IngotHeat(*ingot) > 0.999f) {
                hottest = ingot->transform().position();
                sparksThen = smithy->anvilSparks->particleCount();
            }
        if (hottest && sword.activeInHierarchy())
            forged = sword.transform().position();
    }
    ASSERT_TRUE(hottest) << "an ingot came out of the fire";
    ASSERT_TRUE(forged) << "a sword was forged";
    EXPECT_LT(glm::distance(*hottest, *forged), 0.01f)
        << "the sword rests on the anvil's top, where the glowing ingot lay";
    EXPECT_GT(sparksThen, 0) << "the anvil's sparks are in the air as the glowing ingot lies on it";
}

// How light a face is drawn on average, before any tint.
float Lightness(const engine::render::PixelPattern& face) {
    float sum = 0.0f;
    for (const engine::Color& c : face.texels)
        sum += c.r + c.g + c.b;
    return face.texels.empty() ? 0.0f : sum / (3.0f * static_cast<float>(face.texels.size()));
}

// Glowing, the ingot is tinted one orange all over: it reads as a bar rather than a block of fire only by its shape
// and its shading. From the camera above, a narrower top stands on a wider foot, and the top's face is lighter than
// the rim of the foot round it.
TEST(HotIngot, TheIngotIsABarWithANarrowerLighterTopOnAWiderFoot) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const engine::render::BoxModel ingot = engine::render::LoadBoxModel(*assets / "models" / "bld_ingot.model");
    std::vector<engine::render::ModelBox> boxes;
    for (const auto& part : ingot.parts)
        boxes.insert(boxes.end(), part.boxes.begin(), part.boxes.end());
    ASSERT_GE(boxes.size(), 2u) << "a foot and a top";
    std::ranges::sort(boxes, {}, [](const engine::render::ModelBox& b) { return b.offset.y; });
    const engine::render::ModelBox& foot = boxes.front();
    const engine::render::ModelBox& top = boxes.back();
    EXPECT_GE(top.offset.y - 0.5f * top.size.y, foot.offset.y + 0.5f * foot.size.y - 1e-4f)
        << "the top sits on the foot";
    EXPECT_LT(top.size.x, foot.size.x) << "the top is narrower than the foot";
    EXPECT_LT(top.size.z, foot.size.z) << "and shallower, so the foot's rim shows all round it";
    const auto topFace = static_cast<std::size_t>(engine::render::BoxFace::Top);
    EXPECT_GT(Lightness(top.faces[topFace]), Lightness(foot.faces[topFace]) + 0.1f)
        << "the top's face is clearly lighter than the foot's rim";
}

}  // namespace
