// Groups, collectors and reactive systems: what a system gathers, when it runs and what it keeps.
#include "ecs_test_support.h"

#include <stdexcept>

namespace ecs_test {
namespace {

class ReactiveTest : public ContextsTest {
protected:
    std::vector<std::vector<GameEntity>> batches;
    engine::ecs::Systems systems;
};

TEST_F(ReactiveTest, GroupKeepsOrderOfEntryAcrossReplace) {
    auto& group = game.GetGroup(GameMatcher::Health);
    GameEntity a = game.CreateEntity(), b = game.CreateEntity();
    b.AddHealth(1);
    a.AddHealth(1);
    b.ReplaceHealth(2);
    std::vector<engine::ecs::EntityId> members;
    group.Snapshot(members);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], b.id());
    EXPECT_EQ(members[1], a.id());
}

// Short-lived carriers of a flag, as hits are: the group empties and fills again each round, its members leave in
// and out of order, and it still holds exactly the live holders in their order of entry.
TEST_F(ReactiveTest, AFlagGroupThatEmptiesAndRefillsKeepsItsHoldersInOrderOfEntry) {
    auto& group = game.GetGroup(GameMatcher::Hit);
    std::vector<engine::ecs::EntityId> members;
    for (int round = 0; round < 3; ++round) {
        std::vector<GameEntity> carriers;
        for (int i = 0; i < 40; ++i) {
            carriers.push_back(game.CreateEntity());
            carriers.back().isHit(true);
        }
        for (int i = 0; i < 40; i += 2)
            carriers[i].Destroy();
        carriers[39].isHit(false);
        group.Snapshot(members);
        ASSERT_EQ(members.size(), 19u) << round;
        for (std::size_t k = 0; k < members.size(); ++k)
            EXPECT_EQ(members[k], carriers[2 * k + 1].id()) << round;
        for (GameEntity c : carriers)
            c.Destroy();
        EXPECT_TRUE(group.empty());
        EXPECT_TRUE(group.First().null());
    }
}

TEST_F(ReactiveTest, ReplaceCountsAsAdditionAndRemovalFlagToSameValueNothing) {
    systems.Add<RecordingSystem>(game, GameMatcher::Health.Added(), batches);
    systems.Add<RecordingSystem>(game, GameMatcher::Health.Removed(), batches);
    systems.Add<RecordingSystem>(game, GameMatcher::Unit.Added(), batches);
    GameEntity e = game.CreateEntity();
    e.AddHealth(3);
    e.isUnit(true);
    systems.Execute();
    batches.clear();
    e.ReplaceHealth(3);  // equal value still fires
    e.isUnit(true);      // already set: nothing
    systems.Execute();
    ASSERT_EQ(batches.size(), 2u);  // added and removed collectors, not the flag's
}

TEST_F(ReactiveTest, CollectorKeepsDestroyedEntityOnceAndNewEntityIsNotMistakenForIt) {
    // The reader stands before the raiser, so it sees the raise only in the next frame.
    systems.Add<RecordingSystem>(game, GameMatcher::CleanUpGameLevelCompleted.Added(), batches);
    systems.Add<GameCleanupSystems>(game);
    GameEntity raised = game.CreateEntity();
    raised.eventCleanUpGameLevelCompleted(true);
    systems.Cleanup();                           // destroys the carrier
    GameEntity meanwhile = game.CreateEntity();  // reuses the index
    ASSERT_EQ(meanwhile.id().index, raised.id().index);
    systems.Execute();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 1u);
    EXPECT_TRUE(batches[0][0] == raised);
    EXPECT_FALSE(batches[0][0].alive());
    EXPECT_FALSE(batches[0][0].eventCleanUpGameLevelCompleted());
    EXPECT_TRUE(meanwhile.alive());
    systems.Execute();
    EXPECT_EQ(batches.size(), 1u);  // once only
}

