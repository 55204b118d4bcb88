/*
 * Drives coroutines of a Runner behaviour through a World by hand and reads their progress from
 * the runner's log. The fixture's Frame() moves two clocks, game and real, and then runs one
 * frame's passes in order, so each test decides exactly how much time and how many frames go by.
 * Exceptions that leave a coroutine end up in the fixture's error list, and a shared flag tells
 * when a coroutine's frame has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"

using namespace engine;

namespace {

// Sets a flag when the coroutine frame that holds it is destroyed.
struct Sentinel {
    // Shared, so the test can still read the flag after the frame that held this sentinel is gone.
    std::shared_ptr<bool> gone;
    ~Sentinel() {
        if (gone)
            *gone = true;
    }
};

class Runner final : public Behaviour {
public:
    std::vector<std::string> log;
    bool ready = false;
    std::shared_ptr<bool> frameGone = std::make_shared<bool>(false);

    Coroutine Frames() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("one");
        co_await WaitFrames(2);
        log.push_back("three");
    }
    Coroutine Timed() {
        co_await WaitSeconds(1.0f);
        log.push_back("scaled");
    }
    Coroutine RealTimed() {
        co_await WaitRealSeconds(1.0f);
        log.push_back("real");
    }
    Coroutine Conditioned() {
        // A local of the coroutine lives in its frame, so stopping the coroutine at either wait
        // below runs this destructor.
        Sentinel sentinel{frameGone};
        co_await WaitUntil([this] { return ready; });
        log.push_back("ready");
        // Parks the coroutine after its condition has been met, so that a test can stop it
        // halfway.
        co_await WaitFrames(100);
        log.push_back("unreachable");
    }
    Coroutine Inner() {
        co_await NextFrame();
        log.push_back("inner");
        throw std::runtime_error("inner failed");
    }
    Coroutine Outer() {
        try {
            co_await Inner();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await NextFrame();
        throw std::runtime_error("outer failed");
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    CoroutineTest() {
        world.SetErrorHandler([this](const std::exception& e, const Behaviour&, const char* hook) {
            errors.push_back(std::string(hook) + ": " + e.what());
        });
        runner = &world.CreateObject("runner").AddBehaviour<Runner>();
    }
    // One frame whose clocks have moved on by the given seconds.
    void Frame(double scaledDelta = 0, double realDelta = 0) {
        // The deltas add up to running totals, and the clock is set before the passes so that
        // waits see this frame's time.
        scaled += scaledDelta;
        real += realDelta;
        world.SetClock(scaled, real);
        world.FixedUpdate();
        world.Update();
        world.LateUpdate();
        world.EndFrame();
    }

    World world;
    Runner* runner;
    std::vector<std::string> errors;
    double scaled = 0, real = 0;
};

}  // namespace

TEST_F(CoroutineTest, FrameWaitsCountFramesFromTheOneTheyBeganIn) {
    // Started before the first frame's passes, as from a Start hook: that frame counts as the one it began in.
    runner->StartCoroutine(runner->Frames());
    EXPECT_EQ(runner->log, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        seen.push_back(runner->log.back());
    }
    // Frame 1 is the one it began in, so NextFrame ends in frame 2; WaitFrames(2) counts from
    // there and ends in frame 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "one", "one", "three"}));
    EXPECT_EQ(world.coroutineCount(), 0);

    // Started after the frame's coroutine pass, the next frame is already the first one counted.
    runner->log.clear();
    // The passes are called one by one because Frame() gives no way in between Update and
    // LateUpdate.
    world.Update();
    runner->StartCoroutine(runner->Frames());
    world.LateUpdate();
    world.EndFrame();
    Frame();
    EXPECT_EQ(runner->log.back(), "one");
}

TEST_F(CoroutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealOnesDoNot) {
    runner->StartCoroutine(runner->Timed());
    runner->StartCoroutine(runner->RealTimed());
    // Time scale 0: the game clock stands still while real time runs.
    for (int i = 0; i < 5; ++i)
        Frame(0.0, 0.3);
    // Five frames of 0.3 s make 1.5 real seconds, past the wait of 1, while the game clock is
    // still at 0.
    EXPECT_EQ(runner->log, std::vector<std::string>{"real"});
    Frame(0.9, 0.0);
    EXPECT_EQ(runner->log.size(), 1u);
    Frame(0.1, 0.0);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(CoroutineTest, ConditionWaitsAndStopsOnDisableOrDestroy) {
    runner->StartCoroutine(runner->Conditioned());
    Frame();
    EXPECT_TRUE(runner->log.empty());
    runner->ready = true;
    Frame();
    EXPECT_EQ(runner->log, std::vector<std::string>{"ready"});
    runner->SetEnabled(false);
    EXPECT_TRUE(*runner->frameGone) << "disabling stops the coroutine and destroys its frame";
    EXPECT_EQ(world.coroutineCount(), 0);
    runner->SetEnabled(true);
    // One frame more than the 100 it was waiting for, so a coroutine still alive would have logged
    // "unreachable".
    for (int i = 0; i < 101; ++i)
        Frame();
    EXPECT_EQ(runner->log.size(), 1u) << "a stopped coroutine never resumes";

    auto gone = std::make_shared<bool>(false);
    runner->frameGone = gone;
    runner->StartCoroutine(runner->Conditioned());
    runner->object().SetActive(false);
    EXPECT_TRUE(*gone) << "deactivating the object stops it too";

    runner->object().SetActive(true);
    // The sentinel copies the pointer when the coroutine starts, so each run needs its new flag
    // set beforehand.
    gone = runner->frameGone = std::make_shared<bool>(false);
    runner->ready = false;
    runner->StartCoroutine(runner->Conditioned());
    world.Destroy(runner->object());
    Frame();
    EXPECT_TRUE(*gone);
    EXPECT_EQ(world.coroutineCount(), 0);
}

TEST_F(CoroutineTest, NestedCoroutinesPassErrorsUpAndStopIndividually) {
    runner->StartCoroutine(runner->Outer());
    CoroutineId waiting = runner->StartCoroutine(runner->Frames());
    // Its "begin" is already in the log, written inside StartCoroutine; nothing after its first
    // wait may follow.
    runner->StopCoroutine(waiting);
    Frame();
    Frame();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "inner", "caught inner failed"}));
    EXPECT_TRUE(errors.empty());
    // Inner threw in the second frame and Outer caught it and waited again, so Outer's own error
    // comes in this third one.
    Frame();
    EXPECT_EQ(errors, std::vector<std::string>{"coroutine: outer failed"});
    EXPECT_EQ(world.coroutineCount(), 0);

    runner->SetEnabled(false);
    EXPECT_THROW(runner->StartCoroutine(runner->Frames()), std::logic_error);
}
