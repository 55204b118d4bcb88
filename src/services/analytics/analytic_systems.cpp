/*
 * Game facts raised as components are turned into records, and the records into events for the
 * analytics services. Level and tutorial flags on the profile become fresh Analytic entities,
 * which the reporters pick up by flag. The advert funnel lives instead on two lasting entities,
 * one for rewarded and one for interstitial adverts, whose AnalyticStep runs from Default through
 * Available, Start and Watch back to Default. Moving the step is what opens or shuts the filter of
 * the next advert rule. Services and funnel entities enter the context while the systems are
 * constructed, before the initialise pass starts the services.
 */
#include "services/analytics/analytic_systems.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/app/app_run.h"
#include "core/common/current_game.h"
#include "core/common/vendor_panel.h"
#include "core/tools/game_tools_numbers.h"
#include "core/tools/game_tools_text.h"
#include "ecs/ecs.h"
#include "services/analytics/analytics_adapters.h"
#include "services/analytics/local_event_log.h"

using Adapters::GameEvent;
using engine::ecs::Matcher;

namespace {

// The service is dereferenced without a check, so this may be called only once
// InitializeEventAnalyticsSystem has been constructed: its constructor puts the service into the
// context.
IAnalyticsService& EventService(AnalyticContext& analytic) {
    return *analytic.eventAnalyticsService().value;
}

// An empty group gives false, so the interstitial timer is released when no shop panel exists at
// all.
bool AnyVendorPanelOpen(const UiGroup& vendors) {
    const auto members = Members(vendors);
    return std::any_of(members.begin(), members.end(), VendorPanelOpen);
}

// The focus and pause notifications become Analytic entities; both funnel entities start at Default.
class InitializeAnalyticsSystem final : public engine::ecs::IInitializeSystem, public engine::ecs::ITearDownSystem {
public:
    InitializeAnalyticsSystem(AnalyticContext& analytic, const AnalyticSettings& settings)
        : analytic_(analytic), focus_(settings.focus), pause_(settings.pause) {
        // The two flagged entities are made here and not in Initialize, so they exist as soon as
        // the list is built. Initialize looks both up to set their step and needs them to be
        // there.
        analytic.isADSAnalyticInformationInterstition(true);
        analytic.isADSAnalyticInformationReward(true);
    }
    void Initialize() override {
        // The callbacks capture this reference and not the system, so they touch none of its
        // members.
        AnalyticContext& analytic = analytic_;
        // The notifications may outlive this list when the run is torn down without its tear-down pass.
        std::weak_ptr<bool> alive = alive_;
        // A missing signal is skipped and its id stays 0, which TearDown reads as nothing to
        // unsubscribe.
        if (focus_)
            focusId_ = focus_->Subscribe([&analytic, alive](bool value) {
                // The weak pointer expires with the system. A notification that arrives later
                // stops here, before it uses the context reference, which may no longer refer to
                // anything.
                if (!alive.expired())
                    analytic.CreateEntity().AddApplicationFocusEvent(value);
            });
        if (pause_)
            pauseId_ = pause_->Subscribe([&analytic, alive](bool value) {
                if (!alive.expired())
                    analytic.CreateEntity().AddApplicationPauseEvent(value);
            });
        // Default marks a free funnel. ADSAvailableEventsReactiveSystem skips an entity that has
        // no step or stands at another one, so both must be set before the first offer.
        analytic.aDSAnalyticInformationInterstitionEntity().ReplaceAnalyticStep(AnalyticStep::Default);
        analytic.aDSAnalyticInformationRewardEntity().ReplaceAnalyticStep(AnalyticStep::Default);
    }
    void TearDown() override {
        if (focus_ && focusId_)
            focus_->Unsubscribe(focusId_);
        if (pause_ && pauseId_)
            pause_->Unsubscribe(pauseId_);
        // Zeroed ids make a second tear-down do nothing.
        focusId_ = pauseId_ = 0;
    }

private:
    AnalyticContext& analytic_;
    // The signals are not owned and either may be null. One that was subscribed to must still
    // exist when TearDown runs.
    AppSignal* focus_;
    AppSignal* pause_;
    std::uint64_t focusId_ = 0;
    std::uint64_t pauseId_ = 0;
    // Only the lifetime of this token matters; its value is never read. The system has to stay its
    // sole strong owner, or the weak copies in the callbacks would not expire with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Which level report a translator makes.
enum class LevelKind { Main, Bonus };
// Win is a completed level and Closed one left unfinished. Both give a finish record, with the
// results "win" and "game_closed".
enum class Moment { Start, Win, Closed };

// Turns one of the profile's report flags into an Analytic entity with the level fields.
class LevelTranslator final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    // The name is kept as a bare pointer, so it must outlive the system; the string literals
    // passed below do.
    LevelTranslator(const char* name, GameContext& game, AnalyticContext& analytic, engine::ecs::SlotMatcher flag,
                    LevelKind kind, Moment moment)
        : ReactiveSystem(game, flag.Added()),
          name_(name),
          game_(game),
          analytic_(analytic),
          kind_(kind),
          moment_(moment) {}
    std::string_view name() const override { return name_; }

private:
    // The level number is required of bonus profiles too, because Translate builds the bonus
    // level's name from it. What passes here is what Translate may read without a check.
    bool Filter(GameEntity e) const override {
        if (!e.isUserData() || !e.hasUserDataGameLevelNumber())
            return false;
        const bool main = kind_ == LevelKind::Main;
        if (main ? !e.hasUserDataGameLevelCount() : !e.hasUserDataBonusLevelCount())
            return false;
        if (moment_ == Moment::Start)
            return main ? e.hasUserDataGameLevelLoop() : e.hasUserDataBonusLevelLoop();
        // Only the presence of the progress counts: the reported percentage is worked out from
        // enemy counts. A closed level passes without a play time because it reports its closed
        // time instead.
        if (!e.hasUserDataGameLevelProgress())
            return false;
        return moment_ == Moment::Closed || e.hasUserDataGameLevelPlayTime();
    }

