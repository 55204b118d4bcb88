// Entity handles: what a live, removed and destroyed entity allows, and walking the groups they are in.
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

#include "ecs_test_support.h"
#include "engine/ecs/unheard_edit.h"

namespace ecs_test {
namespace {

using EntityTest = ContextsTest;

TEST_F(EntityTest, DataComponentsAddReadReplaceRemove) {
    GameEntity e = game.CreateEntity();
    EXPECT_FALSE(e.hasAbilityCounter());
    e.ReplaceAbilityCounter(3);  // replace adds when absent
    EXPECT_EQ(e.abilityCounter().Value, 3);
    EXPECT_THROW(e.AddAbilityCounter(4), engine::ecs::DuplicateComponentError);
    EXPECT_EQ(e.abilityCounter().Value, 3);
    e.RemoveAbilityCounter();
    EXPECT_FALSE(e.hasAbilityCounter());
    EXPECT_THROW(e.RemoveAbilityCounter(), engine::ecs::MissingComponentError);
}

TEST_F(EntityTest, ErrorsNameContextComponentAndEntity) {
    GameEntity e = game.CreateEntity();
    try {
        (void)e.health();
        FAIL() << "reading an absent component must raise";
    } catch (const engine::ecs::MissingComponentError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Health"), std::string::npos) << text;
        EXPECT_NE(text.find("Game"), std::string::npos) << text;
        EXPECT_NE(text.find("entity 0."), std::string::npos) << text;
    }
}

TEST_F(EntityTest, DestroyedHandleIsSafeForEver) {
    GameEntity e = game.CreateEntity();
    e.isUnit(true);
    e.AddHealth(5);
    e.Destroy();
    EXPECT_FALSE(e.alive());
    EXPECT_FALSE(e.isUnit());
    EXPECT_FALSE(e.hasHealth());
    EXPECT_NO_THROW(e.isUnit(false));
    EXPECT_NO_THROW(e.Destroy());
    EXPECT_THROW((void)e.health(), engine::ecs::DeadEntityError);
    EXPECT_THROW(e.AddHealth(1), engine::ecs::DeadEntityError);
    EXPECT_THROW(e.ReplaceHealth(1), engine::ecs::DeadEntityError);
    EXPECT_THROW(e.isUnit(true), engine::ecs::DeadEntityError);

    // The index is reused by a new entity, which the old handle never reaches.
    GameEntity next = game.CreateEntity();
    next.isUnit(true);
    EXPECT_EQ(next.id().index, e.id().index);
    EXPECT_FALSE(e.isUnit());
    EXPECT_FALSE(next == e);
}

TEST_F(EntityTest, DestroyingAllSkipsFreedIndicesAndCountsToZero) {
    GameEntity gone = game.CreateEntity();
    GameEntity kept = game.CreateEntity();
    kept.isUnit(true);
    gone.Destroy();
    game.DestroyAllEntities();
    EXPECT_FALSE(kept.alive());
    EXPECT_EQ(game.entityCount(), 0u);
    GameEntity next = game.CreateEntity();
    EXPECT_TRUE(next.alive());
    EXPECT_EQ(game.entityCount(), 1u);
}

TEST_F(EntityTest, NullHandleReadsEmpty) {
    GameEntity none;
    EXPECT_TRUE(none.null());
    EXPECT_FALSE(none.isUnit());
    EXPECT_NO_THROW(none.Destroy());
    EXPECT_THROW(none.isUnit(true), engine::ecs::DeadEntityError);
}

TEST_F(EntityTest, RemovedRecordIsReusedWithItsFieldsOverwritten) {
    GameEntity a = game.CreateEntity();
    a.AddAbilityCounter(1);
    const auto* first = &a.abilityCounter();
    a.RemoveAbilityCounter();
    GameEntity b = game.CreateEntity();
    b.AddAbilityCounter(2);
    EXPECT_EQ(&b.abilityCounter(), first);
    EXPECT_EQ(b.abilityCounter().Value, 2);
}

TEST_F(EntityTest, PrefixedAndDataNamedFlags) {
    GameEntity e = game.CreateEntity();
    e.requestAnimalTeleportation(true);
    e.IncomeStorageIsFull(true);
    e.AddIsPlayerEquip(true);  // a data component whose name begins with "Is"
    EXPECT_TRUE(e.requestAnimalTeleportation());
    EXPECT_TRUE(e.IncomeStorageIsFull());
    EXPECT_TRUE(e.isPlayerEquip().value);
    EXPECT_FALSE(e.isDbgPlayerEquip());
}

TEST_F(EntityTest, CreationIndexCountsFromZero) {
    EXPECT_EQ(game.CreateEntity().creationIndex(), 0u);
    GameEntity second = game.CreateEntity();
    EXPECT_EQ(second.creationIndex(), 1u);
}

}  // namespace
}  // namespace ecs_test

