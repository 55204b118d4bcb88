// The pad rules of the older trader layout, which no list of the game builds: each is run on its own here.
#include <gtest/gtest.h>

#include "core/common/detection_area.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/trade/trader/idle_pad_systems.h"
#include "game/trade/trader/trader_views.h"

namespace {

// Each test builds pads, zones and spawn points around one trader, raises a flag or load trigger
// and checks which pads changed. The zones live in lists on the trader's view, and a pad finds its
// own by using its button index as the position in the list. Frame sets the clock, runs the pad
// rules and then the cleanup, so one-frame events are gone when it returns. Most tests pair a
// chosen pad with an idle one to show where a rule stops.
struct PadWorld {
    PadWorld() {
        systems.Add<IdlePadSystems>(contexts.game, clock);
        systems.Add<GameCleanupSystems>(contexts.game);
        systems.Initialize();
        trader = contexts.game.CreateEntity();
        trader.isTrader(true);
        view = &world.CreateObject("trader").AddBehaviour<TraderView>();
        trader.AddTraderView(engine::Ref<TraderView>(view));
    }
    ~PadWorld() { systems.TearDown(); }

    // A zone at x with a size of 2, in the given list of the trader's view.
    void Zone(std::vector<engine::Ref<DetectionArea>>& list, float x) {
        engine::SceneObject& object = world.CreateObject("zone");
        object.transform().SetPosition({x, 0, 0});
        auto& zone = object.AddBehaviour<DetectionArea>();
        zone.size = {2, 1, 2};
        // The order of the Zone calls gives the zones their indices: the first call is zone 0, the
        // second zone 1.
        list.emplace_back(&zone);
    }
    GameEntity Pad(int index, bool chosen) {
        GameEntity pad = contexts.game.CreateEntity();
        pad.isTraderBuffButton(true);
        pad.AddTraderBuffButtonIndex(index);
        // A pad starts with empty bounds, point index -1 and inactive, so a pad that a rule passed
        // over can be told from one it changed.
        pad.AddBounds(engine::Bounds{});
        pad.AddBuffChoosenForButton(chosen);
        pad.AddTraderBuffButtonIndexForPoints(-1);
        pad.AddTraderBuffButtonActive(false);
        pad.AddPosition({0, 0, 0});
        return pad;
    }
    GameEntity Point(int index, engine::Vec3 at) {
        GameEntity point = contexts.game.CreateEntity();
        point.isPointsForSpawnButtons(true);
        point.AddIndex(index);
        point.AddPosition(at);
        return point;
    }
    void Frame(float seconds = 0.1f) {
        // The clock must move before Execute, because the timers subtract this frame's seconds.
        clock.BeginFrame(seconds);
        systems.Execute();
        systems.Cleanup();
    }

