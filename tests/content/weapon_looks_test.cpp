// The hero's blade tells its weapon level at a glance: each level draws it bigger than the one before, and the
// sword bonus swaps in a broad rainbow blade, bigger still and glowing, for as long as it runs. A blade bought in play
// flares up as it arrives, drawn far bigger for a moment, and cools down to its level's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "driver/driver.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/player/view/player_view.h"
#include "game/units/model/weapon.h"
#include "root/app_test_support.h"
#include "root/driver_test_support.h"

namespace {

// The blade's drawn length and breadth, in the frame of the arm that holds both blades.
engine::Vec3 DrawnSize(engine::SceneObject& blade) {
    auto* renderer = blade.GetBehaviour<engine::render::MeshRenderer>();
    EXPECT_NE(renderer, nullptr);
    if (renderer == nullptr || !renderer->model())
        return engine::Vec3(0);
    return renderer->model()->bounds().size() * blade.transform().localScale();
}

TEST(WeaponLooks, EachWeaponLevelDrawsABiggerBladeAndTheSwordBonusTheBiggestGlowing) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("weapon-looks"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    auto* hero = app->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->defaultSwordGO && hero->rainbowSwordGO);
    GameEntity entity = hero->gameEntity();

    float lastLength = 0, lastBreadth = 0;
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        entity.ReplaceWeaponLevel(level);
        app->RunFrame();
        const engine::Vec3 size = DrawnSize(*hero->defaultSwordGO);
        EXPECT_GT(size.y, lastLength * 1.1f) << "a level's blade is a tenth longer than the last, or more";
        EXPECT_GT(std::max(size.x, size.z), lastBreadth * 1.1f);
        lastLength = size.y;
        lastBreadth = std::max(size.x, size.z);
    }

    entity.ReplaceMeleWeaponBuffActive(true);
    app->RunFrame();
    EXPECT_TRUE(hero->rainbowSwordGO->activeInHierarchy());
    EXPECT_FALSE(hero->defaultSwordGO->activeSelf());
    const engine::Vec3 rainbow = DrawnSize(*hero->rainbowSwordGO);
    EXPECT_GT(rainbow.y, lastLength) << "the bonus blade outgrows the best level's";
    EXPECT_GT(std::max(rainbow.x, rainbow.z), lastBreadth);
    const engine::render::Material* look =
        hero->rainbowSwordGO->GetBehaviour<engine::render::MeshRenderer>()->drawnMaterial();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shader(), engine::render::ShaderKind::Unlit) << "the bonus blade glows of itself";

    entity.ReplaceMeleWeaponBuffActive(false);
    app->RunFrame();
    EXPECT_FALSE(hero->rainbowSwordGO->activeSelf());
    EXPECT_TRUE(hero->defaultSwordGO->activeSelf());
}

// The hero's health bar floats over its head, so the rainbow blade, far longer than the hero is tall, leans out to
// the hero's side rather than rising under the bar.
TEST(WeaponLooks, TheRainbowBladeLeansOutBesideTheHeroRatherThanUpUnderItsBar) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("rainbow-lean"), {}, "Main");
    ASSERT_TRUE(app);
    app->Boot();
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    auto* hero = app->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->rainbowSwordGO);
    hero->gameEntity().ReplaceMeleWeaponBuffActive(true);
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    engine::SceneObject& blade = *hero->rainbowSwordGO;
    auto* renderer = blade.GetBehaviour<engine::render::MeshRenderer>();
    ASSERT_TRUE(renderer != nullptr && renderer->model());
    const engine::Vec3 hilt = blade.transform().TransformPoint(engine::Vec3(0));
    const engine::Vec3 tip = blade.transform().TransformPoint(engine::Vec3(0, renderer->model()->bounds().max().y, 0));
    const engine::Vec3 along = tip - hilt;
    EXPECT_GT(std::hypot(along.x, along.z), along.y) << "the blade leans further out than it rises";
}

TEST(WeaponLooks, ABetterBladeBoughtInPlayFlaresUpAndCoolsDown) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 4, .heroLevel = 5});
    if (::testing::Test::HasFatalFailure())
        return;
    auto* hero = driver.game()->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->meleeProperties.weapon && hero->meleeProperties.weapon->meshRenderer);
    engine::render::Material* blade = hero->meleeProperties.weapon->meshRenderer->material();
    ASSERT_NE(blade, nullptr);
    GameEntity entity = hero->gameEntity();
    EXPECT_EQ(blade->GetFloat(GameConfig::BuffColorIntensity), 0.0f);

    const Weapon& sword = *hero->meleeProperties.weapon;
    ASSERT_FALSE(sword.sizes.empty());
    const int level = entity.weaponLevel().value + 1;
    const float size = sword.sizes[static_cast<std::size_t>(std::min(level, static_cast<int>(sword.sizes.size()) - 1))];
    const auto drawn = [&] { return sword.meshRenderer->transform().localScale().y; };
    entity.ReplaceWeaponLevel(level);
    driver.RunFrames(1);
    EXPECT_GT(blade->GetFloat(GameConfig::BuffColorIntensity), 0.8f) << "the new blade flares";
    EXPECT_GT(drawn(), 2.0f * size) << "and shows itself off, twice its size or more, beside the hero";
    driver.RunFrames(30);
    EXPECT_GT(drawn(), 1.5f * size) << "for most of its flare";
    driver.RunFrames(90);
    EXPECT_NEAR(blade->GetFloat(GameConfig::BuffColorIntensity), 0.0f, 0.01f) << "and cools down";
    EXPECT_NEAR(drawn(), size, 1e-3f) << "back to its level's size";
}

}  // namespace
