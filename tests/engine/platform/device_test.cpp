/*
 * These tests cover what the engine asks of the machine it runs on: opening links, the user's
 * locale and a folder for user data. The simulated device records links and gives fixed answers,
 * while the desktop one reads the real environment. Environment variables and log counts belong to
 * the whole process, so tests that touch them put them back or reset them.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(Device, LinksOfASimulatedRunAreRecorded) {
    SimulatedDevice device;
    EXPECT_TRUE(device.OpenUrl("market://details?id=quarn.vessor.pellow"));
    ASSERT_EQ(device.openedUrls().size(), 1u);
    EXPECT_EQ(device.openedUrls()[0], "market://details?id=quarn.vessor.pellow");
    EXPECT_EQ(device.Locale(), "en-US");
    EXPECT_EQ(device.platform(), RuntimePlatform::Other);
}

TEST(Device, DesktopLocaleIsLanguageDashRegion) {
    // The desktop reads the user's language from the environment.
    std::string saved[4];
    // All four are cleared so that only LANG can decide the result.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"};
    for (int i = 0; i < 4; ++i) {
        // Copied before the variable is unset, because the pointer from getenv need not stay valid
        // after that.
        if (const char* v = std::getenv(names[i]))
            saved[i] = v;
        unsetenv(names[i]);
    }
    setenv("LANG", "pt_BR.UTF-8", 1);
    DesktopDevice device;
    // The underscore becomes a dash and the encoding after the dot is dropped.
    EXPECT_EQ(device.Locale(), "pt-BR");
    EXPECT_FALSE(device.OperatingSystem().empty());
    for (int i = 0; i < 4; ++i) {
        if (saved[i].empty())
            unsetenv(names[i]);
        else
            setenv(names[i], saved[i].c_str(), 1);
    }
}

TEST(Device, EmptyLinkIsRefusedAndLogged) {
    // Starts the counts from zero so that exactly one warning can be expected.
    Log::Reset();
    Log::SetStderrEnabled(false);
    DesktopDevice device;
    EXPECT_FALSE(device.OpenUrl(""));
    EXPECT_EQ(Log::Counts().warnings, 1);
    Log::Reset();
}

TEST(Device, RequestedDataFolderIsMadeAndUsed) {
    // Neither this folder nor its parent exists yet, so both levels have to be made.
    auto folder = std::filesystem::temp_directory_path() / ("flagstead_data_" + std::to_string(::getpid())) / "sub";
    auto result = UserDataFolder(folder);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_TRUE(std::filesystem::is_directory(result.value()));
    // Removes the parent too, which was made along with the folder.
    std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace engine
