#pragma once
// The headless driver of the real game: boots it on an engine::Runtime with no display, steps it a 1/60 s frame at
// a time on the simulated clock, plays script steps and checks expectations. The playtest program and scenario
// tests share it:
//
//   playtest::Driver driver(settings, boot);
//   ASSERT_TRUE(driver.Boot());
//   driver.Do("tap StartButton");
//   driver.Do("expect Game UserData UserDataGold.value == 250");
//   EXPECT_TRUE(driver.ok()) << driver.failureText();
//
// Promises:
// - The game is whatever `boot` makes; the driver needs its runtime and contexts (and, for steering, the hero).
// - A step that cannot be done (an unknown object, no hero yet, a failed expectation) is recorded as a failure with
//   its line; the run goes on. An error or exception logged during the run also fails it.
// - restart shuts the run down, moves the simulated calendar on and boots again on the same data folder.
// - A fresh temporary data folder is made when none is given and removed when the driver goes.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/script.h"
#include "engine/core/geometry.h"

class Contexts;
namespace engine {
class Presenter;
class Runtime;
class SceneObject;
struct RuntimeOptions;
namespace ecs {
class RuleTally;
}
}  // namespace engine

namespace playtest {

class WavCapture;

struct RunSettings {
    std::uint32_t seed = 1;
    // Empty: a fresh temporary folder.
    std::filesystem::path dataFolder;
    int width = 540;
    int height = 960;
    // Empty: no offscreen drawing; otherwise `shot` writes NAME.png here.
    std::filesystem::path shotsFolder;
    // How the advert service answers: watch, close, fail or none.
    std::string adverts = "watch";
    // Whether the consent window waits for a tap ("ask") or is accepted as it shows ("accept").
    std::string consent = "accept";
    // The language and region the device reports, as "hi-IN".
    std::string locale = "en-US";
    // When set, what the run sounds like is written to this WAV file as it plays (wav_capture.h).
    std::filesystem::path audioWav;
    // Empty: the runtime looks for the assets next to the program and above it.
    std::filesystem::path assetsFolder;
    // A developer's run: the testers' panels and the keyboard, as `flagstead --debug` has them.
    bool debug = false;
    // When set, every rule of the game's lists counts the passes it had work in here (rules_ran.h); shared by
    // every boot and restart of the run, and it must outlive them.
    engine::ecs::RuleTally* ruleTally = nullptr;
};

bool IsAdvertsMode(std::string_view mode);

// The slash path from the object's root, which names it even where siblings elsewhere share its name; a tap by name
// takes it.
std::string PathOf(const engine::SceneObject& object);

// A booted game as the driver sees it: its runtime, its contexts and how it steps. Only runtime() and contexts()
// are required; without a hero, steering reports "not available", and the driver falls back on the runtime's own
// cameras and an offscreen presenter of its own.
class GameSession {
public:
    virtual ~GameSession() = default;
    virtual engine::Runtime& runtime() = 0;
    virtual Contexts& contexts() = 0;
    // One frame; the default steps the runtime.
    virtual void RunFrame();
    // Saves what is left and releases the data folder; the default shuts the runtime down.
    virtual void Shutdown();

    // The hero's world position, once there is a hero.
    virtual std::optional<engine::Vec3> heroPosition() { return std::nullopt; }
    // A world point in screen pixels (y up); the default projects through the first enabled camera.
    virtual std::optional<engine::Vec2> WorldToScreen(engine::Vec3 world);
    // Where a finger holds the joystick, in screen pixels, and how far it may move from there.
    virtual engine::Vec2 joystickCentre(engine::Vec2 screenSize) { return {screenSize.x * 0.5f, screenSize.y * 0.25f}; }
    virtual float joystickReach(engine::Vec2 screenSize) { return screenSize.x * 0.1f; }
    // The game's own presenter, when it has one; with --shots and none here, the driver makes an offscreen one.
    virtual engine::Presenter* presenter() { return nullptr; }
};

// A runtime made from the driver's options and a fresh set of contexts: the engine alone, for a boot that builds its
// game on top (and for tests).
class RuntimeSession : public GameSession {
public:
    // Throws std::runtime_error when the engine does not start.
    explicit RuntimeSession(const engine::RuntimeOptions& options);
    ~RuntimeSession() override;

