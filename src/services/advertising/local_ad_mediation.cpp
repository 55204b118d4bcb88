/*
 * Imitates an advert platform with a queue of timed callbacks. Load and Show put their outcomes in
 * the queue, and Deliver moves the clock on and runs what is due, which reaches the subscribers
 * through Raise. Readiness, handlers and counts are kept by format, while a single showing_ flag
 * and showId_ cover the one advert on screen.
 */
#include "services/advertising/local_ad_mediation.h"

#include <algorithm>

LocalAdvertAnswer ParseLocalAdvertAnswer(std::string_view text) {
    if (text == "close")
        return LocalAdvertAnswer::Close;
    if (text == "fail")
        return LocalAdvertAnswer::Fail;
    if (text == "none")
        return LocalAdvertAnswer::None;
    // The match is exact, so "Close" with a capital also lands here.
    return LocalAdvertAnswer::Watch;
}

void LocalAdMediation::Deliver(double unscaledNow) {
    now_ = unscaledNow;
    // Most frames have nothing due, and two queues made for nothing would each take memory.
    if (std::none_of(queue_.begin(), queue_.end(), [this](const Pending& p) { return p.due <= now_; }))
        return;
    // Only what is queued now runs now, so an answer to an answer waits a frame.
    std::deque<Pending> due;
    std::deque<Pending> later;
    for (Pending& p : queue_)
        (p.due <= now_ ? due : later).push_back(std::move(p));
    // Must come before the callbacks run: what they queue goes into the new queue_ and would be
    // lost if it were replaced afterwards.
    queue_ = std::move(later);
    for (Pending& p : due)
        p.run();
}

void LocalAdMediation::Queue(double delay, std::function<void()> run) {
    // Counted from the last Deliver: after Deliver(10.0), a load is due at 10.5.
    queue_.push_back({now_ + delay, std::move(run)});
}

// Handlers are looked up when the event is delivered, so after UnsubscribeAll an event still in
// the queue reaches nobody.
void LocalAdMediation::Raise(AdFormat format, std::function<void(const AdInfo&)> AdFormatEvents::*event,
                             const std::string& unit) {
    AdInfo info{unit, "local", 0.0};
    auto it = events_.find(format);
    if (it != events_.end())
        if (const auto& handler = it->second.*event)
            handler(info);
}

void LocalAdMediation::InitializeSdk(std::function<void(bool success)> initialized) {
    Queue(0, [initialized] {
        if (initialized)
            initialized(true);
    });
}

void LocalAdMediation::Subscribe(AdFormat format, AdFormatEvents events) {
    events_[format] = std::move(events);
}

void LocalAdMediation::UnsubscribeAll() {
    events_.clear();
    revenue_.clear();
}

void LocalAdMediation::SubscribeRevenuePaid(AdFormat format, RevenueHandler handler) {
    revenue_[format] = std::move(handler);
}

void LocalAdMediation::Load(AdFormat format, const std::string& adUnitId) {
    ++loads_[format];
    // Fixed at the call, so a later SetAnswer does not change a load already under way.
    const bool fails = answer_ == LocalAdvertAnswer::None;
    Queue(kLoadSeconds, [this, format, adUnitId, fails] {
        // Set before the event, so a loaded handler that asks IsReady gets true.
        ready_[format] = !fails;
        Raise(format, fails ? &AdFormatEvents::loadFailed : &AdFormatEvents::loaded, adUnitId);
    });
}

std::uint64_t LocalAdMediation::Count(const std::map<AdFormat, std::uint64_t>& counts, AdFormat format) {
    auto it = counts.find(format);
    return it == counts.end() ? 0 : it->second;
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string&) const {
    auto it = ready_.find(format);
    return it != ready_.end() && it->second;
}

void LocalAdMediation::Show(AdFormat format, const std::string& adUnitId) {
    ++shows_[format];
    if (!IsReady(format, adUnitId) || showing_)
        return;
    ready_[format] = false;
    if (answer_ == LocalAdvertAnswer::Fail) {
        Queue(0, [this, format, adUnitId] { Raise(format, &AdFormatEvents::displayFailed, adUnitId); });
        return;
    }
    const std::uint64_t id = ++showId_;
    showing_ = true;
    Queue(0, [this, format, adUnitId] {
        Raise(format, &AdFormatEvents::displayed, adUnitId);
        AdInfo info{adUnitId, "local", 0.0};
        auto it = revenue_.find(format);
        if (it != revenue_.end() && it->second)
            it->second(adUnitId, info);
    });
    if (onShowStarted)
        onShowStarted();
    const bool watches = answer_ == LocalAdvertAnswer::Watch;
    // The id tells whether this end still belongs to the advert on screen. If show 1 is closed
    // early, showId_ becomes 2, and this callback, holding 1, does nothing when it comes due.
    Queue(watches ? kShowSeconds : kEarlyCloseSeconds, [this, format, adUnitId, id, watches] {
        if (showing_ && id == showId_)
            EndShow(format, adUnitId, watches);
    });
}

void LocalAdMediation::CloseEarly() {
    if (!showing_)
        return;
    ++showId_;  // the advert's own end no longer applies
    Queue(0, [this] { EndShow(AdFormat::Rewarded, "", false); });
    // Cleared at once, though the hidden event waits for Deliver, so a second call before then
    // queues no second end.
    showing_ = false;
}

void LocalAdMediation::EndShow(AdFormat format, const std::string& unit, bool earned) {
    showing_ = false;
    // The reward goes out before hidden, so a listener already knows of it when the advert closes.
    if (earned)
        Raise(format, &AdFormatEvents::receivedReward, unit);
    Raise(format, &AdFormatEvents::hidden, unit);
    if (onShowEnded)
        onShowEnded();
}
