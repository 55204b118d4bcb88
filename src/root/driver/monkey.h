#pragma once
// The monkey: plays the real game headless with random touches and the rough life of a phone (taps, double taps,
// drags, the joystick held, focus lost, the game paused, the screen resized, every advert answer, restarts after
// time away) for a span of game time, and stops at the first thing a player must never see: a logged error or
// exception, or a negative wallet.
//
//   playtest::Monkey monkey(settings, boot, {.minutes = 3});
//   const playtest::MonkeyReport report = monkey.Run();
//   if (!report.ok) puts(report.Describe().c_str());   // names the seed and the frame
//
// Promises: the same seed and settings make the same touches in the same frames. Game minutes count frames of
// 1/60 s, so a paused game still moves the run on. The report of a failure names the seed, the frame and the last
// actions, which is enough to play it again.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/app_events.h"
#include "root/driver/driver.h"

namespace playtest {

// A stretch of purposeful play mixed in among the random actions: it plays about `frames` frames on the driver
// and returns. This is where the campaign bot's play comes in; without one, the monkey plays at random only.
using PlayStretch = std::function<void(Driver& driver, std::mt19937& random, int frames)>;

struct MonkeyOptions {
    double minutes = 3.0;
    // A dead hero, or a victory screen without its continue button, for this long in spite of every tap is a dead
    // end: the normal ways on (respawn, the resurrection window, the offer's decline) take seconds.
    double deadEndSeconds = 90.0;
    PlayStretch stretch;
};

struct MonkeyReport {
    bool ok = true;
    std::uint32_t seed = 0;
    std::int64_t frame = 0;  // of the failure, or the frames played
    std::string failure;     // what went wrong, empty when ok
    std::vector<std::string> lastActions;
    int actions = 0;
    int restarts = 0;
    // One line: the seed and frame with what went wrong, or what was played.
    std::string Describe() const;
};

class Monkey {
public:
    Monkey(RunSettings settings, BootFn boot, MonkeyOptions options);
    MonkeyReport Run();
    Driver& driver() { return driver_; }

private:
    enum class Action { TapButton, Tap, DoubleTap, Drag, Joystick, Wait, FocusLoss, Pause, Resize, Restart, Stretch };

    Action Pick();
    void Play(Action action);
    void TapButton();
    void Tap(engine::Vec2 point);
    void DoubleTap();
    void Drag();
    void HoldJoystick();
    void Interrupt(engine::AppEventType away, engine::AppEventType back);
    void Resize();
    void Restart();
    // Empty while all is well.
    std::string Check();
    // Empty unless the player has been left with no way on for too long.
    std::string CheckDeadEnd();
    engine::Vec2 RandomPoint();
    int Between(int low, int high);
    void Note(std::string action);

    RunSettings settings_;
    MonkeyOptions options_;
    // The advert answer of the next boot; restarts go through every answer in turn.
    std::string adverts_;
    std::vector<std::string> advertCycle_;
    std::size_t nextAdverts_ = 0;
    std::mt19937 random_;
    Driver driver_;
    std::vector<std::string> lastActions_;
    int actions_ = 0;
    int restarts_ = 0;
    // Since which frame each kind of dead end has held without a break; -1 while it does not.
    std::int64_t heroDeadSince_ = -1;
    std::int64_t victoryWithoutContinueSince_ = -1;
};

}  // namespace playtest