namespace ecs_test {
namespace {

TEST_F(EntityTest, DestroyObserversHearTheEmptiedEntityOnce) {
    struct Observer final : engine::ecs::DestroyObserver {
        GameContext* game = nullptr;
        std::vector<engine::ecs::EntityId> heard;
        bool sawComponents = false;
        void OnEntityDestroyed(engine::ecs::EntityId id) override {
            heard.push_back(id);
            sawComponents = sawComponents || game->Wrap(id).hasHealth();
        }
    } observer;
    observer.game = &game;
    game.AddDestroyObserver(&observer);
    GameEntity e = game.CreateEntity();
    e.AddHealth(1);
    e.Destroy();
    e.Destroy();
    game.RemoveDestroyObserver(&observer);
    game.CreateEntity().Destroy();
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0], e.id());
    EXPECT_FALSE(observer.sawComponents);
}

}  // namespace
}  // namespace ecs_test

namespace ecs_test {
namespace {

TEST_F(EntityTest, DestroyingFromARemovalObserverFreesTheIndexOnce) {
    // A view that, hearing its unit lose Health, destroys the unit itself.
    struct Respawner final : engine::ecs::GroupObserver {
        GameEntity unit;
        void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId, engine::ecs::GroupEvent) override {
            unit.Destroy();
        }
    } respawner;
    GameEntity unit = game.CreateEntity();
    unit.AddHealth(1);
    unit.isUnit(true);
    respawner.unit = unit;
    auto& health = game.GetGroup(GameMatcher::Health);
    health.AddObserver(&respawner, false, true);
    unit.Destroy();
    health.RemoveObserver(&respawner);
    EXPECT_FALSE(unit.alive());
    GameEntity a = game.CreateEntity(), b = game.CreateEntity();
    EXPECT_NE(a.id().index, b.id().index);
    EXPECT_FALSE(a.isUnit());
    EXPECT_EQ(game.entityCount(), 2u);
}

// An unheard edit changes the record where it stands and no group hears it; it refuses an absent component and
// one with an entity index, whose lookup would keep the old key.
TEST_F(EntityTest, AnUnheardEditChangesTheRecordAndTellsNoGroup) {
    struct Counter final : engine::ecs::GroupObserver {
        int events = 0;
        void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId, engine::ecs::GroupEvent) override { ++events; }
    } counter;
    GameEntity unit = game.CreateEntity();
    unit.AddHealth(5);
    auto& health = game.GetGroup(GameMatcher::Health);
    health.AddObserver(&counter, true, true);
    engine::ecs::EditUnheard<ecs::Health>(game, unit.id(), GameComponentsLookup::Health,
                                          [](ecs::Health& record) { record.value -= 2; });
    health.RemoveObserver(&counter);
    EXPECT_EQ(unit.health().value, 3);
    EXPECT_EQ(counter.events, 0);

    auto noChange = [](auto&) {};
    EXPECT_THROW(engine::ecs::EditUnheard<ecs::Damage>(game, unit.id(), GameComponentsLookup::Damage, noChange),
                 engine::ecs::MissingComponentError);
    unit.AddHashCode(7);
    EXPECT_THROW(engine::ecs::EditUnheard<ecs::HashCode>(game, unit.id(), GameComponentsLookup::HashCode, noChange),
                 engine::ecs::EcsError);
}

}  // namespace
}  // namespace ecs_test

