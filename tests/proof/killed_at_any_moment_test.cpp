// The game killed outright at a random moment (the phone's battery out, the task killer): what it had saved a
// few seconds before is all on disk, the store opens cleanly and play goes on from it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "ecs/contexts.h"
#include "engine/app/runtime.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/prefs_file.h"
#include "proof/proof_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the game held in its store at one moment, as the child reports it.
struct Held {
    std::int64_t atNanoseconds;
    std::uint64_t hash;
    // Told by the store's writer as it starts on the disk, not by the game after a frame.
    std::uint32_t fromWriter;
};

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::uint64_t HashOf(const engine::PrefMap& values) {
    return std::hash<std::string>{}(engine::SerializePrefs(values));
}

void ReportHeld(int pipe, std::uint64_t hash, bool fromWriter) {
    const Held held{Now(), hash, fromWriter};
    if (::write(pipe, &held, sizeof held) != static_cast<ssize_t>(sizeof held))
        ::_exit(3);
}

// The store's own file writer, reporting each snapshot down the pipe before it starts on the disk: the frame's
// report below comes after the snapshot is handed over, and a kill between the two may find the snapshot written.
class ReportingWriter final : public engine::PrefsWriter {
public:
    ReportingWriter(const fs::path& folder, int pipe) : files_(engine::MakeFilePrefsWriter(folder)), pipe_(pipe) {}
    std::string Write(const engine::PrefMap& values) override {
        ReportHeld(pipe_, HashOf(values), true);
        return files_->Write(values);
    }

private:
    std::shared_ptr<engine::PrefsWriter> files_;
    int pipe_;
};

// The real game, reporting down a pipe every change of what its store holds, after the frame that made it.
class WatchedSession final : public playtest::GameSession {
public:
    WatchedSession(std::unique_ptr<playtest::GameSession> game, int pipe) : game_(std::move(game)), pipe_(pipe) {
        Report();
    }
    engine::Runtime& runtime() override { return game_->runtime(); }
    Contexts& contexts() override { return game_->contexts(); }
    void RunFrame() override {
        game_->RunFrame();
        Report();
    }
    void Shutdown() override { game_->Shutdown(); }
    std::optional<engine::Vec3> heroPosition() override { return game_->heroPosition(); }
    std::optional<engine::Vec2> WorldToScreen(engine::Vec3 world) override { return game_->WorldToScreen(world); }
    engine::Vec2 joystickCentre(engine::Vec2 size) override { return game_->joystickCentre(size); }
    float joystickReach(engine::Vec2 size) override { return game_->joystickReach(size); }

private:
    void Report() {
        const std::uint64_t hash = HashOf(game_->runtime().platform().prefs().values());
        if (hash == last_)
            return;
        last_ = hash;
        ReportHeld(pipe_, hash, false);
    }
    std::unique_ptr<playtest::GameSession> game_;
    int pipe_;
    std::uint64_t last_ = 0;
};

[[noreturn]] void PlayUntilKilled(const fs::path& folder, std::uint32_t seed, int pipe) {
    const playtest::BootFn boot = [folder, pipe](const engine::RuntimeOptions& options,
                                                 const playtest::RunSettings& run) {
        engine::RuntimeOptions watched = options;
        watched.prefsWriter = std::make_shared<ReportingWriter>(folder, pipe);
        return std::make_unique<WatchedSession>(driver_test::BootShippedGame(watched, run), pipe);
    };
    playtest::Monkey monkey(proof::OnFolder(folder, seed), boot, {.minutes = 600});
    monkey.Run();
    ::_exit(2);  // the monkey stopped on a fault of its own before the kill
}

std::vector<Held> ReadAll(int pipe, std::int64_t untilNanoseconds, bool toTheEnd,
                          std::size_t atMost = static_cast<std::size_t>(-1)) {
    std::vector<Held> held;
    Held one{};
    while (held.size() < atMost) {
        const std::int64_t left = (untilNanoseconds - Now()) / 1000000;
        if (!toTheEnd && left <= 0)
            break;
        pollfd watch{pipe, POLLIN, 0};
        if (::poll(&watch, 1, toTheEnd ? 1000 : static_cast<int>(left)) <= 0) {
            if (toTheEnd)
                break;
            continue;
        }
        const ssize_t got = ::read(pipe, &one, sizeof one);
        if (got != static_cast<ssize_t>(sizeof one))
            break;  // the child is gone (a report is written whole, well under the pipe's atomic size)
        held.push_back(one);
    }
    return held;
}

