// The hero's blade tells its weapon level at a glance: each level draws it bigger than the one before, and the
// sword bonus swaps in a broad blade, bigger still and glowing, for as long as it runs, which changes as the weapon
// gets better (a great steel blade, a rainbow blade, a violet magic blade), each of its own colours. A
// blade bought in play flares up as it arrives, drawn far bigger for a moment, and cools down to its level's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "driver/driver.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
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
    auto app = app_test::StartedMain("weapon-looks");
    ASSERT_TRUE(app);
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
    // Every bonus blade, at whichever level it shows, outgrows the best level's blade and glows.
    ASSERT_FALSE(hero->buffBlades.empty());
    for (int level = 0; level <= 5; ++level) {
        entity.ReplaceWeaponLevel(level);
        app->RunFrame();
        engine::SceneObject* blade = hero->BuffBlade(level);
        ASSERT_NE(blade, nullptr);
        SCOPED_TRACE(blade->name());
        ASSERT_TRUE(blade->activeInHierarchy());
        const engine::Vec3 bonus = DrawnSize(*blade) * hero->rainbowSwordGO->transform().localScale();
        EXPECT_GT(bonus.y, lastLength) << "the bonus blade outgrows the best level's";
        EXPECT_GT(std::max(bonus.x, bonus.z), lastBreadth);
        const engine::render::Material* look = blade->GetBehaviour<engine::render::MeshRenderer>()->drawnMaterial();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->shader(), engine::render::ShaderKind::Unlit) << "the bonus blade glows of itself";
    }

    entity.ReplaceMeleWeaponBuffActive(false);
    app->RunFrame();
    EXPECT_FALSE(hero->rainbowSwordGO->activeSelf());
    EXPECT_TRUE(hero->defaultSwordGO->activeSelf());
}

// The hero's health bar floats over its head, so the rainbow blade, far longer than the hero is tall, leans out to
// the hero's side rather than rising under the bar.
TEST(WeaponLooks, TheRainbowBladeLeansOutBesideTheHeroRatherThanUpUnderItsBar) {
    auto app = app_test::StartedMain("rainbow-lean");
    ASSERT_TRUE(app);
    auto* hero = app->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->rainbowSwordGO);
    hero->gameEntity().ReplaceMeleWeaponBuffActive(true);
    for (int i = 0; i < 30; ++i)
        app->RunFrame();
    engine::SceneObject* shown = hero->BuffBlade(hero->gameEntity().weaponLevel().value);
    ASSERT_NE(shown, nullptr);
    engine::SceneObject& blade = *shown;
    auto* renderer = blade.GetBehaviour<engine::render::MeshRenderer>();
    ASSERT_TRUE(renderer != nullptr && renderer->model());
    const engine::Vec3 hilt = blade.transform().TransformPoint(engine::Vec3(0));
    const engine::Vec3 tip = blade.transform().TransformPoint(engine::Vec3(0, renderer->model()->bounds().max().y, 0));
    const engine::Vec3 along = tip - hilt;
    EXPECT_GT(std::hypot(along.x, along.z), along.y) << "the blade leans further out than it rises";
}

// Drawn big as it flares, the hero's own sword reads as a sword, not a slab: a flat blade far wider than thick, a
// cross-guard that stands out well past the blade to both sides, and a grip narrower than the blade.
TEST(WeaponLooks, TheHerosSwordHasAFlatBladeAWideGuardAndANarrowGrip) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const engine::render::BoxModel sword = engine::render::LoadBoxModel(*assets / "models" / "hero_sword.model");
    std::vector<engine::Vec3> boxes;
    for (const auto& part : sword.parts)
        for (const auto& box : part.boxes)
            boxes.push_back(box.size);
    ASSERT_GE(boxes.size(), 3u);
    const auto across = [](const engine::Vec3& size) { return std::max(size.x, size.z); };
    const auto thick = [](const engine::Vec3& size) { return std::min(size.x, size.z); };
    const engine::Vec3 blade =
        *std::max_element(boxes.begin(), boxes.end(), [](auto& a, auto& b) { return a.y < b.y; });
    const engine::Vec3 guard =
        *std::max_element(boxes.begin(), boxes.end(), [&](auto& a, auto& b) { return across(a) < across(b); });
    const engine::Vec3 grip =
        *std::min_element(boxes.begin(), boxes.end(), [&](auto& a, auto& b) { return across(a) < across(b); });
    EXPECT_GE(across(blade), 2.5f * thick(blade)) << "the blade is flat";
    EXPECT_GE(across(guard), 1.8f * across(blade)) << "the guard stands out past the blade";
    EXPECT_LE(across(grip), 0.5f * across(blade)) << "the grip is narrower than the blade";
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
    EXPECT_GT(blade->GetFloat(GameConfig::BuffColorIntensity), 0.4f) << "the new blade flares";
    EXPECT_LT(blade->GetFloat(GameConfig::BuffColorIntensity), 0.7f)
        << "but not so hot that its fuller and grip wash out into one flat colour";
    EXPECT_GT(drawn(), 2.0f * size) << "and shows itself off, twice its size or more, beside the hero";
    driver.RunFrames(30);
    EXPECT_GT(drawn(), 1.5f * size) << "for most of its flare";
    driver.RunFrames(90);
    EXPECT_NEAR(blade->GetFloat(GameConfig::BuffColorIntensity), 0.0f, 0.01f) << "and cools down";
    EXPECT_NEAR(drawn(), size, 1e-3f) << "back to its level's size";
}

}  // namespace

TEST(WeaponLooks, TheSwordBonusShowsAGranderBladeForABetterWeapon) {
    auto app = app_test::StartedMain("bonus-blades");
    ASSERT_TRUE(app);
    auto* hero = app->runtime().world().FindBehaviour<PlayerView>(true);
    ASSERT_NE(hero, nullptr);
    ASSERT_GE(hero->buffBlades.size(), 3u) << "a steel, a magic and a rainbow blade";
    GameEntity entity = hero->gameEntity();
    entity.ReplaceMeleWeaponBuffActive(true);
    std::size_t last = 0;
    std::vector<bool> seen(hero->buffBlades.size(), false);
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        entity.ReplaceWeaponLevel(level);
        app->RunFrame();
        int shown = 0;
        for (std::size_t i = 0; i < hero->buffBlades.size(); ++i)
            if (hero->buffBlades[i]->activeInHierarchy()) {
                ++shown;
                EXPECT_GE(i, last) << "a better weapon never brings back a lesser bonus blade";
                last = i;
                seen[i] = true;
            }
        EXPECT_EQ(shown, 1) << "one bonus blade at a time";
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(seen.size()))
        << "every bonus blade shows at some weapon level";
}
