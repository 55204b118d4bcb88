/*
 * Turns advert requests in the Adv context into service calls, and the service's answers back into
 * entity states. Once the mediation has started and the first wait is over, set-up writes Empty on
 * a format; that raises a load request, and the answer writes Ready or Failed. A failure waits and
 * loads again, and a closed advert returns to Empty, so the cycle feeds itself. Revenue takes a
 * second path, through one chained handler that makes analytics entities and revenue records.
 * Callbacks look their entities up when they run, since these may have been destroyed meanwhile.
 */
#include "services/advertising/adv_systems.h"

#include <algorithm>
#include <memory>

#include "core/common/game_time.h"
#include "ecs/ecs.h"
#include "engine/time/frame_clock.h"
#include "services/advertising/ad_mediation_config.h"
#include "services/advertising/ad_mediation_platform.h"
#include "services/advertising/ad_mediation_service.h"
#include "services/analytics/analytics_service.h"

namespace {

using engine::ecs::Matcher;

// A flag's reader and writer share their name; these pick one.
using AdvFlagReader = bool (AdvEntity::*)() const;
using AnalyticFlagWriter = void (AnalyticEntity::*)(bool) const;
// An overloaded member's address needs a target type to pick the overload. This parameter supplies
// it, where a deduced template argument could not.
constexpr AdvFlagReader HasFlag(AdvFlagReader reader) {
    return reader;
}
// Needed where a conditional expression chooses between two flags, as neither overloaded name has
// a type of its own there.
constexpr AnalyticFlagWriter SetFlag(AnalyticFlagWriter writer) {
    return writer;
}

bool IsFormat(AdvEntity e) {
    return e.isAdvBanner() || e.isAdvInterstitial() || e.isAdvRewarded();
}

// An entity without a state matches no state, so the filters can ask without a test of their own.
bool StateIs(AdvEntity e, AdvState state) {
    return e.hasAdvState() && e.advState().value == state;
}

// Dereferences without a test. It relies on AdvInitialize's constructor, which puts the adapter in
// the context while the list is being built.
IAdvService& Service(AdvContext& adv) {
    return *adv.advService().value;
}

// A format's load request: the state says Loading and the mediation is asked once.
class AdvLoadFormat final : public engine::ecs::ReactiveSystem<AdvEntity>, public engine::ecs::INamedSystem {
public:
    using Call = void (IAdvService::*)();
    // One class serves three formats: the name tells the instances apart, and the flag reader and
    // load operation must belong to the same format.
    AdvLoadFormat(const char* name, AdvContext& adv, bool (AdvEntity::*isFormat)() const, Call load)
        : ReactiveSystem(adv, AdvMatcher::AdvLoad.Added()), name_(name), isFormat_(isFormat), load_(load) {}
    std::string_view name() const override { return name_; }

private:
    const char* name_;
    // The request flag is gone by the pass after it was raised; the format decides.
    bool Filter(AdvEntity e) const override { return (e.*isFormat_)(); }
    void Execute(AdvEntities formats) override {
        for (AdvEntity e : formats) {
            // Written before the service call, so the Ready or Failed that the answer brings is
            // the later write and stands.
            e.ReplaceAdvState(AdvState::Loading);
            (Service(context()).*load_)();
        }
    }
    bool (AdvEntity::*isFormat_)() const;
    Call load_;
};

// Banner show and hide requests.
class AdvBannerVisibility final : public engine::ecs::ReactiveSystem<AdvEntity>, public engine::ecs::INamedSystem {
public:
    AdvBannerVisibility(const char* name, AdvContext& adv, engine::ecs::SlotMatcher request, bool show)
        : ReactiveSystem(adv, request.Added()), name_(name), show_(show) {}
    std::string_view name() const override { return name_; }

private:
    const char* name_;
    // The requests serve only as a trigger: several in one pass give a single service call. The
    // banner entity is looked up because AdvDisable may have destroyed it, and then the request is
    // dropped.
    void Execute(AdvEntities) override {
        AdvEntity banner = context().advBannerEntity();
        if (banner.null())
            return;
        banner.ReplaceAdvState(show_ ? AdvState::Live : AdvState::Ready);
        Service(context()).BannerShow(show_);
    }
    bool show_;
};

class AdvShowInterstitial final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvShowInterstitial(AdvContext& adv) : ReactiveSystem(adv, AdvMatcher::AdvShowInterstitial.Added()) {}

private:
    // However many requests came in this pass, the advert is shown once. After AdvDisable there is
    // no interstitial entity and the request ends here.
    void Execute(AdvEntities) override {
        AdvEntity format = context().advInterstitialEntity();
        if (format.null())
            return;
        format.ReplaceAdvState(AdvState::Live);
        format.isAdvDisplayed(true);
        Service(context()).ShowInterstitial();
    }
};