namespace ecs_test {
namespace {

TEST_F(EntityTest, ComponentAddedWhileTheEntityIsDestroyedGoesWithIt) {
    // Health and Timer sit far apart in the presence bits: the added Timer lands in a part the entity did not use
    // when its destruction began.
    struct Rearmer final : engine::ecs::GroupObserver {
        GameEntity unit;
        void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId, engine::ecs::GroupEvent) override {
            if (!unit.hasTimer())
                unit.AddTimer(1.0f);
        }
    } rearmer;
    GameEntity unit = game.CreateEntity();
    unit.AddHealth(1);
    rearmer.unit = unit;
    auto& health = game.GetGroup(GameMatcher::Health);
    auto& timers = game.GetGroup(GameMatcher::Timer);
    health.AddObserver(&rearmer, false, true);
    unit.Destroy();
    health.RemoveObserver(&rearmer);
    EXPECT_FALSE(unit.alive());
    EXPECT_TRUE(timers.empty());
    GameEntity reused = game.CreateEntity();
    EXPECT_EQ(reused.id().index, unit.id().index);
    EXPECT_FALSE(reused.hasTimer());
    EXPECT_FALSE(reused.hasHealth());
}

// Walking a group: each walk is a copy of its own, so a walk inside a walk of the same group, or one that changes
// the group, leaves the outer walk as it was.
using MembersTest = ContextsTest;

std::vector<int> Healths(GameEntities entities) {
    std::vector<int> out;
    for (GameEntity e : entities)
        out.push_back(e.alive() ? e.health().value : -1);
    return out;
}

TEST_F(MembersTest, NestedWalkOfOneGroupKeepsTheOuterWalk) {
    for (int value : {1, 2, 3})
        game.CreateEntity().AddHealth(value);
    GameGroup bound(game, GameMatcher::Health);

    std::vector<std::pair<int, int>> pairs;
    for (GameEntity outer : Members(bound)) {
        if (!outer.alive()) {
            pairs.emplace_back(-1, -1);
            continue;
        }
        // The inner walk changes the group under the outer one: it destroys a member and adds another.
        for (GameEntity inner : Members(bound)) {
            pairs.emplace_back(outer.health().value, inner.health().value);
            if (outer.health().value == 1 && inner.health().value == 3) {
                inner.Destroy();
                game.CreateEntity().AddHealth(10);
            }
        }
    }
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 10}, {-1, -1}};
    EXPECT_EQ(pairs, expected);
}

TEST_F(MembersTest, AWalkIsACopyThatOutlivesChangesToTheGroup) {
    GameEntity a = game.CreateEntity();
    a.AddHealth(1);
    game.CreateEntity().AddHealth(2);
    const auto first = Members(game, GameMatcher::Health);
    a.Destroy();
    game.CreateEntity().AddHealth(3);
    const auto second = Members(game, GameMatcher::Health);
    EXPECT_EQ(Healths(first), (std::vector<int>{-1, 2}));
    EXPECT_EQ(Healths(second), (std::vector<int>{2, 3}));
    EXPECT_EQ(FirstMember(game, GameMatcher::Health).health().value, 2);
    EXPECT_TRUE(FirstMember(game, GameMatcher::Timer).null());
}

// A walk that is kept lends its entities to a helper as a span. One about to be dropped lends none: its buffer goes
// back to the thread's spares and serves the next walk while the span would still read it, which no sanitizer sees.
TEST_F(MembersTest, OnlyAKeptWalkLendsItsEntitiesAsASpan) {
    using Walk = decltype(Members(game, GameMatcher::Health));
    static_assert(std::is_convertible_v<const Walk&, GameEntities>);
    static_assert(std::is_convertible_v<Walk&, GameEntities>);
    static_assert(!std::is_convertible_v<Walk, GameEntities>, "GameEntities units = Members(...) must not compile");
    static_assert(!std::is_convertible_v<const Walk, GameEntities>);
    static_assert(!std::is_constructible_v<GameEntities, Walk>);
    static_assert(!std::is_constructible_v<GameEntities, Walk::iterator, Walk::iterator>);

    game.CreateEntity().AddHealth(4);
    const auto walk = Members(game, GameMatcher::Health);
    const GameEntities lent = walk;
    EXPECT_EQ(lent.data(), walk.data());
    EXPECT_EQ(Healths(walk), (std::vector<int>{4}));
}

template <class S>
concept Sliceable = requires(S items) {
    items.subspan(0);
    items.first(1);
    items.last(1);
};

