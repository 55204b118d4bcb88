// Generated event systems: who is called, with what, and in which order.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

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

// A view that, when it hears, changes the list it was called from.
class ChangingHealthView final : public engine::Object, public IHealthListener {
public:
    explicit ChangingHealthView(std::function<void(GameEntity)> change) : change_(std::move(change)) {}
    void OnHealth(GameEntity entity, int) override {
        ++calls;
        if (change_)
            change_(entity);
    }
    int calls = 0;

private:
    std::function<void(GameEntity)> change_;
};

// A listener may register or unregister while it is called, alone or among others: who was listening when the
// event fired is called, whoever is added in a call is heard from the next pass, and a dropped list is heard no more.
TEST_F(EventTest, AListenerMayChangeItsListDuringItsCall) {
    struct Case {
        const char* what;
        bool withOther;   // another view listens after the changing one
        bool dropsList;   // the change removes the listener component, else it adds the other view once more
        int otherFirst;   // the other view's calls after the pass of the change
        int otherSecond;  // and after one more pass
    };
    const Case cases[] = {
        {"alone, adds another", false, false, 0, 1},
        {"alone, drops the list", false, true, 0, 0},
        {"among others, adds another", true, false, 1, 3},
        {"among others, drops the list", true, true, 1, 1},
    };
    for (const Case& c : cases) {
        HealthView other;
        bool changed = false;
        ChangingHealthView changing([&](GameEntity entity) {
            if (std::exchange(changed, true))
                return;
            if (c.dropsList)
                entity.RemoveHealthListener();
            else
                entity.AddHealthListener(other);
        });
        GameEntity e = game.CreateEntity();
        e.AddHealthListener(changing);
        if (c.withOther)
            e.AddHealthListener(other);
        e.AddHealth(5);
        events.Execute();
        EXPECT_EQ(changing.calls, 1) << c.what;
        EXPECT_EQ(static_cast<int>(other.heard.size()), c.otherFirst) << c.what;
        e.ReplaceHealth(4);
        events.Execute();
        EXPECT_EQ(changing.calls, c.dropsList ? 1 : 2) << c.what;
        EXPECT_EQ(static_cast<int>(other.heard.size()), c.otherSecond) << c.what;
    }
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
    OrderView listener;
    GameEntity e = game.CreateEntity();
    e.AddTimerActionPreparedFinishListener(listener);
    e.AddTimerActionPreparedListener(listener);
    e.AddAliveListener(listener);
    e.isTimerActionPreparedFinish(true);
    e.AddTimerActionPrepared(1.5f);
    e.isAlive(true);
    events.Execute();
    const std::vector<std::string_view> expected = {"Alive", "TimerActionPrepared", "TimerActionPreparedFinish"};
    EXPECT_EQ(listener.order, expected);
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
    RaisingView listener;
    GameEntity e = game.CreateEntity();
    e.AddArmorListener(listener);
    e.AddAliveListener(listener);
    e.AddAttackListener(listener);
    e.AddArmor(1);
    events.Execute();
    EXPECT_EQ(listener.heard, (std::vector<std::string_view>{"Armor", "Attack"}));
    listener.heard.clear();
    events.Execute();
    EXPECT_EQ(listener.heard, (std::vector<std::string_view>{"Alive", "Armor"}));
}

TEST_F(EventTest, ListenerMustBeAView) {
    struct Bare final : IHealthListener {
        void OnHealth(GameEntity, int) override {}
    } bare;
    EXPECT_THROW(game.CreateEntity().AddHealthListener(bare), engine::ecs::EcsError);
}

using BuffTable = std::map<ButtonType, std::pair<int, int>>;

class BuffTableView final : public engine::Object, public IUiBuffElementsListener {
public:
    void OnUiBuffElements(UiEntity, const BuffTable& value) override { heard.push_back(value); }
    std::vector<BuffTable> heard;
};

// A list or a map edited in place is put back with a replace: its listeners and the reactive rules on it hear
// the edited value.
TEST(EditInPlaceTest, ListenersAndReactiveRulesHearTheEdit) {
    Contexts contexts;
    UiEventSystems events{contexts.ui};
    UiEntity table = contexts.ui.CreateEntity();
    table.AddUiBuffElements(BuffTable{{ButtonType::Speed, {1, 10}}});
    BuffTableView view;
    table.AddUiBuffElementsListener(view);
    events.Execute();
    ASSERT_EQ(view.heard.size(), 1u);

    table.EditUiBuffElements([](BuffTable& buffs) { buffs[ButtonType::Aura] = {2, 20}; });
    events.Execute();
    ASSERT_EQ(view.heard.size(), 2u);
    EXPECT_EQ(view.heard[1], (BuffTable{{ButtonType::Speed, {1, 10}}, {ButtonType::Aura, {2, 20}}}));

    std::vector<std::vector<GameEntity>> batches;
    engine::ecs::Systems rules;
    rules.Add<RecordingSystem>(contexts.game, GameMatcher::ReceivedBattlePassRewards.Added(), batches);
    GameEntity track = contexts.game.SetReceivedBattlePassRewards(std::vector<int>{3});
    rules.Execute();
    track.EditReceivedBattlePassRewards([](std::vector<int>& claimed) { claimed.push_back(5); });
    rules.Execute();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[1].at(0) == track);
    EXPECT_EQ(track.receivedBattlePassRewards().Value, (std::vector<int>{3, 5}));
}

}  // namespace
}  // namespace ecs_test