    void Execute(GameEntities profiles) override {
        // The bonus start reports every profile it gathered; the others the first only.
        const bool all = kind_ == LevelKind::Bonus && moment_ == Moment::Start;
        for (GameEntity profile : profiles) {
            Translate(profile);
            if (!all)
                break;
        }
    }

    // Builds one record from a profile that passed Filter; components that Filter does not demand
    // fall back to a default. The start or finish flag is raised last, so a rule that reacts to it
    // finds the fields in place.
    void Translate(GameEntity p) {
        const bool main = kind_ == LevelKind::Main;
        AnalyticEntity e = analytic_.CreateEntity();
        // Stored numbers count from 0 and reported ones from 1: stored level 4 at stored stage 1
        // is reported as level 5, stage 2. A profile without a stage is at stage 1.
        const int level = p.userDataGameLevelNumber().value + 1;
        const int stage = p.hasUserDataGameLevelStage() ? p.userDataGameLevelStage().value + 1 : 1;
        // Main and bonus levels keep separate counters. With a counter of 6 the start reports 7;
        // the win finds it already raised to 7 and reports 7 as well, so both events of a level
        // carry one number. A closed level has not been counted yet and adds 1 like the start.
        const int counter =
            main ? (p.hasUserDataGameLevelNumberAnalytic() ? p.userDataGameLevelNumberAnalytic().value : 0)
                 : (p.hasUserDataBonusLevelNumberAnalytic() ? p.userDataBonusLevelNumberAnalytic().value : 0);
        // The win has already counted the level, so it reports the counter as it stands.
        e.ReplaceGameLevelNumber(moment_ == Moment::Win ? counter : counter + 1);
        // The first letter depends on the moment: level 5, stage 2 is level5_2 in the start event
        // and Level5_2 in the finish event. The bonus name has no stage, as in bonus_level5.
        // fmt::runtime is needed because the format is chosen at run time and cannot be checked at
        // compile time.
        if (main)
            e.ReplaceGameLevelName(
                fmt::format(fmt::runtime(moment_ == Moment::Start ? "level{0}_{1}" : "Level{0}_{1}"), level, stage));
        else
            e.ReplaceGameLevelName(fmt::format("bonus_level{0}", level));
        e.ReplaceGameLevelCount(main ? p.userDataGameLevelCount().value : p.userDataBonusLevelCount().value);
        // Main levels take their fixed texts from GameEvent by index, here and for the type and
        // mode, while bonus levels use their own literals.
        e.ReplaceGameLevelDiff(main ? GameEvent::DefaultText(0) : std::string("normal"));
        if (main)
            e.ReplaceGameLevelLoop(p.hasUserDataGameLevelLoop() ? p.userDataGameLevelLoop().value : 0);
        else
            e.ReplaceGameLevelLoop(p.hasUserDataBonusLevelLoop() ? p.userDataBonusLevelLoop().value : 0);
        // An absent loop flag is reported as false, the same as one set to false.
        if (main)
            e.ReplaceGameLevelRandom(p.hasUserDataGameLoop() && p.userDataGameLoop().value);
        else
            e.ReplaceGameLevelRandom(p.hasUserDataBonusLoop() && p.userDataBonusLoop().value);
        e.ReplaceGameLevelType(main ? GameEvent::DefaultText(1) : std::string("bonus"));
        e.ReplaceGameLevelMode(main ? GameEvent::DefaultText(2) : std::string("classic"));

        // A start record ends here without result, time, progress or continue count; the start
        // reporter reads none of them.
        if (moment_ == Moment::Start) {
            if (main)
                e.ReplaceGameLevelStartType(p.hasUserDataGameLevelStartType() ? p.userDataGameLevelStartType().value
                                                                              : GameEvent::DefaultText(3));
            else
                e.ReplaceGameLevelStartType(p.hasUserDataBonusLevelStartType() ? p.userDataBonusLevelStartType().value
                                                                               : std::string("default"));
            e.isGameLevelStart(true);
            return;
        }
        // A missing enemy count becomes 0. The divisions below are done in float, so a zero count
        // gives NaN or infinity rather than an integer division fault, and TruncateOrLowest
        // receives that value.
        const int enemies = p.hasUserDataCurrentEnemyOnLevel() ? p.userDataCurrentEnemyOnLevel().value : 0;
        int progress = 0;
        int time = 0;
        if (moment_ == Moment::Win) {
            GameEntity current = game_.currentGameEntity();
            // Without a current game or an alive count no enemy is taken as left, and a level of
            // 20 enemies reports 100. With 5 of them still alive it reports 15 / 20 * 100 = 75.
            const int alive = !current.null() && current.hasAliveEnemiesCount() ? current.aliveEnemiesCount().value : 0;
            progress =
                GameTools::TruncateOrLowest(static_cast<float>(enemies - alive) / static_cast<float>(enemies) * 100.0f);
            time = p.hasUserDataGameLevelPlayTime() ? p.userDataGameLevelPlayTime().value : 0;
        } else {
            // The report's kind picks the profile, not LevelProfile: a bonus level left unfinished is reported once the
            // level type is back to Main, and the dead it counts are the bonus profile's.
            GameEntity holder = main ? p : game_.bonusLevelUserDataEntity();
            // Kills are counted from the profile's list of the dead, not from the current game
            // entity. A missing holder or list counts as no kills.
            const int deaths = !holder.null() && holder.hasListOfDeathEnemy()
                                   ? static_cast<int>(holder.listOfDeathEnemy().value.size())
                                   : 0;
            float share = static_cast<float>(deaths) / static_cast<float>(enemies) * 100.0f;
            // One point comes off unless nothing was killed: 5 dead of 20 is 25 and reports 24,
            // and 20 of 20 reports 99, which keeps it below the 100 of a win. Without the test, no
            // kills would report -1.
            if (share != 0.0f)
                share -= 1.0f;
            progress = GameTools::TruncateOrLowest(share);
            // The time at closing is held apart from the play time that a win reports, with one
            // component for main levels and one for bonus levels.
            if (main)
                time = p.hasUserDataGameWasClosedTime() ? p.userDataGameWasClosedTime().value : 0;
            else
                time = p.hasUserDataBonusWasClosedTime() ? p.userDataBonusWasClosedTime().value : 0;
        }
        e.ReplaceGameLevelResult(moment_ == Moment::Win ? "win" : "game_closed");
        e.ReplaceGameLevelTime(time);
        e.ReplaceGameLevelProgress(progress);
        // Main levels report 0 whatever the profile holds; only bonus levels have a continue
        // count.
        const int continued =
            main || !p.hasUserDataBonusLevelContinueForAd() ? 0 : p.userDataBonusLevelContinueForAd().value;
        e.ReplaceGameLevelContinueForAd(continued);
        e.isGameLevelFinish(true);
    }

