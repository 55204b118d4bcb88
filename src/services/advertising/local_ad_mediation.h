#pragma once
// The advert mediation of this build: nothing leaves the machine. A load answers half a second later; a shown
// rewarded advert plays for three seconds of real time and then pays, or closes early, or fails to display, as the
// chosen answer says. Every event waits in a queue until Deliver runs between frames.
//
// Promises:
// - No event is raised inside the call that caused it.
// - A shown advert ends in exactly one hidden or one display-failed event.
// - A loaded advert stays ready until it is shown.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "services/advertising/ad_mediation_platform.h"

enum class LocalAdvertAnswer { Watch, Close, Fail, None };

// "watch", "close", "fail" or "none"; anything else is Watch.
LocalAdvertAnswer ParseLocalAdvertAnswer(std::string_view text);

class LocalAdMediation final : public IAdMediationPlatform {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kShowSeconds = 3.0;
    static constexpr double kEarlyCloseSeconds = 1.0;

    explicit LocalAdMediation(LocalAdvertAnswer answer = LocalAdvertAnswer::Watch) : answer_(answer) {}

    // Runs every event that is due by `unscaledNow`; events queued while delivering wait for the next call.
    void Deliver(double unscaledNow);

    // The player closes the advert on screen.
    void CloseEarly();
    void SetAnswer(LocalAdvertAnswer answer) { answer_ = answer; }
    // Told when an advert goes on screen and when it leaves it, so a view can stand in for it.
    std::function<void()> onShowStarted;
    std::function<void()> onShowEnded;

    // Nothing leaves the machine, so the player's id, the key and the consent have nobody to go to.
    void SetUserId(const std::string&) override {}
    void SetSdkKey(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void InitializeSdk(std::function<void(bool success)> initialized) override;
    std::string CountryCode() const override { return "local"; }
    void ShowMediationDebugger() override {}

    void Subscribe(AdFormat format, AdFormatEvents events) override;
    void SubscribeRevenuePaid(AdFormat format, RevenueHandler handler) override;
    void UnsubscribeAll() override;

    void CreateBanner(const std::string&) override {}
    void StartBannerAutoRefresh(const std::string&) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, unsigned) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    float AdaptiveBannerHeight(float) const override { return 0; }

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void Post(std::function<void()> run) override { Queue(0, std::move(run)); }

    // How many loads and shows of a format were asked for (a show asked for with nothing ready counts too); the
    // playtest driver moves its answers on by them.
    std::uint64_t loads(AdFormat format) const { return Count(loads_, format); }
    std::uint64_t shows(AdFormat format) const { return Count(shows_, format); }

private:
    struct Pending {
        double due;
        std::function<void()> run;
    };
    void Queue(double delay, std::function<void()> run);
    void Raise(AdFormat format, std::function<void(const AdInfo&)> AdFormatEvents::*event, const std::string& unit);
    void EndShow(AdFormat format, const std::string& unit, bool earned);
    static std::uint64_t Count(const std::map<AdFormat, std::uint64_t>& counts, AdFormat format);

    LocalAdvertAnswer answer_;
    double now_ = 0;
    std::deque<Pending> queue_;
    std::map<AdFormat, AdFormatEvents> events_;
    std::map<AdFormat, RevenueHandler> revenue_;
    std::map<AdFormat, bool> ready_;
    bool showing_ = false;
    std::uint64_t showId_ = 0;
    std::map<AdFormat, std::uint64_t> loads_;
    std::map<AdFormat, std::uint64_t> shows_;
};
