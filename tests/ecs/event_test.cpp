// Generated event systems: who is called, with what, and in which order.
#include <memory>

#include "ecs_test_support.h"

namespace ecs_test {
namespace {

class EventTest : public ContextsTest {
protected:
    GameEventSystems events{game};
    HealthView view;
};

TEST_F(EventTest, ReplacedThreeTimesInOnePassCallsOnceWithTheLastValue) {
    GameEntity e = game.CreateEntity();
    e.AddHealthListener(view);
    e.AddHealth(9);
    e.ReplaceHealth(7);
    e.ReplaceHealth(7);
    events.Execute();
    ASSERT_EQ(view.heard.size(), 1u);
    EXPECT_EQ(view.heard[0].value, 7);
    EXPECT_TRUE(view.heard[0].entity == e);

    e.ReplaceHealth(7);  // next frame, same value: another call
    events.Execute();
    EXPECT_EQ(view.heard.size(), 2u);

    e.ReplaceHealth(1);
    e.Destroy();  // replaced, then destroyed: nothing
    events.Execute();
    EXPECT_EQ(view.heard.size(), 2u);
}

TEST_F(EventTest, DeadViewIsSkippedAndDoubleRegistrationCallsTwice) {
    GameEntity e = game.CreateEntity();
    auto gone = std::make_unique<HealthView>();
    e.AddHealthListener(*gone);
    e.AddHealthListener(view);
    e.AddHealthListener(view);
    gone.reset();
    e.AddHealth(4);
    events.Execute();
    EXPECT_EQ(view.heard.size(), 2u);
    EXPECT_EQ(e.healthListener().value.size(), 3u);
}

TEST_F(EventTest, UnregisteringKeepsOrDropsTheComponent) {
    GameEntity e = game.CreateEntity();
    e.AddHealthListener(view);
    e.RemoveHealthListener(view, false);
    EXPECT_TRUE(e.hasHealthListener());
    EXPECT_TRUE(e.healthListener().value.empty());
    e.AddHealthListener(view);
    e.RemoveHealthListener(view, true);
    EXPECT_FALSE(e.hasHealthListener());
}

class StarterMoneyView final : public engine::Object, public IStarterMoneyRemovedListener {
public:
    void OnStarterMoneyRemoved(GameEntity) override { ++calls; }
    int calls = 0;
};

TEST_F(EventTest, RemovedListenerHearsRemovalButNotDestruction) {
    StarterMoneyView removed;
    GameEntity e = game.CreateEntity();
    e.AddStarterMoneyRemovedListener(removed);
    e.isStarterMoney(true);
    e.isStarterMoney(false);
    events.Execute();
    EXPECT_EQ(removed.calls, 1);
    e.isStarterMoney(true);
    e.Destroy();
    events.Execute();
    EXPECT_EQ(removed.calls, 1);
}

class AliveEnemiesView final : public engine::Object, public IAnyAliveEnemiesCountListener {
public:
    AliveEnemiesView(std::vector<std::pair<int, int>>& log, int id) : log_(log), id_(id) {}
    void OnAnyAliveEnemiesCount(GameEntity, int value) override { log_.push_back({id_, value}); }

private:
    std::vector<std::pair<int, int>>& log_;
    int id_;
};

TEST_F(EventTest, AnyListenersHearEveryChangedEntityHolderByHolder) {
    std::vector<std::pair<int, int>> log;
    AliveEnemiesView first(log, 1), second(log, 2);
    game.CreateEntity().AddAnyAliveEnemiesCountListener(first);
    game.CreateEntity().AddAnyAliveEnemiesCountListener(second);
    game.CreateEntity().AddAliveEnemiesCount(10);
    game.CreateEntity().AddAliveEnemiesCount(20);
    events.Execute();
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {2, 10}, {1, 20}, {2, 20}};
    EXPECT_EQ(log, expected);
}

// Records the order in which listeners of three components are called.
class OrderView final : public engine::Object,
                        public IAliveListener,
                        public ITimerActionPreparedListener,
                        public ITimerActionPreparedFinishListener {
public:
    void OnAlive(GameEntity) override { order.push_back("Alive"); }
    void OnTimerActionPrepared(GameEntity, float) override { order.push_back("TimerActionPrepared"); }
    void OnTimerActionPreparedFinish(GameEntity) override { order.push_back("TimerActionPreparedFinish"); }
    std::vector<std::string_view> order;
};

TEST_F(EventTest, ListenersRunInTheEventSystemsOrder) {
    OrderView view;
    GameEntity e = game.CreateEntity();
    e.AddTimerActionPreparedFinishListener(view);
    e.AddTimerActionPreparedListener(view);
    e.AddAliveListener(view);
    e.isTimerActionPreparedFinish(true);
    e.AddTimerActionPrepared(1.5f);
    e.isAlive(true);
    events.Execute();
    const std::vector<std::string_view> expected = {"Alive", "TimerActionPrepared", "TimerActionPreparedFinish"};
    EXPECT_EQ(view.order, expected);
}

// A listener of Armor that raises Alive (an earlier row of the table), Attack (a later one) and its own Armor again,
// the first time it is called.
class RaisingView final : public engine::Object, public IArmorListener, public IAliveListener, public IAttackListener {
public:
    void OnArmor(GameEntity e, int value) override {
        heard.push_back("Armor");
        if (value != 1)
            return;
        e.isAlive(true);
        e.isAttack(true);
        e.ReplaceArmor(2);
    }
    void OnAlive(GameEntity) override { heard.push_back("Alive"); }
    void OnAttack(GameEntity) override { heard.push_back("Attack"); }
    std::vector<std::string_view> heard;
};

TEST_F(EventTest, AListenersChangeReachesLaterRowsThisPassAndTheRestNextPass) {
    RaisingView view;
    GameEntity e = game.CreateEntity();
    e.AddArmorListener(view);
    e.AddAliveListener(view);
    e.AddAttackListener(view);
    e.AddArmor(1);
    events.Execute();
    EXPECT_EQ(view.heard, (std::vector<std::string_view>{"Armor", "Attack"}));
    view.heard.clear();
    events.Execute();
    EXPECT_EQ(view.heard, (std::vector<std::string_view>{"Alive", "Armor"}));
}

TEST_F(EventTest, ListenerMustBeAView) {
    struct Bare final : IHealthListener {
        void OnHealth(GameEntity, int) override {}
    } bare;
    EXPECT_THROW(game.CreateEntity().AddHealthListener(bare), engine::ecs::EcsError);
}

}  // namespace
}  // namespace ecs_test