    const char* name_;
    GameContext& game_;
    AnalyticContext& analytic_;
    LevelKind kind_;
    Moment moment_;
};

// Whether an advert of the type could be shown now, as the funnel reports it.
std::string Availability(AdvContext& adv, const std::string& type) {
    // Any type other than "rewarded" is looked up as an interstitial.
    AdvEntity format = type == "rewarded" ? adv.advRewardedEntity() : adv.advInterstitialEntity();
    // The reporter compares this result with the exact text "not_available" to decide whether the
    // funnel ends, so the wording must stay the same in both places.
    if (format.null() || !format.hasAdvState())
        return "not_available";
    switch (format.advState().value) {
        // Live counts as available as well as Ready, so an offer handled after the advert has gone
        // live is not turned down.
        case AdvState::Ready:
        case AdvState::Live:
            return "success";
        case AdvState::Empty:
        case AdvState::Loading:
        case AdvState::Failed:
        case AdvState::FailedDisplay:
            return "not_available";
        default:
            return "";
    }
}

// Copies an offer into the funnel entity of its type, together with the availability at this
// moment, and raises the flag for the reporter. The step is still Default afterwards; the reporter
// moves it on.
class ADSAvailableEventsReactiveSystem final : public engine::ecs::ReactiveSystem<AnalyticEntity> {
public:
    ADSAvailableEventsReactiveSystem(AnalyticContext& analytic, AdvContext& adv, std::function<bool()> reachable)
        : ReactiveSystem(analytic, AnalyticMatcher::ADSStartSendAnalyticEvent.Added()),
          analytic_(analytic),
          adv_(adv),
          reachable_(std::move(reachable)) {}

private:
    bool Filter(AnalyticEntity e) const override { return e.hasADSType() && e.hasADSPlacement(); }
    void Execute(AnalyticEntities offers) override {
        for (AnalyticEntity offer : offers) {
            // Type and placement are copied out, which keeps the text intact should the offer be
            // the funnel entity itself, whose components are replaced below.
            const std::string type = offer.aDSType().value;
            const std::string placement = offer.aDSPlacement().value;
            // A missing function counts as no connection. The reporters ask again when they send
            // and do not read the stored answer.
            const bool connection = reachable_ && reachable_();
            AnalyticEntity target = type == "rewarded" ? analytic_.aDSAnalyticInformationRewardEntity()
                                                       : analytic_.aDSAnalyticInformationInterstitionEntity();
            // A missing funnel entity ends the whole pass, while a busy funnel skips just this
            // offer, as a later one may belong to the other funnel.
            if (target.null())
                return;
            // An offer made in the middle of a funnel is not reported.
            if (!target.hasAnalyticStep() || target.analyticStep().value != AnalyticStep::Default)
                continue;
            target.ReplaceADSType(type);
            target.ReplaceADSPlacement(placement);
            target.ReplaceADSResult(Availability(adv_, type));
            target.ReplaceInternetConnect(connection);
            target.isADSSendAnalyticEventAvailable(true);
            // One offer is taken per pass. The step has not left Default yet, so a second offer of
            // the same type would overwrite the first before it is reported.
            return;
        }
    }
    AnalyticContext& analytic_;
    AdvContext& adv_;
    std::function<bool()> reachable_;
};

// The advert's outcome, from the flags the advertising systems left since the last reset.
class ADSWatchEventsAdvCloseReactiveSystem final : public engine::ecs::ReactiveSystem<AnalyticEntity> {
public:
    explicit ADSWatchEventsAdvCloseReactiveSystem(AnalyticContext& analytic)
        : ReactiveSystem(analytic, {AnalyticMatcher::AdvClose.Added(), AnalyticMatcher::AdvOk.Added()}) {}

private:
    // Only an advert whose start was reported can have an outcome. Execute then moves the step to
    // Watch, so an AdvClose that follows an AdvOk no longer passes and the advert is reported
    // once.
    bool Filter(AnalyticEntity e) const override {
        return e.hasADSType() && e.hasAnalyticStep() && e.analyticStep().value == AnalyticStep::Start;
    }
    void Execute(AnalyticEntities entities) override {
        for (AnalyticEntity e : entities) {
            std::string result;
            // The order settles what is reported when several flags are set: failure outranks a
            // click, and a click outranks a view. A rewarded advert needs AdvOk to be watched and
            // is canceled if it has only AdvClose. An interstitial is watched once it was live and
            // has no canceled outcome.
            if (e.isAdvFailedDisplay() || e.isAdvFailed())
                result = "failed";
            else if (e.isAdvClicked())
                result = "clicked";
            else if ((e.isADSAnalyticInformationInterstition() && e.isAdvLive()) ||
                     (e.isADSAnalyticInformationReward() && e.isAdvOk()))
                result = "watched";
            else if (e.isADSAnalyticInformationReward() && e.isAdvClose())
                result = "canceled";
            // With no result the step stays at Start, so a later flag can still settle the
            // outcome.
            if (!result.empty()) {
                e.ReplaceADSResult(result);
                e.ReplaceAnalyticStep(AnalyticStep::Watch);
                e.isASDSendAnalyticEventWatch(true);
                return;
            }
            // An undecided interstitial lets the loop go on to the next entity; an undecided
            // rewarded advert ends the pass.
            if (e.isADSAnalyticInformationReward())
                return;
        }
    }
};

// Makes one record for the tutorial step the profile stands at. The level type picks which
// tutorial's step and names are used; if that tutorial has no current step, the name stays 0000.
class TutorialStepChangedSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TutorialStepChangedSystem(GameContext& game, AnalyticContext& analytic, const AnalyticSettings& settings)
        : ReactiveSystem(game, GameMatcher::UserDataSendAnalyticTutorialStepChanged.Added()),
          game_(game),
          analytic_(analytic),
          mainName_(settings.tutorialStepName),
          bonusName_(settings.bonusTutorialStepName) {}

private:
    bool Filter(GameEntity e) const override {
        if (!e.isUserData())
            return false;
        // At least one tutorial must be known to be unfinished; an absent flag does not count as
        // that. The level type plays no part until Execute.
        return (e.hasTutorialEnded() && !e.tutorialEnded().value) ||
               (e.hasBonusTutorialEnded() && !e.bonusTutorialEnded().value);
    }
    void Execute(GameEntities profiles) override {
        // Only the first profile is reported, and front() needs the batch to hold at least one.
        GameEntity p = profiles.front();
        std::string name = "0000";
        const LevelType type = LevelTypeOf(game_).value_or(LevelType::Main);
        if (type == LevelType::Main && p.hasTutorialCurrentStep()) {
            // Step 3 named Move gives 03_Move, which is lower-cased below to 03_move. Without a
            // name function nothing follows the underscore.
            const int step = p.tutorialCurrentStep().value;
            name = fmt::format("{:02}_{}", step, mainName_ ? mainName_(step) : std::string());
        } else if (type == LevelType::Bonus && p.hasBonusTutorialCurrentStep()) {
            // The suffix keeps a bonus step apart from the main step of the same number, as in
            // 03_move_bonus.
            const int step = p.bonusTutorialCurrentStep().value;
            name = fmt::format("{:02}_{}_bonus", step, bonusName_ ? bonusName_(step) : std::string());
        }
        AnalyticEntity e = analytic_.CreateEntity();
        e.ReplaceTutorialStepName(GameTools::ToLowerAscii(name));
        e.isTutorialStepChanged(true);
    }
    GameContext& game_;
    AnalyticContext& analytic_;
    // Either function may be empty, and calling an empty std::function throws, so Execute tests
    // them first.
    std::function<std::string(int)> mainName_;
    std::function<std::string(int)> bonusName_;
};

