/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and play them. The
 * tests step the manager by hand and compare the shared value and the log with what the timeline
 * predicts. Children take effect in timeline order even when one step spans several of them, so
 * each expected number can be worked out from the start times and durations.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_fixture.h"

namespace engine::test {
namespace {

class SequenceTest : public TweenTest {
protected:
    // A callback that logs its name and the value at that moment.
    TweenCallback Mark(const std::string& name) {
        // Logs the value in tenths, rounded by adding 0.5 before the cast: 0.75 becomes 8. That
        // rounding holds only for values that are not negative.
        return [this, name] { log.push_back(name + "@" + std::to_string(static_cast<int>(value * 10 + 0.5f))); };
    }
};

TEST_F(SequenceTest, IntervalsAndCallbacksFallAtTheirTimes) {
    Sequence s = tweens.CreateSequence();
    // Timeline: begin at 0, first move 0 to 0.2, interval to 0.5, mid at 0.5, second move to 0.7,
    // then end. The inserted callback has an absolute time, 0.1, and adds no length.
    s.AppendCallback(Mark("begin"))
        .Append(Move(1, 0.2f))
        .AppendInterval(0.3f)
        .AppendCallback(Mark("mid"))
        .Append(Move(2, 0.2f))
        .InsertCallback(0.1f, Mark("early"))
        .AppendCallback(Mark("end"));
    s.OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);

