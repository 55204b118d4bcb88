// The allied models and clips load, carry the parts their clips move, and the controllers answer the names the
// animation views send.
#include <gtest/gtest.h>

#include "engine/anim/animation_assets.h"
#include "engine/anim/animator.h"
#include "engine/platform/assets.h"
#include "engine/render/box_model.h"
#include "engine/scene/world.h"
#include "game/units/animation/unit_animation.h"

namespace {

TEST(AlliedContentTest, ModelsLoadWithThePartsTheirClipsMove) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    struct Case {
        const char* file;
        std::vector<const char*> parts;
    };
    const std::vector<const char*> humanoid{"hips", "legL", "legR", "body", "head", "armL", "armR"};
    const std::vector<const char*> animal{"body", "head", "legFL", "legFR", "legBL", "legBR"};
    std::vector<Case> cases{{"bot_warrior", humanoid}, {"bot_archer", humanoid},     {"bot_golem", humanoid},
                            {"animal_wolf", animal},   {"animal_tiger", animal},     {"animal_lion", animal},
                            {"animal_sheep", animal},  {"animal_rabbit", animal},    {"animal_chicken", animal}};
    cases[0].parts.push_back("sword2");
    cases[3].parts.push_back("GoldStack");
    for (const Case& c : cases) {
        const engine::render::BoxModel model = engine::render::LoadBoxModel(*assets / "models" / (std::string(c.file) + ".model"));
        for (const char* part : c.parts)
            EXPECT_GE(model.FindPart(part), 0) << c.file << " has no " << part;
    }
}

class AnimationViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto assets = engine::FindAssetsFolder();
        ASSERT_TRUE(assets.has_value());
        library.LoadFolder(*assets / "clips");
    }
    engine::AnimationLibrary library;
    engine::World world;
};

TEST_F(AnimationViewsTest, TheBotControllerTakesEveryCommandOfTheUnitView) {
    auto controller = library.FindController("bot");
    ASSERT_NE(controller, nullptr);
    engine::SceneObject& bot = world.CreateObject("bot");
    engine::Animator& animator = bot.AddBehaviour<engine::Animator>(controller);
    UnitAnimation& animation = bot.AddBehaviour<BotAnimation>();
    ASSERT_EQ(animation.animator(), &animator);
    animation.PlayMoveBlend(1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Move"), 1.0f);
    animation.PlayAttackWithTwoWeapons();
    EXPECT_TRUE(animator.GetTrigger("AttackWithTwoWeapons"));
    EXPECT_FALSE(animator.GetTrigger("Attack"));
    animation.PlayDie();
    EXPECT_TRUE(animator.GetTrigger("Die"));
}

TEST_F(AnimationViewsTest, ChangingTheAbilityLeavesOnlyItsOwnTriggerSet) {
    engine::SceneObject& hero = world.CreateObject("hero");
    engine::Animator& animator = hero.AddBehaviour<engine::Animator>(library.FindController("bot"));
    UnitAnimation& animation = hero.AddBehaviour<PlayerAnimation>();
    animation.SetAbilityAnimationValueByType(AbilityType::BladeFury);
    EXPECT_TRUE(animator.GetTrigger("BladeFury"));
    animation.SetAbilityAnimationValueByType(AbilityType::None);
    EXPECT_FALSE(animator.GetTrigger("BladeFury"));
    EXPECT_TRUE(animator.GetTrigger("None"));
}

TEST_F(AnimationViewsTest, TheAnimalViewPlaysTheAnimalStates) {
    engine::SceneObject& wolf = world.CreateObject("wolf");
    engine::Animator& animator = wolf.AddBehaviour<engine::Animator>(library.FindController("animal"));
    AnimalAnimation& animation = wolf.AddBehaviour<AnimalAnimation>();
    for (auto [play, state] : std::vector<std::pair<void (AnimalAnimation::*)(), const char*>>{
             {&AnimalAnimation::PlayAttack, "Attack"},
             {&AnimalAnimation::PlayDeath, "Death"},
             {&AnimalAnimation::PlayActivate, "Activate"},
             {&AnimalAnimation::PlayIdle, "Idle"}}) {
        (animation.*play)();
        EXPECT_TRUE(animator.currentStateInfo().IsName(state)) << state;
    }
    animation.PlayMoveBlend(0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Walk"), 0.5f);
}

}  // namespace
