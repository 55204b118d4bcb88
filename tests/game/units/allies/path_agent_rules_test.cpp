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
    PathAgentRulesTest()
        : groundLayer(world.AddLayer("GroundCube")),
          nav(physics, engine::NamedLayers(world, {"GroundCube"}), engine::NamedLayers(world, {})) {
        world.SetService(&physics);
        world.SetService(&nav);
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
        check();
        systems.Cleanup();
    }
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
    bot.isAiPathDestinationReachedHold(true);
    int reached = 0, left = 0;
    auto count = [&] {
        reached += bot.isAiPathDestinationReached();
        left += bot.isAiPathDestinationReachedReset();
    };
    for (int i = 0; i < 10; ++i)
        Step(count);
    EXPECT_EQ(reached, 0);
    bot.ReplaceAiPathSetDestination({6, 0, 6});
    for (int i = 0; i < 600 && reached == 0; ++i)
        Step(count);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(reached, 1);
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
    bot.isAiPathUnlockMove(true);
    Step([] {});
    EXPECT_FALSE(agent->isStopped());
}

TEST_F(PathAgentRulesTest, AChargingBotWidensByFramesEvenWhileGameTimeStands) {
    GameEntity bot = BotWithAgent({0, 0, 0});
    agent->SetRadius(0.3f);
    bot.isIncreaseAiPathRange(true);
    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        Step([] {});
    EXPECT_NEAR(agent->radius(), 0.35f, 1e-4f);
    EXPECT_TRUE(bot.isIncreaseAiPathRange());
    for (int i = 0; i < 6; ++i)
        Step([] {});
    EXPECT_GE(agent->radius(), 0.4f);
    EXPECT_LT(agent->radius(), 0.41f);
    EXPECT_FALSE(bot.isIncreaseAiPathRange());
}

}  // namespace
}  // namespace allies_test
