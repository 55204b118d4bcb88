/*
 * Runs the multiplier offer from its request to the player's choice. The first system wires the
 * buttons and hides the offer; a request then fills in the reward and shows it, and each frame the
 * aim moves and the multiplier under it is written to the offer. A decline adds a choice event at
 * once, while accepting asks for an advert first. The last system turns the choice event into
 * currency and resets the offer. The Functionality component links these steps: while it is false,
 * aim, time and multiplier stand still.
 */
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier_systems.h"

#include <algorithm>
#include <cmath>

#include "core/common/current_game.h"
#include "core/configs/meta_config.h"
#include "core/views/scene_parts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "meta/infrastructure/rounding.h"
#include "services/advertising/rewarded_advert.h"

namespace {

// The displays of the reward outside the offer. The offer has a Multiplier too, but lacks the
// player money components, so it does not match.
engine::ecs::Matcher RewardDisplays() {
    return UiMatcher::AllOf({UiMatcher::UIPlayerMoneyReward, UiMatcher::UIPlayerMoneyValue,
                             UiMatcher::UIPlayerMetaCurrency, UiMatcher::Multiplier});
}

// Accepting asks for a rewarded advert; with none ready the offer is locked for a while instead.
void Accept(UiEntity offer, AdvContext& adv, AnalyticContext& analytic) {
    const std::string placement = "victory_screen_multiplier";
    if (RewardedAdvertReady(adv)) {
        // Marked before the request goes out, so the offer is already waiting whenever a result
        // arrives.
        offer.isWaitAdvResult(true);
        RequestRewardedAdvert(analytic, adv, placement);
    } else if (!offer.hasNotAvailableRewardTimer()) {
        // While the timer runs, further presses neither restart it nor report another request.
        offer.requestStartNotAvailableRewardTimer(true);
        ReportAdvertRequest(analytic, placement);
    }
}

// An interface element is placed by its rectangle, which the layout turns into its pose every frame, so an aim on
// the canvas moves between the rectangles of its two ends (siblings of it); any other aim by its world position.
void PlaceAim(engine::SceneTransform& aim, const engine::SceneTransform& left, const engine::SceneTransform& right,
              float t) {
    auto* rect = aim.object().GetBehaviour<engine::UiRect>();
    const auto* from = left.object().GetBehaviour<engine::UiRect>();
    const auto* to = right.object().GetBehaviour<engine::UiRect>();
    if (rect != nullptr && from != nullptr && to != nullptr) {
        // Straight interpolation: from -100 to 100 with t at 0.25 the aim stands at -50.
        rect->SetAnchoredPosition(from->anchoredPosition() + (to->anchoredPosition() - from->anchoredPosition()) * t);
        return;
    }
    aim.SetPosition(left.position() + (right.position() - left.position()) * t);
}

class MetaCurrencyMultiplierInitializationSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    MetaCurrencyMultiplierInitializationSystem(UiContext& ui, AdvContext& adv, AnalyticContext& analytic)
        : ReactiveSystem(ui, UiMatcher::MetaCurrencyMultiplier.Added()), ui_(ui), adv_(adv), analytic_(analytic) {}

private:
    void Execute(UiEntities offers) override {
        for (UiEntity offer : offers) {
            MetaCurrencyMultiplier* view = offer.metaCurrencyMultiplier().Value.get();
            if (view != nullptr) {
                if (engine::UiButton* accept = view->AcceptButton.get())
                    accept->onClick.push_back([offer, this] {
                        Accept(offer, adv_, analytic_);
                        // Freezes the aim, so the multiplier under it at the press is still the
                        // offer's when the choice is handled.
                        offer.ReplaceFunctionality(false);
                    });
                if (engine::UiButton* reject = view->RejectButton.get())
                    reject->onClick.push_back([offer] {
                        // One choice at a time: a second press before it is handled changes nothing.
                        if (!offer.hasMetaCurrencyMultiplicationOfferChoiceEvent())
                            offer.AddMetaCurrencyMultiplicationOfferChoiceEvent(false);
                        offer.ReplaceFunctionality(false);
                    });
            }
            // The continue button stays away until a choice is handled; the choice system asks for
            // it again.
            ui_.CreateEntity().AddContinueGameButtonVisibilityChangeRequest(false);
            offer.ReplaceSetActive(false);
            // The offer starts hidden but working. The component must be present for the aim
            // system to pick the offer up at all.
            offer.ReplaceFunctionality(true);
        }
    }
    UiContext& ui_;
    AdvContext& adv_;
    AnalyticContext& analytic_;
};

class MetaCurrencyMultiplierProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    MetaCurrencyMultiplierProcessingSystem(Contexts& contexts, const MetaConfig& config)
        : ReactiveSystem(contexts.ui, UiMatcher::MetaCurrencyMultiplicationOfferRequest.Added()),
          ui_(contexts.ui),
          adv_(contexts.adv),
          game_(contexts.game),
          config_(config),
          offers_(ui_, UiMatcher::MetaCurrencyMultiplier),
          displays_(ui_, RewardDisplays()) {}

private:
    void Execute(UiEntities requests) override {
        for (UiEntity request : requests) {
            const int reward = request.metaCurrencyMultiplicationOfferRequest().BaseReward;
            ui_.CreateEntity().AddContinueGameButtonVisibilityChangeRequest(false);
            const bool ready = RewardedAdvertReady(adv_);
            // A profile without a level number holds the offer back no more than a missing profile does.
            const int required = config_.RequiredLevelNumberForActivation;
            // The second argument is the level taken when there is none: with 3 required, level 2
            // is below, while a profile without a level counts as 3 and is not.
            const bool below = GameLevelNumber(game_, required) < required;
            for (UiEntity offer : Members(offers_)) {
                offer.ReplaceSetActive(!below);
                // With an advert ready, the decline button waits out the configured delay. With
                // none ready the time starts at 0, which shows it at once.
                offer.ReplaceMetaCurrencyMultiplicationOfferTime(ready ? config_.NoThanksButtonAppearanceDelay : 0.0f);
                offer.ReplaceBaseReward(reward);
                // A hidden offer has no button to press, so with nothing to multiply the decline
                // is given here. That lets the choice system bring the continue button back. The
                // check for an existing event keeps a second one from being added.
                if (below && reward == 0 && !offer.hasMetaCurrencyMultiplicationOfferChoiceEvent())
                    offer.AddMetaCurrencyMultiplicationOfferChoiceEvent(false);
            }
            // Clears the multiplier that the previous choice left on the displays.
            for (UiEntity display : Members(displays_))
                display.ReplaceMultiplier(1);
            request.Destroy();
        }
    }
    UiContext& ui_;
    AdvContext& adv_;
    GameContext& game_;
    const MetaConfig& config_;
    UiGroup offers_;
    UiGroup displays_;
};

// The aim sweeps from end to end; the multiplier under it is the one a press fixes.
class MetaCurrencyMultiplicationOfferTimeProcessingSystem final : public engine::ecs::IExecuteSystem {
public:
    MetaCurrencyMultiplicationOfferTimeProcessingSystem(UiContext& ui, AdvContext& adv, const MetaConfig& config,
                                                        const engine::FrameClock& clock)
        : adv_(adv),
          config_(config),
          clock_(clock),
          offers_(ui, UiMatcher::AllOf({UiMatcher::MetaCurrencyMultiplier,
                                        UiMatcher::MetaCurrencyMultiplicationOfferTime, UiMatcher::Functionality})) {}

    void Execute() override {
        for (UiEntity offer : Members(offers_)) {
            if (!offer.functionality().Value) {
                // A frozen offer keeps its aim and its time, yet a decline it was given stays in reach.
                ShowDecline(offer);
                continue;
            }
            const float dt = clock_.deltaTime();
            const bool ready = RewardedAdvertReady(adv_);
            // The time may run below 0, since only its sign matters to the decline button. Losing
            // the advert drops it to 0; when one is ready again it counts down from there, so a
            // decline button already shown does not disappear.
            const float time = ready ? offer.metaCurrencyMultiplicationOfferTime().Value - dt : 0.0f;
            offer.ReplaceMetaCurrencyMultiplicationOfferTime(time);
            MetaCurrencyMultiplier* view = offer.metaCurrencyMultiplier().Value.get();
            if (view == nullptr)
                continue;
            // Comes after the new time is written, because it reads the time back from the offer.
            ShowDecline(offer);
            const float t = std::clamp(aim_, 0.0f, 1.0f);
            engine::SceneTransform* left = view->LeftPoint.get();
            engine::SceneTransform* right = view->RightPoint.get();
            if (engine::SceneTransform* aim = view->AimTransform.get(); aim && left && right)
                PlaceAim(*aim, *left, *right, t);
            scene_parts::SetInteractable(view->AcceptButton, ready);
            scene_parts::Show(view->AcceptButtonPlugImage, !ready);
            const int n = static_cast<int>(view->MultiplierElements.size());
            // An empty row is kept out here, as MultiplierIndexAt needs at least one element.
            if (n > 0) {
                const int index = MultiplierIndexAt(t, n);
                // An empty slot in the row leaves the previous multiplier in place.
                if (MultiplierElement* element = view->MultiplierElements[static_cast<std::size_t>(index)].get())
                    offer.ReplaceMultiplier(element->Multiplier);
            }
            // The aim moves on only after it has been drawn and read, so the multiplier on the
            // offer belongs to the position the player sees.
            Sweep(dt);
        }
    }

private:
    static void ShowDecline(UiEntity offer) {
        MetaCurrencyMultiplier* view = offer.metaCurrencyMultiplier().Value.get();
        if (view != nullptr)
            scene_parts::Show(view->RejectButton, offer.metaCurrencyMultiplicationOfferTime().Value <= 0);
    }