// A rewarded show is taken only while the advert is ready; any other state would leave the format Live with no
// answer to come.
class AdvShowRewarded final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvShowRewarded(AdvContext& adv) : ReactiveSystem(adv, AdvMatcher::AdvShowRewarded.Added()) {}

private:
    void Execute(AdvEntities) override {
        AdvEntity format = context().advRewardedEntity();
        // A refused request creates no reward result. A second request during a show is refused
        // too, because the first has already changed Ready to Live.
        if (format.null() || !StateIs(format, AdvState::Ready))
            return;
        format.ReplaceAdvState(AdvState::Live);
        format.isAdvDisplayed(true);
        Service(context()).ShowRewardedAd();
    }
};

// A format that is empty, failed to display or is due for a retry loads again.
class AdvLoad final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvLoad(AdvContext& adv) : ReactiveSystem(adv, AdvMatcher::AdvState.Added()) {}

private:
    // Failed is left out on purpose: it has to pass through AdvLoadFailed and its delay, and comes
    // back as ReloadOnFailed. A display failure reloads without a delay.
    bool Filter(AdvEntity e) const override {
        return IsFormat(e) && (StateIs(e, AdvState::Empty) || StateIs(e, AdvState::FailedDisplay) ||
                               StateIs(e, AdvState::ReloadOnFailed));
    }
    void Execute(AdvEntities formats) override {
        for (AdvEntity e : formats)
            e.requestAdvLoad(true);
    }
};

// A successful load ends the run of failures, so the next failure starts again from the shortest
// wait in the sequence, index 0.
class AdvReady final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvReady(AdvContext& adv) : ReactiveSystem(adv, AdvMatcher::AdvState.Added()) {}

private:
    bool Filter(AdvEntity e) const override { return IsFormat(e) && StateIs(e, AdvState::Ready); }
    void Execute(AdvEntities formats) override {
        for (AdvEntity e : formats)
            e.ReplaceAdvRetryAttemptIndex(0);
    }
};

// Each failure waits longer than the last, up to the longest delay.
class AdvLoadFailed final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    AdvLoadFailed(AdvContext& adv, const engine::FrameClock& clock)
        : ReactiveSystem(adv, AdvMatcher::AdvState.Added()), clock_(clock) {}

private:
    bool Filter(AdvEntity e) const override { return IsFormat(e) && StateIs(e, AdvState::Failed); }
    void Execute(AdvEntities formats) override {
        const int last = static_cast<int>(AdvSystems::DelayRetryAttempt.size()) - 1;
        for (AdvEntity e : formats) {
            // Picks the delay and then steps the index, both held within the array, which must
            // have at least one entry. With four delays, failures use entries 0, 1, 2, 3 and then
            // 3 again, until AdvReady resets the index.
            const int i = std::clamp(e.hasAdvRetryAttemptIndex() ? e.advRetryAttemptIndex().value : 0, 0, last);
            // Stored as a moment, not a remaining time, so nothing has to be counted down each
            // frame. AdvReloadFailedDelayCounter compares it with the same unscaled clock.
            e.ReplaceAdvRetryAttemptTime(static_cast<float>(clock_.unscaledTime()) + AdvSystems::DelayRetryAttempt[i]);
            e.ReplaceAdvRetryAttemptIndex(std::clamp(i + 1, 0, last));
        }
    }
    const engine::FrameClock& clock_;
};

