/*
 * Queues requests for the tracking answer and replies to them in the next Tick.
 */
#include "services/consent/tracking_permission.h"

namespace Lumbrel {

const char* AttStatusName(AttStatus status) {
    switch (status) {
        case AttStatus::NotDetermined:
            return "NotDetermined";
        case AttStatus::Restricted:
            return "Restricted";
        case AttStatus::Denied:
            return "Denied";
        case AttStatus::Authorized:
            return "Authorized";
    }
    return "NotDetermined";
}

void LocalTrackingPermission::Request(std::function<void(AttStatus)> answered) {
    pending_.push_back(std::move(answered));
}

void LocalTrackingPermission::Tick() {
    std::vector<std::function<void(AttStatus)>> answers;
    // Swapped out first, so a request made from inside an answer waits for the next Tick and does
    // not disturb this loop.
    answers.swap(pending_);
    for (auto& answer : answers)
        if (answer)
            answer(Status());
}

}  // namespace Lumbrel
