/*
 * Steps tweens by hand-fed time and checks the values they write, the order of their callbacks and
 * what their handles report. googletest builds the fixture anew for each test, so its manager,
 * value and log start fresh. Time passes only through Update, which takes a scaled and an unscaled
 * delta; Frames gives both the same one. Rewind, Restart and a kill that completes write the value
 * at once, without a step. Callbacks hold test locals by reference, so a handle used inside its
 * own callback is declared first and assigned afterwards.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_fixture.h"

namespace engine::test {
namespace {

TEST_F(TweenTest, CallbacksRunStartUpdateCompleteKillInOrder) {
    Tween t = Move(1, 0.2f);
    Trace(t, "t");
    // Two frames of 0.1 s fill the 0.2 s. The third finds the tween already killed and must add
    // nothing to the log.
    Frames(3);
    EXPECT_EQ(log, (Log{"t:start", "t:update", "t:update", "t:step", "t:complete", "t:kill"}));
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsReadAtFirstPlayNotAtCreation) {
    Move(10, 1).SetDelay(0.5f);
    value = 4;  // moved after the tween was built
    tweens.Update(0.4f, 0.4f);
    EXPECT_FLOAT_EQ(value, 4);  // still waiting
    value = 6;
    tweens.Update(0.2f, 0.2f);  // the delay ends 0.1 s into this step
    // The start is read as 6 when the delay runs out, not as 0 at creation or 4 during the wait.
    // With 0.1 s of the 1 s spent, 6 + (10 - 6) * 0.1 = 6.4.
    EXPECT_FLOAT_EQ(value, 6.4f);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, ZeroLengthTweenStartsUpdatesAndCompletesInItsFirstStepEvenWithoutTime) {
    Tween t = Move(3, 0);
    Trace(t, "t");
    // A delta of 0 is enough, as there is no length to fill; the tween must not wait for a frame
    // in which time moves.
    tweens.Update(0, 0);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(log, (Log{"t:start", "t:update", "t:step", "t:complete", "t:kill"}));
}

struct LoopCase {
    int loops;
    LoopType type;
    float endValue;
    int steps;  // step-complete callbacks
};

class LoopEndValues : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Each loop lasts 0.25 s, so three loops need 0.75 s and their 11 frames give 1.1 s, leaving time
// to spare. The step callback counts the last loop too.
TEST_P(LoopEndValues, EndWhereTheLastLoopEnds) {
    const LoopCase c = GetParam();
    int steps = 0;
    bool completed = false;
    Move(1, 0.25f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { completed = true; });
    Frames(c.loops * 3 + 2);  // 0.3 s a loop, and a frame crossing two boundaries is counted too
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(value, c.endValue);
    EXPECT_EQ(steps, c.steps);
}

// A Restart loop ends at 1 whatever the count. Yoyo turns round at each boundary, so two loops end
// back at 0 and three end at 1.
INSTANTIATE_TEST_SUITE_P(Loops, LoopEndValues,
                         ::testing::Values(LoopCase{1, LoopType::Restart, 1, 1}, LoopCase{3, LoopType::Restart, 1, 3},
                                           LoopCase{2, LoopType::Yoyo, 0, 2}, LoopCase{3, LoopType::Yoyo, 1, 3}));

TEST_F(TweenTest, YoyoRunsBackThroughTheSameValues) {
    Move(1, 1).SetLoops(2, LoopType::Yoyo);
    // The unscaled delta is 0 here, so the movement must come from the scaled one, the first
    // argument.
    tweens.Update(0.25f, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tweens.Update(1.0f, 0);  // 0.25 into the way back
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndIgnoreComplete) {
    bool completed = false;
    Tween t = Move(1, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 37 s of play, about 370 loops. The step does not divide the loop length, so frames stop at
    // shifting points of a loop, and the final value is checked only to lie between 0 and 1.
    Frames(1000, 0.037f);
    t.Complete();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 1);
}

TEST_F(TweenTest, KillFromItsOwnCallbacks) {
    Tween t;
    int updates = 0;
    t = Move(1, 1).OnUpdate([&] {
        if (++updates == 2)
            t.Kill();
    });
    t.OnKill([&] { log.push_back("kill"); });
    Frames(10);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(log, (Log{"kill"}));
    EXPECT_FALSE(t.IsActive());
    // The value is written before the update callback runs, so a kill in the second update leaves
    // it at 0.2. No later frame moves it.
    EXPECT_FLOAT_EQ(value, 0.2f);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, RestartFromItsOwnCompleteCallbackKeepsItAlive) {
    int completions = 0;
    Tween t;
    // The manager has to look at the tween again after this callback returns: if it killed on the
    // strength of the completion alone, the restarted tween would be lost. Three runs of 0.2 s
    // take 6 of the 20 frames.
    t = Move(1, 0.2f).OnComplete([&] {
        if (++completions < 3)
            t.Restart();
    });
    Frames(20);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.IsActive());  // the third completion was not restarted, so auto-kill took it
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, RebuildFromOwnCallbackReusesNothingUnsafely) {
    // A tween that, on completion, kills itself and makes a new one in the same handle variable.
    Tween t;
    int built = 0;
    std::function<void()> build = [&] {
        ++built;
        // Auto-kill is off, so each tween goes only by the Kill in its own callback. That callback
        // is still running when build() makes the next tween and overwrites the handle it was
        // reached through.
        t = Move(static_cast<float>(built), 0.1f).SetAutoKill(false).OnComplete([&] {
            t.Kill();
            if (built < 4)
                build();
        });
    };
    build();
    Frames(12);
    EXPECT_EQ(built, 4);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(tweens.LiveCount(), 0u);
    // Four tweens are made one after another, so the pool stays this small only if killed slots
    // are taken again.
    EXPECT_LE(tweens.PoolSize(), 2u);
}

TEST_F(TweenTest, KeptAfterCompletionCanRewindRestartAndPlayBackwards) {
    Tween t = Move(1, 0.2f).SetAutoKill(false);
    Trace(t, "t");
    Frames(3);
    ASSERT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    log.clear();

    t.PlayBackwards();
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0);
    // Going back over 0.2 s takes two updates, and reaching the start reports a rewind, not a step
    // or a completion. The third frame logs nothing because the tween has stopped there.
    EXPECT_EQ(log, (Log{"t:update", "t:update", "t:rewind"}));
    EXPECT_FALSE(t.IsPlaying());

    t.PlayForward();
    Frames(3);
    EXPECT_FLOAT_EQ(value, 1);

    log.clear();
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0);
    // A direct Rewind writes the start value itself and reports only the rewind, with no update
    // callback.
    EXPECT_EQ(log, (Log{"t:rewind"}));
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0);  // rewound means paused

    t.Restart();
    Frames(1);
    // Restart also sets a rewound, paused tween playing again: 0.1 s of 0.2 s is half way.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RestartReplaysFromTheFirstStartNotFromWhereItStoodLater) {
    Tween t = Move(10, 1).SetAutoKill(false);
    value = 2;
    Frames(11);
    EXPECT_FLOAT_EQ(value, 10);
    t.Restart();
    // No frame runs after Restart, so the value must be put back at once. The 2 was read in the
    // first frame and is kept; reading the start again would give 10.
    EXPECT_FLOAT_EQ(value, 2);
}

TEST_F(TweenTest, PausedTweensHoldTheirFrames) {
    Tween t = Move(1, 1);
    Frames(2);
    t.Pause();
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.2f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.3f);
}

TEST_F(TweenTest, AnUpdateCallbackRunsFromWhenItIsSetUntilItIsClearedOrItsSlotIsReused) {
    int first = 0;
    int second = 0;
    Tween t = Move(1, 10);
    Frames(2);
    t.OnUpdate([&] {
        ++first;
        t.OnUpdate([&] { ++second; });  // replaces itself from inside its own call
    });
    // The first frame calls the old callback, which swaps in the new one; the other two frames
    // call the new one, hence 1 and 2.
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    t.OnUpdate({});
    Frames(2);
    EXPECT_EQ(second, 2);
    t.OnUpdate([&] { ++second; });
    Frames(1);
    EXPECT_EQ(second, 3);
    t.Kill();
    Move(1, 10);  // takes the killed tween's slot
    Frames(2);
    // The new tween has no update callback of its own, so a count above 3 would mean that the slot
    // kept the killed tween's.
    EXPECT_EQ(second, 3);
}

TEST_F(TweenTest, PausingFromItsOwnUpdateHoldsItWhereItIs) {
    Tween t;
    bool stop = false;
    t = Move(1, 1).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] {
        if (stop)
            t.Pause();
    });
    Frames(3);
    stop = true;
    Frames(1);
    Frames(5);
    // The frame that pauses has already written its step, so the value rests at 0.4 and not at
    // 0.3.
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0;
    tweens.To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1, Ease::Linear);
    Move(1, 1).SetUnscaled(true);
    for (int i = 0; i < 5; ++i)
        tweens.Update(0, 0.1f);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RetargetRunsFromWhereTheValueIsToTheNewEnd) {
    Tween t = Move(10, 1).SetAutoKill(false);
    Frames(5);
    ASSERT_FLOAT_EQ(value, 5);
    t.ChangeEndValue(0.0f);
    EXPECT_FLOAT_EQ(value, 5);  // no jump back to the old start
    Frames(5);
    // Retargeting starts the full duration over from the current value: 5 + (0 - 5) * 0.5 = 2.5.
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.ChangeValues(100.0f, 200.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 150);
    t.ChangeEndValue(Vec3(1));  // wrong type: nothing changes
    Frames(1);
    // The rejected change leaves the elapsed time alone as well: 0.6 s of the way from 100 to 200
    // is 160.
    EXPECT_FLOAT_EQ(value, 160);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3;
    Move(4, 0.1f).SetRelative();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutComplete) {
    float other = 0;
    Tween a = Move(1, 1).SetTarget(7);
    Tween b =
        tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 5, 1, engine::Ease::OutQuad).SetTarget(7);
    Tween c = Move(1, 1).SetTarget(8);
    Trace(a, "a");
    Trace(b, "b");
    Frames(1);
    log.clear();

    EXPECT_EQ(tweens.KillTarget(7, false), 1 + 1);
    // A plain kill reports neither step nor completion, and the tweens go in the order they were
    // made.
    EXPECT_EQ(log, (Log{"a:kill", "b:kill"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_LT(other, 5);

    Tween d =
        tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 5, 1, engine::Ease::OutQuad).SetTarget(9);
    Trace(d, "d");
    log.clear();
    EXPECT_EQ(tweens.KillTarget(9, true), 1);
    EXPECT_FLOAT_EQ(other, 5);
    // This tween has had no frame, so completing it on the kill must first start it, then run the
    // whole sequence and write the end value.
    EXPECT_EQ(log, (Log{"d:start", "d:update", "d:step", "d:complete", "d:kill"}));
    EXPECT_EQ(tweens.LiveCount(), 1u);
}

TEST_F(TweenTest, KillAllFromInsideACallbackLeavesTheLoopSound) {
    int later = 0;
    Move(1, 0.1f).OnUpdate([&] { tweens.KillAll(); });
    for (int i = 0; i < 5; ++i)
        tweens.To<float>([] { return 0.0f; }, [&](float) { ++later; }, 1, 1, engine::Ease::OutQuad);
    Frames(3);
    // The killing tween was made first, so the other five are still waiting for their turn in the
    // same Update. None of their setters may run after KillAll.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, TweensMadeInACallbackFirstMoveInTheNextUpdate) {
    float second = 0;
    Move(1, 0.1f).OnComplete(
        [&] { tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 0.2f, Ease::Linear); });
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAndWaitsWhileGated) {
    auto object = std::make_unique<Object>();
    bool running = false;
    Tween t = Move(1, 1).SetLink(Ref<Object>(object.get()), [&] { return running; });
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0);
    running = true;
    Frames(3);
    // Time spent behind the closed gate is not made up: the value is 0.3 after three open frames,
    // not 0.6 after six.
    EXPECT_FLOAT_EQ(value, 0.3f);
    object.reset();
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 0.3f);
}

// A link found alive is not looked at again until some object dies; linking anew must still be looked at.
TEST_F(TweenTest, ATweenLinkedAnewToAGoneObjectDiesAtItsNextStep) {
    auto object = std::make_unique<Object>();
    auto other = std::make_unique<Object>();
    Ref<Object> gone(other.get());
    // This object goes before the tween is linked and stepped, so no death follows the frames that
    // found the first link alive. Only the new SetLink can bring about another look.
    other.reset();
    Tween t = Move(1, 1).SetLink(Ref<Object>(object.get()));
    Frames(2);
    t.SetLink(gone);
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 0.2f);
}

TEST_F(TweenTest, APausedLinkedTweenDiesWithItsObjectToo) {
    auto object = std::make_unique<Object>();
    Tween t = Move(1, 1).SetLoops(-1).SetAutoKill(false).SetLink(Ref<Object>(object.get()));
    Frames(2);
    t.Pause();
    const std::size_t live = tweens.LiveCount();
    object.reset();
    // A paused tween does not advance, yet the frame must still check its link, or an endless
    // tween that is never resumed would stay in the manager.
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.LiveCount(), live - 1);
}

TEST_F(TweenTest, DeadAndNeverBuiltHandlesDoNothing) {
    Tween never;
    Tween dead = Move(1, 0.1f);
    Frames(2);
    ASSERT_FALSE(dead.IsActive());
    Tween reused = Move(5, 1);  // takes the dead one's slot
    // The shared slot is what gives the loop below its meaning: a handle that went by index alone
    // would pause, retarget or kill the live tween.
    ASSERT_EQ(reused.index(), dead.index());

    for (Tween* t : {&never, &dead}) {
        t->SetEase(Ease::InBack).SetLoops(3).SetDelay(2).OnComplete([] { FAIL(); });
        t->Play();
        t->Pause();
        t->Restart();
        t->Rewind();
        t->PlayBackwards();
        t->ChangeEndValue(9.0f);
        t->Complete();
        t->Kill(true);
        EXPECT_FALSE(t->IsActive());
        EXPECT_FALSE(t->IsPlaying());
        EXPECT_EQ(t->Duration(), 0);
    }
    Frames(5);
    EXPECT_FLOAT_EQ(value, 3);  // the live tween in the reused slot (1 to 5) was not touched
    EXPECT_TRUE(reused.IsPlaying());
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    tweens.DelayedCall(0.25f, [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, PoolStaysFlatWhenTweensComeAndGo) {
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 10; ++i)
            Move(1, 0.1f);
        Frames(2);
    }
    EXPECT_EQ(tweens.LiveCount(), 0u);
    // 500 tweens are made in all but only 10 live at once, so the bound holds only if slots are
    // reused.
    EXPECT_LE(tweens.PoolSize(), 64u);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(TweenTest, ThrowingCallbackGoesToTheHandlerOrLeavesUpdateWithTheManagerUsable) {
    float other = 0;
    Tween thrower = Move(1, 1).OnUpdate([] { throw std::runtime_error("bad setter"); });
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1, Ease::Linear);
    EXPECT_THROW(tweens.Update(0.1f, 0.1f), std::runtime_error);

    // With no handler set, its update callback would throw out of the next frame too, so it is
    // killed before stepping on.
    thrower.Kill();
    Frames(1);  // the manager still steps after an exception left it
    EXPECT_GT(other, 0);

    std::vector<std::string> errors;
    tweens.SetErrorHandler([&](const std::exception& e) { errors.emplace_back(e.what()); });
    Move(1, 1).OnStart([] { throw std::runtime_error("bad start"); });
    const float before = other;
    Frames(1);
    EXPECT_EQ(errors, (Log{"bad start"}));
    // With a handler set, the error does not cut the frame short: the other tween still moves in
    // the same Update.
    EXPECT_GT(other, before);
}

}  // namespace
}  // namespace engine::test
