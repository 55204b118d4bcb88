// A disk that fills up while the store writes: the write fails part-way, the file already there stays whole, and
// once there is room again the latest values go out by themselves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "proof/proof_support.h"

namespace {

namespace fs = std::filesystem;

// No file of this process may grow beyond `bytes` while it lives, as if the disk had only that much room left.
class DiskRoom {
public:
    explicit DiskRoom(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing us
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskRoom() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit before_{};
    sighandler_t previousSignal_;
};

TEST(FullDisk, AWriteThatRunsOutOfRoomLosesNothingAlreadySaved) {
    engine::Log::Reset();
    engine::Log::SetStderrEnabled(false);
    const fs::path folder = proof::FreshFolder("full-disk");
    {
        auto opened = engine::PreferenceStore::Open(folder, {.writeIntervalSeconds = 0.02});
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        engine::PreferenceStore& store = *opened.value();
        store.SetString("playerData", std::string(4000, 'a'));
        ASSERT_TRUE(store.Flush());
        const std::string saved = app_test::ReadFile(folder / "prefs.json");

        {
            DiskRoom room(static_cast<rlim_t>(saved.size()));
            store.SetString("playerData", std::string(8000, 'b'));
            EXPECT_FALSE(store.Flush());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few retries, all failing
            EXPECT_EQ(app_test::ReadFile(folder / "prefs.json"), saved);
            // A retry may be writing its temporary file at this moment; a failed one clears it at once.
            const auto cleared = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            while (fs::exists(folder / "prefs.json.tmp") && std::chrono::steady_clock::now() < cleared)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp")) << "the cut temporary file is cleared away";
        }
        EXPECT_EQ(engine::Log::Counts().errors, 1) << "said once, not at every retry";

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (app_test::ReadFile(folder / "prefs.json") == saved && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_NE(app_test::ReadFile(folder / "prefs.json"), saved)
            << "the store did not try again once there was room";
    }
    auto reopened = engine::PreferenceStore::Open(folder);
    ASSERT_TRUE(reopened.ok()) << reopened.error().message;
    EXPECT_EQ(reopened.value()->GetString("playerData"), std::string(8000, 'b'));
    reopened.value().reset();
    fs::remove_all(folder);
    engine::Log::Reset();
}

}  // namespace
