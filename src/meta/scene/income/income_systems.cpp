/*
 * Runs the income window, which shows the village's uncollected income and pays it out, either at
 * once or through a rewarded advert. The buttons change no balance themselves: they create
 * IncomeCollectionRequest entities, which IncomeCollectionRequestProcessingSystem turns into a
 * currency request and a reduced store, or into an advert request that carries the amount. A
 * change of the store reaches UncollectedIncomeChangeReactingSystem, which brings the label to the
 * new whole amount. The store's Availability is shared state that decides whether such a change is
 * taken up.
 */
#include "meta/scene/income/income_systems.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "engine/ecs/rule_tally.h"
#include "engine/tween/tween_manager.h"
#include "meta/infrastructure/rounding.h"
#include "meta/scene/income/income_views.h"
#include "meta/scene/meta_views.h"
#include "meta/scene/scene_helpers.h"
#include "services/advertising/rewarded_advert.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/game_event.h"

namespace meta_income {

// Seconds for the count down, from 0.5 when the store is still full to 1.5 when it is empty;
// amount is what remains. With 25 left of 100, emptied is 0.75 and the count takes 1.25. A
// capacity of 0 is treated as emptied, and the clamp holds the range when amount exceeds capacity.
float CountDownDuration(float amount, float capacity) {
    constexpr float kMin = 0.5f, kMax = 1.5f;
    const float emptied = capacity > 0 ? std::clamp(1.0f - amount / capacity, 0.0f, 1.0f) : 1.0f;
    return kMin + (kMax - kMin) * emptied;
}

namespace {

// The buttons of the window and its open button do their work through requests and the windows' SetActive.
class BuildingIncomeInitializationSystem final : public engine::ecs::IInitializeSystem {
public:
    BuildingIncomeInitializationSystem(MetaContext& meta, const MetaConfig& config)
        : meta_(meta),
          config_(config),
          windows_(meta, MetaMatcher::IncomeWindow),
          openButtons_(meta, MetaMatcher::IncomeWindowOpenButton) {}

    // Binding buttons changes no entity, so the rule counts its own passes that bound one.
    bool TallyOwnWork(engine::ecs::RuleTally& tally, std::string_view list) override {
        // The pointer into the tally is kept for Initialize, so this has to run first and the
        // entry must still exist then. Without a tally passes_ stays null and nothing is counted.
        passes_ = &tally.Entry(list, "BuildingIncomeInitializationSystem");
        return true;
    }

    void Initialize() override {
        // The handlers capture values and the context pointer, never this, so they do not depend
        // on the system staying alive, but the context must.
        MetaContext* meta = &meta_;
        // The buttons' handlers keep copies of the groups, which outlive this rule.
        const MetaGroup windows = windows_;
        const MetaGroup openButtons = openButtons_;
        bool bound = false;
        for (MetaEntity button : Members(openButtons_)) {
            BuildingIncomeWindowOpenButton* view = button.incomeWindowOpenButton().Value.get();
            if (view == nullptr || !view->Button)
                continue;
            bound = true;
            engine::Ref<engine::UiButton> widget = view->Button;
            view->Button->onClick.push_back([windows, widget] {
                // The open button stays off until the window's close handler turns it on again, so
                // the two handlers must be changed together.
                scene_parts::SetInteractable(widget, false);
                for (MetaEntity window : Members(windows))
                    window.ReplaceSetActive(true);
            });
        }
        const float multiplier = config_.IncomeCollectionAdMultiplier;
        for (MetaEntity window : Members(windows_)) {
            BuildingIncomeWindow* view = window.incomeWindow().Value.get();
            if (view == nullptr)
                continue;
            bound = true;
            if (view->CollectionButton)
                view->CollectionButton->onClick.push_back(
                    [meta] { meta->CreateEntity().isIncomeCollectionRequest(true); });
            if (view->CollectionAdButton)
                view->CollectionAdButton->onClick.push_back([meta, multiplier] {
                    // The multiplier on the request is what sends it down the advert path; a
                    // request without one is paid at once.
                    MetaEntity request = meta->CreateEntity();
                    request.isIncomeCollectionRequest(true);
                    request.AddAdRewardMultiplier(multiplier);
                });
            if (view->CloseButton)
                view->CloseButton->onClick.push_back([window, openButtons] {
                    // The window may be gone by the time of the tap, yet the open buttons are
                    // still released.
                    if (window.alive())
                        window.ReplaceSetActive(false);
                    for (MetaEntity button : Members(openButtons))
                        if (BuildingIncomeWindowOpenButton* open = button.incomeWindowOpenButton().Value.get())
                            scene_parts::SetInteractable(open->Button, true);
                });
        }
        // Counts one pass however many buttons were bound, and none when there was nothing to
        // bind.
        if (bound && passes_ != nullptr)
            ++*passes_;
    }

private:
    MetaContext& meta_;
    const MetaConfig& config_;
    MetaGroup windows_;
    MetaGroup openButtons_;
    std::uint64_t* passes_ = nullptr;
};

class IncomeWindowUpdatingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    IncomeWindowUpdatingSystem(GameContext& game, MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::IncomeWindowUpdateRequest.Added()),
          game_(game),
          windows_(meta, MetaMatcher::IncomeWindow),
          earning_(meta, MetaMatcher::AllOf({MetaMatcher::BuildingType, MetaMatcher::IncomeData})) {}

private:
    void Execute(MetaEntities requests) override {
        // Without total income data the rate is shown as 0.0. The building count is the number of
        // entities that have both BuildingType and IncomeData, so three of them read "x 3".
        const float perMinute = game_.hasMetaTotalIncomeData() ? game_.metaTotalIncomeData().Value.IncomePerMinute : 0;
        for (std::size_t i = 0; i < requests.size(); ++i)
            for (MetaEntity window : Members(windows_))
                if (BuildingIncomeWindow* view = window.incomeWindow().Value.get()) {
                    scene_parts::SetText(view->IncomePerMinuteText, fmt::format("{:.1f}", perMinute));
                    scene_parts::SetText(view->NumberOfBuildingsText, fmt::format("x {}", earning_.size()));
                }
    }
    GameContext& game_;
    MetaGroup windows_;
    MetaGroup earning_;
};

// The shown amount follows the store in whole units: up at once, down as a count with the collection sound. While
// it counts the store ignores further changes (its Availability is off), so the count is never overtaken.
class UncollectedIncomeChangeReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UncollectedIncomeChangeReactingSystem(Contexts& contexts, engine::TweenManager& tweens)
        : ReactiveSystem(contexts.game, GameMatcher::MetaUncollectedIncome.Added()),
          contexts_(contexts),
          tweens_(tweens),
          windows_(contexts.meta, MetaMatcher::IncomeWindow),
          openButtons_(contexts.meta, MetaMatcher::IncomeWindowOpenButton) {}

