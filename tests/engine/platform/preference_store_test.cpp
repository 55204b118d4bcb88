#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/allocation_count.h"
#include "engine/core/log.h"
#include "engine/engine_test_support.h"
#include "engine/time/real_clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using engine::testing::ReadFile;
using engine::testing::WriteFile;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrEnabled(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  fmt::format("flagstead_prefs_{}_{}_{}", ::getpid(), info->test_suite_name(), info->name());
        fs::remove_all(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        Log::Reset();
    }

    std::unique_ptr<PreferenceStore> OpenStore(PreferenceStore::Options options = {}) {
        auto store = PreferenceStore::Open(folder_, std::move(options));
        EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
        return store.ok() ? std::move(store.value()) : nullptr;
    }

    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    fs::path folder_;
};

TEST_F(PreferenceStoreTest, KeepsIntsAndStringsApartAndSurvivesReopening) {
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->HasKey("version"));
        EXPECT_EQ(store->GetString("version"), "");
        store->SetString("version", "v.1.0");
        store->SetString("playerData", R"({"Core.UserData.UserDataGoldComponent":250,"t":"a\"b"})");
        store->SetInt("tutorial_index_step", -1);
        store->SetInt("gone", 5);
        store->DeleteKey("gone");

        EXPECT_EQ(store->GetInt("version", 7), 7);
        EXPECT_EQ(store->GetString("tutorial_index_step", "x"), "x");
        store->SetInt("version", 3);  // a key changes kind when set as the other kind
        EXPECT_EQ(store->GetInt("version"), 3);
        store->SetString("version", "v.1.0");
        EXPECT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("version"), "v.1.0");
    EXPECT_EQ(store->GetString("playerData"), R"({"Core.UserData.UserDataGoldComponent":250,"t":"a\"b"})");
    EXPECT_EQ(store->GetInt("tutorial_index_step"), -1);
    EXPECT_FALSE(store->HasKey("gone"));

    store->DeleteAll();
    store->Close();
    EXPECT_EQ(ReadFile(folder_ / "prefs.json"), "{}\n");
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndThePreviousOneUsed) {
    const char* damages[] = {"", "{\"a\": 1", "[1, 2]", "\"coins\""};
    for (const char* damage : damages) {
        fs::remove_all(folder_);
        {
            auto store = OpenStore();
            store->SetInt("coins", 1);
            ASSERT_TRUE(store->Flush());
            store->SetInt("coins", 2);
            ASSERT_TRUE(store->Flush());
        }
        WriteFile(folder_ / "prefs.json", damage);
        Log::ResetCounts();

        auto store = OpenStore();
        // The backup holds the file as it was before the last write.
        EXPECT_EQ(store->GetInt("coins"), 1) << damage;
        EXPECT_EQ(Log::Counts().warnings, 2) << damage;
        auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << damage;
        EXPECT_EQ(ReadFile(aside[0]), damage);
        EXPECT_FALSE(fs::exists(folder_ / "prefs.json"));
    }
}

