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

// Clips find their parts by name, so a part renamed or dropped in a model would leave its motion
// without a target. FindPart gives a negative index for an unknown name, hence the comparison with
// 0.
TEST(AlliedContentTest, ModelsLoadWithThePartsTheirClipsMove) {
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets.has_value());
    struct Case {
        const char* file;
        std::vector<const char*> parts;
    };
    const std::vector<const char*> humanoid{"hips", "legL", "legR", "body", "head", "armL", "armR"};
    const std::vector<const char*> animal{"body", "head", "legFL", "legFR", "legBL", "legBR"};
    std::vector<Case> cases{{"bot_warrior", humanoid}, {"bot_archer", humanoid},  {"bot_golem", humanoid},
                            {"animal_wolf", animal},   {"animal_tiger", animal},  {"animal_lion", animal},
                            {"animal_sheep", animal},  {"animal_rabbit", animal}, {"animal_chicken", animal}};
    // These two lines pick the warrior and the wolf by their position in the table above, so
    // reordering it would move the extra part to another model. Each case holds its own copy of
    // the part list, and the other models are not affected.
    cases[0].parts.push_back("sword2");
    cases[3].parts.push_back("GoldStack");
    for (const Case& c : cases) {
        const engine::render::BoxModel model =
            engine::render::LoadBoxModel(*assets / "models" / (std::string(c.file) + ".model"));
        for (const char* part : c.parts)
            EXPECT_GE(model.FindPart(part), 0) << c.file << " has no " << part;
    }
}

// Gives each test a library filled from the shipped clips and an empty world. The tests put an
// Animator on an object first and then the animation view that sends commands to it, with no
// application running.
class AnimationViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto assets = engine::FindAssetsFolder();
        // The path is dereferenced in the next line, so a missing assets folder has to end the
        // setup here.
        ASSERT_TRUE(assets.has_value());
        library.LoadFolder(*assets / "clips");
    }
    // Members are destroyed in reverse order, so the world and its animators go before the library
    // whose controllers they use. Keep the library declared first.
    engine::AnimationLibrary library;
    engine::World world;
};

TEST_F(AnimationViewsTest, TheBotControllerTakesEveryCommandOfTheUnitView) {
    auto controller = library.FindController("bot");
    ASSERT_NE(controller, nullptr);
    engine::SceneObject& bot = world.CreateObject("bot");
    engine::Animator& animator = bot.AddBehaviour<engine::Animator>(controller);
    // The view is held by its base type, so the calls go through the interface that units share.
    // The test then reads the animator to see which parameter names arrive.
    UnitAnimation& animation = bot.AddBehaviour<BotAnimation>();
    animation.PlayMoveBlend(1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Move"), 1.0f);
    animation.PlayAttackWithTwoWeapons();
    EXPECT_TRUE(animator.GetTrigger("AttackWithTwoWeapons"));
    // The attack with two weapons has its own trigger. Setting the plain one as well would queue a
    // second attack.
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
    // Nothing advances the world between the two calls, so the animator has not consumed the first
    // trigger. It is the second call that has to clear BladeFury before it sets None, or both
    // would be pending.
    animation.SetAbilityAnimationValueByType(AbilityType::None);
    EXPECT_FALSE(animator.GetTrigger("BladeFury"));
    EXPECT_TRUE(animator.GetTrigger("None"));
}

TEST_F(AnimationViewsTest, TheAnimalViewPlaysTheAnimalStates) {
    engine::SceneObject& wolf = world.CreateObject("wolf");
    engine::Animator& animator = wolf.AddBehaviour<engine::Animator>(library.FindController("animal"));
    AnimalAnimation& animation = wolf.AddBehaviour<AnimalAnimation>();
    // Pairs each play method with the state it must enter. The state is read right after the call
    // with no frame in between, so these methods have to switch at once and cannot rely on a
    // trigger taken up later.
    for (auto [play, state] :
         std::vector<std::pair<void (AnimalAnimation::*)(), const char*>>{{&AnimalAnimation::PlayAttack, "Attack"},
                                                                          {&AnimalAnimation::PlayDeath, "Death"},
                                                                          {&AnimalAnimation::PlayActivate, "Activate"},
                                                                          {&AnimalAnimation::PlayIdle, "Idle"}}) {
        (animation.*play)();
        EXPECT_TRUE(animator.currentStateInfo().IsName(state)) << state;
    }
    animation.PlayMoveBlend(0.5f);
    // Animals keep their move blend in "Walk", while the bot controller above uses "Move". A view
    // attached to the wrong controller would write a parameter that is not there.
    EXPECT_FLOAT_EQ(animator.GetFloat("Walk"), 0.5f);
}

}  // namespace

