// The dragon's stay, its departure and the profile's dragon buff level.
#include "game/units/dragon/dragon_systems.h"

#include "units_test_support.h"

namespace units_test {
namespace {

// Runs the common and dragon systems frame by frame and checks how long the dragon stays, how it
// leaves and how the profile's buff level moves and colours it. The fixture owns the services and
// one system list, and its helpers put a dragon, a profile or a level request into the game
// context. A test then lets frames pass and reads the result back from the entities. The button
// test builds its own list, so the stay rules do not run on its dragons.
struct DragonList : engine::ecs::Feature {
    DragonList(GameContext& game, UiContext& ui, const UnitServices& services) {
        Add<CommonSystems>(game, ui, services);
        Add<DragonSystems>(game, services);
    }
};

class DragonTest : public UnitsTest {
protected:
    DragonTest() {
        config.DragonSpawnPosition = {2, 0, 2};
        // The stay test reads the animation flag from this group, so the entity has to exist
        // before the dragon leaves.
        contexts.game.CreateEntity().isBattleRewardGroup(true);
    }
    GameEntity Dragon() {
        auto& view = MakeView<BotDragon>("dragon", {0, 0, 0});
        // The colours stand for levels -1, 0 and 1 in that order, so the index is the level plus
        // one: level 0 shows red.
        view.UpgradeMaterials = {engine::Color{1, 1, 1, 1}, engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
        return Spawn(systems, view);
    }
    GameEntity Profile(int level, int max) {
        GameEntity profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddDragonBuffLevel(level);
        profile.AddDragonBuffMaxLevel(max);
        return profile;
    }
    void Request(bool up) {
        GameEntity e = contexts.game.CreateEntity();
        if (up)
            e.isDragonLevelUp(true);
        else
            e.isDragonLevelDown(true);
    }

    // Members are built in the order they are declared and the list takes the services in its
    // constructor, so this must stay above it.
    UnitServices units = services();
    DragonList systems{contexts.game, contexts.ui, units};
};

TEST_F(DragonTest, StaysForItsTimeOfGameTimeThenRisesAndGoes) {
    // With enemies alive the dragon stays out its time; a count of zero would send it off at once.
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(3);
    GameEntity dragon = Dragon();
    // This reference turns false when the body is destroyed, which lets the end of the test check
    // the body apart from the entity.
    engine::Ref<engine::SceneObject> body(&dragon.unitView().value->object());
    // Spawning has already used one frame of the five seconds.
    EXPECT_FLOAT_EQ(dragon.timerForDragonStayOnBattlefield().value, 5.0f - kFrame);
    // Ten seconds at scale zero are twice the whole stay, so a timer on unscaled time would run
    // out here.
    clock.SetTimeScale(0);
    Run(systems, 10.0f);
    EXPECT_FALSE(dragon.isDragonExhausted());
    clock.SetTimeScale(1);
    Run(systems, 5.0f);
    EXPECT_TRUE(dragon.isDragonExhausted() && dragon.isDragonFlyUpwards());
    EXPECT_FALSE(dragon.isAlive() || dragon.isCombatMode());
    EXPECT_FALSE(contexts.game.battleRewardGroupEntity().isDragonAnimationPlaying());
    Run(systems, 4.1f);
    EXPECT_FALSE(dragon.alive());
    EXPECT_FALSE(body);
}

TEST_F(DragonTest, WithNoEnemyLeftItLeavesAtOnce) {
    contexts.game.currentGameEntity().ReplaceAliveEnemiesCount(0);
    GameEntity dragon = Dragon();
    Frame(systems);
    EXPECT_TRUE(dragon.isDragonExhausted());
}

TEST_F(DragonTest, BuffLevelStepsOncePerFrameBetweenMinusOneAndTheMaximum) {
    GameEntity profile = Profile(0, 1);
    Request(true);
    Request(true);
    Frame(systems);
    EXPECT_EQ(profile.dragonBuffLevel().value, 1);
    Request(true);
    Frame(systems);
    EXPECT_EQ(profile.dragonBuffLevel().value, 1);
    // From 1 the level goes to 0 and then -1, and the third request leaves it at -1.
    for (int expected : {0, -1, -1}) {
        Request(false);
        Frame(systems);
        EXPECT_EQ(profile.dragonBuffLevel().value, expected);
    }
}

TEST_F(DragonTest, ItsLookFollowsTheBuffLevel) {
    GameEntity profile = Profile(-1, 1);
    GameEntity dragon = Dragon();
    auto& view = static_cast<BotDragon&>(*dragon.unitView().value);
    engine::SceneObject& skin = world.CreateObject("skin");
    view.SkinnedMeshRenderer = &skin.AddBehaviour<engine::render::MeshRenderer>();
    view.SkinnedMeshRenderer->SetSharedMaterial(std::make_shared<engine::render::Material>());
    Request(true);
    Frame(systems);
    EXPECT_EQ(view.SkinnedMeshRenderer->material()->color(), (engine::Color{1, 0, 0, 1}));
    // Level 5 would need the seventh of three colours, and the lookup throws rather than clamping.
    EXPECT_THROW(view.OnAnyDragonBuffLevel(profile, 5), std::out_of_range);
}

// Left out of play: on the button's request an exhausted dragon that is alive but switched off flies to the hero
// in two seconds; one that is still shown stays where it is.
TEST_F(DragonTest, TheUnlistedButtonRuleBringsASwitchedOffDragonToTheHero) {
    struct ButtonList : engine::ecs::Feature {
        ButtonList(GameContext& game, const UnitServices& services) {
            Add(MakeDragonSummonedByButtonReactSystem(game, services));
        }
    } button{contexts.game, units};
    engine::SceneObject& heroObject = world.CreateObject("hero");
    heroObject.transform().SetPosition({6, 0, -4});
    GameEntity hero = contexts.game.CreateEntity();
    heroObject.AddBehaviour<EnemyWarrior>().Init(hero);
    hero.isUnit(true);
    hero.isPlayer(true);
    auto dragonAt = [&](engine::Vec3 at, bool shown) {
        engine::SceneObject& body = world.CreateObject("dragon");
        body.transform().SetPosition(at);
        GameEntity dragon = contexts.game.CreateEntity();
        body.AddBehaviour<EnemyWarrior>().Init(dragon);
        dragon.isUnit(true);
        dragon.isDragon(true);
        dragon.isAlive(true);
        dragon.isDragonExhausted(true);
        body.SetActive(shown);
        return &body.transform();
    };
    engine::SceneTransform* hidden = dragonAt({0, 40, 0}, false);
    engine::SceneTransform* shown = dragonAt({-5, 40, 0}, true);
    contexts.game.CreateEntity().isDragonAppearNearPlayerAfterClick(true);
    // Half of the two-second flight is over; the start lies about 40.6 from the hero.
    Run(button, 1.0f);
    EXPECT_GT(glm::distance(hidden->position(), engine::Vec3(6, 0, -4)), 1.0f) << "still on its way";
    // In all 2.05 s have passed, just beyond the flight's end.
    Run(button, 1.05f);
    EXPECT_LT(glm::distance(hidden->position(), engine::Vec3(6, 0, -4)), 1e-3f);
    EXPECT_EQ(shown->position(), engine::Vec3(-5, 40, 0));
}

}  // namespace
}  // namespace units_test
