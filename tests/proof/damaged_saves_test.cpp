// Saves damaged on disk or written by something that got it wrong: the game says so in its log, keeps the damaged
// text for whoever wants it back, and plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/prefs_file.h"
#include "proof/proof_support.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<fs::path> SetAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

// A store as a few minutes of play leave it: the main file and its backup, every feature's records in them.
class DamagedSavesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        played_ = proof::FreshFolder("played");
        const playtest::MonkeyReport report = proof::PlayAtRandom(played_, 7, 2.0);
        ASSERT_TRUE(report.ok) << report.Describe();
    }
    static void TearDownTestSuite() { fs::remove_all(played_); }

    void SetUp() override {
        folder_ = proof::FreshFolder("damaged");
        fs::copy(played_, folder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove(folder_ / "prefs.lock");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Plays on the folder at random; true when nothing went wrong. Counts the warnings the run logged.
    bool PlaysOn(int& warnings) {
        playtest::Monkey monkey(proof::OnFolder(folder_, 11), driver_test::BootShippedGame, {.minutes = 1.0});
        const playtest::MonkeyReport report = monkey.Run();
        warnings = monkey.driver().warnings();
        EXPECT_TRUE(report.ok) << report.Describe();
        return report.ok;
    }

    static inline fs::path played_;
    fs::path folder_;
};

TEST_F(DamagedSavesTest, ADamagedFileIsSetAsideWholeAndTheBackupTakesOver) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    } damages[] = {
        {"cut in half", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"garbled",
         [](const std::string& text) {
             std::string garbled = text;
             for (std::size_t i = garbled.size() / 3; i < garbled.size() / 3 + 40 && i < garbled.size(); ++i)
                 garbled[i] = static_cast<char>(0x80 + i % 64);
             return garbled;
         }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        TearDown();
        SetUp();
        const std::string backup = app_test::ReadFile(folder_ / "prefs.json.bak");
        ASSERT_FALSE(backup.empty());
        const std::string damaged = damage.damage(app_test::ReadFile(folder_ / "prefs.json"));
        app_test::WriteFile(folder_ / "prefs.json", damaged);

        const engine::PrefsLoad load = engine::LoadPrefs(engine::PrefsFiles::In(folder_));
        ASSERT_TRUE(load.error.empty()) << load.error;
        EXPECT_FALSE(load.warnings.empty());
        EXPECT_EQ(engine::SerializePrefs(load.values), backup) << "the backup's values are the ones taken";
        const std::vector<fs::path> aside = SetAside(folder_);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(app_test::ReadFile(aside[0]), damaged) << "the damaged text is kept as it was";
        // Set aside again as the game starts, which the player's run must also survive.
        app_test::WriteFile(folder_ / "prefs.json", damaged);
        int warnings = 0;
        EXPECT_TRUE(PlaysOn(warnings));
        EXPECT_GT(warnings, 0);
    }
}

TEST_F(DamagedSavesTest, BothFilesDamagedStartANewGameAndKeepBoth) {
    const std::string main = app_test::ReadFile(folder_ / "prefs.json");
    const std::string backup = app_test::ReadFile(folder_ / "prefs.json.bak");
    app_test::WriteFile(folder_ / "prefs.json", main.substr(0, main.size() / 3));
    app_test::WriteFile(folder_ / "prefs.json.bak", "");
    int warnings = 0;
    EXPECT_TRUE(PlaysOn(warnings));
    EXPECT_GT(warnings, 0);
    std::vector<std::string> kept;
    for (const fs::path& path : SetAside(folder_))
        kept.push_back(app_test::ReadFile(path));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"", main.substr(0, main.size() / 3)}));
}

// Every record of the store rewritten by `change`, member by member, down into the records of its lists; the
// change is told the name of the member (the key, for a plain number).
using MemberChange = std::function<void(const std::string& member, Json& value)>;

void ChangeEveryValue(const std::string& member, Json& value, const MemberChange& change) {
    if (value.is_object() || value.is_array()) {
        for (Json& inner : value)
            ChangeEveryValue(member, inner, change);
        return;
    }
    change(member, value);
}

// The store's records with `change` applied; returns the keys of the records it changed.
std::vector<std::string> ChangeRecords(const fs::path& folder, const MemberChange& change, bool plainKeysToo) {
    Json store = Json::parse(app_test::ReadFile(folder / "prefs.json"));
    std::vector<std::string> changed;
    for (auto& [key, value] : store.items()) {
        if (value.is_number_integer() && plainKeysToo) {
            change(key, value);
            continue;
        }
        if (!value.is_string())
            continue;
        Json record = Json::parse(value.get<std::string>(), nullptr, false);
        if (!record.is_object() || record.empty())
            continue;
        const std::string before = record.dump();
        for (auto& [member, inner] : record.items())
            ChangeEveryValue(member, inner, change);
        if (record.dump() == before)
            continue;
        value = record.dump();
        changed.push_back(key);
    }
    app_test::WriteFile(folder / "prefs.json", store.dump(2));
    return changed;
}