// A file that reads as an object but lost a key it is kept for, beside a backup that holds it, is damaged too;
// one value of another kind is set aside alone and the rest of the file read.
TEST_F(PreferenceStoreTest, AFileThatLostAVitalKeyIsDamagedAndAValueOfAnotherKindIsSetAsideAlone) {
    const struct {
        const char* file;
        int coins;  // as read
        bool setAsideWhole;
        const char* keptUnder;  // where a value of another kind is kept, with its text
        const char* keptText;
    } cases[] = {
        {"{}", 1, true, nullptr, nullptr},
        {"{\"name\": \"b\"}", 1, true, nullptr, nullptr},
        {"{\"coins\": \"\", \"name\": \"b\"}", 1, true, nullptr, nullptr},
        {"{\"coins\": 2, \"name\": null}", 2, false, "name.unreadable", "null"},
        {"{\"coins\": 2, \"name\": 1.5, \"name.unreadable\": \"old\"}", 2, false, "name.unreadable", "1.5"},
        {"{\"coins\": 2, \"name\": {\"b\": 4294967296}}", 2, false, "name.unreadable", "{\"b\":4294967296}"},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.file);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteFile(folder_ / "prefs.json.bak", "{\"coins\": 1, \"name\": \"a\"}");
        WriteFile(folder_ / "prefs.json", damaged.file);
        Log::ResetCounts();
        {
            auto store = OpenStore({.vitalKeys = {"coins"}});
            EXPECT_EQ(store->GetInt("coins"), damaged.coins);
            EXPECT_GT(Log::Counts().warnings, 0);
            if (damaged.keptUnder != nullptr) {
                EXPECT_EQ(store->GetString(damaged.keptUnder), damaged.keptText);
            }
            const auto aside = SetAsideFiles();
            ASSERT_EQ(aside.size(), damaged.setAsideWhole ? 1u : 0u);
            if (damaged.setAsideWhole) {
                EXPECT_EQ(ReadFile(aside[0]), damaged.file);
            }
            store->SetInt("other", 3);
        }
        // The first write keeps a backup that still holds the key.
        auto store = OpenStore({.vitalKeys = {"coins"}});
        EXPECT_EQ(store->GetInt("coins"), damaged.coins);
        EXPECT_NE(ReadFile(folder_ / "prefs.json.bak").find("\"coins\""), std::string::npos);
    }
    // Without a backup that holds it, a file without the key is simply the store as it stands.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteFile(folder_ / "prefs.json", "{}");
    WriteFile(folder_ / "prefs.json.bak", "{\"name\": \"a\"}");
    auto store = OpenStore({.vitalKeys = {"coins"}});
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PreferenceStoreTest, BothFilesDamagedStartsEmptyAndKeepsBoth) {
    fs::create_directories(folder_);
    WriteFile(folder_ / "prefs.json", "garbage");
    WriteFile(folder_ / "prefs.json.bak", "more garbage");
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(SetAsideFiles().size(), 2u);

    // A second damage of the same file in the same second still gets a name of its own.
    store->Close();
    WriteFile(folder_ / "prefs.json", "garbage again");
    OpenStore();
    EXPECT_EQ(SetAsideFiles().size(), 3u);
}

TEST_F(PreferenceStoreTest, MissingMainFileFallsBackToBackup) {
    fs::create_directories(folder_);
    WriteFile(folder_ / "prefs.json.bak", R"({"coins": 9})");
    EXPECT_EQ(OpenStore()->GetInt("coins"), 9);
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheOldFileLogsOnceAndIsRetried) {
    struct Obstacle {
        const char* name;
        void (*place)(const fs::path& folder);
        void (*clear)(const fs::path& folder);
        bool needsNonRoot;  // root ignores file modes
    };
    const Obstacle obstacles[] = {
        {"a folder where the temporary file goes",
         [](const fs::path& f) { fs::create_directories(f / "prefs.json.tmp" / "obstacle"); },
         [](const fs::path& f) { fs::remove_all(f / "prefs.json.tmp"); }, false},
        {"a read-only data folder",
         [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec); },
         [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all); }, true},
    };
    for (const Obstacle& obstacle : obstacles) {
        if (obstacle.needsNonRoot && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(obstacle.name);
        fs::remove_all(folder_);
        Log::ResetCounts();
        PreferenceStore::Options options;
        options.writeIntervalSeconds = 0.02;
        auto store = OpenStore(options);
        store->SetInt("coins", 1);
        ASSERT_TRUE(store->Flush());
        std::string before = ReadFile(folder_ / "prefs.json");

        obstacle.place(folder_);
        store->SetInt("coins", 2);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several retries
        EXPECT_EQ(ReadFile(folder_ / "prefs.json"), before);
        EXPECT_EQ(Log::Counts().errors, 1);

        obstacle.clear(folder_);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ReadFile(folder_ / "prefs.json") == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_NE(ReadFile(folder_ / "prefs.json"), before) << "the writer did not retry by itself";
        store.reset();
        EXPECT_EQ(OpenStore()->GetInt("coins"), 2);
        EXPECT_EQ(Log::Counts().errors, 1);
    }
}

TEST_F(PreferenceStoreTest, SecondStoreOnTheSameFolderIsRefused) {
    auto first = OpenStore();
    auto second = PreferenceStore::Open(folder_);
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.error().message.find("already using"), std::string::npos);
    first->Close();
    EXPECT_TRUE(PreferenceStore::Open(folder_).ok());
}

// Counts what reaches the writer thread, and can hold it up.
class WatchingWriter final : public PrefsWriter {
public:
    std::string Write(const PrefMap& values) override {
        threadId = std::this_thread::get_id();
        if (hold)
            released.wait();
        last = values;
        ++writes;
        return {};
    }
    std::atomic<int> writes{0};
    std::atomic<std::thread::id> threadId{};
    bool hold = false;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    PrefMap last;
};

