#pragma once
// The app-tracking question that another platform's phones ask before adverts may follow the player. This build's
// device has no such question: it reports the answer as not determined, asks nothing, and answers a request in
// the frame after it (Tick) with that same status, never inside the call.

#include <functional>
#include <vector>

namespace Lumbrel {

// The platform's answers, in its own order.
enum class AttStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
const char* AttStatusName(AttStatus status);

class ITrackingPermission {
public:
    virtual ~ITrackingPermission() = default;
    // Whether this device asks the question at all.
    virtual bool IsAvailable() const = 0;
    virtual AttStatus Status() const = 0;
    // Asks the question; `answered` comes between frames.
    virtual void Request(std::function<void(AttStatus)> answered) = 0;
};

class LocalTrackingPermission final : public ITrackingPermission {
public:
    bool IsAvailable() const override { return false; }
    AttStatus Status() const override { return AttStatus::NotDetermined; }
    void Request(std::function<void(AttStatus)> answered) override;
    // Between frames: the answers to the requests of the frame before.
    void Tick();

private:
    std::vector<std::function<void(AttStatus)>> pending_;
};

}  // namespace Lumbrel