#include "engine/scene/scene_loader.h"
#include "game/units/animals/animal_views.h"
#include "game/units/bots/bot_views.h"
#include "game/units/pathfinding/ai_path_views.h"
#include "root/app_test_support.h"

namespace {

// Every allied template loads in the real game, with its view wired to its animation and path views.
TEST(AlliedContentTest, TemplatesLoadWithTheirViewsWired) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("allied-templates"), {}, "Main");
    ASSERT_NE(app, nullptr);
    app->Boot();
    app->RunFrame();
    engine::SceneLoader& loader = app->runtime().scenes();
    for (const char* name : {"bot_warrior", "bot_archer", "bot_golem"}) {
        engine::SceneObject& copy = loader.Instantiate(std::string("units/") + name);
        auto* view = copy.GetBehaviour<Bot>();
        // The view and its path view are asserted because the lines after them go through these
        // pointers; the other links are only compared, so one run can report several broken ones.
        ASSERT_NE(view, nullptr) << name;
        EXPECT_NE(view->animations.get(), nullptr) << name;
        ASSERT_NE(view->aiBaseView.get(), nullptr) << name;
        EXPECT_EQ(view->aiBaseView->RvoController()->layer(), 4u) << name;
        EXPECT_NE(view->aiBaseView->agent(), nullptr) << name;
    }
    for (const char* name :
         {"animal_wolf", "animal_tiger", "animal_sheep", "animal_chicken", "animal_rabbit", "animal_lion"}) {
        engine::SceneObject& copy = loader.Instantiate(std::string("units/") + name);
        auto* view = copy.GetBehaviour<Animal>();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_NE(view->animalAnimations.get(), nullptr) << name;
        EXPECT_NE(view->healthBar.get(), nullptr) << name;
    }
    // The collector is looked up on the wolf, the animal whose model carries the GoldStack part in
    // the model test above.
    auto* collector = loader.Instantiate("units/animal_wolf").GetBehaviour<AnimalCollector>();
    ASSERT_NE(collector, nullptr);
    EXPECT_NE(collector->GoldStack.get(), nullptr);
}

}  // namespace

#include <map>

#include "core/app/app_run.h"
#include "core/views/view_registry.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/units/animals/animal_config.h"
#include "game/units/animals/animal_systems.h"