TEST_F(DamagedSavesTest, ValuesOutOfRangeAreMendedAtTheLoadAndSaid) {
    // Counts of coins carried are left below the top: a thousand coins on a back are slow, though they work.
    const auto isCoinCount = [](const std::string& member) {
        for (const char* count : {"UserDataGold", "UserDataSilver", "AnimalGoldCount", "AnimalSilverCount"})
            if (member.find(count) != std::string::npos)
                return true;
        return false;
    };
    for (const std::int64_t extreme : {std::int64_t{2'000'000'000}, std::int64_t{-2'000'000'000}}) {
        SCOPED_TRACE(::testing::Message() << "every whole number " << extreme);
        TearDown();
        SetUp();
        ChangeRecords(
            folder_,
            [&](const std::string& member, Json& value) {
                if (value.is_number_integer() && (extreme < 0 || !isCoinCount(member)))
                    value = extreme;
            },
            true);
        int warnings = 0;
        EXPECT_TRUE(PlaysOn(warnings));
        EXPECT_GT(warnings, 0);
    }
}

TEST_F(DamagedSavesTest, ValuesOfTheWrongKindLeaveTheirComponentsAsTheyWereAndTheTextIsKept) {
    const std::vector<std::string> changed = ChangeRecords(
        folder_,
        [](const std::string&, Json& value) {
            if (value.is_number())
                value = "many";
            else if (value.is_boolean())
                value = 1.5;
            else if (value.is_string())
                value = Json::array({1, 2});
        },
        false);
    ASSERT_FALSE(changed.empty());
    const Json before = Json::parse(app_test::ReadFile(folder_ / "prefs.json"));
    int warnings = 0;
    EXPECT_TRUE(PlaysOn(warnings));
    EXPECT_GT(warnings, 0);
    // A record loaded in part keeps its text beside it, under its key and ".unreadable"; the profile always loads.
    engine::PrefsLoad after = engine::LoadPrefs(engine::PrefsFiles::In(folder_));
    ASSERT_TRUE(after.values.contains("playerData.unreadable"));
    for (const std::string& key : changed) {
        SCOPED_TRACE(key);
        const auto kept = after.values.find(key + ".unreadable");
        if (kept != after.values.end()) {
            EXPECT_EQ(std::get<std::string>(kept->second), before[key].get<std::string>());
        }
    }
}

// A profile whose record lost its row: the player resumes on the first stage, and the log says why, naming the
// row's member, with the record's text kept beside it as for every other value it could not take.
TEST(LostRow, AProfileWithoutItsRowResumesOnTheFirstStageAndTheLogSaysSo) {
    const fs::path folder = proof::FreshFolder("lost-row");
    {
        playtest::Driver driver(proof::OnFolder(folder), driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = 3});
        if (HasFatalFailure())
            return;
        ASSERT_EQ(driver.game()->contexts().game.userDataEntity().userDataGameLevel().value, 3);
        ASSERT_TRUE(driver.ok()) << driver.failureText();
    }
    fs::remove(folder / "prefs.lock");
    const char* row = "Core.UserData.UserDataGameLevelComponent";
    for (const char* file : {"prefs.json", "prefs.json.bak"}) {
        if (!fs::exists(folder / file))
            continue;
        Json store = Json::parse(app_test::ReadFile(folder / file));
        Json record = Json::parse(store.at("playerData").get<std::string>());
        ASSERT_TRUE(record.contains(row)) << file;
        record.erase(row);
        store["playerData"] = record.dump();
        app_test::WriteFile(folder / file, store.dump(2));
    }

    std::vector<std::string> warnings;
    const int listener = engine::Log::AddListener([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    playtest::Driver driver(proof::OnFolder(folder), driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(driver.game()->contexts().game.userDataEntity().userDataGameLevel().value, 0);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [row](const std::string& line) {
        return line.find("\"playerData\"") != std::string::npos && line.find(row) != std::string::npos;
    })) << "no warning names the lost row";
    EXPECT_FALSE(driver.game()->runtime().platform().prefs().GetString("playerData.unreadable").empty());
    EXPECT_TRUE(driver.ok()) << driver.failureText();
    fs::remove_all(folder);
}

