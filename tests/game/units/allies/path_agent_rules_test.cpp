// The bridge's rules over real path agents on a small floor: arrivals and departures are reported once each,
// a lock beats an unlock of the same frame, and a charging bot's agent widens by frames, paused or not.
#include "allies_test_support.h"
#include "engine/nav/navigation.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "game/units/pathfinding/ai_pathfinding_systems.h"

namespace allies_test {
namespace {

using engine::Vec3;

class PathAgentRulesTest : public AlliesTest {
protected:
    // Members are initialised in the order of their declarations: physics, then the ground layer,
    // then nav, which needs both. Moving nav above them would build it from members not yet
    // initialised.
    PathAgentRulesTest()
        : groundLayer(world.AddLayer("GroundCube")),
          nav(physics, engine::NamedLayers(world, {"GroundCube"}), engine::NamedLayers(world, {})) {
        world.SetService(&physics);
        world.SetService(&nav);
        // 10 by 10 cubes of side 2 cover -10 to 10 on both axes; x = -10, for example, gives a
        // cube from -10 to -8. Centres at y = -1 put the top of the floor at y = 0, where the bots
        // are placed.
        for (int x = -10; x < 10; x += 2)
            for (int z = -10; z < 10; z += 2) {
                engine::SceneObject& cube = world.CreateObject("cube");
                cube.SetLayer(groundLayer);
                cube.transform().SetPosition({x + 1.0f, -1.0f, z + 1.0f});
                cube.AddBehaviour<engine::BoxCollider>().SetSize(Vec3(2));
            }
    }
    void SetUp() override {
        Use<AiPathfindingSystems>(contexts, services);
        Start();
        StartPlay();
    }
    // One frame as the game runs it: the rules, then the agents, then the frame's cleanup.
    template <class Check>
    void Step(Check check) {
        clock.BeginFrame(1.0 / 60.0);
        systems.Execute();
        nav.Tick(clock.deltaTime());
        world.EndFrame();
        // Runs before Cleanup, so a check can still see flags that last for a single frame.
        check();
        systems.Cleanup();
    }
    // The agent goes on the unit's own scene object and is also kept in the member agent, which
    // holds just the latest one. A test with two bots must copy the pointer before it makes the
    // second.
    GameEntity BotWithAgent(Vec3 p) {
        GameEntity bot = UnitAt(p, "bot");
        bot.isBot(true);
        bot.isAlive(true);
        agent = &bot.transform().value->object().AddBehaviour<engine::PathAgent>();
        bot.AddRichAiPath(engine::Ref<engine::PathAgent>(agent));
        return bot;
    }

