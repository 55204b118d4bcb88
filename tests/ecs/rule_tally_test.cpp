// The tally of the rules that had work: each kind of rule counts a pass only when it did something.
#include <map>
#include <memory>
#include <string>

#include "ecs_test_support.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "engine/ecs/rule_tally.h"

namespace ecs_test {
namespace {

using engine::ecs::EveryFrameRule;
using engine::ecs::Rule;

// Initialises something, and clears its own mark when it finds it at cleanup.
class MarkSweeper final : public engine::ecs::IInitializeSystem, public engine::ecs::ICleanupSystem {
public:
    explicit MarkSweeper(GameContext& game) : game_(game) {}
    void Initialize() override {}
    void Cleanup() override {
        for (GameEntity e : Members(game_, GameMatcher::Unit))
            e.isUnit(false);
    }

private:
    GameContext& game_;
};

// Sets up its entity as it is made, as some start-up rules do, and has nothing left for its passes.
class MadeWithEntity final : public engine::ecs::IInitializeSystem {
public:
    explicit MadeWithEntity(GameContext& game) { game.CreateEntity().isUnit(true); }
    void Initialize() override {}
};

// A list of its own, so the member is made inside another list's making.
class SetUpSystems final : public engine::ecs::Feature {
public:
    explicit SetUpSystems(GameContext& game) : Feature("SetUpSystems") { Add<MadeWithEntity>(game); }
};

TEST(RuleTally, WorkDoneWhileAListIsMadeCountsOnceWhenBuiltUnderTheTally) {
    Contexts contexts;
    GameContext& game = contexts.game;
    engine::ecs::RuleTally tally;
    tally.Watch({&game});
    std::unique_ptr<engine::ecs::Feature> seen;
    {
        const engine::ecs::RuleTally::Building building(&tally);
        seen = std::make_unique<engine::ecs::Feature>("SeenSystems");
        seen->Add<SetUpSystems>(game);
        seen->Add<EveryFrameRule>("IdleSystem", [] {});
    }
    // Made outside the scope: nothing watches it.
    engine::ecs::Feature unseen("UnseenSystems");
    unseen.Add<MadeWithEntity>(game);

    seen->AttachTally(tally);
    seen->AttachTally(tally);
    unseen.AttachTally(tally);
    seen->Initialize();
    unseen.Initialize();

    const auto& counts = tally.counts();
    EXPECT_EQ(counts.at("SetUpSystems/MadeWithEntity"), 1u);
    EXPECT_EQ(counts.at("SeenSystems/IdleSystem"), 0u);
    EXPECT_EQ(counts.at("UnseenSystems/MadeWithEntity"), 0u);
    EXPECT_FALSE(counts.contains("SeenSystems/SetUpSystems"));
}

TEST(RuleTally, EachKindOfRuleCountsThePassesItHadWorkIn) {
    Contexts contexts;
    GameContext& game = contexts.game;
    engine::ecs::Feature top("TopSystems");
    top.Add<Rule<GameEntity>>("HealthReactiveSystem", game, GameMatcher::Health.Added(), nullptr, [](GameEntities) {});
    top.Add<Rule<GameEntity>>(
        "FilteredOutReactiveSystem", game, GameMatcher::Health.Added(), [](GameEntity) { return false; },
        [](GameEntities) {});
    top.Add<EveryFrameRule>("IdleSystem", [] {});
    int frame = 0;
    // Writes in its first two passes only.
    top.Add<EveryFrameRule>("WriterSystem", [&game, &frame] {
        if (++frame <= 2)
            game.CreateEntity().isAttack(true);
    });
    auto& inner = top.Add<engine::ecs::Feature>("InnerSystems");
    inner.Add<MarkSweeper>(game);
    top.Add<GameEventSystems>(game);
    top.Add<GameCleanupSystems>(game);

    engine::ecs::RuleTally tally;
    tally.Watch({&game});
    top.AttachTally(tally);
    // A member added after the tally is counted too.
    top.Add<EveryFrameRule>("LateSystem", [&game] { game.CreateEntity().isAttack(true); });

    HealthView view;
    GameEntity heard = game.CreateEntity();
    heard.AddHealthListener(view);
    heard.AddHealth(3);
    game.CreateEntity().isUnit(true);
    top.Initialize();
    for (int pass = 0; pass < 3; ++pass) {
        top.Execute();
        top.Cleanup();
    }

    const std::map<std::string, std::uint64_t, std::less<>>& counts = tally.counts();
    const std::map<std::string, std::uint64_t> expected = {
        {"TopSystems/HealthReactiveSystem", 1},
        {"TopSystems/FilteredOutReactiveSystem", 0},
        {"TopSystems/IdleSystem", 0},
        {"TopSystems/WriterSystem", 2},
        {"TopSystems/LateSystem", 3},
        {"InnerSystems/MarkSweeper", 1},
        {"GameEventSystems/HealthEventSystem", 1},
        {"GameEventSystems/DamageEventSystem", 0},
        {"GameCleanupSystems/RemoveAttackGameSystem", 3},
        {"GameCleanupSystems/DestroyChestEventGameSystem", 0},
    };
    for (const auto& [name, passes] : expected) {
        ASSERT_TRUE(counts.contains(name)) << name;
        EXPECT_EQ(counts.at(name), passes) << name;
    }
    // Lists are not rules; every event and cleanup row is, with or without work.
    EXPECT_FALSE(counts.contains("TopSystems/InnerSystems"));
    EXPECT_FALSE(counts.contains("TopSystems/GameEventSystems"));
    EXPECT_EQ(counts.size(), 6 + GameEventRows().size() + GameCleanupRows().size());
}

}  // namespace
}  // namespace ecs_test
