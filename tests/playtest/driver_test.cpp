/*
 * Tests the playtest driver, which plays a game through text commands such as tap, wait, steer and
 * expect, and the program built around it. A boot function hands the driver a TinyGame, a small
 * session with one working button and a hero. Commands turn into touches and frames, the game's
 * behaviours react to them, and the tests read the outcome from entities, the hero's position, the
 * failure list or the state hash. A restart calls the same boot function again, while the frame
 * count, the data folder and a sound capture carry on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/program.h"
#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/engine_test_support.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/time/date_time_source.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

using namespace playtest;

namespace {

// A graphic with nothing of its own, yet enough to take touches: the Cover object below has just
// this and a UiRect, and still blocks the button under it.
class Panel final : public engine::Graphic {};

// Walks the hero the way the finger holds the joystick, a few metres a second.
class Walker final : public engine::Behaviour {
public:
    // Borrowed from the TinyGame that owns the position; while null, the walker stands still.
    engine::Vec3* hero = nullptr;
    engine::Vec2 centre{0};

protected:
    void Update() override {
        auto* input = &world().service<engine::InputState>();
        if (input->touchCount() == 0 || hero == nullptr)
            return;
        const engine::Vec2 way = input->touch().position - centre;
        // Within a pixel of the centre there is no direction to take, and normalizing a zero
        // vector would give NaN.
        if (glm::length(way) < 1.0f)
            return;
        // Only the direction of the finger counts, not how far it is pulled: the speed stays 4
        // m/s. Screen y becomes world z.
        const engine::Vec2 step = glm::normalize(way) * 4.0f * world().service<engine::FrameClock>().deltaTime();
        *hero += engine::Vec3(step.x, 0, step.y);
    }
};

// Remembers where the finger went down last.
class TouchRecorder final : public engine::Behaviour {
public:
    // Empty until the first press.
    std::optional<engine::Vec2> lastPress;

protected:
    void Update() override {
        auto& input = world().service<engine::InputState>();
        // Taking the position only in the Began phase keeps a later drag or release from
        // overwriting it.
        if (input.touchCount() > 0 && input.touch().phase == engine::TouchPhase::Began)
            lastPress = input.touch().position;
    }
};

// A tiny game: a start button that books 250 gold, a hero that appears once started, and a user-data entity
// whose hash code is a scene-object id.
class TinyGame final : public RuntimeSession {
public:
    // The boot counter belongs to the fixture and is held by reference, so it goes on counting
    // when a restart replaces the session.
    TinyGame(const engine::RuntimeOptions& options, int& boots) : RuntimeSession(options) {
        ++boots;
        engine::World& world = runtime().world();
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        canvas.AddBehaviour<engine::UiRect>();
        engine::SceneObject& start = world.CreateObject("StartButton", &canvas.transform());
        auto& rect = start.AddBehaviour<engine::UiRect>();
        // With both anchors on the same corner, the size delta is the button's full size and the
        // position is measured from that corner.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition({800, 300});
        rect.SetSizeDelta({200, 100});
        start.AddBehaviour<Panel>();
        user_ = contexts().game.CreateEntity();
        user_.isUserData(true);
        // Object ids differ between boots in one process, so this value tests that the state hash
        // does not depend on them.
        user_.AddHashCode(static_cast<int>(start.id()));
        user_.AddUserDataGold(0);
        // A tap both books the gold and brings the hero into being; a second tap would book
        // another 250.
        start.AddBehaviour<engine::UiButton>().onClick.push_back([this] {
            user_.ReplaceUserDataGold(user_.userDataGold().value + 250);
            started_ = true;
        });
        engine::SceneObject& hidden = world.CreateObject("HiddenButton", &canvas.transform());
        hidden.AddBehaviour<engine::UiRect>();
        hidden.AddBehaviour<Panel>();
        // Inactive, so a tap by this name has to fail although the object exists.
        hidden.SetActive(false);
        auto& walker = world.CreateObject("Walker").AddBehaviour<Walker>();
        walker.hero = &hero_;
        // The walker measures the finger from the joystick centre for the screen size at boot, so
        // a finger resting there moves nothing.
        walker.centre = joystickCentre(runtime().screenSize());
    }

    // Without a value before the start button is tapped, which is why steering is refused until
    // then.
    std::optional<engine::Vec3> heroPosition() override {
        return started_ ? std::optional<engine::Vec3>(hero_) : std::nullopt;
    }

private:
    GameEntity user_;
    engine::Vec3 hero_{0};
    bool started_ = false;
};

struct PlaytestDriver : ::testing::Test {
    int boots = 0;
    // The driver calls this at boot and again for a restart, each time getting a new session. It
    // captures the fixture, which outlives the drivers made in a test.
    BootFn boot = [this](const engine::RuntimeOptions& options, const RunSettings&) {
        return std::make_unique<TinyGame>(options, boots);
    };
};

}  // namespace

TEST_F(PlaytestDriver, TapsANamedButtonAndChecksWhatItBooked) {
    Driver driver({}, boot);
    ASSERT_TRUE(driver.Boot());
    EXPECT_TRUE(driver.Do("expect Game UserData UserDataGold.value == 0"));
    EXPECT_TRUE(driver.Do("tap StartButton"));
    EXPECT_TRUE(driver.Do("expect Game UserData UserDataGold.value == 250"));
    // A component can also be named in full, with its namespaces.
    EXPECT_TRUE(driver.Do("expect Game Core.UserData.UserDataComponent UserDataGold.value >= 250"));
    EXPECT_TRUE(driver.ok()) << driver.failureText();

    // Five commands that fail in different ways: a false comparison, a value that is no number, a
    // component no entity holds, an unknown member and an inactive object. Each adds one entry to
    // the failures in the order given, so the indices below match these lines.
    EXPECT_FALSE(driver.Do("expect Game UserData UserDataGold.value < 250"));
    EXPECT_FALSE(driver.Do("expect Game UserData UserDataGold.value == lots"));
    EXPECT_FALSE(driver.Do("expect Game Player UserDataGold.value == 250"));
    EXPECT_FALSE(driver.Do("expect Game UserData UserDataGold.amount == 250"));
    EXPECT_FALSE(driver.Do("tap HiddenButton"));
    ASSERT_EQ(driver.failures().size(), 5u);
    EXPECT_EQ(driver.failures()[0], "expected UserDataGold.value < 250, got 250");
    EXPECT_NE(driver.failures()[2].find("0 entities of the Game context hold Player"), std::string::npos);
    EXPECT_NE(driver.failures()[4].find("no active object named 'HiddenButton'"), std::string::npos);
    EXPECT_FALSE(driver.ok());
}

TEST_F(PlaytestDriver, SteerIsNotAvailableBeforeTheHeroAndWalksItThereAfter) {
    Driver driver({}, boot);
    ASSERT_TRUE(driver.Boot());
    EXPECT_FALSE(driver.Do("steer 3 0 4"));
    EXPECT_NE(driver.failureText().find("not available"), std::string::npos);
    driver.Do("tap StartButton");
    // The fourth number is how near counts as arrived. The target is 5 m away, so at 4 m/s the
    // hero needs about 1.1 s to come within 0.5 m.
    EXPECT_TRUE(driver.Do("steer 3 0 4 0.5")) << driver.failureText();
    ASSERT_TRUE(driver.game()->heroPosition());
    const engine::Vec3 hero = *driver.game()->heroPosition();
    EXPECT_LE(glm::length(engine::Vec2(hero.x - 3, hero.z - 4)), 0.5f);
}

// What the campaign bot plays through: the buttons a finger could reach now, and the stick held a frame a call.
TEST_F(PlaytestDriver, ListsReachableButtonsAndHoldsTheStickFrameByFrame) {
    Driver driver({}, boot);
    ASSERT_TRUE(driver.Boot());
    engine::World& world = driver.runtime()->world();
    engine::SceneObject& canvas = *world.FindObject("Canvas");
    // The default position is shared on purpose: two objects placed without one overlap exactly.
    auto place = [&](const char* name, engine::Vec2 at = {300, 700}) -> engine::SceneObject& {
        engine::SceneObject& object = world.CreateObject(name, &canvas.transform());
        auto& rect = object.AddBehaviour<engine::UiRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({200, 100});
        object.AddBehaviour<Panel>();
        return object;
    };
    place("CoveredButton").AddBehaviour<engine::UiButton>();
    // Created after CoveredButton on the same spot, so it lies on top and takes the touch.
    place("Cover");
    // A panel slid off the screen still answers a tap out there, where no finger reaches.
    place("SlidAwayButton", {-1500, 700}).AddBehaviour<engine::UiButton>();
    EXPECT_FALSE(driver.HoldStickTowards({3, 0, 4})) << "no hero before the start";
    // Buttons are listed by their path from the root; the covered one and the one off the screen
    // are left out.
    EXPECT_EQ(driver.TappableButtons(), std::vector<std::string>{"Canvas/StartButton"});

    std::string error;
    ASSERT_TRUE(driver.TapNamed("Canvas/StartButton", error)) << error;
    EXPECT_FALSE(driver.TapNamed("CoveredButton", error));
    EXPECT_NE(error.find("covered"), std::string::npos) << error;
    const std::int64_t before = driver.frames();
    // The target is 5 m away and 60 frames cover about 4 m, so the hero is still walking when the
    // loop ends.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(driver.HoldStickTowards({3, 0, 4}));
    EXPECT_EQ(driver.frames() - before, 61) << "one frame to take hold of the stick, then one a call";
    const engine::Vec3 hero = *driver.game()->heroPosition();
    EXPECT_NEAR(glm::length(engine::Vec2(hero.x, hero.z)), 4.0f, 0.2f) << "a second's walk at 4 m/s";
    EXPECT_NEAR(hero.z / hero.x, 4.0f / 3.0f, 0.05f) << "straight towards the target";
    driver.LiftFinger();
    // Read after the finger is up, so a step taken during the lift itself is not held against the
    // next 30 frames.
    const engine::Vec3 lifted = *driver.game()->heroPosition();
    driver.RunFrames(30);
    EXPECT_EQ(*driver.game()->heroPosition(), lifted) << "the hero stops once the finger is lifted";
}

TEST_F(PlaytestDriver, RestartMovesTheCalendarOnAndBootsAgainOnTheSameData) {
    RunSettings settings;
    settings.dataFolder = engine::testing::FreshFolder("playtest-restart");
    Driver driver(settings, boot);
    ASSERT_TRUE(driver.Boot());
    driver.RunFrames(60);
    const engine::DateTime before = driver.runtime()->dates().UtcNow();
    ASSERT_TRUE(driver.Do("restart 3600")) << driver.failureText();
    const engine::DateTime after = driver.runtime()->dates().UtcNow();
    EXPECT_EQ(boots, 2);
    EXPECT_EQ(driver.dataFolder(), settings.dataFolder);
    // The restart neither resets the count nor adds frames to it.
    EXPECT_EQ(driver.frames(), 60);
    // An hour away, give or take the clock's tick rounding.
    const double away = static_cast<double>(after.ticks - before.ticks) / 1e7;
    EXPECT_NEAR(away, 3600.0, 0.01);
    EXPECT_TRUE(std::filesystem::exists(settings.dataFolder));
}

TEST_F(PlaytestDriver, HashIsEqualForEqualRunsThoughSceneIdsDiffer) {
    // The driver lives inside the lambda, so each run starts from a fresh session in the same
    // process.
    auto run = [&] {
        Driver driver({}, boot);
        EXPECT_TRUE(driver.Boot());
        driver.Do("tap StartButton");
        driver.Do("wait 10");
        return driver.stateHash();
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);  // the second run's objects have new ids

    Driver untouched({}, boot);
    ASSERT_TRUE(untouched.Boot());
    // A tap takes two frames, so 12 waited frames match the tap and wait 10 above. The hashes must
    // then differ because of the tap, not the length of the run.
    untouched.Do("wait 12");
    EXPECT_NE(untouched.stateHash(), first);
}

TEST_F(PlaytestDriver, ProgramEndsWithOneJsonLineAndFailsOnLoggedErrors) {
    const auto folder = engine::testing::FreshFolder("playtest-program");
    // The arguments come by value because argv points into these strings, which must stay alive
    // and writable during the call.
    auto runProgram = [](std::vector<std::string> args, const BootFn& booted, int& code) {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        testing::internal::CaptureStdout();
        code = ProgramMain(static_cast<int>(argv.size()), argv.data(), booted);
        const std::string out = testing::internal::GetCapturedStdout();
        // The search starts before the final newline. For "a\nb\n", of size 4, it starts at 2 and
        // finds the newline at 1, so the last line begins at 2. With a single line rfind gives
        // npos, and adding 1 wraps to 0, the whole text.
        const auto lastLine = out.substr(out.rfind('\n', out.size() - 2) + 1);
        return nlohmann::json::parse(lastLine);
    };
    const auto script = folder / "play.txt";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(script) << "wait 20\ntap StartButton\nexpect Game UserData UserDataGold.value == 250\n"
                          << "dump " << (folder / "game.json").string() << " Game\n";
    int code = -1;
    auto summary = runProgram({"playtest", "--seed", "7", "script", script.string()}, boot, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(summary["ok"], true);
    EXPECT_EQ(summary["errors"], 0);
    // 20 waited frames and two for the tap; expect and dump play none.
    EXPECT_EQ(summary["frames"], 22);
    EXPECT_EQ(summary["state_hash"].get<std::string>().size(), 16u);
    const auto dumped = nlohmann::json::parse(std::ifstream(folder / "game.json"));
    EXPECT_EQ(dumped[0]["entities"][0]["components"]["UserDataGold"]["value"], 250);

    // The errors below are expected, so they are kept off the console. The setting is global and
    // has to be turned back on after the last failing run.
    engine::Log::SetStderrEnabled(false);
    // The game itself boots and plays normally; the logged error alone must turn the run into a
    // failure.
    BootFn noisy = [this](const engine::RuntimeOptions& options, const RunSettings&) {
        engine::Log::Error("the shop config is missing");
        return std::make_unique<TinyGame>(options, boots);
    };
    summary = runProgram({"playtest", "--frames", "5"}, noisy, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(summary["ok"], false);
    EXPECT_EQ(summary["errors"], 1);
    EXPECT_EQ(summary["frames"], 5);

    // Opening the file again empties it, so the second script replaces the first.
    std::ofstream(script) << "wait 20\nwait forever\n";
    summary = runProgram({"playtest", "script", script.string()}, boot, code);
    engine::Log::SetStderrEnabled(true);
    // A script that cannot be understood ends with 2, apart from the 1 of a run that played but
    // logged errors.
    EXPECT_EQ(code, 2);
    EXPECT_NE(summary["failures"][0].get<std::string>().find("line 2: "), std::string::npos);
}

TEST_F(PlaytestDriver, WorldObjectsAreTappedWhereTheCameraShowsThem) {
    TouchRecorder* recorder = nullptr;
    // The recorder is set during the boot, through a reference to the local pointer. It belongs to
    // the booted world, so it is valid only while that session lives.
    BootFn withCamera = [&](const engine::RuntimeOptions& options, const RunSettings&) {
        auto game = std::make_unique<TinyGame>(options, boots);
        engine::Runtime& runtime = game->runtime();
        runtime.world().CreateObject("Camera").AddBehaviour<engine::Camera>();
        // Straight ahead of a camera left at the origin, so it shows in the middle of the screen:
        // half of 540 by 960 is (270, 480).
        runtime.world().CreateObject("Chest").transform().SetLocalPosition({0, 0, 5});
        recorder = &runtime.world().CreateObject("Recorder").AddBehaviour<TouchRecorder>();
        return game;
    };
    Driver driver({}, withCamera);
    ASSERT_TRUE(driver.Boot());
    driver.RunFrames(1);
    ASSERT_TRUE(driver.Do("tap Chest")) << driver.failureText();
    ASSERT_TRUE(recorder->lastPress);
    EXPECT_NEAR(recorder->lastPress->x, 270.0f, 0.5f);
    EXPECT_NEAR(recorder->lastPress->y, 480.0f, 0.5f);
}

TEST_F(PlaytestDriver, ShotsDrawOffscreenWithoutChangingTheRun) {
    BootFn withCamera = [&](const engine::RuntimeOptions& options, const RunSettings&) {
        auto game = std::make_unique<TinyGame>(options, boots);
        engine::Runtime& runtime = game->runtime();
        runtime.world().CreateObject("Camera").AddBehaviour<engine::Camera>();
        return game;
    };
    auto run = [&](const std::filesystem::path& shots) {
        RunSettings settings;
        settings.shotsFolder = shots;
        Driver driver(settings, withCamera);
        EXPECT_TRUE(driver.Boot());
        driver.Do("tap StartButton");
        // The command succeeds without a shots folder too, so both runs carry out the same script.
        EXPECT_TRUE(driver.Do("shot started")) << driver.failureText();
        driver.Do("wait 5");
        return driver.stateHash();
    };
    const auto shots = engine::testing::FreshFolder("playtest-shots");
    const std::string drawn = run(shots);
    EXPECT_GT(std::filesystem::file_size(shots / "started.png"), 0u);
    // An empty path turns pictures off. Equal hashes show that drawing one adds no frame and
    // changes no state.
    EXPECT_EQ(run({}), drawn);
}

// A run with a sound capture writes a WAV file that grows by every frame it plays, across a restart too, and whose
// header always gives its true size; the summary tells what the limiter did.
TEST_F(PlaytestDriver, ASoundCaptureIsAWavFileOfTheWholeRun) {
    RunSettings settings;
    const std::filesystem::path folder = engine::testing::FreshFolder("playtest-wav");
    settings.audioWav = folder / "run.wav";
    Driver driver(settings, boot);
    ASSERT_TRUE(driver.Boot());
    driver.RunFrames(60);
    ASSERT_TRUE(driver.Do("restart 60")) << driver.failureText();
    driver.RunFrames(60);
    const nlohmann::ordered_json summary = driver.Summary();
    ASSERT_TRUE(summary.contains("audio"));
    // 60 frames before the restart and 60 after it, at 60 a second; the minute away adds no sound.
    EXPECT_NEAR(summary["audio"]["seconds"].get<double>(), 2.0, 0.01);
    EXPECT_EQ(summary["audio"]["limited_share"].get<double>(), 0.0) << "a silent run leaves the limiter idle";

    // The driver is still alive here, so the sizes in the header must be right already and not
    // just once the capture is closed.
    std::ifstream in(settings.audioWav, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 44u);
    // Reads four bytes, lowest first, as WAV stores its numbers: 44100 is 0xAC44 and lies in the
    // file as 44 AC 00 00.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(word(24), 44100u) << "the mixer's rate";
    // The RIFF size leaves out its own eight bytes, the tag and the size; the data size below
    // leaves out the whole 44-byte header.
    EXPECT_EQ(word(4), bytes.size() - 8);
    EXPECT_EQ(word(40), bytes.size() - 44);
    // 2 * 44100 * 4 = 352800 bytes, give or take two stereo samples of four bytes.
    EXPECT_NEAR(static_cast<double>(word(40)), 2.0 * 44100 * 4, 4.0 * 2) << "two seconds of 16-bit stereo";
}
