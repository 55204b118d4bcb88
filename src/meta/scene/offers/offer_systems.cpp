/*
 * Runs the villager's offer as a loop between two states, Reloading (hidden) and Waiting (shown).
 * A change of status sets visibility and refills the timer, and the timer running out changes the
 * status again. A tap on a ready villager is passed on as a button click on the confirmation
 * window, whose rule asks for the advert and leaves an entity waiting for its result. When the
 * reward event arrives, the villager goes back to Reloading and the loop starts over. The rules
 * speak to each other only through components, so their running order decides what is seen in the
 * same pass.
 */
#include "meta/scene/offers/offer_systems.h"

#include "core/common/set_active.h"
#include "core/configs/meta_config.h"
#include "engine/camera/camera.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/canvas.h"
#include "meta/scene/camera/meta_camera_views.h"
#include "meta/scene/offers/offer_views.h"
#include "meta/scene/scene_helpers.h"
#include "services/advertising/rewarded_advert.h"

namespace {

// Starts the loop for a villager whose view has just been bound: the status set here is what the
// status rule answers with the first delay.
class OfferingVillagerViewInitializationReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    OfferingVillagerViewInitializationReactingSystem(MetaContext& meta, const MetaConfig& config, engine::World& world)
        : ReactiveSystem(meta, MetaMatcher::OfferingVillagerView.Added()),
          config_(config),
          world_(world),
          amounts_(meta, MetaMatcher::VillagerRewardAmount) {}

private:
    void Execute(MetaEntities villagers) override {
        for (MetaEntity villager : villagers) {
            villager.ReplaceOfferingVillagerStatus(OfferingVillagerStatus::Reloading);
            // The reward over its head faces the village camera.
            if (OfferingVillagerView* view = villager.offeringVillagerView().Value.get();
                view != nullptr && view->Canvas)
                if (engine::Camera* camera = MetaGameCamera::Camera(world_))
                    view->Canvas->transform().SetRotation(camera->transform().rotation());
            // The amounts belong to the villager and its window alike, both of which start at 0 in
            // their Init, so the whole group is filled from the config.
            for (MetaEntity e : Members(amounts_))
                e.ReplaceVillagerRewardAmount(config_.MetaCurrencyRewardSize);
        }
    }
    const MetaConfig& config_;
    engine::World& world_;
    MetaGroup amounts_;
};

// Reads setActive without asking whether it is there, so the group passed in must require
// SetActive.
bool AnyWindowOpen(const MetaGroup& windows) {
    for (MetaEntity window : Members(windows))
        if (window.setActive().value)
            return true;
    return false;
}

// The villager's clock runs on real time, except while the confirmation is open; readiness follows the advert.
class OfferingVillagerTimerProcessingSystem final : public engine::ecs::IExecuteSystem {
public:
    OfferingVillagerTimerProcessingSystem(Contexts& contexts, const engine::FrameClock& clock)
        : contexts_(contexts),
          clock_(clock),
          villagers_(contexts.meta,
                     MetaMatcher::AllOf({MetaMatcher::OfferingVillagerView, MetaMatcher::OfferingVillagerStatus,
                                         MetaMatcher::Timer, MetaMatcher::SetActive, MetaMatcher::ReadinessStatus})),
          windows_(contexts.meta, MetaMatcher::AllOf({MetaMatcher::VillagerOfferConfirmationWindow,
                                                      MetaMatcher::SetActive, MetaMatcher::ReadinessStatus})) {}

    void Execute() override {
        for (MetaEntity villager : Members(villagers_)) {
            // An open window holds the countdown and the change of status, but readiness below is
            // still worked out.
            if (!AnyWindowOpen(windows_)) {
                const float left = villager.timer().Value;
                // The timer may end a little under zero, and the status turns on the next pass.
                // With 0.01 left and a frame of 0.016 it becomes -0.006, and the pass after that
                // takes the other branch. The status rule then refills the timer, without which
                // the status would flip on every pass.
                if (left > 0)
                    villager.ReplaceTimer(left - clock_.unscaledDeltaTime());
                else
                    villager.ReplaceOfferingVillagerStatus(villager.offeringVillagerStatus().Value ==
                                                                   OfferingVillagerStatus::Waiting
                                                               ? OfferingVillagerStatus::Reloading
                                                               : OfferingVillagerStatus::Waiting);
            }
            // Worked out after the countdown, so a villager that has just turned to Reloading
            // loses its readiness in this same pass.
            const bool ready = villager.offeringVillagerStatus().Value == OfferingVillagerStatus::Waiting &&
                               RewardedAdvertReady(contexts_.adv);
            // Written only when it differs, so the views are not told the same thing every frame.
            // The windows get the villager's value at the same moment, since the confirmation rule
            // reads readiness from the window.
            if (ready != villager.readinessStatus().Value) {
                villager.ReplaceReadinessStatus(ready);
                for (MetaEntity window : Members(windows_))
                    window.ReplaceReadinessStatus(ready);
            }
        }
    }

private:
    Contexts& contexts_;
    const engine::FrameClock& clock_;
    MetaGroup villagers_;
    MetaGroup windows_;
};

// Turns a tap on the villager into a click on its confirmation window, without the player pressing
// anything there.
class OfferClickEventReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit OfferClickEventReactingSystem(Contexts& contexts)
        : ReactiveSystem(contexts.meta, MetaMatcher::ObjectClickEvent.Added()),
          contexts_(contexts),
          windows_(contexts.meta,
                   MetaMatcher::AllOf({MetaMatcher::VillagerOfferConfirmationWindow, MetaMatcher::SetActive})) {}