TEST_F(ReactiveTest, AnyOfTriggerIsOneTriggerPerComponent) {
    systems.Add<RecordingSystem>(game, GameMatcher::AnyOf({GameMatcher::Unit, GameMatcher::Player}).Added(), batches);
    GameEntity e = game.CreateEntity();
    e.isUnit(true);
    systems.Execute();
    e.isPlayer(true);  // already in the union: still a trigger of its own
    systems.Execute();
    e.isUnit(false);
    e.isUnit(true);
    e.isPlayer(false);
    e.isPlayer(true);  // two triggers, one entity
    systems.Execute();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2].size(), 1u);
}

TEST_F(ReactiveTest, AllOfTriggerFiresWhenTheEntityFirstMatches) {
    systems.Add<RecordingSystem>(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Player}).Added(), batches);
    GameEntity e = game.CreateEntity();
    e.isUnit(true);
    systems.Execute();
    EXPECT_TRUE(batches.empty());
    e.isPlayer(true);
    systems.Execute();
    EXPECT_EQ(batches.size(), 1u);
}

// Raises StartAttack on every unit it is given.
class RaiseSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit RaiseSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Unit.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities)
            e.isStartAttack(true);
    }
};

TEST_F(ReactiveTest, ChangeHandledThisPassOnlyBySystemsAfterTheRaiser) {
    std::vector<std::vector<GameEntity>> before, after;
    systems.Add<RecordingSystem>(game, GameMatcher::StartAttack.Added(), before);
    systems.Add<RaiseSystem>(game);
    systems.Add<RecordingSystem>(game, GameMatcher::StartAttack.Added(), after);
    game.CreateEntity().isUnit(true);
    systems.Execute();
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after.size(), 1u);
    systems.Execute();
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(after.size(), 1u);
}

// A countdown that replaces its own component: collected again, run once a pass.
class CountdownSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CountdownSystem(GameContext& game, int& runs) : ReactiveSystem(game, GameMatcher::Timer.Added()), runs_(runs) {}

private:
    bool Filter(GameEntity e) const override { return e.hasTimer(); }
    void Execute(GameEntities entities) override {
        ++runs_;
        for (GameEntity e : entities)
            e.ReplaceTimer(e.timer().Value - 1);
    }
    int& runs_;
};

TEST_F(ReactiveTest, SelfReplacingTimerTicksOncePerPass) {
    int runs = 0;
    systems.Add<CountdownSystem>(game, runs);
    GameEntity e = game.CreateEntity();
    e.AddTimer(10);
    for (int pass = 0; pass < 3; ++pass)
        systems.Execute();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(e.timer().Value, 7);
}

TEST_F(ReactiveTest, DeadSystemDetachesItsCollector) {
    auto system = std::make_unique<RecordingSystem>(game, GameMatcher::Unit.Added(), batches);
    system.reset();
    EXPECT_NO_THROW(game.CreateEntity().isUnit(true));
}

// A group with one collector tells it without walking its observers; collectors coming and going must each still
// hear just what they asked for, and one that went nothing.
TEST_F(ReactiveTest, CollectorsComingAndGoingOnOneGroupEachHearWhatTheyAskedFor) {
    using engine::ecs::Collector;
    GameEntity e = game.CreateEntity();
    e.AddHealth(1);
    auto added = std::make_unique<Collector>(game, std::vector{GameMatcher::Health.Added()});
    {
        Collector removed(game, {GameMatcher::Health.Removed()});
        e.ReplaceHealth(2);  // removed, then added
        EXPECT_EQ(removed.entities().size(), 1u);
        EXPECT_EQ(added->entities().size(), 1u);
    }
    added->Clear();
    e.ReplaceHealth(3);
    EXPECT_EQ(added->entities().size(), 1u);
    added.reset();
    e.ReplaceHealth(4);  // nobody left to tell
    Collector later(game, {GameMatcher::Health.Added()});
    e.ReplaceHealth(5);
    EXPECT_EQ(later.entities().size(), 1u);
}

}  // namespace
}  // namespace ecs_test

namespace ecs_test {
namespace {

// A system as the game writes them: a unit told to attack stops and starts its charge.
class ChargeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChargeSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::StartAttack.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUnit() && !e.isPlayer() && e.hasAttackDuration() && !e.hasAttackDurationCounter();
    }

    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            unit.AddAttackDurationCounter(10.0f + unit.attackDuration().value);
            unit.isAiPathLockMove(true);
        }
    }
};