    // A step of zero still starts the sequence and fires what lies at time 0.
    tweens.Update(0, 0);
    EXPECT_EQ(log, (Log{"begin@0"}));
    tweens.Update(0.15f, 0);
    // Things are brought up to date in timeline order: the move (started at 0) before the callback at 0.1.
    EXPECT_EQ(log.back(), "early@8");
    tweens.Update(0.3f, 0);  // t = 0.45: inside the interval
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(log.size(), 2u);
    tweens.Update(0.1f, 0);  // t = 0.55: the second move is 0.05 in
    EXPECT_EQ(log.back(), "mid@10");
    EXPECT_FLOAT_EQ(value, 1.25f);
    // Steps past the end at 0.7: the last callback runs before OnComplete, then the sequence is
    // killed by itself.
    tweens.Update(0.5f, 0);
    EXPECT_EQ(log, (Log{"begin@0", "early@8", "mid@10", "end@20", "done@20"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, LaterTweensOfOneTargetStartWhereTheEarlierEndedEvenInOneBigStep) {
    Sequence s = tweens.CreateSequence();
    Tween up = Move(5, 0.5f);
    Tween down = Move(1, 0.5f);
    Trace(up, "up");
    Trace(down, "down");
    // Without this the sequence would be gone after its first run and could not be restarted.
    s.Append(up).Append(down).SetAutoKill(false);
    // One step covers both moves. The first must finish before the second starts, because the
    // second takes its start value, 5, from where the first ended.
    tweens.Update(10, 0);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(log, (Log{"up:start", "up:update", "up:step", "up:complete", "down:start", "down:update", "down:step",
                        "down:complete"}));
    // Undoing the second move gives 5 and undoing the first then gives 0; the other order would
    // leave the value at 5.
    s.Restart();
    EXPECT_FLOAT_EQ(value, 0);  // both rewound, last first
    tweens.Update(0.75f, 0);
    EXPECT_FLOAT_EQ(value, 3);  // halfway down from 5
}

TEST_F(SequenceTest, JoinRunsBesideTheLastAppendAndPrependShiftsEverything) {
    float other = 0;
    Sequence s = tweens.CreateSequence();
    // The joined tween starts with the move, not after it. The prepended interval shifts both: the
    // move runs 0.5 to 1.5 and the joined one 0.5 to 1, so at time 1 one is halfway and the other
    // done.
    s.Append(Move(1, 1))
        .Join(tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 2, 0.5f, Ease::Linear))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    tweens.Update(0.5f, 0);
    EXPECT_FLOAT_EQ(value, 0);
    tweens.Update(0.5f, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(other, 2);
}

TEST_F(SequenceTest, DelayOfAnAddedTweenShiftsItOnTheTimeline) {
    Sequence s = tweens.CreateSequence();
    s.Append(Move(1, 0.5f).SetDelay(0.5f));
    // The delay becomes timeline length, 0.5 + 0.5, and at 0.75 the move is half done.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    tweens.Update(0.75f, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(SequenceTest, RestartingItselfFromItsLastCallbackPulsesForEver) {
    // The pattern of a pulse: steps, waits, and a last callback that restarts the sequence.
    int pulses = 0;
    // The callback below captures this handle by reference, so it must outlive the updates.
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] { ++pulses; }).AppendInterval(0.3f).AppendCallback([&] { s.Restart(); });
    s.SetAutoKill(false);
    Frames(30);  // 3 s
    // Frames are 0.1 s, so the sequence restarts every third frame. Restart only rewinds; the
    // first callback waits for the next frame. Pulses thus fall on frames 1, 4 and so on to 28,
    // which makes ten.
    EXPECT_EQ(pulses, 10);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, LoopsRewindChildrenAndYoyoEndsAtTheStart) {
    Sequence restart = tweens.CreateSequence();
    int marks = 0;
    restart.Append(Move(1, 0.5f)).AppendCallback([&] { ++marks; }).SetLoops(3);
    tweens.Update(1.25f, 0);  // two and a half loops
    EXPECT_EQ(marks, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tweens.Update(1, 0);
    EXPECT_EQ(marks, 3);
    EXPECT_FLOAT_EQ(value, 1);

    // The loops left the value at 1; the yoyo's first move is to start from 0.
    value = 0;
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(Move(1, 0.5f)).Append(Move(3, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // One loop lasts 1 s, so 1.25 is 0.25 into the return, at 0.75 on the timeline: halfway
    // between 1 and 3.
    tweens.Update(1.25f, 0);  // on the way back, half through the second move
    EXPECT_FLOAT_EQ(value, 2);
    tweens.Update(1, 0);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, CallbackAtTimeZeroFiresOnceAcrossPausedFrames) {
    int calls = 0;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback([&] { ++calls; }).AppendInterval(1);
    // Five frames without scaled time leave the sequence standing at 0, where the callback must
    // not fire again.
    Frames(5, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, KeptSequencePlaysBackwardsAndReplaysItsCallbacksOnRestart) {
    Sequence s = tweens.CreateSequence();
    s.Append(Move(1, 0.5f)).AppendCallback(Mark("end"));
    s.SetAutoKill(false);
    tweens.Update(1, 0);
    ASSERT_TRUE(s.IsComplete());
    // Runs from the end at 0.5 back to 0. The callback is silent in this direction: the log holds
    // one entry for each forward run.
    s.PlayBackwards();
    tweens.Update(0.25f, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tweens.Update(1, 0);
    EXPECT_FLOAT_EQ(value, 0);
    s.Restart();
    tweens.Update(1, 0);
    EXPECT_EQ(log, (Log{"end@10", "end@10"}));
}

TEST_F(SequenceTest, KillingASequenceKillsWhatItHoldsAndNestedHandlesAreNotControlled) {
    Tween inner = Move(1, 1);
    Sequence s = tweens.CreateSequence();
    s.Append(inner);
    // Once appended, the tween obeys its sequence alone, so this kill and the pause after it do
    // nothing.
    inner.Kill();
    inner.Pause();
    EXPECT_TRUE(inner.IsActive());
    tweens.Update(0.5f, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The sequence and the tween it holds are counted separately.
    EXPECT_EQ(tweens.LiveCount(), 2u);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, KillFromASequenceCallbackStopsTheRestOfTheStep) {
    Sequence s = tweens.CreateSequence();
    // The callback at time 0 kills the sequence during a step that would have covered everything,
    // so neither the move nor the last callback may run.
    s.AppendCallback([&] { s.Kill(); }).Append(Move(1, 0.1f)).AppendCallback(Mark("after"));
    tweens.Update(1, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, AChildsCallbackMayRestartItsSequence) {
    int restarts = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(Move(1, 0.2f).OnComplete([&] {
         // The first two completions restart, the third lets the sequence go on, and the counter
         // ends at 3.
         if (restarts++ < 2)
             s.Restart();
     })).Append(Move(2, 0.2f));
    tweens.Update(0.3f, 0);  // the first move completes and restarts everything, the rest of this step is dropped
    EXPECT_FLOAT_EQ(value, 0);
    tweens.Update(0.3f, 0);
    EXPECT_FLOAT_EQ(value, 0);
    tweens.Update(0.3f, 0);
    // The third run passes 0.2 without a restart and is 0.1 into the second move, halfway from 1
    // to 2.
    EXPECT_FLOAT_EQ(value, 1.5f);
    tweens.Update(0.3f, 0);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_EQ(restarts, 3);
}

TEST_F(SequenceTest, ASequencesEaseBendsItsWholeTimeline) {
    Sequence s = tweens.CreateSequence();
    // The ease bends the position on the timeline while the moves stay linear. At 0.75 the
    // position is 0.5625, so the second move is 0.0625 / 0.5 = 0.125 in.
    s.Append(Move(1, 0.5f)).Append(Move(2, 0.5f)).SetEase(Ease::InQuad);
    tweens.Update(0.5f, 0);  // a quarter of the timeline
    EXPECT_FLOAT_EQ(value, 0.5f);
    tweens.Update(0.25f, 0);  // 0.5625 of it
    EXPECT_FLOAT_EQ(value, 1.125f);
}

TEST_F(SequenceTest, NestedSequencesRunOnTheOuterTimeline) {
    Sequence inner = tweens.CreateSequence();
    inner.AppendInterval(0.5f).AppendCallback(Mark("inner"));
    Sequence outer = tweens.CreateSequence();
    // The inner sequence starts at 0.25, so its callback lies at 0.75, between the two steps that
    // end at 0.7 and 0.8. The move also begins at 0.75 but comes later in order, hence the logged
    // value of 0.
    outer.AppendInterval(0.25f).Append(inner).Append(Move(1, 0.25f));
    tweens.Update(0.7f, 0);
    EXPECT_TRUE(log.empty());
    tweens.Update(0.1f, 0);
    EXPECT_EQ(log, (Log{"inner@0"}));
    tweens.Update(0.2f, 0);
    EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
}  // namespace engine::test