    int shown() const { return current_; }

private:
    // Changes that come while Availability is off are dropped, not queued. Turning it on again is
    // no trigger, so the label catches up with the next write of the store.
    bool Filter(GameEntity e) const override {
        return e.hasMetaIncomeAccrualDate() && e.hasMetaTotalIncomeData() && e.hasAvailability() &&
               e.availability().Value;
    }
    void Execute(GameEntities entities) override {
        const bool ready = RewardedAdvertReady(contexts_.adv);
        for (GameEntity income : entities) {
            const float amount = income.metaUncollectedIncome().Value;
            const float capacity = income.metaTotalIncomeData().Value.Capacity;
            for (MetaEntity window : Members(windows_)) {
                BuildingIncomeWindow* view = window.incomeWindow().Value.get();
                if (view == nullptr)
                    continue;
                // Only whole units are paid, so both buttons need at least 1; at 0.9 there is
                // nothing to collect. They are set before the target is compared, since advert
                // readiness can change while the whole amount does not.
                scene_parts::SetInteractable(view->CollectionButton, amount >= 1);
                scene_parts::SetInteractable(view->CollectionAdButton, amount >= 1 && ready);
                scene_parts::Show(view->ButtonPlugImage, !ready);
                // 7.9 shows as 7, the same whole part that a collection would pay.
                const int target = meta::TruncateToInt(std::floor(amount));
                if (target == current_)
                    continue;
                const bool collecting = target < current_;
                const float duration = collecting ? CountDownDuration(amount, capacity) : 0.0f;
                Count(income, *view, target, duration, capacity, collecting);
            }
            for (MetaEntity button : Members(openButtons_))
                if (BuildingIncomeWindowOpenButton* view = button.incomeWindowOpenButton().Value.get())
                    scene_parts::Show(view->ExclamationImage, income.IncomeStorageIsFull());
        }
    }

    void Count(GameEntity income, BuildingIncomeWindow& view, int target, float duration, float capacity,
               bool collecting) {
        // Kill comes first because it runs the previous counter's OnKill, which turns Availability
        // on. In the other order the store would be left open while the new count runs.
        counter_.Kill();
        income.ReplaceAvailability(false);
        engine::Ref<engine::UiText> label = view.UncollectedIncomeText;
        engine::Ref<engine::UiImage> bar = view.ProgressBarFillingImage;
        GameEntity feedbacks = contexts_.game.feedbacksCollectionEntity();
        const float from = static_cast<float>(current_);
        counter_ = tweens_.Value<float>(
            from, static_cast<float>(target), duration, engine::Ease::OutQuad, [=, this](float value) {
                // Tween values that round to the number already shown change nothing, so the text,
                // bar and feedback are updated once for each new whole value and not on every
                // frame. current_ moves along with the count, so one stopped halfway leaves it at
                // what the label shows, and the next starts from there.
                const int whole = static_cast<int>(std::lround(value));
                if (whole == current_)
                    return;
                current_ = whole;
                scene_parts::SetText(label, fmt::format("{}", whole));
                if (bar)
                    bar->SetFillAmount(capacity > 0 ? static_cast<float>(whole) / capacity : 0.0f);
                if (feedbacks.alive())
                    feedbacks.playFeedbackMetaCurrencyCollection(collecting);
            });
        // Completed or stopped (also when the village closes), the store takes changes again.
        counter_.OnKill([income] {
            if (income.alive())
                income.ReplaceAvailability(true);
        });
        meta::VillageTween(counter_);
    }