    engine::Runtime& runtime() override { return *runtime_; }
    Contexts& contexts() override { return *contexts_; }

private:
    std::unique_ptr<Contexts> contexts_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Boots the game for a run: headless runtime options (seed, data folder, size) come made; the settings carry the
// rest (shots, adverts). Throws or returns null when the game cannot start.
using BootFn =
    std::function<std::unique_ptr<GameSession>(const engine::RuntimeOptions& options, const RunSettings& settings)>;

class Driver {
public:
    Driver(RunSettings settings, BootFn boot);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Makes the runtime and boots the game; false (with a failure recorded) when either fails.
    bool Boot();

    // One step; false when it failed (the failure is recorded with `line`, 0 for none).
    bool Run(const Step& step, int line = 0);
    // Parses and runs one script line.
    bool Do(std::string_view line);
    // Every line in order; a script that does not parse runs nothing and records each bad line.
    bool RunScript(const Script& script);

    void RunFrames(int frames);

    // Frame-by-frame play for a program that decides as it goes (the campaign bot). Each call runs one frame.
    // Holds the stick towards a world point; false when there is no hero.
    bool HoldStickTowards(engine::Vec3 target);
    // Holds the stick the way from one world point to another shows on screen (a strike's cross steered onto a
    // target); false when the game is not running. A lean below 1 tilts it only that share of the way out, a light
    // touch that turns the hero more than it moves him.
    bool HoldStickAlong(engine::Vec3 from, engine::Vec3 to, float lean = 1.0f);
    // Lifts the finger if it is down, and runs a frame when it was.
    void LiftFinger();
    // Taps a named interface object as a finger would; false with the reason when no finger could reach it.
    bool TapNamed(const std::string& name, std::string& error);
    // Taps a screen point (pixels, y up).
    void TapAt(engine::Vec2 point);
    // The centre of an interface object on the screen; nothing for world objects or objects off any canvas.
    std::optional<engine::Vec2> ScreenCentre(const engine::SceneObject& object);
    // The paths ("Root/Panel/Button") of everything a finger could tap right now.
    std::vector<std::string> TappableButtons();

    bool ok() const;
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    std::int64_t frames() const { return frames_; }
    const std::vector<std::string>& failures() const { return failures_; }
    std::string failureText() const;
    std::string stateHash();
    // The run's summary, printed by the program as its last line; with a sound capture it also tells how long it is
    // and what the limiter did since the last boot.
    nlohmann::ordered_json Summary();

    const RunSettings& settings() const { return settings_; }
    const std::filesystem::path& dataFolder() const { return settings_.dataFolder; }
    engine::Runtime* runtime();
    GameSession* game() { return game_.get(); }

private:
    bool Fail(int line, const std::string& message);
    void ShutDown();
    bool TapPointAt(engine::Vec2 point);
    // The stick's offset towards a world point, in screen pixels from its centre.
    engine::Vec2 StickOffsetTowards(engine::Vec3 hero, engine::Vec3 target);
    std::optional<engine::Vec2> ScreenPointOf(const std::string& name, std::string& error);
    bool DoSteer(const Steer& steer, std::string& error);
    bool DoExpect(const Expect& expect, std::string& error);
    bool DoDump(const Dump& dump, std::string& error);
    bool DoShot(const Shot& shot, std::string& error);
    bool DoRestart(const Restart& restart, std::string& error);

    RunSettings settings_;
    BootFn boot_;
    bool ownsDataFolder_ = false;
    std::unique_ptr<GameSession> game_;
    // Made on the first shot when the game has no presenter; goes before the runtime.
    std::unique_ptr<engine::Presenter> presenter_;
    // With settings.audioWav: made on the first boot and kept over restarts.
    std::unique_ptr<WavCapture> wav_;
    int logListener_ = -1;
    // The log may call from the preference store's writer thread.
    std::atomic<int> errors_{0};
    std::atomic<int> warnings_{0};
    std::int64_t frames_ = 0;
    bool pressed_ = false;
    bool holdingStick_ = false;
    engine::Vec2 finger_{0};
    std::vector<std::string> failures_;
};

}  // namespace playtest