TEST_F(PreferenceStoreTest, TickHandsASnapshotAboutOnceASecondOrAtOnceOnRequest) {
    ManualClock clock;
    auto writer = std::make_shared<WatchingWriter>();
    PreferenceStore::Options options;
    options.clock = &clock;
    options.writer = writer;
    auto store = OpenStore(options);

    // Saved every frame for three seconds of 60 Hz frames: a snapshot at about 1 s and 2 s.
    for (int frame = 0; frame < 180; ++frame) {
        store->SetInt("frame", frame);
        store->Tick();
        clock.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(store->snapshotsHanded(), 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->snapshotsHanded(), 3);
    EXPECT_EQ(std::get<std::int32_t>(writer->last.at("frame")), 179);

    store->SetInt("focus", 0);
    store->Tick();
    EXPECT_EQ(store->snapshotsHanded(), 3);
    store->RequestFlush();
    store->Tick();
    EXPECT_EQ(store->snapshotsHanded(), 4);

    clock.Advance(5);
    store->Tick();  // nothing changed since: nothing to hand
    EXPECT_EQ(store->snapshotsHanded(), 4);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(std::get<std::int32_t>(writer->last.at("focus")), 0);
}

TEST_F(PreferenceStoreTest, MainThreadOnlyCopiesTheSnapshot) {
    auto writer = std::make_shared<WatchingWriter>();
    writer->hold = true;
    PreferenceStore::Options options;
    options.writer = writer;
    auto store = OpenStore(options);

    store->SetString("playerData", std::string(100000, 'x'));
    store->RequestFlush();
    auto tick = std::async(std::launch::async, [&] { store->Tick(); });
    // The writer is held up, yet the tick returns.
    ASSERT_EQ(tick.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(writer->writes, 0);

    store->SetInt("later", 1);  // the main thread goes on changing values meanwhile
    writer->release.set_value();
    EXPECT_TRUE(store->Flush());
    EXPECT_NE(writer->threadId.load(), std::this_thread::get_id());
    EXPECT_EQ(std::get<std::int32_t>(writer->last.at("later")), 1);
}

// The file's text is the JSON library's own pretty form, whichever way a text goes: escapes, control bytes, UTF-8
// and bad UTF-8 (replaced) alike.
TEST(PrefsText, IsTheJsonLibrarysPrettyForm) {
    const PrefMap values{{"plain", 7},
                         {"lowest", std::numeric_limits<std::int32_t>::min()},
                         {"quotes \"and\\ slashes", "a\"b\\c/d"},
                         {"controls", std::string("tab\tline\nret\rff\fbs\bnul\0bell\x07 esc\x1b del\x7f", 38)},
                         {"utf8", "h\xc3\xa9llo \xe2\x9c\x93"},
                         {"bad", "cut \xe2\x82 lone \x80 end \xc3"},
                         {"", ""}};
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            doc[key] = *number;
        else
            doc[key] = std::get<std::string>(value);
    }
    EXPECT_EQ(SerializePrefs(values), doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    EXPECT_EQ(SerializePrefs(PrefMap{}), nlohmann::json::object().dump(2) + "\n");
}

// Once the keys have settled, a save (the hand-over and the write to disk on the writer thread) takes no memory.
TEST_F(PreferenceStoreTest, ASaveOfSettledKeysTakesNoMemoryOnEitherThread) {
    if (!testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    auto store = OpenStore();
    const std::string longer(300, 'r'), shorter(200, 's');
    store->SetString("record", longer);
    // Two saves, so that both of the writer's buffers have held these keys.
    for (int i = 1; i <= 2; ++i) {
        store->SetInt("seconds", i);
        ASSERT_TRUE(store->Flush());
    }
    const long long before = testing::AllocationsSoFar();
    store->SetInt("seconds", 3);
    store->SetString("record", shorter);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(testing::AllocationsSoFar() - before, 0);
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("seconds"), 3);
    EXPECT_EQ(reopened->GetString("record"), shorter);
}

// The writer hands the keys it has written on to its other buffer, so the very next save of a new profile, whose
// keys have each been written once, takes no memory either.
TEST_F(PreferenceStoreTest, TheSaveAfterAKeysFirstWriteTakesNoMemory) {
    if (!testing::AllocationsCounted())
        GTEST_SKIP() << "this build keeps the allocator for itself";
    auto store = OpenStore();
    store->SetString("record", std::string(120, 'r'));
    store->SetInt("seconds", 1);
    ASSERT_TRUE(store->Flush());
    const long long before = testing::AllocationsSoFar();
    store->SetInt("seconds", 2);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(testing::AllocationsSoFar() - before, 0);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("seconds"), 2);
}

}  // namespace
}  // namespace engine
