/*
 * Drives an InputState through a SimulatedInput and checks what each frame reports. Pushed events
 * wait until BeginFrame takes them in, and a touch shows at most one phase a frame, so a press and
 * a release pushed together are spread over two frames. The touch tests read a frame through
 * Frame, while the key test calls BeginFrame itself and asks about single keys.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/simulated_input.h"

namespace engine {
namespace {

// One frame's reading: the phase, or nothing when there is no touch.
using Reading = std::optional<TouchPhase>;

// Each call advances the input by one frame, so two calls in a row read two different frames. The
// count is checked first, so touch() is read only while there is a touch.
Reading Frame(InputState& input) {
    input.BeginFrame();
    if (input.touchCount() == 0)
        return std::nullopt;
    return input.touch().phase;
}

constexpr auto kBegan = TouchPhase::Began;
constexpr auto kMoved = TouchPhase::Moved;
constexpr auto kStill = TouchPhase::Stationary;
constexpr auto kEnded = TouchPhase::Ended;
constexpr auto kCancelled = TouchPhase::Cancelled;

TEST(Input, OnePhaseAFrameThroughATouch) {
    InputState input;
    SimulatedInput finger(input);
    EXPECT_EQ(Frame(input), std::nullopt);

    finger.Press({10, 20});
    EXPECT_EQ(Frame(input), kBegan);
    EXPECT_EQ(input.touch().position, Vec2(10, 20));
    EXPECT_EQ(Frame(input), kStill);
    // Two moves before one frame merge: Moved is reported once, with the last position, (30, 40).
    finger.MoveTo({15, 20});
    finger.MoveTo({30, 40});
    EXPECT_EQ(Frame(input), kMoved);
    EXPECT_EQ(input.touch().position, Vec2(30, 40));
    EXPECT_EQ(Frame(input), kStill);
    // The move gets no frame of its own here: the release decides the phase, and the Ended frame
    // already carries (50, 60).
    finger.MoveTo({50, 60});
    finger.Release();
    EXPECT_EQ(Frame(input), kEnded);
    EXPECT_EQ(input.touch().position, Vec2(50, 60));
    EXPECT_EQ(Frame(input), std::nullopt);
    EXPECT_EQ(input.pointerPosition(), Vec2(50, 60));
}

// Each case runs as many frames as it lists, and the empty reading at the end checks that nothing
// is left over. Two taps make four phases, so they take four frames and the fifth is empty.
TEST(Input, EventsBetweenTwoFramesAreNeverLost) {
    struct Case {
        const char* name;
        void (*script)(SimulatedInput&);
        std::vector<Reading> frames;
    };
    const Case cases[] = {
        {"tap within one frame",
         [](SimulatedInput& f) {
             f.Press({1, 1}), f.Release();
         },
         {kBegan, kEnded, {}}},
        {"two taps within one frame",
         [](SimulatedInput& f) {
             f.Press({1, 1}), f.Release(), f.Press({2, 2}), f.Release();
         },
         {kBegan, kEnded, kBegan, kEnded, {}}},
        {"cancel",
         [](SimulatedInput& f) {
             f.Press({1, 1}), f.Cancel();
         },
         {kBegan, kCancelled, {}}},
        {"stray release and move",
         [](SimulatedInput& f) {
             f.Release(), f.MoveTo({5, 5});
         },
         {{}, {}}},
    };
    for (const Case& c : cases) {
        InputState input;
        SimulatedInput finger(input);
        c.script(finger);
        std::vector<Reading> got;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            got.push_back(Frame(input));
        EXPECT_EQ(got, c.frames) << c.name;
    }
}

TEST(Input, MoveToTheSamePlaceIsStationary) {
    InputState input;
    SimulatedInput finger(input);
    finger.Press({3, 3});
    // Uses up the Began frame; without it the next reading would be Began, not Stationary.
    Frame(input);
    finger.MoveTo({3, 3});
    EXPECT_EQ(Frame(input), kStill);
}

TEST(Input, KeysDownHeldUpAndAQuickPressSeen) {
    InputState input;
    SimulatedInput keys(input);
    keys.PressKey(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    keys.ReleaseKey(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));

    // Pressed and released between two frames: down in one frame, up in the next.
    keys.PressKey(Key::Space);
    keys.ReleaseKey(Key::Space);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));

    keys.PressKey(Key::A);
    keys.PressKey(Key::B);
    input.BeginFrame();
    // The frame before has taken in both presses, so both keys go up together in the next one.
    input.PushReleaseAllKeys();
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::A));
    EXPECT_TRUE(input.GetKeyUp(Key::B));
}

}  // namespace
}  // namespace engine