namespace {

// In the game scene every offer with a template becomes one hidden animal at the start marker, numbered in order;
// each of them can be had in the shop.
TEST(AlliedContentTest, TheShippedOffersBecomeHiddenAnimalsInTheGameScene) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("allied-animals"), {}, "Main");
    ASSERT_NE(app, nullptr);
    app->Boot();
    // The offers are built at the start marker, so the systems below must not run before the scene
    // has one.
    ASSERT_TRUE(
        app_test::RunUntil(*app, [&] { return app->runtime().world().FindBehaviour<AnimalStartPoint>() != nullptr; }));
    engine::Runtime& runtime = app->runtime();
    AllyServices services{runtime.clock(), runtime.world().service<engine::Random>(), &runtime.world()};
    Contexts& contexts = app->contexts();
    const AnimalConfig& config = app->run().configs.GetConfig<AnimalConfig>();
    // The test runs its own set of animal systems on the application's contexts, for one pass.
    // GameEventSystems comes after AnimalSystems, so the views hear of the changes made in the
    // same pass.
    engine::ecs::Systems animals;
    animals.Add<AnimalSystems>(contexts, services, config);
    animals.Add<GameEventSystems>(contexts.game);
    animals.Initialize();
    animals.Execute();
    const auto built = Members(contexts.game, GameMatcher::AnimalView);
    ASSERT_EQ(built.size(), 6u);
    std::map<int, GameEntity> byNumber;
    for (GameEntity animal : built) {
        // Two animals with the same number would share one entry, so a map of six for six animals
        // shows that the numbers are distinct. The size is asserted before the lookups below,
        // since operator[] would add an empty entity for a missing number.
        byNumber[allies::AnimalNumber(animal)] = animal;
        EXPECT_FALSE(animal.activateAnimal().value);
        // Being inactive has to hold on both sides, in the entity's flag and in the scene object,
        // or a hidden animal would still be seen.
        EXPECT_FALSE(animal.animalView().value->object().activeSelf());
    }
    ASSERT_EQ(byNumber.size(), 6u);
    // Numbers count built animals from 1; names keep the offer's own index, "NONE" at 0 having no animal.
    EXPECT_EQ(byNumber[1].animalName().value, "Chicken1");
    EXPECT_EQ(byNumber[4].animalName().value, "Wolf4");
    // Numbers 4 and 5 are checked for the component that makes their ability work, so the config's
    // buffs really reach the entities.
    EXPECT_TRUE(byNumber[4].hasAnimalRadiusCollecting());
    EXPECT_TRUE(byNumber[5].hasAnimalBuffAoeAttack());

    // The reward track unlocks only skins, so an animal marked as its gift would never reach a player; every other
    // animal is paid with gems or adverts, and one of adverts costs one or two.
    for (std::size_t i = 1; i < config.OfferPoints.size(); ++i) {
        const AnimalPoint& offer = config.OfferPoints[i];
        EXPECT_FALSE(offer.IsGiftBuff) << offer.BuffName << " is a gift the track never grants";
        EXPECT_NE(AnimalConfig::GetAnimalRarity(offer), "error") << offer.BuffName << " costs " << offer.RewardPrice;
    }
}

}  // namespace

#include "core/views/instance_heap.h"
#include "engine/ecs/members.h"
#include "game/units/bots/bot_systems.h"

namespace {

// A spawner whose template is not the warrior pool's makes a fresh copy of its own template, not pooled.
TEST(AlliedContentTest, AnArcherSpawnerCopiesItsOwnTemplate) {
    auto app = app_test::HeadlessApp(app_test::FreshFolder("allied-archer"), {}, "Main");
    ASSERT_NE(app, nullptr);
    app->Boot();
    app->RunFrame();
    engine::Runtime& runtime = app->runtime();
    Contexts& contexts = app->contexts();
    // The heap is put in place before the bot systems are created, so a pool is there and the
    // fresh copy below comes from the spawner's choice, not from the lack of one.
    runtime.world().CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
    AllyServices services{runtime.clock(), runtime.world().service<engine::Random>(), &runtime.world()};
    engine::ecs::Systems bots;
    bots.Add<BotSystems>(contexts, services);
    bots.Initialize();

    // This instance stands in for the template that the spawner copies. It is a live object of its
    // own, which is why the test later checks that the spawned view is a different one.
    auto* prefab = runtime.scenes().Instantiate("units/bot_archer").GetBehaviour<Bot>();
    ASSERT_NE(prefab, nullptr);
    GameEntity point = contexts.game.CreateEntity();
    point.isBotWaitPoint(true);
    point.AddBotWaitPointIndexPoint(0);
    point.AddBotWaitPointPositionEmpty(false);  // taken by this spawner's reservation
    point.AddBotWaitPointHide(false);
    GameEntity spawner = contexts.game.CreateEntity();
    spawner.isBotSpawnPoint(true);
    spawner.AddSpawnPoint({2, 0, -20});
    spawner.AddBotUnitPrefab(engine::Ref<Bot>(prefab));
    // Index 0 ties the spawner to the wait point made above, which carries the same index. The
    // flag on the next line is what asks for the bot.
    spawner.AddBotSpawnPointTargetPointForBotIndex(0);
    spawner.isBotSpawnPointSpawnBot(true);
    bots.Execute();

    const auto made = Members(contexts.game, GameMatcher::RequestCreateGameElement);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0].isPoolObject());
    // The cast fails for any view that is not an archer, so it catches a spawner that falls back
    // on the warrior pool. The last check shows that the copy was placed at the spawn point.
    auto* view = dynamic_cast<BotArcher*>(made[0].instantiatedPrefab().value.get());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view, prefab);
    EXPECT_EQ(view->transform().position(), engine::Vec3(2, 0, -20));
}

}  // namespace