// Retries run on real time, so a stopped game does not hold them back.
class AdvReloadFailedDelayCounter final : public engine::ecs::IExecuteSystem {
public:
    AdvReloadFailedDelayCounter(AdvContext& adv, const engine::FrameClock& clock)
        : waiting_(adv, AdvMatcher::AdvRetryAttemptTime), clock_(clock) {}
    void Execute() override {
        const auto members = Members(waiting_);
        const float now = static_cast<float>(clock_.unscaledTime());
        for (AdvEntity e : members) {
            // Only a later deadline is skipped: with a deadline of 12.0, a pass at 11.9 waits and
            // one at exactly 12.0 retries.
            if (e.advRetryAttemptTime().value > now)
                continue;
            // Removing the deadline takes the entity out of the waiting group, so one failure
            // leads to one retry. The new state is what AdvLoad reacts to.
            e.RemoveAdvRetryAttemptTime();
            e.ReplaceAdvState(AdvState::ReloadOnFailed);
        }
    }

private:
    AdvGroup waiting_;
    const engine::FrameClock& clock_;
};

// One acknowledged result clears every result still waiting.
class AdvRewardReceived final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvRewardReceived(AdvContext& adv)
        : ReactiveSystem(adv, AdvMatcher::AdvRewardReceived.Added()), results_(adv, AdvMatcher::AdvReward) {}

private:
    // The results come from the rewarded callbacks, one for each close or display failure, and
    // stay in the context until this acknowledgement.
    void Execute(AdvEntities) override {
        for (AdvEntity e : Members(results_))
            e.Destroy();
    }
    AdvGroup results_;
};

// Closes the loop for full-screen adverts: Empty makes AdvLoad request the next one. AdvLoad
// stands earlier in the list, so it sees the change on a later pass. The banner is absent because
// its callbacks never write Close.
class AdvCloseHandler final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvCloseHandler(AdvContext& adv) : ReactiveSystem(adv, AdvMatcher::AdvState.Added()) {}

private:
    bool Filter(AdvEntity e) const override {
        return (e.isAdvInterstitial() || e.isAdvRewarded()) && StateIs(e, AdvState::Close);
    }
    void Execute(AdvEntities formats) override {
        for (AdvEntity e : formats)
            e.ReplaceAdvState(AdvState::Empty);
    }
};

// Makes the adapter and the format entities; starts the mediation in the initialise pass and then asks, once,
// for the banner and the interstitial to be switched off.
class AdvInitialize final : public engine::ecs::IInitializeSystem {
public:
    AdvInitialize(AdvContext& adv, const AdvSettings& settings) : adv_(adv) {
        // Replaced, so a game scene built again over the same contexts starts a fresh adapter.
        adv.ReplaceAdvService(std::make_shared<Adapters::AdMediation::AdMediationService>(
            settings.config, settings.platform, settings.userId));
        // Setting the flag makes the format's entity, which the next line can then fetch. Undefine
        // matches none of AdvLoad's states, so nothing loads before the mediation has started and
        // set-up has written Empty.
        adv.isAdvBanner(true);
        adv.advBannerEntity().ReplaceAdvState(AdvState::Undefine);
        adv.isAdvInterstitial(true);
        adv.advInterstitialEntity().ReplaceAdvState(AdvState::Undefine);
        adv.isAdvRewarded(true);
        adv.advRewardedEntity().ReplaceAdvState(AdvState::Undefine);
    }
    void Initialize() override {
        AdvContext& adv = adv_;
        // The callback captures the context and not this system, and finds the service entity when
        // it runs. No failure callback is given: after a failed start the initialized flag stays
        // unset, the formats are not set up and nothing loads.
        Service(adv).Initialize(
            [&adv] {
                AdvEntity service = adv.advServiceEntity();
                if (!service.null())
                    service.isAdvServiceInitialized(true);
            },
            nullptr);
        // Does not wait for the mediation's answer. Once AdvDisable has destroyed both entities, a
        // later set-up finds them null and passes them over, which leaves the rewarded format
        // alone.
        adv.CreateEntity().requestAdvDisable(true);
    }

private:
    AdvContext& adv_;
};