// The funnel starts again; the interstitial timer may run again unless a shop panel is open.
class ClearAllAdvEntityReactiveSystem final : public engine::ecs::ReactiveSystem<AnalyticEntity> {
public:
    ClearAllAdvEntityReactiveSystem(AnalyticContext& analytic, GameContext& game, UiContext& ui)
        : ReactiveSystem(analytic, AnalyticMatcher::ClearADSAnalyticEntity.Added()),
          interstitials_(game, GameMatcher::Interstitial),
          vendors_(ui,
                   UiMatcher::AnyOf({UiMatcher::SkinUiVendor, UiMatcher::SkinFastOfferVendor, UiMatcher::VendorUI})) {}

private:
    // The type marks a funnel in use. RemoveADSType is called without a test and relies on this
    // filter.
    bool Filter(AnalyticEntity e) const override { return e.hasADSType(); }
    void Execute(AnalyticEntities entities) override {
        for (AnalyticEntity e : entities) {
            e.RemoveADSType();
            if (e.hasADSPlacement())
                e.RemoveADSPlacement();
            if (e.hasADSResult())
                e.RemoveADSResult();
            if (e.hasInternetConnect())
                e.RemoveInternetConnect();
            // The flags of this advert must not reach the next one: a leftover AdvClicked would
            // turn a watched advert into a clicked one.
            e.isAdvReady(false);
            e.isAdvFailed(false);
            e.isAdvLive(false);
            e.isAdvOk(false);
            e.isAdvClose(false);
            e.isAdvFailedDisplay(false);
            e.isAdvClicked(false);
            // Only an entity at Default takes a new offer, so this is what opens the funnel again.
            e.ReplaceAnalyticStep(AnalyticStep::Default);
            // The timer is only released here, never paused. An open shop panel leaves it as it
            // was, and without a timer entity nothing happens.
            GameEntity timer = FirstMember(interstitials_);
            if (!timer.null() && !AnyVendorPanelOpen(vendors_))
                timer.isInterstitialTimerPause(false);
        }
    }
    GameGroup interstitials_;
    UiGroup vendors_;
};

