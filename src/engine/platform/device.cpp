/*
 * Answers questions about the device through SDL and POSIX calls, and settles the folder for saved
 * data. The queries fall back to a plain answer when the system gives none, while OpenUrl logs a
 * warning and UserDataFolder returns an Error. Memory handed over by the system is freed here once
 * its contents are copied or read.
 */
#include "engine/platform/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <fmt/format.h>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

bool DesktopDevice::OpenUrl(std::string_view url) {
    // SDL needs a terminated string, which a string_view does not promise.
    std::string text(url);
    if (text.empty() || SDL_OpenURL(text.c_str()) != 0) {
        // An empty link never reaches SDL, so SDL_GetError could only give an unrelated message.
        Log::Warning("Could not open the link \"{}\": {}", text, text.empty() ? "it is empty" : SDL_GetError());
        return false;
    }
    return true;
}

std::string DesktopDevice::Locale() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "en-US";
    // The list runs from most to least preferred and ends with a null language, so a null first
    // one means it is empty.
    if (locales != nullptr && locales[0].language != nullptr) {
        result = locales[0].language;
        // The country may be missing: "en" with "GB" gives "en-GB", and "en" alone stays "en".
        if (locales[0].country != nullptr)
            result += fmt::format("-{}", locales[0].country);
    }
    SDL_free(locales);
    return result;
}

std::string DesktopDevice::OperatingSystem() const {
    utsname name{};
    if (uname(&name) != 0)
        return SDL_GetPlatform();
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

bool DesktopDevice::NetworkReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool reachable = false;
    // The system lists an interface once for each address, so one interface can come up several
    // times; the loop stops at the first that counts.
    for (const ifaddrs* i = interfaces; i != nullptr && !reachable; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const bool live = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
        // An interface without an address has a null ifa_addr. Entries of other families, such as
        // link-layer ones, do not count either.
        const int family = i->ifa_addr != nullptr ? i->ifa_addr->sa_family : AF_UNSPEC;
        reachable = live && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return reachable;
}

bool SimulatedDevice::OpenUrl(std::string_view url) {
    opened_.emplace_back(url);
    Log::Debug("Link not opened in a simulated run: {}", url);
    return true;
}

Result<std::filesystem::path> UserDataFolder(const std::filesystem::path& requested) {
    if (!requested.empty()) {
        std::error_code ec;
        // A folder that already exists is no error.
        std::filesystem::create_directories(requested, ec);
        if (ec)
            return Error{fmt::format("cannot create the data folder {}: {}", requested.string(), ec.message())};
        // Made absolute so that a later change of working directory does not move it.
        return std::filesystem::absolute(requested, ec);
    }
    char* path = SDL_GetPrefPath("", "flagstead");
    if (path == nullptr)
        return Error{fmt::format("no folder for saved data: {}", SDL_GetError())};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace engine
