// Once warm, a frame of the entity layer allocates nothing: records, groups, collectors and event buffers reuse
// their storage. Counted by the tests' replaced allocator, which the sanitizer build keeps for itself.
#include "ecs_test_support.h"
#include "engine/allocation_count.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace ecs_test {
namespace {

// Handles a hit message and destroys its carrier; counts down a timer that replaces itself.
class FrameSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FrameSystem(GameContext& game)
        : ReactiveSystem(game,
                         std::vector<engine::ecs::Trigger>{GameMatcher::Hit.Added(), GameMatcher::Timer.Added()}) {}

private:
    bool Filter(GameEntity e) const override { return e.alive(); }
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            if (e.isHit()) {
                e.Destroy();
                continue;
            }
            e.ReplaceTimer(e.timer().Value - 1);
            e.ReplaceHealth(e.health().value + 1);
        }
    }
};

TEST(AllocationTest, WarmFramesAllocateNothing) {
    Contexts contexts;
    GameContext& game = contexts.game;
    engine::ecs::Systems systems;
    systems.Add<FrameSystem>(game);
    systems.Add<GameEventSystems>(game);
    systems.Add<GameCleanupSystems>(game);
    HealthView view;
    view.heard.reserve(64);
    for (int i = 0; i < 10; ++i) {
        GameEntity e = game.CreateEntity();
        e.AddTimer(1000);
        e.AddHealth(0);
    }
    game.CreateEntity().AddHealthListener(view);
    GameEntity watched = game.CreateEntity();
    watched.AddHealthListener(view);
    auto frame = [&] {
        for (int i = 0; i < 20; ++i) {
            GameEntity hit = game.CreateEntity();
            hit.isHit(true);
            hit.AddDamage(i);
            hit.AddHitTargetId(i);
        }
        GameEntity request = game.CreateEntity();
        request.requestDestroyEntity(true);
        watched.ReplaceHealth(1);
        view.heard.clear();
        systems.Execute();
        systems.Cleanup();
    };
    for (int i = 0; i < 5; ++i)
        frame();
    const long long before = engine::testing::AllocationsSoFar();
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(engine::testing::AllocationsSoFar() - before, 0);
    EXPECT_EQ(view.heard.size(), 1u);
}

// Walks its group every pass, as an execute rule does, with a walk of the same group inside each step of it; the
// inner walk destroys what it meets after the walker, and the outer one still meets every handle it copied.
class WalkingSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit WalkingSystem(GameContext& game) : timers_(game, GameMatcher::Timer) {}
    int met = 0;
    int seen = 0;

    void Execute() override {
        met = 0;
        seen = 0;
        for (GameEntity e : Members(timers_)) {
            ++met;
            if (!e.alive())
                continue;
            const auto inner = Members(timers_);
            seen += static_cast<int>(inner.size());
            if (inner.size() > 1 && inner.back() != e)
                inner.back().Destroy();
        }
    }

private:
    GameGroup timers_;
};

TEST(AllocationTest, WarmWalksOfAGroupAllocateNothingAndKeepTheirOwnCopies) {
    Contexts contexts;
    GameContext& game = contexts.game;
    engine::ecs::Systems systems;
    auto& walker = systems.Add<WalkingSystem>(game);
    auto frame = [&] {
        for (int i = 0; i < 6; ++i)
            game.CreateEntity().AddTimer(1);
        systems.Execute();
        for (GameEntity e : Members(game, GameMatcher::Timer))
            e.Destroy();
    };
    for (int i = 0; i < 3; ++i)
        frame();
    // Six made, and each live step of the outer walk destroys the last: 6 met, of which 3 alive, seeing 6, 5, 4.
    EXPECT_EQ(walker.met, 6);
    EXPECT_EQ(walker.seen, 15);
    const long long before = engine::testing::AllocationsSoFar();
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(engine::testing::AllocationsSoFar() - before, 0);
}

// A context that took room for its entities grows nothing when a count first reaches a new peak within it, from the
// first frame after the reserve: many more passing entities at once than ever before (their groups, the rule's
// collector and buffer, the cleanup's buffer, their flags' lists, the new indices).
TEST(AllocationTest, APeakWithinTheReserveAllocatesNothing) {
    Contexts contexts;
    GameContext& game = contexts.game;
    engine::ecs::Systems systems;
    systems.Add<FrameSystem>(game);
    systems.Add<GameCleanupSystems>(game);
    const auto frame = [&](int hits, int late) {
        for (int i = 0; i < hits; ++i) {
            GameEntity hit = game.CreateEntity();
            hit.isHit(true);
            hit.requestDestroyEntity(i < late);
        }
        systems.Execute();
        systems.Cleanup();
    };
    engine::ecs::Group& late = game.GetGroup(GameMatcher::AllOf({GameMatcher::Hit, GameMatcher::DestroyEntity}));
    for (int i = 0; i < 5; ++i)
        frame(100, 1);
    // The stage's very first frame after its reserve: each rule's buffer took its collector's room with it.
    game.ReserveEntities(1000);
    const long long before = engine::testing::AllocationsSoFar();
    frame(900, 40);
    EXPECT_EQ(engine::testing::AllocationsSoFar() - before, 0);
    EXPECT_TRUE(late.empty()) << "the hits went with their frame";
}

}  // namespace
}  // namespace ecs_test

#endif
