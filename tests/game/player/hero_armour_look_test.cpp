// The hero's armour and sword in the real game scene, from the shipped template: the armour pieces wear the named
// material of the player level, the sword the tint of its weapon level, and the sword buff swaps the sword and the
// trails' colours as the template gives them. Saves a picture at two armour levels beside the build.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_test_support.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/player/view/player_view.h"
#include "root/driver_test_support.h"

namespace {

// Flattens the four armour groups into one list in the order helmet, body, pents, shoes, so the
// first entry comes from the helmet group as long as that is not empty. The pointers belong to the
// scene and are valid only while it lives.
std::vector<ArmorView*> Pieces(const PlayerView& view) {
    std::vector<ArmorView*> pieces;
    for (const auto* group : {&view.helmet, &view.body, &view.pents, &view.shoes})
        for (const engine::Ref<ArmorView>& piece : *group)
            pieces.push_back(piece.get());
    return pieces;
}

class HeroArmourLookTest : public ::testing::Test {
protected:
    HeroArmourLookTest() : driver(Settings(), driver_test::BootShippedGame) {}

    // Static because the constructor calls it to build the driver, before any member of the
    // fixture exists.
    static playtest::RunSettings Settings() {
        playtest::RunSettings settings;
        settings.shotsFolder = engine::render::testing::BuildFolder() / "hero";
        return settings;
    }

    // Boots the game, waits for it to settle, presses play and waits until the hero is there. The
    // driver collects failures of its commands, so one check of ok() covers all of them, and a
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(driver.Boot());
        driver.Do("wait 4s");
        driver.Do("tap PlayButton");
        driver.Do("wait 1s");
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        view = driver.runtime()->world().FindBehaviour<PlayerView>();
        ASSERT_NE(view, nullptr);
        hero = view->gameEntity();
    }

    // Takes the tint from the running game's library, so the tests name materials and do not
    // repeat colour values.
    engine::Color Tint(const char* material) { return driver.runtime()->materials().Find(material)->tint(); }

    playtest::Driver driver;
    PlayerView* view = nullptr;
    GameEntity hero;
};

TEST_F(HeroArmourLookTest, TheArmourWearsTheMaterialOfThePlayerLevelEveryFiveLevels) {
    const std::vector<ArmorView*> pieces = Pieces(*view);
    // A fixed count keeps the loops below from passing on an empty list, and makes pieces[0] valid
    // later.
    ASSERT_EQ(pieces.size(), 8u) << "helmet, breastplate and pauldrons, greaves, boots";
    struct Case {
        int level;
        const char* material;
    };
    for (Case c : {Case{1, "armor_leather"}, Case{10, "armor_gold"}}) {
        // Only the profile's level is written. The hero's armour level and the materials must
        // follow from it during the wait.
        driver.game()->contexts().game.userDataEntity().ReplaceUserDataPlayerLevel(c.level);
        driver.Do("wait 0.5s");
        EXPECT_EQ(hero.armorLevel().value, c.level);
        for (ArmorView* piece : pieces) {
            EXPECT_TRUE(piece->object().activeInHierarchy()) << piece->object().name() << " at " << c.level;
            EXPECT_EQ(piece->meshRenderer->drawnMaterial()->tint(), Tint(c.material))
                << piece->object().name() << " at " << c.level;
        }
        driver.Do("shot hero_armour_level_" + std::to_string(c.level));
    }
    // A hit flash writes the colour, not the look.
    hero.ReplaceHitHighlight(1.0f);
    // One frame is enough to apply the highlight. The loop ended at level 10, so the gold tint
    // must still be there.
    driver.RunFrames(1);
    EXPECT_EQ(pieces[0]->meshRenderer->drawnMaterial()->tint(), Tint("armor_gold"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

TEST_F(HeroArmourLookTest, TheSwordTakesTheTintOfItsWeaponLevelAndTheBuffSwapsSwordAndTrails) {
    const engine::Ref<Weapon>& sword = view->meleeProperties.weapon;
    ASSERT_TRUE(sword);
    // The weapon level is used directly as the index into the sword's tints, so level 2 means
    // materials[2].
    hero.ReplaceWeaponLevel(2);
    driver.RunFrames(1);
    EXPECT_EQ(sword->meshRenderer->drawnMaterial()->tint(), sword->materials[2]);
    // If both tints were equal, the check above would also pass for a sword that never changed.
    EXPECT_NE(sword->materials[2], sword->materials[0]);

    ASSERT_FALSE(view->rainbowGradient.empty());
    // The same guard for the trails: with equal gradients the swap below would prove nothing.
    ASSERT_NE(view->rainbowGradient, view->defaultGradient);
    hero.ReplaceMeleWeaponBuffActive(true);
    driver.RunFrames(1);
    EXPECT_TRUE(view->rainbowSwordGO->activeSelf());
    EXPECT_FALSE(view->defaultSwordGO->activeSelf());
    EXPECT_EQ(view->swordTrails->settings().colorOverLife, view->rainbowGradient);
    // Switching the buff off must undo all three changes: both sword objects and the trails'
    // colours.
    hero.ReplaceMeleWeaponBuffActive(false);
    driver.RunFrames(1);
    EXPECT_FALSE(view->rainbowSwordGO->activeSelf());
    EXPECT_TRUE(view->defaultSwordGO->activeSelf());
    EXPECT_EQ(view->swordTrails->settings().colorOverLife, view->defaultGradient);
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
