#pragma once
// The monkey: plays the real game headless with random touches and the rough life of a phone (taps, double taps,
// drags, the joystick held, focus lost, the game paused, the screen resized, every advert answer, restarts after
// time away) for a span of game time, and stops at the first thing a player must never see: a logged error or
// exception, a negative wallet, or a dead end (a stopped game, a dead hero or a victory screen without its way on
// that outlasts every button a finger can tap, with no advert watched).
//
//   playtest::Monkey monkey(settings, boot, {.minutes = 3});
//   const playtest::MonkeyReport report = monkey.Run();
//   if (!report.ok) puts(report.Describe().c_str());   // names the seed and the frame
//
// Promises: the same seed and settings make the same touches in the same frames. Game minutes count frames of
// 1/60 s, so a paused game still moves the run on. The report of a failure names the seed, the frame and the last
// actions, which is enough to play it again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "engine/platform/app_events.h"

namespace playtest {

// A stretch of purposeful play mixed in among the random actions: it plays about `frames` frames on the driver
// and returns. This is where the campaign bot's play comes in; without one, the monkey plays at random only.
using PlayStretch = std::function<void(Driver& driver, std::mt19937& random, int frames)>;

struct MonkeyOptions {
    double minutes = 3.0;
    // A stopped game, a dead hero or a victory screen without its continue button, held this long in spite of a
    // tap on every button there, is a dead end: the normal ways on (a window's close, respawn, the resurrection
    // window, an offer's decline) take seconds.
    double deadEndSeconds = 90.0;
    // From 0: the run starts as a returning player saved on the stage of this row (with the hero at `heroLevel`
    // when that is above 0), so that later stages, their offers and the bonus levels come within a short run.
    int startRow = -1;
    int heroLevel = 0;
    // From 0, with `startRow`: the run starts inside this bonus level of the list, entered from the stage, where a
    // weak hero meets the resurrection window.
    int bonusLevel = -1;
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
    void StartAsReturningPlayer();
    // Empty while all is well.
    std::string Check();
    // Empty unless the player has been left with no way on for too long.
    std::string CheckDeadEnd();
    // Gives the advert service the answer for the next advert: each advert asked for takes the next answer in turn,
    // and while the player is held up none is watched, so a way on has to show without one.
    void AnswerAdverts();
    engine::Vec2 RandomPoint();
    int Between(int low, int high);
    void Note(std::string action);

    RunSettings settings_;
    MonkeyOptions options_;
    // The advert answer now, also for the next boot; every advert asked for moves on to the next of the cycle.
    std::string adverts_;
    std::vector<std::string> advertCycle_;
    std::size_t nextAdverts_ = 0;
    // The advert service of the running boot and how many of its rewarded shows and loads have been looked at.
    const void* advertsSeenOn_ = nullptr;
    std::uint64_t showsSeen_ = 0;
    std::uint64_t loadsSeen_ = 0;
    std::mt19937 random_;
    Driver driver_;
    std::vector<std::string> lastActions_;
    int actions_ = 0;
    int restarts_ = 0;
    // The player held up (game stopped, hero dead or victory without its way on): since which frame without a break,
    // -1 while not; whether adverts may pay meanwhile; and the buttons tapped since.
    std::int64_t heldUpSince_ = -1;
    bool heldUpUnpaid_ = false;
    std::set<std::string> triedWhileHeldUp_;
};

}  // namespace playtest