    Contexts& contexts_;
    engine::TweenManager& tweens_;
    MetaGroup windows_;
    MetaGroup openButtons_;
    // The whole amount last shown, shared by all windows. It starts at 0, so the first store value
    // of 1 or more counts as growth.
    int current_ = 0;
    engine::Tween counter_;
};

class IncomeCollectionRequestProcessingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit IncomeCollectionRequestProcessingSystem(Contexts& contexts)
        : ReactiveSystem(contexts.meta, MetaMatcher::IncomeCollectionRequest.Added()),
          contexts_(contexts),
          windows_(contexts.meta, MetaMatcher::IncomeWindow) {}

private:
    void Execute(MetaEntities requests) override {
        GameContext& game = contexts_.game;
        for (MetaEntity request : requests) {
            if (!game.hasMetaUncollectedIncome())
                continue;
            // Read afresh for each request, so two plain requests in one batch do not pay the same
            // income twice: with 7.6 in store the first pays 7, and the second finds about 0.6 and
            // pays 0.
            const float amount = game.metaUncollectedIncome().Value;
            if (request.hasAdRewardMultiplier())
                CollectThroughAdvert(amount, request.adRewardMultiplier().Value);
            else
                CollectNow(amount);
        }
    }

    void CollectThroughAdvert(float amount, float multiplier) {
        if (RewardedAdvertReady(contexts_.adv)) {
            // The whole amount is fixed at the moment of asking, and the store is left untouched
            // here. The entity has its amount, multiplier and wait flag before the advert is
            // requested.
            GameEntity asker = contexts_.game.CreateEntity();
            asker.AddMetaAdIncomeCollection(meta::TruncateToInt(amount), multiplier);
            asker.isWaitAdvResult(true);
            RequestRewardedAdvert(contexts_.analytic, contexts_.adv, "meta_collecting_currency");
            return;
        }
        // The request goes at the end of this frame, so the lock goes on the window, which stays.
        for (MetaEntity window : Members(windows_)) {
            // A lock already running is neither restarted nor reported again, however often the
            // button is tapped.
            if (window.hasNotAvailableRewardTimer())
                continue;
            window.requestStartNotAvailableRewardTimer(true);
            ReportAdvertRequest(contexts_.analytic, "meta_collecting_currency");
        }
    }

    // Pays the whole part and keeps the fraction in the store, which is saved at once with the new balance, so
    // quitting before the next accrual cannot pay the same income again.
    void CollectNow(float amount) {
        GameContext& game = contexts_.game;
        const int whole = meta::TruncateToInt(amount);
        GameEntity income = game.metaUncollectedIncomeEntity();
        // 12.75 pays 12 and leaves 0.75. This write is also what sets off the label's count down.
        income.ReplaceMetaUncollectedIncome(amount - static_cast<float>(whole));
        income.systemTriggerSaveData(true);
        game.CreateEntity().AddMetaCurrencyAmountChangeRequest(whole);
        AnalyticContext& analytic = contexts_.analytic;
        // The payment does not depend on analytics; without the service only the event is skipped.
        if (analytic.hasEventAnalyticsService())
            if (const auto& service = analytic.eventAnalyticsService().value)
                service->ReportEvent(Adapters::GameEventMetaIncomeCollected(whole, 1.0f), true);
    }

    Contexts& contexts_;
    MetaGroup windows_;
};

}  // namespace
}  // namespace meta_income

BuildingIncomeSystems::BuildingIncomeSystems(Contexts& contexts, const MetaConfig& config,
                                             engine::TweenManager& tweens) {
    using namespace meta_income;
    // The label system is added before the collection system, so when systems run in the order
    // they were added, a collection shows on the pass after it.
    Add<BuildingIncomeInitializationSystem>(contexts.meta, config);
    Add<IncomeWindowUpdatingSystem>(contexts.game, contexts.meta);
    Add<UncollectedIncomeChangeReactingSystem>(contexts, tweens);
    Add<IncomeCollectionRequestProcessingSystem>(contexts);
}