    engine::PhysicsScene physics;
    int groundLayer;
    engine::Navigation nav;
    engine::PathAgent* agent = nullptr;
};

TEST_F(PathAgentRulesTest, ArrivalsAndDeparturesAreReportedOnceEachAndAHeldArrivalNotAtAll) {
    GameEntity bot = BotWithAgent({0, 0, 0});
    bot.ReplaceAiPathSetDestination({0, 0, 0});
    // The bot already stands on its goal, so without the hold these frames would report an
    // arrival.
    bot.isAiPathDestinationReachedHold(true);
    int reached = 0, left = 0;
    auto count = [&] {
        // A flag adds 1 for each frame it stands, so a report lasting two frames would be counted
        // twice.
        reached += bot.isAiPathDestinationReached();
        left += bot.isAiPathDestinationReachedReset();
    };
    for (int i = 0; i < 10; ++i)
        Step(count);
    EXPECT_EQ(reached, 0);
    bot.ReplaceAiPathSetDestination({6, 0, 6});
    // The test does not lift the hold itself, yet this arrival must be reported: a hold covers the
    // old goal and not the new one. The limit of 600 frames, 10 s, ends the loop if the bot never
    // gets there.
    for (int i = 0; i < 600 && reached == 0; ++i)
        Step(count);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(reached, 1);
    // Half a second more on the goal must bring no second report.
    for (int i = 0; i < 30; ++i)
        Step(count);
    EXPECT_EQ(reached, 1);
}

TEST_F(PathAgentRulesTest, ALockAndAnUnlockOfOneFrameLeaveTheAgentStopped) {
    GameEntity bot = BotWithAgent({0, 0, 0});
    bot.isAiPathLockMove(true);
    bot.isAiPathUnlockMove(true);
    Step([] {});
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FALSE(bot.isAiPathCanMove());
    // The lock has to be spent after its one frame. If it still stood, it would win again here and
    // the agent would stay stopped.
    bot.isAiPathUnlockMove(true);
    Step([] {});
    EXPECT_FALSE(agent->isStopped());
}

TEST_F(PathAgentRulesTest, AChargingBotWidensByFramesEvenWhileGameTimeStands) {
    GameEntity bot = BotWithAgent({0, 0, 0});
    agent->SetRadius(0.3f);
    bot.isIncreaseAiPathRange(true);
    clock.SetTimeScale(0.0f);
    // Each frame adds 0.01 whatever the time scale, so five steps take 0.3 to 0.35.
    for (int i = 0; i < 5; ++i)
        Step([] {});
    EXPECT_NEAR(agent->radius(), 0.35f, 1e-4f);
    EXPECT_TRUE(bot.isIncreaseAiPathRange());
    // Growth ends at the first radius of at least 0.4. That is the tenth step, or the eleventh if
    // rounding leaves the tenth just short, so the checks accept a range instead of one value.
    for (int i = 0; i < 6; ++i)
        Step([] {});
    EXPECT_GE(agent->radius(), 0.4f);
    EXPECT_LT(agent->radius(), 0.41f);
    EXPECT_FALSE(bot.isIncreaseAiPathRange());
}

// The simple agent's list runs the same rules on its own component: a lock switches the agent itself off, and a
// unit on the rich kind is none of its business.
class SimpleAgentRulesTest : public PathAgentRulesTest {
protected:
    // Replaces the base SetUp without calling it, so the rich agents' list is not registered and
    // only the simple rules run.
    void SetUp() override {
        Use<AIPathSystems>(contexts.game);
        Start();
        StartPlay();
    }
    // Both kinds wrap the same PathAgent class; the component, AiPath here and RichAiPath in
    // BotWithAgent, decides which list handles the unit.
    GameEntity BotWithSimpleAgent(Vec3 p) {
        GameEntity bot = UnitAt(p, "simple");
        bot.isBot(true);
        bot.isAlive(true);
        agent = &bot.transform().value->object().AddBehaviour<engine::PathAgent>();
        bot.AddAiPath(engine::Ref<engine::PathAgent>(agent));
        return bot;
    }
};

TEST_F(SimpleAgentRulesTest, LocksSwitchTheAgentOffAndArrivalsAreReportedOnce) {
    GameEntity rich = BotWithAgent({-4, 0, -4});
    engine::PathAgent* richAgent = agent;
    GameEntity bot = BotWithSimpleAgent({0, 0, 0});
    bot.isAiPathLockMove(true);
    rich.isAiPathLockMove(true);
    Step([] {});
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(bot.isAiPathCanMove());
    EXPECT_FALSE(richAgent->isStopped()) << "the rich agent is left to its own list";
    bot.isAiPathUnlockMove(true);
    Step([] {});
    EXPECT_TRUE(agent->enabled());

    int reached = 0;
    bot.ReplaceAiPathSetDestination({6, 0, 6});
    // nav ticks the rich agent too, but nothing in this list hands it the goal, so it must still
    // be at x = -4 at the end.
    rich.ReplaceAiPathSetDestination({-8, 0, -8});
    for (int i = 0; i < 600 && reached == 0; ++i)
        Step([&] { reached += bot.isAiPathDestinationReached(); });
    EXPECT_EQ(reached, 1);
    EXPECT_NEAR(agent->transform().position().x, 6.0f, 0.3f);
    EXPECT_NEAR(richAgent->transform().position().x, -4.0f, 1e-3f);

    bot.isIncreaseAiPathRange(true);
    agent->SetRadius(0.3f);
    Step([] {});
    EXPECT_NEAR(agent->radius(), 0.31f, 1e-4f);
}

}  // namespace
}  // namespace allies_test