// Puts the event service into the context on construction and starts it in the initialise pass, so
// rules that run later find it there.
class InitializeEventAnalyticsSystem final : public engine::ecs::IInitializeSystem {
public:
    InitializeEventAnalyticsSystem(AnalyticContext& analytic, const AnalyticSettings& settings) : analytic_(analytic) {
        auto service =
            std::make_shared<Adapters::EventAnalytics>(settings.eventConfig, settings.log, settings.userProfileId);
        analytic.ReplaceEventAnalyticsService(service);
        // The attribution service goes on the entity that carries the event service, so this must
        // follow the replacement that makes that entity.
        analytic.eventAnalyticsServiceEntity().ReplaceAttributionService(std::make_shared<Adapters::Attribution>());
    }
    void Initialize() override {
        // Both callbacks are empty: no rule here waits for the start or reacts to its failure.
        EventService(analytic_).Initialize([] {}, [](const std::string&) {});
    }

private:
    AnalyticContext& analytic_;
};

// A reporter: on its flag, one event to the event service.
class Reporter final : public engine::ecs::ReactiveSystem<AnalyticEntity>, public engine::ecs::INamedSystem {
public:
    using Build = std::function<void(AnalyticEntity, IAnalyticsService&)>;
    // The build function holds what differs between reporters: which event is made, and whether
    // the record is then destroyed or the funnel moved on.
    Reporter(const char* name, AnalyticContext& analytic, engine::ecs::SlotMatcher flag, Build build)
        : ReactiveSystem(analytic, flag.Added()), name_(name), analytic_(analytic), build_(std::move(build)) {}
    std::string_view name() const override { return name_; }

private:
    void Execute(AnalyticEntities entities) override {
        // A record may have been destroyed after it was gathered, and the build functions read
        // components unchecked, so dead ones are skipped. The service is looked up for each
        // record, so a replaced one is picked up.
        for (AnalyticEntity e : entities)
            if (e.alive())
                build_(e, EventService(analytic_));
    }
    const char* name_;
    AnalyticContext& analytic_;
    Build build_;
};

