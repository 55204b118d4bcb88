#pragma once
// A small base for the money and zone tests: the world of the core tests with a random source and a heap for run
// time objects, a player profile, and a hero with its two carried stacks. The hero's own rules and the zone kinds'
// tick starters belong to other features; the tests set what those would set.

#include <memory>
#include <vector>

#include "core/common/core_test_support.h"
#include "core/common/level_profile.h"
#include "core/views/instance_heap.h"
#include "engine/ecs/members.h"
#include "engine/time/random.h"

namespace money_test {

class MoneyTest : public core_test::CoreTest {
protected:
    MoneyTest() {
        world.SetService<engine::Random>(&random);
        world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
        profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataGold(0);
        profile.AddUserDataSilver(0);
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddUserDataGameLevel(0);
        profile.AddUserDataPlayerLevel(1);
        contexts.game.isStaticCurrentGame(true);
    }

    // The hero at `at`, alive and standing still, with its gold and silver stacks on its back.
    GameEntity MakeHero(engine::Vec3 at = {0, 0, 0}, float radius = 1.5f) {
        engine::SceneObject& body = world.CreateObject("Hero");
        body.transform().SetPosition(at);
        hero = contexts.game.CreateEntity();
        hero.isPlayer(true);
        hero.isUnit(true);
        hero.isAlive(true);
        hero.isStopped(true);
        hero.AddTransform(engine::Ref<engine::SceneTransform>(&body.transform()));
        hero.AddPlayerCollectMoneyRadius(radius);
        hero.AddPlayerMoneyCollectionAdditionalRadius(0.0f);
        goldStack = MakeStack(body, true);
        silverStack = MakeStack(body, false);
        return hero;
    }

    void MoveHero(engine::Vec3 to, bool stopped) {
        hero.transform().value->SetPosition(to);
        hero.isStopped(stopped);
    }

    auto Coins(std::initializer_list<engine::ecs::Matcher> allOf) {
        std::vector<engine::ecs::Matcher> parts(allOf);
        engine::ecs::Matcher m = GameMatcher::Money;
        for (const auto& p : parts)
            m = m.AllOf({p});
        return Members(contexts.game, m);
    }

    // Runs frames until `seconds` of game time have passed.
    void Run(engine::ecs::Systems& systems, float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            Frame(systems);
    }

    engine::Random random{7};
    GameEntity profile;
    GameEntity hero;
    GameEntity goldStack;
    GameEntity silverStack;

private:
    GameEntity MakeStack(engine::SceneObject& body, bool gold) {
        engine::SceneObject& point = world.CreateObject(gold ? "GoldStack" : "SilverStack", &body.transform());
        point.transform().SetLocalPosition({gold ? 0.2f : -0.2f, 1.0f, -0.4f});
        GameEntity stack = contexts.game.CreateEntity();
        stack.isStack(true);
        stack.isGold(gold);
        stack.isSilver(!gold);
        stack.isGoldMoneyStack(gold);
        stack.isSilverMoneyStack(!gold);
        stack.AddCount(0);
        stack.AddTransform(engine::Ref<engine::SceneTransform>(&point.transform()));
        return stack;
    }
};

}  // namespace money_test