#include "game/units/animals/animal_config.h"
#include "game/units/animals/animal_systems.h"
#include "game/units/animals/animal_views.h"

namespace allies_test {
namespace {

// An animal that barely moves on an open path for its stuck delay teleports to its path's goal, immortal meanwhile;
// one that crawls at any other ratio is never stuck.
TEST_F(PathAgentRulesTest, AStuckAnimalTeleportsToItsGoalAndIsImmortalMeanwhile) {
    AnimalConfig config;
    // A list of its own, because the fixture's holds the pathfinding rules and not the animals'.
    // Neither that list nor nav runs inside the frame lambda, so the agent does not walk and any
    // change of place has to come from the teleport.
    engine::ecs::Systems animals;
    animals.Add<AnimalSystems>(contexts, services, config);
    animals.Add<GameEventSystems>(contexts.game);
    animals.Add<GameCleanupSystems>(contexts.game);
    animals.Initialize();

    GameEntity hero = UnitAt({0, 0, 0}, "hero");
    hero.isPlayer(true);
    engine::SceneObject& body = world.CreateObject("dog");
    Animal& view = body.AddBehaviour<Animal>();
    GameEntity animal = contexts.game.CreateEntity();
    view.Init(animal);
    agent = &body.AddBehaviour<engine::PathAgent>();
    animal.isUnit(true);
    animal.isAnimal(true);
    animal.isAlive(true);
    animal.AddAnimalView(engine::Ref<Animal>(&view));
    animal.AddRichAiPath(engine::Ref<engine::PathAgent>(agent));
    animal.AddAnimalStuckOffset(2.0f);
    animal.AddAgroRangeTarget(hero.hashCode().value);
    animal.AddActivateAnimal(true);
    nav.Tick(1.0f / 60.0f);
    agent->SetDestination({8, 0, 8});
    // Being stuck counts only on an open path, so without one the rest of the test would prove
    // nothing.
    ASSERT_TRUE(agent->hasPath());
    // Movement and speed ratio are written by hand each frame, since no agent is walking to
    // produce them.
    auto frame = [&](float ratio) {
        animal.isMoving(true);
        animal.ReplaceVelocityRatio(ratio);
        clock.BeginFrame(1.0 / 60.0);
        animals.Execute();
        animals.Cleanup();
        tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
    };
    // 90 frames are 1.5 s, longer than the stuck delay allowed for below, so it is the ratio of
    // 0.26 and not a lack of time that keeps the animal from being stuck.
    for (int i = 0; i < 90; ++i)
        frame(0.26f);
    EXPECT_FALSE(animal.isAnimalStuck());
    EXPECT_FALSE(animal.isAnimalTeleporting());

    // One frame at 0.25 is enough to mark the animal stuck and immortal; the teleport itself waits
    // for the delay.
    frame(0.25f);
    EXPECT_TRUE(animal.isAnimalStuck());
    EXPECT_TRUE(animal.isImmortal());
    // The delay may take up to 62 more frames, slightly over 1 s.
    for (int i = 0; i < 62 && !animal.isAnimalTeleporting(); ++i)
        frame(0.25f);
    EXPECT_TRUE(animal.isAnimalTeleporting());
    EXPECT_TRUE(animal.isImmortal());
    // The teleport gets at most 160 frames, about 2.7 s, and the loop leaves as soon as it ends.
    for (int i = 0; i < 160 && animal.isAnimalTeleporting(); ++i)
        frame(0.25f);
    EXPECT_FALSE(animal.isAnimalTeleporting());
    const Vec3 at = body.transform().position();
    EXPECT_NEAR(at.x, agent->destination().x, 0.05f);
    EXPECT_NEAR(at.z, agent->destination().z, 0.05f);
}

}  // namespace
}  // namespace allies_test