// The three format set-ups, made once the mediation has started and its first wait has run out.
class AdvFormatSetUp {
public:
    AdvFormatSetUp(AdvContext& adv, AnalyticContext& analytic, const AdMediationConfig& config)
        : adv_(adv), analytic_(analytic), config_(config) {}

    void SetUpAll() {
        SetUpBanner();
        SetUpInterstitial();
        SetUpRewarded();
    }

private:
    // Whether the format is to be set up: an id and an entity; the entity is then Empty with no retries yet.
    bool Begin(const std::string& id, AdvEntity format) {
        if (id.empty() || format.null())
            return false;
        // Empty is what sets the first load going. The load is requested in a later pass, after
        // the caller has subscribed its callbacks, so its answer has a listener.
        format.ReplaceAdvState(AdvState::Empty);
        format.ReplaceAdvRetryAttemptIndex(0);
        return true;
    }

    // Writes the format's state on whatever entity is that format's now.
    static std::function<void()> SetState(AdvContext& adv, AdvEntity (AdvContext::*format)(), AdvState state,
                                          bool closed) {
        // The entity is fetched at the time of the answer, which may come long after set-up. An
        // answer for a destroyed format does nothing.
        return [&adv, format, state, closed] {
            AdvEntity e = (adv.*format)();
            if (e.null())
                return;
            e.ReplaceAdvState(state);
            if (closed)
                e.isAdvClosed(true);
        };
    }

    // Sets an outcome flag on an analytics information entity, when there is one.
    static std::function<void()> Mark(AnalyticContext& analytic, AnalyticEntity (AnalyticContext::*info)(),
                                      void (AnalyticEntity::*flag)(bool) const) {
        // The analytics entity is also fetched on each call, so an answer marks the information
        // that is current then, or nothing.
        return [&analytic, info, flag] {
            AnalyticEntity e = (analytic.*info)();
            if (!e.null())
                (e.*flag)(true);
        };
    }

    // Runs a and then b, each held by copy. Neither may be empty, since calling an empty
    // std::function throws.
    static std::function<void()> Both(const std::function<void()>& a, const std::function<void()>& b) {
        return [a, b] {
            a();
            b();
        };
    }

    void SetUpBanner() {
        if (!Begin(config_.BannerId(), adv_.advBannerEntity()))
            return;
        AdvContext& adv = adv_;
        Service(adv_).SetBannerPositionToBottom();
        // A loaded banner asks to be shown by itself. Ready is written first and the request
        // second, so AdvBannerVisibility turns the state to Live afterwards. The three null
        // callbacks are skipped by the adapter.
        Service(adv_).CreateBannerAd(Both(SetState(adv, &AdvContext::advBannerEntity, AdvState::Ready, false),
                                          [&adv] { adv.CreateEntity().requestAdvShowBanner(true); }),
                                     SetState(adv, &AdvContext::advBannerEntity, AdvState::Failed, false), nullptr,
                                     nullptr, nullptr);
    }

    void SetUpInterstitial() {
        if (!Begin(config_.InterstitialId(), adv_.advInterstitialEntity()))
            return;
        AdvContext& adv = adv_;
        AnalyticContext& an = analytic_;
        auto info = &AnalyticContext::aDSAnalyticInformationInterstitionEntity;
        auto format = &AdvContext::advInterstitialEntity;
        // The displayed answer only marks analytics, because AdvShowInterstitial has already
        // written Live. Hidden and display-failed both set the closed flag, but lead on
        // differently: Close goes through AdvCloseHandler, while FailedDisplay goes straight to
        // AdvLoad.
        Service(adv_).CreateInterstitialAd(
            Both(SetState(adv, format, AdvState::Ready, false), Mark(an, info, &AnalyticEntity::isAdvReady)),
            Both(SetState(adv, format, AdvState::Failed, false), Mark(an, info, &AnalyticEntity::isAdvFailed)),
            Mark(an, info, &AnalyticEntity::isAdvLive),
            Both(SetState(adv, format, AdvState::Close, true), Mark(an, info, &AnalyticEntity::isAdvClose)),
            Both(SetState(adv, format, AdvState::FailedDisplay, true),
                 Mark(an, info, &AnalyticEntity::isAdvFailedDisplay)),
            Mark(an, info, &AnalyticEntity::isAdvClicked));
    }