// Values are matched by position, so their order must follow the declaration of LevelEventFields.
// All eight components must be present; Translate writes them before it splits into start and
// finish.
Adapters::LevelEventFields LevelFields(AnalyticEntity e) {
    return {e.gameLevelNumber().value, e.gameLevelName().value,   e.gameLevelCount().value, e.gameLevelDiff().value,
            e.gameLevelLoop().value,   e.gameLevelRandom().value, e.gameLevelType().value,  e.gameLevelMode().value};
}

// Passes both pause and resume on as they arrive; the event service itself drops a repeated state.
class EventAnalyticsApplicationOnPauseReactSystem final : public engine::ecs::ReactiveSystem<AnalyticEntity> {
public:
    explicit EventAnalyticsApplicationOnPauseReactSystem(AnalyticContext& analytic)
        : ReactiveSystem(analytic, AnalyticMatcher::ApplicationPauseEvent.Added()), analytic_(analytic) {}

private:
    void Execute(AnalyticEntities entities) override {
        for (AnalyticEntity e : entities)
            if (e.alive() && e.hasApplicationPauseEvent())
                EventService(analytic_).ApplicationOnPause(e.applicationPauseEvent().value);
    }
    AnalyticContext& analytic_;
};

// Writes advert revenue straight to the log, past the event service. The five fields are read
// unchecked, so they must be on the entity along with AdvDisplayedEvent.
class AdRevenueConnectorSendDataReactiveSystem final : public engine::ecs::ReactiveSystem<AnalyticEntity> {
public:
    AdRevenueConnectorSendDataReactiveSystem(AnalyticContext& analytic, LocalEventLog& log)
        : ReactiveSystem(analytic, AnalyticMatcher::AdvDisplayedEvent.Added()), log_(log) {}

private:
    void Execute(AnalyticEntities entities) override {
        for (AnalyticEntity e : entities) {
            if (!e.alive())
                continue;
            Adapters::LogAttributionAdRevenue(log_, e.advNetworkName().value, e.advRevenue().value,
                                              e.advCurrency().value, e.advUnitIdentifier().value,
                                              e.advcountryCode().value);
            // Each record makes one line, and it can go only after its fields have been read.
            e.Destroy();
        }
    }
    LocalEventLog& log_;
};