private:
    bool Filter(MetaEntity e) const override {
        // Click events can come from other village objects; only an entity with all three villager
        // components goes on, and Execute reads two of them unchecked.
        return e.hasOfferingVillagerView() && e.hasReadinessStatus() && e.hasOfferingVillagerStatus();
    }
    void Execute(MetaEntities villagers) override {
        for (MetaEntity villager : villagers) {
            // The advert is asked about again here, because the stored readiness dates from the
            // timer's last pass and the advert may have gone since.
            if (!RewardedAdvertReady(contexts_.adv) || !villager.readinessStatus().Value ||
                villager.offeringVillagerStatus().Value != OfferingVillagerStatus::Waiting)
                continue;
            for (MetaEntity window : Members(windows_)) {
                // The confirmation rule drops clicks on a window whose SetActive is off, so it
                // must be on for the click to count. That rule runs later in the same pass and
                // turns it off again, so the villager's clock is not held.
                window.ReplaceSetActive(true);
                window.isButtonClickEvent(true);
            }
        }
    }
    Contexts& contexts_;
    MetaGroup windows_;
};

// Reacts to each Replace of the status, even one with the same value, so setting Reloading on a
// villager already Reloading restarts its delay.
class OfferingVillagerStatusChangeReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    OfferingVillagerStatusChangeReactingSystem(MetaContext& meta, const MetaConfig& config)
        : ReactiveSystem(meta, MetaMatcher::OfferingVillagerStatus.Added()), config_(config) {}

private:
    bool Filter(MetaEntity e) const override { return e.hasOfferingVillagerStatus(); }
    void Execute(MetaEntities villagers) override {
        for (MetaEntity villager : villagers) {
            float time = 0;
            if (villager.offeringVillagerStatus().Value == OfferingVillagerStatus::Reloading) {
                // The first delay is spent by the first Reloading handled in a visit, which is the
                // one set when the view is bound; later ones take the ordinary delay.
                time = firstAppearance_ ? config_.VIPVillagerFirstAppearanceDelay : config_.VIPVillagerAppearanceDelay;
                villager.ReplaceSetActive(false);
                firstAppearance_ = false;
            } else {
                time = config_.VIPVillagerExistenceTime;
                villager.ReplaceSetActive(true);
            }
            // The view divides the timer by this value to fill its bar. Both are set to the same
            // time, so the bar starts full: 30 / 30 gives 1.
            villager.ReplaceInitialTimerValue(time);
            villager.ReplaceTimer(time);
        }
    }
    const MetaConfig& config_;
    // Set for each visit, since the village's rules are built anew for each.
    bool firstAppearance_ = true;
};

// Answers a click on the window, whether it came from the villager's tap or from the window's own
// reward button.
class VillagerOfferConfirmationReactingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    VillagerOfferConfirmationReactingSystem(Contexts& contexts, const MetaConfig& config)
        : ReactiveSystem(contexts.meta, MetaMatcher::ButtonClickEvent.Added()), contexts_(contexts), config_(config) {}

private:
    bool Filter(MetaEntity e) const override {
        return e.isVillagerOfferConfirmationWindow() && e.hasReadinessStatus() && SetActiveOn(e);
    }
    void Execute(MetaEntities windows) override {
        for (MetaEntity window : windows) {
            // Closed whatever the outcome below, since an open window would stop the villager's
            // clock.
            window.ReplaceSetActive(false);
            if (RewardedAdvertReady(contexts_.adv) && window.readinessStatus().Value) {
                // This entity carries the reward's size while the advert plays, marked as waiting
                // for the result, so the amount is fixed at the moment of asking.
                GameEntity asker = contexts_.game.CreateEntity();
                asker.AddMetaCurrencyReward(config_.MetaCurrencyRewardSize);
                asker.isWaitAdvResult(true);
                RequestRewardedAdvert(contexts_.analytic, contexts_.adv, "meta_offering_villager");
            } else if (!window.hasNotAvailableRewardTimer()) {
                window.requestStartNotAvailableRewardTimer(true);
                ReportAdvertRequest(contexts_.analytic, "meta_offering_villager");
            }
        }
    }
    Contexts& contexts_;
    const MetaConfig& config_;
};

// The event serves only as a signal: its entity is ignored and each villager in the group is sent
// away.
class VillagerRewardReceivingEventHandlingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    explicit VillagerRewardReceivingEventHandlingSystem(MetaContext& meta)
        : ReactiveSystem(meta, MetaMatcher::VillagerRewardReceivingEvent.Added()),
          villagers_(meta,
                     MetaMatcher::AllOf({MetaMatcher::OfferingVillagerView, MetaMatcher::OfferingVillagerStatus})) {}

private:
    void Execute(MetaEntities) override {
        for (MetaEntity villager : Members(villagers_))
            villager.ReplaceOfferingVillagerStatus(OfferingVillagerStatus::Reloading);
    }
    MetaGroup villagers_;
};

}  // namespace

// The order carries data forward within a pass: a new view's status and the timer's change both
// reach the status rule, and a tap reaches the confirmation rule. The reward rule stands last, so
// its change of status is taken up on the next pass.
OfferSystems::OfferSystems(Contexts& contexts, const MetaConfig& config, engine::World& world) {
    Add<OfferingVillagerViewInitializationReactingSystem>(contexts.meta, config, world);
    Add<OfferingVillagerTimerProcessingSystem>(contexts, world.service<engine::FrameClock>());
    Add<OfferClickEventReactingSystem>(contexts);
    Add<OfferingVillagerStatusChangeReactingSystem>(contexts.meta, config);
    Add<VillagerOfferConfirmationReactingSystem>(contexts, config);
    Add<VillagerRewardReceivingEventHandlingSystem>(contexts.meta);
}