TEST(KilledAtAnyMoment, WhatWasSavedAFewSecondsBeforeTheKillIsOnDiskAndPlayGoesOn) {
    // The store hands its writer a snapshot about once a second, and each write waits for the disk to take it
    // whole; on a disk busy with other work that wait can run to seconds, and a kill in the middle of a write
    // leaves the one before. Five seconds cover all of that; the kill comes late enough that the disk must then
    // hold a state from well after the start.
    constexpr std::int64_t kMargin = 5'000'000'000;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const fs::path folder = proof::FreshFolder("killed-" + std::to_string(seed));
        std::mt19937 random(seed);
        const auto playFor = std::chrono::milliseconds(std::uniform_int_distribution<int>(6500, 9000)(random));

        int pipes[2];
        ASSERT_EQ(::pipe(pipes), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipes[0]);
            PlayUntilKilled(folder, seed, pipes[1]);
        }
        ::close(pipes[1]);
        // The play is timed from the game's first report, once it has booted, so a slow start takes none of it
        // and the disk has had the whole margin and more to take what the game held.
        constexpr std::int64_t kBootAtMost = 60'000'000'000;
        std::vector<Held> held = ReadAll(pipes[0], Now() + kBootAtMost, false, 1);
        if (!held.empty())
            for (const Held& more : ReadAll(pipes[0], held.front().atNanoseconds + playFor.count() * 1000000, false))
                held.push_back(more);
        const std::int64_t killedAt = Now();
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
        for (const Held& late : ReadAll(pipes[0], 0, true))
            held.push_back(late);
        ::close(pipes[0]);
        ASSERT_FALSE(held.empty());

        // The files as the next start finds them: nothing damaged, and no older than a few seconds.
        const engine::PrefsLoad disk = engine::LoadPrefs(engine::PrefsFiles::In(folder));
        ASSERT_TRUE(disk.error.empty()) << disk.error;
        EXPECT_TRUE(disk.warnings.empty()) << disk.warnings.front();
        std::size_t settled = 0;  // the last state held more than the margin before the kill
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i].atNanoseconds <= killedAt - kMargin)
                settled = i;
        const std::uint64_t onDisk = HashOf(disk.values);
        // What the writer says it wrote counts only past the game's last report, for the one frame the kill cut
        // short; before that the disk must hold a state the game itself reported.
        std::size_t lastFrame = 0;
        for (std::size_t i = 0; i < held.size(); ++i)
            if (!held[i].fromWriter)
                lastFrame = i;
        bool found = false;
        for (std::size_t i = settled; i < held.size() && !found; ++i)
            found = held[i].hash == onDisk && (!held[i].fromWriter || i > lastFrame);
        std::int64_t diskAgeMs = -1;  // how long before the kill the game last held what the disk holds
        for (const Held& one : held)
            if (one.hash == onDisk)
                diskAgeMs = (killedAt - one.atNanoseconds) / 1000000;
        EXPECT_TRUE(found) << "the disk holds none of the " << held.size() - settled
                           << " states the game held from five seconds before the kill on, killed after "
                           << playFor.count() << " ms; the game last held the disk's state "
                           << (diskAgeMs < 0 ? std::string("never") : std::to_string(diskAgeMs) + " ms before");

        // Play goes on from the saved profile.
        {
            playtest::Driver driver(proof::OnFolder(folder, seed), driver_test::BootShippedGame);
            ASSERT_TRUE(driver.Boot()) << driver.failureText();
            GameContext& game = driver.game()->contexts().game;
            for (int frame = 0; frame < 1200 && (game.userDataEntity().null() || !game.userDataEntity().hasDataKey());
                 ++frame)
                driver.RunFrames(1);
            driver.RunFrames(1);
            const auto stored = disk.values.find("playerData");
            if (stored != disk.values.end()) {
                const auto record = nlohmann::json::parse(std::get<std::string>(stored->second));
                GameEntity profile = game.userDataEntity();
                ASSERT_FALSE(profile.null());
                EXPECT_EQ(profile.userDataGold().value, record.value("Core.UserData.UserDataGoldComponent", 0));
                EXPECT_EQ(profile.userDataGameLevel().value,
                          record.value("Core.UserData.UserDataGameLevelComponent", 0));
            }
            EXPECT_TRUE(driver.ok()) << driver.failureText();
        }
        const playtest::MonkeyReport after = proof::PlayAtRandom(folder, seed + 100, 0.5);
        EXPECT_TRUE(after.ok) << after.Describe();
        fs::remove_all(folder);
    }
}

}  // namespace
