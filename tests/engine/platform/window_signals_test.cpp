/*
 * Feeds hand-made WindowSignal values to WindowSignalRules and checks the app events and input
 * that come out, with no real window. Apply appends events to the caller's list and pushes touches
 * and keys into the InputState, where they show only after BeginFrame. The rules remember focus,
 * pause and size between signals, so the order of a script matters.
 */
#include "engine/platform/window_signals.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = WindowSignal::Kind;

TEST(WindowSignals, LifeCycleMomentsAreReportedOnceEach) {
    WindowSignalRules rules(540, 960, 540, 960);
    InputState input;
    std::vector<AppEvent> events;
    const WindowSignal script[] = {
        {Kind::Restored},  // shown at start: not a resume
        {Kind::FocusLost},
        {Kind::FocusLost},
        {Kind::Minimized},
        {Kind::Minimized},
        {Kind::Restored},
        {Kind::FocusGained},
        {Kind::FocusGained},
        {Kind::SizeChanged, 0, 0, 600, 800, 600, 800},
        {Kind::SizeChanged, 0, 0, 600, 800, 600, 800},  // the same size again
        {Kind::Quit},
    };
    for (const WindowSignal& signal : script)
        rules.Apply(signal, input, events);
    // Repeated signals add nothing. The last three events all come from the single Quit: the
    // window was in front, so leaving it is reported as FocusLost and Paused before QuitRequested.
    const std::vector<AppEvent> expected = {
        {AppEventType::FocusLost},
        {AppEventType::Paused},
        {AppEventType::Resumed},
        {AppEventType::FocusGained},
        {AppEventType::Resized, 600, 800},
        {AppEventType::FocusLost},
        {AppEventType::Paused},
        {AppEventType::QuitRequested},
    };
    EXPECT_EQ(events, expected);
}

// Focus loss and pause were already reported, so Quit adds only QuitRequested.
TEST(WindowSignals, ClosingAWindowInTheBackgroundDoesNotLeaveItTwice) {
    WindowSignalRules rules(540, 960, 540, 960);
    InputState input;
    std::vector<AppEvent> events;
    rules.Apply({Kind::FocusLost}, input, events);
    rules.Apply({Kind::Minimized}, input, events);
    rules.Apply({Kind::Quit}, input, events);
    const std::vector<AppEvent> expected = {
        {AppEventType::FocusLost}, {AppEventType::Paused}, {AppEventType::QuitRequested}};
    EXPECT_EQ(events, expected);
}

TEST(WindowSignals, MouseIsTheFingerInPixelsWithYUp) {
    // A high-density window: two pixels a window unit.
    WindowSignalRules rules(270, 480, 540, 960);
    InputState input;
    std::vector<AppEvent> events;
    rules.Apply({Kind::PointerDown, 0, 0}, input, events);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch().position, Vec2(0, 959));  // the top left corner

    // The release carries its own position, with no move before it. At two pixels a unit, x is 135
    // * 2 = 270, and y is 959 - 479 * 2 = 1, counted from the bottom.
    rules.Apply({Kind::PointerUp, 135, 479}, input, events);
    input.BeginFrame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch().position, Vec2(270, 1));
}

TEST(WindowSignals, FocusLossCancelsTheTouchAndReleasesKeys) {
    WindowSignalRules rules(540, 960, 540, 960);
    InputState input;
    std::vector<AppEvent> events;
    rules.Apply({Kind::PointerDown, 10, 10}, input, events);
    WindowSignal key{Kind::KeyDown};
    key.key = Key::W;
    rules.Apply(key, input, events);
    // Takes in the press and the key first, so that the focus loss shows as Cancelled and key up
    // in the very next frame.
    input.BeginFrame();
    rules.Apply({Kind::FocusLost}, input, events);
    input.BeginFrame();
    EXPECT_EQ(input.touch().phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace engine