    void Sweep(float dt) {
        // The factor is in sweeps per second, as the whole way has length 1: with a factor of 0.5,
        // one pass takes two seconds.
        const float next = aim_ + (rightwards_ ? 1.0f : -1.0f) * dt * config_.CurrencyMultiplierAimSpeedFactor;
        if (next < 0) {
            // Whatever overshoots an end is dropped and not carried into the way back: a step from
            // 0.95 to 1.05 stops at 1 and turns.
            aim_ = 0;
            rightwards_ = !rightwards_;
        } else if (next > 1) {
            aim_ = 1;
            rightwards_ = !rightwards_;
        } else {
            aim_ = next;
            // Landing exactly on an end turns the aim too; otherwise the next step would overshoot
            // and hold it there for one more frame.
            if (next == 0 || next == 1)
                rightwards_ = !rightwards_;
        }
    }

    AdvContext& adv_;
    const MetaConfig& config_;
    const engine::FrameClock& clock_;
    UiGroup offers_;
    // Shared by every offer of the run: the next one starts where the last one stopped.
    float aim_ = 0;
    bool rightwards_ = true;
};

class MetaCurrencyMultiplicationOfferChoiceEventProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    MetaCurrencyMultiplicationOfferChoiceEventProcessingSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::MetaCurrencyMultiplicationOfferChoiceEvent.Added()),
          ui_(ui),
          game_(game),
          displays_(ui, RewardDisplays()) {}

private:
    // The value components are checked along with the event because Execute reads them without
    // asking again.
    bool Filter(UiEntity e) const override {
        return e.hasMetaCurrencyMultiplier() && e.hasBaseReward() && e.hasMultiplier() &&
               e.hasMetaCurrencyMultiplicationOfferChoiceEvent();
    }
    void Execute(UiEntities offers) override {
        for (UiEntity offer : offers) {
            // A decline counts as a multiplier of 1, whatever the aim last pointed at.
            const float multiplier =
                offer.metaCurrencyMultiplicationOfferChoiceEvent().Value ? offer.multiplier().Value : 1.0f;
            const int base = offer.baseReward().Value;
            const int total = meta::RoundHalfToEven(static_cast<double>(multiplier) * base);
            // Only the extra is requested: a base of 3 at 2.5 gives 7.5, rounded to 8, and asks
            // for 5 more. A decline leaves the total at the base and asks for nothing.
            if (total - base > 0)
                game_.CreateEntity().AddMetaCurrencyAmountChangeRequest(total - base);
            for (UiEntity display : Members(displays_)) {
                display.ReplaceUIPlayerMoneyValue(total);
                display.ReplaceMultiplier(multiplier);
                display.ReplaceSetActive(false);
            }
            ui_.CreateEntity().AddContinueGameButtonVisibilityChangeRequest(true);
            offer.ReplaceSetActive(false);
            // While the event is present, neither the decline button nor a new request adds
            // another, so it must go before the next offer can be declined.
            offer.RemoveMetaCurrencyMultiplicationOfferChoiceEvent();
            // Undoes the freeze of the button press, so the next offer starts with a moving aim.
            offer.ReplaceFunctionality(true);
        }
    }
    UiContext& ui_;
    GameContext& game_;
    UiGroup displays_;
};

}  // namespace

// Splits the way into n equal parts and gives the part that t falls in; n must be at least 1. With
// n = 4, t = 0.3 gives 1.2, rounded up to 2, so index 1. A border belongs to the part before it:
// 0.25 gives index 0. At t = 0 the result would be -1, which the clamp lifts to 0.
int MultiplierIndexAt(float t, int n) {
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    return std::clamp(static_cast<int>(std::ceil(along)) - 1, 0, n - 1);
}

MetaCurrencyMultiplierSystems::MetaCurrencyMultiplierSystems(Contexts& contexts, const MetaConfig& config,
                                                             const engine::FrameClock& clock) {
    // Wiring comes before request handling: it hides a new offer, so in the other order it would
    // hide one that a request of the same pass had just shown.
    Add<MetaCurrencyMultiplierInitializationSystem>(contexts.ui, contexts.adv, contexts.analytic);
    Add<MetaCurrencyMultiplierProcessingSystem>(contexts, config);
    Add<MetaCurrencyMultiplicationOfferTimeProcessingSystem>(contexts.ui, contexts.adv, config, clock);
    Add<MetaCurrencyMultiplicationOfferChoiceEventProcessingSystem>(contexts.ui, contexts.game);
}