// Saves that still read as JSON over a good backup: one that lost the player's record (an empty object, or the
// record's key gone), one with a single value of the wrong kind, one whose record lacks a member. The player keeps
// the progress (the backup's where the file lost it, the file's own where the rest of it stands), the log says
// what was wrong, what could not be taken is kept aside, and the backup still holds the progress once the game has
// saved over it.
class SaveThatParsesTest : public ::testing::Test {
protected:
    static constexpr int kBackupGold = 40;
    static constexpr int kLatestGold = 55;
    static constexpr const char* kGold = "Core.UserData.UserDataGoldComponent";
    static constexpr const char* kSilver = "Core.UserData.UserDataSilverComponent";

    static void SetUpTestSuite() {
        saved_ = proof::FreshFolder("parses-saved");
        playtest::Driver driver(proof::OnFolder(saved_), driver_test::BootShippedGame);
        driver_test::StartOnRow(driver, {.row = 3, .silver = 30, .gold = kBackupGold});
    }
    static void TearDownTestSuite() { fs::remove_all(saved_); }

    // The store as saved, with the record's gold changed to `gold`.
    static Json StoreWithGold(int gold) {
        Json store = Json::parse(app_test::ReadFile(saved_ / "prefs.json"));
        Json record = Json::parse(store.at("playerData").get<std::string>());
        EXPECT_EQ(record.at(kGold), kBackupGold);
        record[kGold] = gold;
        store["playerData"] = record.dump();
        return store;
    }

    static inline fs::path saved_;
};

TEST_F(SaveThatParsesTest, TheProgressIsKeptTheTroubleSaidAndTheBackupSurvives) {
    const struct {
        const char* name;
        std::function<void(Json& latest)> damage;
        int gold;               // the progress the player goes on with
        const char* warned;     // what a warning names
        const char* keptUnder;  // the key the unreadable text is kept under; null where the file is set aside whole
    } cases[] = {
        {"an empty object", [](Json& latest) { latest = Json::object(); }, kBackupGold, "\"playerData\"", nullptr},
        {"no player record", [](Json& latest) { latest.erase("playerData"); }, kBackupGold, "\"playerData\"", nullptr},
        {"one value of the wrong kind", [](Json& latest) { latest["Speed"] = nullptr; }, kLatestGold, "\"Speed\"",
         "Speed.unreadable"},
        {"a record missing a member",
         [](Json& latest) {
             Json record = Json::parse(latest.at("playerData").get<std::string>());
             record.erase(kSilver);
             latest["playerData"] = record.dump();
         },
         kLatestGold, kSilver, "playerData.unreadable"},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const fs::path folder = proof::FreshFolder("parses");
        app_test::WriteFile(folder / "prefs.json.bak", StoreWithGold(kBackupGold).dump(2));
        Json latest = StoreWithGold(kLatestGold);
        damaged.damage(latest);
        const std::string text = latest.dump(2);
        app_test::WriteFile(folder / "prefs.json", text);

        std::vector<std::string> warnings;
        const int listener = engine::Log::AddListener([&warnings](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
        {
            playtest::Driver driver(proof::OnFolder(folder), driver_test::BootShippedGame);
            ASSERT_TRUE(driver.Boot());
            driver.Do("wait 3s");
            GameEntity profile = driver.game()->contexts().game.userDataEntity();
            EXPECT_EQ(profile.userDataGold().value, damaged.gold);
            EXPECT_EQ(profile.userDataGameLevel().value, 3);
            if (damaged.keptUnder != nullptr) {
                const std::string kept = driver.game()->runtime().platform().prefs().GetString(damaged.keptUnder);
                EXPECT_EQ(kept, damaged.keptUnder == std::string_view("Speed.unreadable")
                                    ? "null"
                                    : latest.at("playerData").get<std::string>());
            }
            EXPECT_TRUE(driver.ok()) << driver.failureText();
        }
        engine::Log::RemoveListener(listener);
        EXPECT_TRUE(
            std::any_of(warnings.begin(), warnings.end(),
                        [&](const std::string& line) { return line.find(damaged.warned) != std::string::npos; }))
            << "no warning names " << damaged.warned;

        const std::vector<fs::path> aside = SetAside(folder);
        if (damaged.keptUnder == nullptr) {
            EXPECT_EQ(aside.size(), 1u) << "the damaged file is set aside";
            if (aside.size() == 1) {
                EXPECT_EQ(app_test::ReadFile(aside[0]), text);
            }
        } else {
            EXPECT_TRUE(aside.empty()) << "the file is read, not set aside";
        }
        // The game has saved (at least at its close): its backup holds the progress, never a file that lost it.
        const Json backup = Json::parse(app_test::ReadFile(folder / "prefs.json.bak"));
        EXPECT_EQ(Json::parse(backup.value("playerData", "{}")).value(kGold, -1), damaged.gold);
        fs::remove_all(folder);
    }
}

}  // namespace