    Contexts contexts;
    engine::World world;
    engine::FrameClock clock;
    engine::ecs::Systems systems;
    GameEntity trader;
    TraderView* view = nullptr;
};

TEST(IdlePads, ChangeBoundsGivesOnlyChosenPadsTheirFirstLevelZone) {
    PadWorld w;
    w.Zone(w.view->DetectionAreasForlvl1, 10);
    w.Zone(w.view->DetectionAreasForlvl1, 20);
    // This zone lies in the other list and must not be used. That list has a single entry, so
    // reading it by mistake would leave the pad with index 1 without a zone.
    w.Zone(w.view->DetectionAreas, 99);
    // Index 1 takes the second zone, at x 20. The zone's size of 2 gives extents of 1.
    GameEntity chosen = w.Pad(1, true);
    GameEntity idle = w.Pad(0, false);
    // The list has two zones, so index 5 is out of range. The rule must leave the pad's bounds
    // alone and not read past the end.
    GameEntity beyond = w.Pad(5, true);

    w.contexts.game.CreateEntity().isChangeBounds(true);
    w.Frame();

    EXPECT_FLOAT_EQ(chosen.bounds().value.center.x, 20) << "the first level's zone of its own index";
    EXPECT_FLOAT_EQ(chosen.bounds().value.extents.x, 1);
    EXPECT_EQ(idle.bounds().value, engine::Bounds{}) << "a pad not offered keeps no zone";
    EXPECT_EQ(beyond.bounds().value, engine::Bounds{}) << "an index past the list has no zone to take";
}

TEST(IdlePads, ASpentAdvertMarksEveryPadAndItsEventGoes) {
    PadWorld w;
    GameEntity a = w.Pad(0, true);
    GameEntity b = w.Pad(1, false);
    GameEntity use = w.contexts.game.CreateEntity();
    use.isVendorRewardUse(true);
    w.Frame();
    EXPECT_TRUE(a.vendorRewardUsed().value);
    EXPECT_TRUE(b.vendorRewardUsed().value);
    EXPECT_FALSE(use.alive()) << "the one-frame event's entity is gone at the frame's end";
}

TEST(IdlePads, APadsFailedLoadAsksTheTraderForNewBuffsAndOtherLoadsDoNot) {
    PadWorld w;
    // This entity is not a trader's pad, so its failed load must not reach the trader.
    GameEntity other = w.contexts.game.CreateEntity();
    other.systemTriggerLoadingDataFailed(true);
    w.Frame();
    EXPECT_FALSE(w.trader.isGetRandomTradersBuffs());

    w.Pad(0, false).systemTriggerLoadingDataFailed(true);
    w.Frame();
    EXPECT_TRUE(w.trader.isGetRandomTradersBuffs());
}

TEST(IdlePads, AChosenPadsLoadPutsItOnTheLastSpawnPoint) {
    PadWorld w;
    w.Zone(w.view->DetectionAreas, 5);
    w.Zone(w.view->DetectionAreas, 7);
    // Point 1 is made before point 0, so a rule that took the newest point would put the pad at x
    // 2 and fail the check for x 4.
    w.Point(1, {4, 0, 1});
    w.Point(0, {2, 0, 1});
    GameEntity chosen = w.Pad(1, true);
    GameEntity idle = w.Pad(0, false);
    chosen.systemTriggerLoadingDataSuccessful(true);
    idle.systemTriggerLoadingDataSuccessful(true);
    w.Frame();

    EXPECT_EQ(chosen.traderBuffButtonIndexForPoints().value, 1);
    EXPECT_TRUE(chosen.traderBuffButtonActive().value);
    EXPECT_FLOAT_EQ(chosen.position().value.x, 4);
    // The zone comes from the view's list and not from the pad's new place: the pad stands at x 4
    // while its bounds are centred on x 7.
    EXPECT_FLOAT_EQ(chosen.bounds().value.center.x, 7) << "the zone of the pad's own index";
    EXPECT_EQ(idle.traderBuffButtonIndexForPoints().value, -1);
    EXPECT_FALSE(idle.traderBuffButtonActive().value);
}

TEST(IdlePads, ThePadsTickCountsDownWhileThePadIsHeldAndEndsWhenLeft) {
    PadWorld w;
    GameEntity pad = w.Pad(0, true);
    pad.isPlayerInsideDetectionArea(true);
    GameEntity hero = w.contexts.game.CreateEntity();
    hero.isPlayer(true);
    // The timer sits on the hero, not on the pad. The first frame takes it from 0.25 to 0.15, and
    // the next one, of 0.2 seconds, runs it out.
    hero.AddTimerMoveCurrency(0.25f);
    w.Frame(0.1f);
    EXPECT_NEAR(hero.timerMoveCurrency().vlaue, 0.15f, 1e-5f);

    // The tick that runs out asks the held pad for a coin; the request lasts until the frame's end.
    w.clock.BeginFrame(0.2f);
    w.systems.Execute();
    EXPECT_TRUE(pad.toDoCheckSpendCurrency());
    EXPECT_FALSE(hero.hasTimerMoveCurrency());
    w.systems.Cleanup();

    // One second cannot run out in a frame of 0.1, so if the timer is gone, leaving the pad
    // removed it.
    hero.AddTimerMoveCurrency(1.0f);
    pad.isPlayerInsideDetectionArea(false);
    w.Frame();
    EXPECT_FALSE(hero.hasTimerMoveCurrency()) << "leaving the pad ends the tick";
}

}  // namespace