    void SetUpRewarded() {
        if (!Begin(config_.RewardedId(), adv_.advRewardedEntity()))
            return;
        AdvContext& adv = adv_;
        AnalyticContext& an = analytic_;
        auto info = &AnalyticContext::aDSAnalyticInformationRewardEntity;
        auto format = &AdvContext::advRewardedEntity;
        // Each outcome gets a new entity, so results can pile up until they are acknowledged. An
        // earned reward is marked Ok; a close without one, or a display failure, is marked
        // Rejected.
        auto result = [&adv](bool ok) {
            AdvEntity e = adv.CreateEntity();
            e.isAdvReward(true);
            (ok ? e.isAdvRewardOk(true) : e.isAdvRewardRejected(true));
        };
        // The format is closed before the result appears, so whoever reacts to the result finds
        // the advert already over. With earned true, analytics gets the Ok flag in place of Close.
        auto hidden = [&adv, &an, info, result](bool earned) {
            SetState(adv, &AdvContext::advRewardedEntity, AdvState::Close, true)();
            result(earned);
            Mark(an, info, earned ? SetFlag(&AnalyticEntity::isAdvOk) : SetFlag(&AnalyticEntity::isAdvClose))();
        };
        // The reward event has no callback here: the adapter remembers it and passes it to the
        // hidden callback, so a reward is granted once, at the close. The display-failed callback
        // also answers a show for which the platform had no advert, so that request gets a
        // rejected result too.
        Service(adv_).CreateRewardedAd(
            Both(SetState(adv, format, AdvState::Ready, false), Mark(an, info, &AnalyticEntity::isAdvReady)),
            Both(SetState(adv, format, AdvState::Failed, false), Mark(an, info, &AnalyticEntity::isAdvFailed)),
            Mark(an, info, &AnalyticEntity::isAdvLive), hidden,
            [&adv, &an, info, result] {
                SetState(adv, &AdvContext::advRewardedEntity, AdvState::FailedDisplay, true)();
                result(false);
                Mark(an, info, &AnalyticEntity::isAdvFailedDisplay)();
            },
            nullptr, Mark(an, info, &AnalyticEntity::isAdvClicked));
    }

    AdvContext& adv_;
    AnalyticContext& analytic_;
    const AdMediationConfig& config_;
};

// Each revenue report becomes an Analytic entity for the attribution service...
void AttributionRevenue(AnalyticContext& analytic, const std::string& unit, const std::string& currency,
                        const std::string& network, double revenue, const std::string& country) {
    // Unlike the record below, this entity is made whatever the sign of the revenue.
    AnalyticEntity e = analytic.CreateEntity();
    e.isAdvDisplayedEvent(true);
    e.ReplaceAdvUnitIdentifier(unit);
    e.ReplaceAdvCurrency(currency);
    e.ReplaceAdvNetworkName(network);
    e.ReplaceAdvRevenue(revenue);
    e.ReplaceAdvcountryCode(country);
}

// ... and, when it is not negative, an Adv record for the revenue service.
void RevenueRecord(AdvContext& adv, const std::string& unit, const std::string& currency, const std::string& network,
                   double revenue, const std::string& country) {
    // Zero still makes a record; -1 makes none.
    if (revenue >= 0)
        adv.CreateEntity().AddAdRevenuePai(unit, currency, network, revenue, country);
}

