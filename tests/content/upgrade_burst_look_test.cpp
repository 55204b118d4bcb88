// A camp building's upgrade reads at a glance as a step up, not as a workshop throwing chips: the burst each upgrade
// plays round the armoury and the golem works is a shower of large gold sparkles that rise, twinkle and fade. A
// bot's better weapon flashes with the same gold glints, smaller, round the bot alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/template_json.h"
#include "engine/particles/particle_assets.h"
#include "engine/platform/assets.h"

namespace {

// The effect that a behaviour of `object` plays, or "" when it plays none.
std::string EffectOf(const nlohmann::json& object) {
    for (const nlohmann::json& behaviour : object.value("behaviours", nlohmann::json::array()))
        if (behaviour.value("type", "") == "ParticleEffect")
            return behaviour.value("effect", "");
    return "";
}

// The shipped effect that the object of that name in a template plays, or null where there is none.
const engine::ParticleEffectSettings* EffectPlayedBy(const engine::ParticleLibrary& effects,
                                                     const std::filesystem::path& file, const char* object) {
    const nlohmann::json root = content_test::ReadTemplate(file);
    const nlohmann::json* found = content_test::FindNamedObject(root, object);
    return found != nullptr ? effects.Find(EffectOf(*found)) : nullptr;
}

// Star-shaped gold glints, each at least `smallest` across so that its points show from the camp camera, that
// never drop.
void ExpectGoldGlints(const engine::ParticleEffectSettings& glints, float smallest) {
    EXPECT_EQ(glints.sprite, engine::ParticleSprite::Sparkle);
    EXPECT_GE(glints.startSize.min, smallest);
    // Gold: red and green well above blue.
    EXPECT_GT(glints.startColor.g, 0.6f);
    EXPECT_LT(glints.startColor.b, 0.5f * glints.startColor.g);
    EXPECT_LE(glints.gravity, 0);
}

engine::ParticleLibrary ShippedEffects(const std::filesystem::path& assets) {
    engine::ParticleLibrary effects;
    effects.LoadFolder(assets / "effects");
    return effects;
}

TEST(UpgradeBurstLook, EachCampUpgradeShowersRisingGoldSparkles) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const engine::ParticleLibrary effects = ShippedEffects(*assets);
    struct Building {
        const char* file;
        const char* burst;  // the object whose effect the building's view plays on each upgrade
    };
    for (const Building& building :
         {Building{"bld_armoury.json", "UpgradePuff"}, Building{"bld_golem_building.json", "BuildPuff"}}) {
        SCOPED_TRACE(building.file);
        const engine::ParticleEffectSettings* sparkles =
            EffectPlayedBy(effects, *assets / "templates" / "base" / building.file, building.burst);
        ASSERT_NE(sparkles, nullptr);
        ExpectGoldGlints(*sparkles, 0.6f);
        // They go up and stay up, and each shrinks and fades away at the end of its life.
        EXPECT_GT(sparkles->startSpeed.min, 0);
        EXPECT_LE(sparkles->shape.angle, 20);
        ASSERT_FALSE(sparkles->sizeOverLife.empty());
        EXPECT_LT(sparkles->sizeOverLife.Evaluate(1), 0.5f);
        ASSERT_FALSE(sparkles->colorOverLife.empty());
        EXPECT_FLOAT_EQ(sparkles->colorOverLife.Evaluate(1).a, 0);
    }
}

// From the camp camera a bot stands about a hundred pixels high: round dots of a tenth of its size read as dust at its
// feet, where star glints of a third of its width read as its new blades' shine.
TEST(UpgradeBurstLook, ABotsBetterWeaponFlashesWithGoldGlints) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const engine::ParticleLibrary effects = ShippedEffects(*assets);
    for (const char* unit : {"bot_warrior.json", "bot_archer.json", "bot_golem.json"}) {
        SCOPED_TRACE(unit);
        const engine::ParticleEffectSettings* glints =
            EffectPlayedBy(effects, *assets / "templates" / "units" / unit, "WeaponSparkle");
        ASSERT_NE(glints, nullptr);
        ExpectGoldGlints(*glints, 0.25f);
    }
}

}  // namespace