TEST_F(ReactiveTest, SystemFiltersAgainWhenItRuns) {
    systems.Add<ChargeSystem>(game);
    GameEntity unit = game.CreateEntity(), player = game.CreateEntity();
    for (GameEntity e : {unit, player}) {
        e.isUnit(true);
        e.AddAttackDuration(2.0f);
        e.isStartAttack(true);
    }
    player.isPlayer(true);
    systems.Execute();
    EXPECT_EQ(unit.attackDurationCounter().value, 12.0f);
    EXPECT_TRUE(unit.isAiPathLockMove());
    EXPECT_FALSE(player.hasAttackDurationCounter());
}

TEST_F(ReactiveTest, GroupsAreFoundByWhatTheyMatchHoweverTheMatcherIsBuilt) {
    using engine::ecs::Matcher;
    GameEntity before = game.CreateEntity();
    before.AddHealth(1);
    auto& health = game.GetGroup(GameMatcher::Health);
    EXPECT_EQ(&health, &game.GetGroup(Matcher(GameMatcher::Health)));
    EXPECT_EQ(&health, &game.GetGroup(GameMatcher::AllOf({GameMatcher::Health})));
    EXPECT_EQ(&health, &game.SlotGroup(GameMatcher::Health.slot));
    EXPECT_TRUE(health.Contains(before.id())) << "a group made late holds the entities that match already";

    auto& both = game.GetGroup(GameMatcher::AllOf({GameMatcher::Health, GameMatcher::Unit}));
    EXPECT_EQ(&both, &game.GetGroup(GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Health})));
    // The same slots in other parts are other groups.
    const std::vector<engine::ecs::Group*> others = {
        &health,
        &both,
        &game.GetGroup(GameMatcher::AnyOf({GameMatcher::Health, GameMatcher::Unit})),
        &game.GetGroup(Matcher(GameMatcher::Health).NoneOf({GameMatcher::Unit})),
        &game.GetGroup(Matcher(GameMatcher::Unit).NoneOf({GameMatcher::Health})),
        &game.GetGroup(Matcher(GameMatcher::Health).AnyOf({GameMatcher::Unit})),
    };
    for (std::size_t i = 0; i < others.size(); ++i)
        for (std::size_t j = i + 1; j < others.size(); ++j)
            EXPECT_NE(others[i], others[j]) << i << " and " << j;
    EXPECT_TRUE(others[3]->Contains(before.id()));
    EXPECT_FALSE(others[4]->Contains(before.id()));
}

// Gathers Health changes; its filter fails on the first entity it meets while `fail` is set.
class FailingFilterSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    FailingFilterSystem(GameContext& game, std::vector<std::vector<GameEntity>>& batches)
        : ReactiveSystem(game, GameMatcher::Health.Added()), batches_(batches) {}
    GameEntity failOn;

private:
    bool Filter(GameEntity e) const override {
        if (e == failOn)
            throw std::runtime_error("filter failed");
        return true;
    }
    void Execute(GameEntities entities) override { batches_.emplace_back(entities.begin(), entities.end()); }
    std::vector<std::vector<GameEntity>>& batches_;
};

TEST_F(ReactiveTest, AFilterThatFailsLeavesWhatWasGatheredForTheNextPass) {
    auto& system = systems.Add<FailingFilterSystem>(game, batches);
    GameEntity a = game.CreateEntity(), b = game.CreateEntity();
    a.AddHealth(1);
    b.AddHealth(1);
    system.failOn = b;
    EXPECT_THROW(systems.Execute(), std::runtime_error);
    EXPECT_TRUE(batches.empty());
    a.ReplaceHealth(2);  // gathered already: kept once
    system.failOn = GameEntity{};
    systems.Execute();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 2u);
    EXPECT_TRUE(batches[0][0] == a);
    EXPECT_TRUE(batches[0][1] == b);
}

}  // namespace
}  // namespace ecs_test