// After the mediation started: the attribution service two seconds of game time later, and the formats once the
// first wait of real time has run out.
class AdvInitializationComplete final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    AdvInitializationComplete(AdvContext& adv, AnalyticContext& analytic, const AdvSettings& settings)
        : ReactiveSystem(adv, AdvMatcher::AdvServiceInitialized.Added()),
          settings_(settings),
          setUp_(adv, analytic, settings.config) {}
    // Called every frame by the list through the deadline watcher below.
    void Tick() {
        // A negative deadline means none is pending. It is cleared before the call, so each start
        // of the mediation triggers this once.
        if (attributionDue_ >= 0 && Now(settings_.clock) >= attributionDue_) {
            attributionDue_ = -1;
            if (settings_.startAttribution)
                settings_.startAttribution();
        }
        if (setUpDue_ >= 0 && settings_.clock.unscaledTime() >= setUpDue_) {
            setUpDue_ = -1;
            // The service must already be in the context and the format entities made; formats
            // without an id or an entity are skipped.
            setUp_.SetUpAll();
            AdvContext& adv = context();
            IAdvService::RevenueCallback& paid = Service(adv).AdRevenuePaid();
            // A copy of the present handler, taken before the assignment below overwrites it.
            // Capturing the reference instead would make the new handler call itself without end.
            IAdvService::RevenueCallback before = paid;
            paid = [before, &adv](const std::string& u, const std::string& c, const std::string& n, double r,
                                  const std::string& k) {
                // The earlier handler, which makes the attribution entity, runs before the revenue
                // record is added.
                if (before)
                    before(u, c, n, r, k);
                RevenueRecord(adv, u, c, n, r, k);
            };
        }
    }

private:
    bool Filter(AdvEntity e) const override { return e.hasAdvService(); }
    void Execute(AdvEntities) override {
        // Two deadlines on two clocks: the first follows game time, the second unscaled time. The
        // configured delay is in milliseconds and the clock in seconds, so 1500 would mean 1.5
        // seconds from now. A further start sets both again.
        attributionDue_ = Now(settings_.clock) + 2.0;
        setUpDue_ = settings_.clock.unscaledTime() + AdvSystems::DelayFirstLoadAds / 1000.0;
    }
    AdvSettings settings_;
    AdvFormatSetUp setUp_;
    double attributionDue_ = -1;
    double setUpDue_ = -1;
};

// A reactive system runs its Execute on collected changes, while a deadline has to be looked at
// every frame; this plain system supplies that call. The watched system belongs to the same list
// and must be added first.
class AdvDeadlines final : public engine::ecs::IExecuteSystem {
public:
    explicit AdvDeadlines(AdvInitializationComplete& complete) : complete_(complete) {}
    void Execute() override { complete_.Tick(); }

private:
    AdvInitializationComplete& complete_;
};

class AdvDisable final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvDisable(AdvContext& adv)
        : ReactiveSystem(adv, AdvMatcher::AdvDisable.Added()),
          formats_(adv, AdvMatcher::AnyOf({AdvMatcher::AdvBanner, AdvMatcher::AdvInterstitial})) {}

private:
    void Execute(AdvEntities) override {
        // The service is switched off first, then the entities go. Later show or hide requests and
        // late answers look for an entity, find none and stop. The group matches only the banner
        // and the interstitial, so the rewarded entity survives.
        Service(context()).DisableBannerAndInterstitialAd();
        for (AdvEntity e : Members(formats_))
            e.Destroy();
    }
    AdvGroup formats_;
};

// Hands each revenue record to the revenue analytics service.
class RevenueAnalyticsAdRevenuePaiReactiveSystem final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    RevenueAnalyticsAdRevenuePaiReactiveSystem(AdvContext& adv, AnalyticContext& analytic)
        : ReactiveSystem(adv, AdvMatcher::AdRevenuePai.Added()), analytic_(analytic) {}