class InitializeServiceSystem final : public engine::ecs::IInitializeSystem, public engine::ecs::INamedSystem {
public:
    // The rule sets its service up as it is made (install), and starts it in the initialise pass.
    InitializeServiceSystem(const char* name, std::shared_ptr<IAnalyticsService> service,
                            const std::function<void()>& install)
        : name_(name), service_(std::move(service)) {
        // install is called here and not kept, so it may capture references that last only through
        // construction.
        install();
    }
    std::string_view name() const override { return name_; }
    void Initialize() override {
        service_->Initialize([] {}, [](const std::string&) {});
    }

private:
    const char* name_;
    // Shared ownership keeps the service alive for Initialize even if the context has let go of
    // it.
    std::shared_ptr<IAnalyticsService> service_;
};

}  // namespace

// Adds the translators and the offer and outcome rules ahead of the reporters that take up what
// they leave. The log is held by reference and must outlive the list, while the functions in the
// settings are copied.
AnalyticSystems::AnalyticSystems(Contexts& contexts, const AnalyticSettings& settings) {
    AnalyticContext& analytic = contexts.analytic;
    GameContext& game = contexts.game;
    auto reachable = settings.internetReachable;
    // Holds its own copy of the function, because the reporters call it long after this
    // constructor has returned.
    auto connection = [reachable] { return reachable && reachable(); };

    Add<InitializeAnalyticsSystem>(analytic, settings);
    Add<LevelTranslator>("GameLevelStartReactSystem", game, analytic, GameMatcher::UserDataSendAnalyticEventStartGame,
                         LevelKind::Main, Moment::Start);
    Add<LevelTranslator>("BonusLevelStartReactSystem", game, analytic, GameMatcher::UserDataSendAnalyticEventStartBonus,
                         LevelKind::Bonus, Moment::Start);
    Add<LevelTranslator>("GameLevelFinishWithWinReactSystem", game, analytic,
                         GameMatcher::UserDataSendAnalyticEventEndGame, LevelKind::Main, Moment::Win);
    Add<LevelTranslator>("BonusLevelFinishWithWinReactSystem", game, analytic,
                         GameMatcher::UserDataSendAnalyticEventEndBonus, LevelKind::Bonus, Moment::Win);
    Add<LevelTranslator>("GameLevelClosedInProcessReactSystem", game, analytic,
                         GameMatcher::UserDataSendAnalyticEventPreviousEndGame, LevelKind::Main, Moment::Closed);
    Add<LevelTranslator>("BonusLevelClosedInProcessReactSystem", game, analytic,
                         GameMatcher::UserDataSendAnalyticEventPreviousEndBonus, LevelKind::Bonus, Moment::Closed);
    Add<ADSAvailableEventsReactiveSystem>(analytic, contexts.adv, reachable);
    Add<ADSWatchEventsAdvCloseReactiveSystem>(analytic);
    Add<TutorialStepChangedSystem>(game, analytic, settings);
    Add<ClearAllAdvEntityReactiveSystem>(analytic, game, contexts.ui);
    Add<InitializeEventAnalyticsSystem>(analytic, settings);
    // Main and bonus levels share this reporter: their translators raise the same flag and differ
    // only in the field values.
    Add<Reporter>("EventAnalyticsGameLevelStartReactSystem", analytic, AnalyticMatcher::GameLevelStart,
                  [](AnalyticEntity e, IAnalyticsService& s) {
                      s.ReportEvent(Adapters::GameEventLevelStart(LevelFields(e), e.gameLevelStartType().value), true);
                  });
    // Wins and unfinished levels both arrive here, told apart by the result text.
    Add<Reporter>("EventAnalyticsGameLevelFinishReactSystem", analytic, AnalyticMatcher::GameLevelFinish,
                  [](AnalyticEntity e, IAnalyticsService& s) {
                      s.ReportEvent(Adapters::GameEventLevelFinish(LevelFields(e), e.gameLevelResult().value,
                                                                   e.gameLevelTime().value, e.gameLevelProgress().value,
                                                                   e.gameLevelContinueForAd().value),
                                    true);
                  });
    Add<EventAnalyticsApplicationOnPauseReactSystem>(analytic);
    Add<Reporter>("EventAnalyticsTutorialStepChangedReactSystem", analytic, AnalyticMatcher::TutorialStepChanged,
                  [](AnalyticEntity e, IAnalyticsService& s) {
                      s.ReportEvent(Adapters::GameEventTutorial(e.tutorialStepName().value), true);
                      e.Destroy();
                  });
    Add<Reporter>("EventAnalyticsADSAvailableEventsReactiveSystem", analytic,
                  AnalyticMatcher::ADSSendAnalyticEventAvailable, [connection](AnalyticEntity e, IAnalyticsService& s) {
                      // One reading serves both events, so the available and started reports of an
                      // advert agree about the connection.
                      const bool online = connection();
                      const std::string type = e.aDSType().value;
                      const std::string placement = e.aDSPlacement().value;
                      s.ReportEvent(Adapters::GameEventAdAvailable(type, placement, e.aDSResult().value, online), true);
                      e.ReplaceAnalyticStep(AnalyticStep::Available);
                      // This test must come before the result is overwritten with "start". An
                      // unavailable advert sends one event and its funnel is cleared without
                      // reaching Start.
                      if (e.aDSResult().value == "not_available") {
                          e.isClearADSAnalyticEntity(true);
                          return;
                      }
                      e.ReplaceADSResult("start");
                      // From this step on ADSWatchEventsAdvCloseReactiveSystem accepts the
                      // advert's outcome.
                      e.ReplaceAnalyticStep(AnalyticStep::Start);
                      s.ReportEvent(Adapters::GameEventAdStarted(type, placement, "start", online), true);
                  });
    Add<Reporter>("EventAnalyticsADSWatchedEventsReactiveSystem", analytic, AnalyticMatcher::ASDSendAnalyticEventWatch,
                  [connection](AnalyticEntity e, IAnalyticsService& s) {
                      s.ReportEvent(Adapters::GameEventAdWatch(e.aDSType().value, e.aDSPlacement().value,
                                                               e.aDSResult().value, connection()),
                                    true);
                      // Clearing removes the type, placement and result, so it is asked for only
                      // after the event was built from them.
                      e.isClearADSAnalyticEntity(true);
                  });
    Add<Reporter>("EventAnalyticsSkinUnlockEventReactiveSystem", analytic, AnalyticMatcher::SkinUnlockAnalyticEvent,
                  [](AnalyticEntity e, IAnalyticsService& s) {
                      // All five components are read unchecked, so the record must be complete
                      // when its flag is raised.
                      s.ReportEvent(
                          Adapters::GameEventSkinUnlock(e.skinTypeAnalytic().value, e.skiNnameAnalytic().value,
                                                        e.skinRarityAnalytic().value, e.unlockTypeAnalytic().value,
                                                        e.reUnlockBuffAnalytic().value),
                          true);
                      e.Destroy();
                  });
    Add<Reporter>("EventAnalyticsAnimalUnlockEventReactiveSystem", analytic, AnalyticMatcher::AnimalUnlockAnalyticEvent,
                  [](AnalyticEntity e, IAnalyticsService& s) {
                      // The unlock type and the unlock buff come from the same components as in
                      // the skin event; the rest are the animal's own.
                      s.ReportEvent(
                          Adapters::GameEventAnimalUnlock(e.animalTypeAnalytic().value, e.animalNameAnalytic().value,
                                                          e.animalRarityAnalytic().value, e.unlockTypeAnalytic().value,
                                                          e.reUnlockBuffAnalytic().value),
                          true);
                      e.Destroy();
                  });
    Add<Reporter>("EventAnalyticsSilverOfferedAcceptReactiveSystem", analytic,
                  AnalyticMatcher::SilverOfferedAcceptAnalyticEvent, [](AnalyticEntity e, IAnalyticsService& s) {
                      s.ReportEvent(Adapters::GameEventMoneyOfferedAccept(), true);
                      e.Destroy();
                  });
    Add<Reporter>("EventAnalyticsAbilityButtonUsedEventReactiveSystem", analytic,
                  AnalyticMatcher::AbilityButtonUsedAnalyticEvent, [](AnalyticEntity e, IAnalyticsService& s) {
                      s.ReportEvent(Adapters::GameEventAbilityButtonUsed(e.abilityButtonType().value,
                                                                         e.abilityButtonDuration().value),
                                    true);
                      e.Destroy();
                  });
    Add<AdRevenueConnectorSendDataReactiveSystem>(analytic, settings.log);
    // The rule and the context share ownership: the rule starts the service, the context lets
    // others find it.
    auto social = std::make_shared<Adapters::SocialSdk>();
    Add<InitializeServiceSystem>("InitializeSocialSdkSystem", social,
                                 [&analytic, social] { analytic.ReplaceSocialSdkService(social); });
    // A service from the settings is reused in the state it is in, consents included. Its
    // Initialize may thus run again for a later list, which it allows by joining the earlier start
    // first.
    auto revenue = settings.revenue ? settings.revenue : std::make_shared<Adapters::RevenueAnalytics>(settings.log);
    Add<InitializeServiceSystem>("InitializeRevenueAnalyticsSystem", revenue,
                                 [&analytic, revenue] { analytic.ReplaceRevenueAnalyticsService(revenue); });
}
