// The big swords that rise round the hero when his weapon gets better read as swords, and as more than one: each
// effect the hero's level-up lists draws a ring of a few large blades, points up, standing clear of the hero's body,
// not a puff of sparkles that only the word names. And they read as big: broad swords, far larger than the thin
// blades that whirl round him in his blade fury, so that the two are never taken for each other.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/template_json.h"
#include "engine/particles/particle_assets.h"
#include "engine/platform/assets.h"

namespace {

// The effect names of the hero's big-sword bursts, one for each weapon level that has one.
std::set<std::string> BigSwordEffects(const nlohmann::json& hero) {
    std::set<std::string> effects;
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
        if (node.is_object() && node.contains("vfxBigSwords"))
            for (const nlohmann::json& ref : node.at("vfxBigSwords")) {
                const nlohmann::json* holder = content_test::FindById(hero, ref.get<std::string>().substr(1));
                EXPECT_NE(holder, nullptr) << ref;
                if (holder != nullptr)
                    effects.insert(holder->at("behaviours").at(0).at("effect").get<std::string>());
            }
        if (node.is_structured())
            for (const nlohmann::json& child : node)
                collect(child);
    };
    collect(hero);
    return effects;
}

// The effect of the hero's blade fury, the whirl of small blades.
std::string BladeFuryEffect(const nlohmann::json& hero) {
    const nlohmann::json* view = content_test::FindById(hero, "heroBladeFury");
    return view == nullptr ? "" : view->at("behaviours").at(0).at("effect").get<std::string>();
}

TEST(BigSwordsLook, EachBurstIsARingOfAFewLargeUprightBlades) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    const nlohmann::json hero = content_test::ReadTemplate(*assets / "templates" / "player" / "hero.json");
    const std::set<std::string> names = BigSwordEffects(hero);
    ASSERT_FALSE(names.empty());
    engine::ParticleLibrary effects;
    effects.LoadFolder(*assets / "effects");
    const engine::ParticleEffectSettings* fury = effects.Find(BladeFuryEffect(hero));
    ASSERT_NE(fury, nullptr);
    EXPECT_EQ(fury->sprite, engine::ParticleSprite::Blade);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::ParticleEffectSettings* swords = effects.Find(name);
        ASSERT_NE(swords, nullptr);
        // Broad blades, not the fury's thin ones, and more than two and a half times their length, so that they
        // read as big from the play camera on a phone.
        EXPECT_EQ(swords->sprite, engine::ParticleSprite::Broadsword);
        EXPECT_GE(swords->startSize.min, 2.5f * fury->startSize.max);
        // Points up, and they stay so as they rise.
        EXPECT_FLOAT_EQ(swords->startRotation.min, 90);
        EXPECT_FLOAT_EQ(swords->startRotation.max, 90);
        EXPECT_FLOAT_EQ(swords->angularVelocity.min, 0);
        EXPECT_FLOAT_EQ(swords->angularVelocity.max, 0);
        // Large enough to read as swords from the play camera, each from a ring round him that his body does not
        // cover.
        EXPECT_GE(swords->startSize.min, 1.5f);
        EXPECT_EQ(swords->shape.type, engine::EmitterShapeType::Cone);
        EXPECT_TRUE(swords->shape.fromSurface);
        EXPECT_GE(swords->shape.radius, 1.2f);
        EXPECT_LE(swords->shape.angle, 5.0f);
        // A few at a time, each one a sword to the eye; many at once would run together into a blur.
        EXPECT_EQ(swords->rate, 0);
        ASSERT_FALSE(swords->bursts.empty());
        for (const engine::ParticleBurst& burst : swords->bursts) {
            EXPECT_GE(burst.count, 5);
            EXPECT_LE(burst.count, 12);
        }
    }
}

}  // namespace
