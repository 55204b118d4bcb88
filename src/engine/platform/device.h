#pragma once
// Services of the device the game runs on: opening links, the user's language, the operating system, whether a
// network can be reached and the folder for saved data. The simulated device of headless runs opens nothing and
// records the links it was asked to open; it has no network unless a test gives it one.
// Vibration is the haptics hook's (feedback/haptics.h).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/result.h"

namespace engine {

// The platform families that the game tells apart; every desktop counts as Other.
enum class RuntimePlatform { Android, IPhone, Other };

class Device {
public:
    virtual ~Device() = default;

    // Hands the link to the system's browser or handler; false (and a warning in the log) when that fails.
    virtual bool OpenUrl(std::string_view url) = 0;
    // The user's preferred language and region, such as "en-US"; "en-US" when none is known.
    virtual std::string Locale() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // Whether the device has a way out to a network now: a local network or a carrier's, not just its loopback.
    // It says nothing of whether a given server answers.
    virtual bool NetworkReachable() const = 0;
    RuntimePlatform platform() const { return RuntimePlatform::Other; }
};

class DesktopDevice final : public Device {
public:
    bool OpenUrl(std::string_view url) override;
    std::string Locale() const override;
    std::string OperatingSystem() const override;
    // An interface other than the loopback that is up, running and has an address.
    bool NetworkReachable() const override;
};

class SimulatedDevice final : public Device {
public:
    explicit SimulatedDevice(std::string locale = "en-US") : locale_(std::move(locale)) {}
    bool OpenUrl(std::string_view url) override;
    std::string Locale() const override { return locale_; }
    std::string OperatingSystem() const override { return "Simulated"; }
    bool NetworkReachable() const override { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }
    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    std::string locale_;
    bool networkReachable_ = false;
    std::vector<std::string> opened_;
};

// The folder for saved data: `requested` when given (made if missing), else the user's own data folder for the game.
Result<std::filesystem::path> UserDataFolder(const std::filesystem::path& requested = {});

}  // namespace engine