// A span kept past its named walk, in a member or handed back by a helper, points into a buffer the next walk
// borrows. A checked build refuses to read it; one still held, or moved on with its buffer, reads as before. Nor
// does a checked span hand its entities on unchecked, as a slice or a copy into a plain span.
TEST_F(MembersTest, ASpanReadAfterItsWalkWasDroppedFailsInACheckedBuild) {
    static_assert(!engine::ecs::kWalksChecked || !Sliceable<GameEntities>);
    if (!engine::ecs::kWalksChecked)
        GTEST_SKIP() << "only a checked build stamps the spans its walks lend";
    game.CreateEntity().AddHealth(4);
    const auto lendDropped = [this] {
        const auto walk = Members(game, GameMatcher::Health);
        return GameEntities(walk);
    };
    struct Kept {
        GameEntities units;
    } kept;
    {
        const auto walk = Members(game, GameMatcher::Health);
        kept.units = walk;
        EXPECT_EQ(Healths(kept.units), (std::vector<int>{4}));
    }
    const GameEntities returned = lendDropped();
    game.CreateEntity().AddHealth(7);
    auto next = Members(game, GameMatcher::Health);
    EXPECT_THROW(Healths(kept.units), engine::ecs::StaleWalkError);
    EXPECT_THROW(static_cast<void>(returned.size()), engine::ecs::StaleWalkError);
    EXPECT_THROW(static_cast<void>(returned[0]), engine::ecs::StaleWalkError);
    EXPECT_THROW(static_cast<void>(std::span<const GameEntity>(returned)), engine::ecs::StaleWalkError);

    const GameEntities lent = next;
    const auto moved = std::move(next);
    EXPECT_EQ(Healths(lent), (std::vector<int>{4, 7}));
}

}  // namespace
}  // namespace ecs_test

namespace ecs_test {
namespace {

// Destruction reads only the parts of the presence bits an entity uses. Armor, Timer, Damage, Health with Hit, and
// Unit lie in five different parts, in that order.
TEST_F(EntityTest, DestructionTellsEveryGroupItsRemovalInSlotOrder) {
    struct Recorder final : engine::ecs::GroupObserver {
        std::vector<std::string>* heard = nullptr;
        std::string name;
        std::function<void()> onRemoved;
        void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId, engine::ecs::GroupEvent event) override {
            heard->push_back((event == engine::ecs::GroupEvent::Added ? "+" : "-") + name);
            if (event == engine::ecs::GroupEvent::Removed && onRemoved)
                onRemoved();
        }
    };
    struct Case {
        const char* what;
        bool armorRemovalAddsTimer;  // a part the entity did not use, ahead of the sweep
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"as held", false, {"-Armor", "-Damage", "-Health and Damage", "-Health", "-Hit", "-Unit"}},
        {"a part filled ahead of the sweep",
         true,
         {"-Armor", "+Timer", "-Timer", "-Damage", "-Health and Damage", "-Health", "-Hit", "-Unit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> heard;
        GameEntity unit = game.CreateEntity();
        unit.isUnit(true);
        unit.isHit(true);
        unit.AddHealth(3);
        unit.AddDamage(2);
        unit.AddArmor(1);
        const std::vector<std::pair<std::string, engine::ecs::Group*>> groups = {
            {"Armor", &game.GetGroup(GameMatcher::Armor)},
            {"Timer", &game.GetGroup(GameMatcher::Timer)},
            {"Damage", &game.GetGroup(GameMatcher::Damage)},
            {"Health", &game.GetGroup(GameMatcher::Health)},
            {"Health and Damage", &game.GetGroup(GameMatcher::AllOf({GameMatcher::Health, GameMatcher::Damage}))},
            {"Hit", &game.GetGroup(GameMatcher::Hit)},
            {"Unit", &game.GetGroup(GameMatcher::Unit)},
        };
        std::vector<std::unique_ptr<Recorder>> recorders;
        for (const auto& [name, group] : groups) {
            recorders.push_back(std::make_unique<Recorder>());
            recorders.back()->heard = &heard;
            recorders.back()->name = name;
            group->AddObserver(recorders.back().get(), true, true);
        }
        if (c.armorRemovalAddsTimer)
            recorders[0]->onRemoved = [unit] { unit.AddTimer(1.0f); };
        EXPECT_FALSE(game.IsEmpty(unit.id()));
        unit.Destroy();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            groups[i].second->RemoveObserver(recorders[i].get());
            EXPECT_TRUE(groups[i].second->empty()) << groups[i].first;
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(unit.alive());
        GameEntity reused = game.CreateEntity();
        EXPECT_EQ(reused.id().index, unit.id().index);
        EXPECT_TRUE(game.IsEmpty(reused.id()));
        reused.AddTimer(2.0f);
        EXPECT_FALSE(game.IsEmpty(reused.id()));
        reused.RemoveTimer();
        EXPECT_TRUE(game.IsEmpty(reused.id()));
        reused.Destroy();
    }
}

}  // namespace
}  // namespace ecs_test