private:
    bool Filter(AdvEntity e) const override { return e.hasAdRevenuePai(); }
    void Execute(AdvEntities records) override {
        for (AdvEntity e : records) {
            const auto& r = e.adRevenuePai();
            // The component can be present with an empty pointer, so both are tested before the
            // report.
            if (analytic_.hasRevenueAnalyticsService() && analytic_.revenueAnalyticsService().value)
                analytic_.revenueAnalyticsService().value->ReportEvent(
                    Adapters::GameEventAdRevenuePaid(r.adUnitIdentifier, r.currency, r.networkName, r.revenue,
                                                     r.countryCode),
                    true);
            // The record goes whether or not it was reported: without an analytics service it is
            // dropped, not kept for later. It comes last because r refers to the entity's own
            // data.
            e.Destroy();
        }
    }
    AnalyticContext& analytic_;
};

// Watches every reward result for the advert log alone, which this build keeps silent: it changes nothing.
class AdvRewardedAdRewardObserver final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit AdvRewardedAdRewardObserver(AdvContext& adv) : ReactiveSystem(adv, AdvMatcher::AdvReward.Added()) {}

private:
    bool Filter(AdvEntity) const override { return false; }
    void Execute(AdvEntities) override {}
};

// The attribution handler goes first on every revenue report.
class AdvSendLogAdRevenueReactSystem final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    AdvSendLogAdRevenueReactSystem(AdvContext& adv, AnalyticContext& analytic)
        : ReactiveSystem(adv, AdvMatcher::AdvServiceInitialized.Added()), analytic_(analytic) {}

private:
    bool Filter(AdvEntity e) const override { return e.hasAdvService(); }
    void Execute(AdvEntities) override {
        AnalyticContext& analytic = analytic_;
        // Assigns the whole handler and discards what was there. It therefore has to run before
        // Tick wraps the handler after the first wait; in the other order the revenue records
        // would be lost.
        Service(context()).AdRevenuePaid() = [&analytic](const std::string& u, const std::string& c,
                                                         const std::string& n, double r, const std::string& k) {
            AttributionRevenue(analytic, u, c, n, r, k);
        };
    }
    AnalyticContext& analytic_;
};

}  // namespace

// The order decides in which pass a change is answered. The load systems stand before AdvLoad, so
// a request it raises is served on the next pass. AdvInitialize fills the context while the list
// is built, before any system here executes.
AdvSystems::AdvSystems(Contexts& contexts, const AdvSettings& settings) {
    AdvContext& adv = contexts.adv;
    Add<AdvLoadFormat>("AdvLoadBanner", adv, HasFlag(&AdvEntity::isAdvBanner), &IAdvService::LoadBanner);
    Add<AdvLoadFormat>("AdvLoadInterstitial", adv, HasFlag(&AdvEntity::isAdvInterstitial),
                       &IAdvService::LoadInterstitial);
    Add<AdvLoadFormat>("AdvLoadRewarded", adv, HasFlag(&AdvEntity::isAdvRewarded), &IAdvService::LoadRewardedAd);
    Add<AdvBannerVisibility>("AdvShowBanner", adv, AdvMatcher::AdvShowBanner, true);
    Add<AdvBannerVisibility>("AdvHideBanner", adv, AdvMatcher::AdvHideBanner, false);
    Add<AdvShowInterstitial>(adv);
    Add<AdvShowRewarded>(adv);
    Add<AdvLoad>(adv);
    Add<AdvReady>(adv);
    Add<AdvLoadFailed>(adv, settings.clock);
    Add<AdvReloadFailedDelayCounter>(adv, settings.clock);
    Add<AdvRewardReceived>(adv);
    Add<AdvCloseHandler>(adv);
    Add<AdvInitialize>(adv, settings);
    auto& complete = Add<AdvInitializationComplete>(adv, contexts.analytic, settings);
    Add<AdvDeadlines>(complete);
    Add<AdvDisable>(adv);
    Add<RevenueAnalyticsAdRevenuePaiReactiveSystem>(adv, contexts.analytic);
    Add<AdvRewardedAdRewardObserver>(adv);
    Add<AdvSendLogAdRevenueReactSystem>(adv, contexts.analytic);
}
