#pragma once
// The desktop's identity source: a random identifier made on first use and kept in a file of its own in the
// player's data folder. Requests are queued and answered between frames (Deliver), as a device would answer later.

#include <deque>
#include <filesystem>
#include <functional>
#include <random>

#include "core/app/identity/application_identity.h"

namespace Tolvan::Application::Identity {

class LocalIdentityProvider final : public IIdentityProvider {
public:
    static constexpr const char* kFileName = "app_identity.txt";

    // `makeId` gives a new identifier; by default 32 random hex digits from the system's entropy.
    explicit LocalIdentityProvider(const std::filesystem::path& dataFolder, std::function<std::string()> makeId = {});

    void GetAppId(Callback callback) override;
    // Answers every queued request; called by the application between frames.
    void Deliver();
    std::size_t pending() const { return queue_.size(); }

private:
    // The kept identifier, made and written on first use; throws with the reason when the file cannot be used.
    std::string ReadOrCreate();

    std::filesystem::path file_;
    std::function<std::string()> makeId_;
    std::deque<Callback> queue_;
};

}  // namespace Tolvan::Application::Identity
